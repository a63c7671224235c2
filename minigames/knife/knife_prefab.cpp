#include "minigames/knife/knife_prefab.h"

#include "minigames/knife/game_manager.h"
#include "minigames/knife/target.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/components/particle_system.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/rigidbody.h"
#include "scenes/scene_control.h"

namespace Knife {

namespace {
// The blade (the knife's +Y) pointing into the board, whose face looks at the audience (-Z).
constexpr engine::Vec3 kIntoBoard{90, 0, 0};
// How far in front of the marker the flight's arc turns square to the board.
constexpr float kApproach = 4.0f;
}  // namespace

void KnifePrefab::Awake() {
  gameManager = GameManager::instance;
}

Aim* KnifePrefab::marker() const {
  return aimLife_.expired() ? nullptr : aim;
}

void KnifePrefab::Go(Aim* m, engine::GameObject* b) {
  if (!m || flight_ != Flight::kInHand) return;
  aim = m;
  aimLife_ = m->LifeToken();
  target = b;
  flight_ = Flight::kFlying;
  if (gameManager) gameManager->KnifeThrown();
  const float seconds = gameManager ? gameManager->KnifeSpeed : 0.5f;
  // An arc that comes in square to the board's face, so the knife meets only what is under the
  // marker, not what it passes on its way there.
  const engine::Vec3 from = transform().position(), to = m->transform().position();
  const engine::Vec3 bend = to + engine::Vec3{0, 0, -kApproach};
  flightTween_ = engine::animate::Value(
                     0.0f, 1.0f, seconds,
                     [this, from, bend, to](float u) {
                       const float v = 1 - u;
                       transform().SetPosition(from * (v * v) + bend * (2 * v * u) + to * (u * u));
                     },
                     this)
                     .SetEase(engine::Ease::OutSine)
                     .OnComplete([this] { Land(); });
  engine::animate::Rotate(gameObject(), kIntoBoard, seconds * 0.6f);
}

void KnifePrefab::RemoveMarker() {
  if (Aim* m = marker()) m->Destroy();
  aimLife_.reset();
  aim = nullptr;
}

void KnifePrefab::MoveLevelBar() const {
  if (!gameManager || !SceneControl::instance) return;
  const float total = gameManager->totalKnifeCount;
  SceneControl::instance->SetLevelBar(total - gameManager->KnifeCount, total);
}

void KnifePrefab::Land() {
  RemoveMarker();
  if (target) gameObject()->SetParent(target, true);
  if (::Target* board = target ? target->GetComponent<::Target>() : ::Target::instance) board->Shake();
  MoveLevelBar();
  if (gameManager && gameManager->audioSourceKnife) gameManager->audioSourceKnife->Play();
  // Splinters fly where the blade went in (the knife's own effect, if its template has one).
  if (auto* chips = gameObject()->GetComponentInChildren<engine::ParticleSystem>()) chips->Play();
  // Resting on the figure is a hit too: the outcome waits for the physics step that sees it here.
  flight_ = Flight::kLanding;
  stepsSinceLanding_ = 0;
}

void KnifePrefab::FixedUpdate(float) {
  // This step's contacts come after every FixedUpdate of the step.
  if (flight_ == Flight::kLanding) ++stepsSinceLanding_;
}

void KnifePrefab::Update(float) {
  if (flight_ == Flight::kLanding && stepsSinceLanding_ > 0) Rest();
}

void KnifePrefab::StopMeeting() {
  // At rest in the board a knife turns with the figure: it can meet nothing new.
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
  if (auto* blade = gameObject()->GetComponent<engine::Collider>()) blade->SetEnabled(false);
}

void KnifePrefab::Rest() {
  flight_ = Flight::kStuck;
  StopMeeting();
  if (!gameManager) return;
  gameManager->KnifeAtRest();
  if (gameManager->LastKnifeDown() && gameManager->failCount <= 2) gameManager->GameWin();
}

void KnifePrefab::OnTriggerEnter(engine::GameObject& other) {
  // A knife hits the figure once; in the hand it has nowhere to go yet.
  if (isStab || other.tag != kFigureTag || flight_ == Flight::kInHand) return;
  isStab = true;
  engine::Engine& e = gameObject()->engine();
  if (bloodEffect) e.Instantiate(*bloodEffect, gameObject());
  // The flight stops where it is; its landing never comes.
  flightTween_.Kill();
  engine::animate::KillTweens(gameObject());
  RemoveMarker();
  if (target) gameObject()->SetParent(target, true);
  if (gameManager && gameManager->audioSourceSplash) gameManager->audioSourceSplash->Play();
  MoveLevelBar();
  const bool wasMoving = flight_ == Flight::kFlying || flight_ == Flight::kLanding;
  flight_ = Flight::kStabbed;
  StopMeeting();
  GameManager* gm = gameManager;
  if (!gm) return;
  if (wasMoving) gm->KnifeAtRest();
  gm->Fail();
  if (gm->LastKnifeDown() && gm->SelectRandomJury() && gm->failCount <= 2) gm->GameWin();
}

void KnifePrefab::Reflect(engine::TypeBuilder<KnifePrefab>& t) {
  t.Field("bloodEffect", &KnifePrefab::bloodEffect)
      .State("isStab", &KnifePrefab::isStab)
      .Getter("aim", [](const KnifePrefab& k) { return engine::DescribeComponentRef(k.marker()); })
      .State("target", &KnifePrefab::target)
      .State("gameManager", &KnifePrefab::gameManager)
      .Getter("flight", [](const KnifePrefab& k) { return static_cast<int>(k.flight()); })
      .Method("Go", &KnifePrefab::Go);
}

}  // namespace Knife
