#include "minigames/bounce/character.h"

#include <cmath>

#include "minigames/bounce/ball.h"
#include "minigames/bounce/ball_parent.h"
#include "minigames/bounce/bounce.h"
#include "minigames/bounce/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "stage/performer_reflect.h"

namespace Bounce {
namespace {
// A landing exactly posDis from the kick is caught, whatever the float sums round it to.
constexpr float kReachSlack = 1e-4f;
// The kick's ring lies just over the floor.
constexpr float kFloorMark = 0.03f;
// Deep violet reads on every location's pale floor; green once the kick meets the falling ball.
const engine::Color kRingIdle{0.29f, 0.17f, 0.42f, 0.7f};
const engine::Color kRingOnBall{0.2f, 0.85f, 0.35f, 0.95f};
const engine::Color kRingLocked{0.29f, 0.17f, 0.42f, 0.25f};
}  // namespace

float Character::CatchX() const {
  return transform().position().x + kKickSide;
}

bool Character::Reaches(float x) const {
  const auto* gm = game();
  const float reach = gm ? gm->posDis : 0.5f;
  return std::fabs(x - CatchX()) <= reach + kReachSlack;
}

void Character::CreateBall() {
  moveLock_ = true;
  served_ = true;
  ball = nullptr;
  engine::GameObject* served = PrefabBall ? gameObject()->engine().Instantiate(*PrefabBall) : nullptr;
  if (served) ball = served->GetComponent<Ball>();
  if (!ball) {
    // Nothing to serve: the performer is not held for a ball that never comes.
    moveLock_ = false;
    return;
  }
  if (serveSound) serveSound->Play();
  const engine::Vec3 p = transform().localPosition;
  engine::animate::Move(served, {p.x + kKickSide, kServeHeight, p.z - kKickFront}, kServeSeconds)
      .OnComplete([this, life = LifeToken()] {
        if (life.expired()) return;
        moveLock_ = false;
        // The served ball lies at the kick: it is caught, once the performance runs.
        SetBall();
      });
}

void Character::SetBall() {
  auto* gm = game();
  if (!GameManager::isGameStart || !gm || !ball) return;
  engine::Engine& e = gameObject()->engine();
  const engine::Vec3 at = ball->transform().position();
  if (Reaches(at.x)) {
    if (animator) animator->Play("bounceBall");
    Spawn(kickEffect, at);
    StartRoutine(ball->SetUp(e.random().Range(gm->minY, gm->maxY)));
    return;
  }
  // Missed. The performer stands first: a third miss ends the performance here and now, and its
  // lose animation must stay.
  if (animator) animator->Play("Idle");
  if (missSound) missSound->Play();
  Spawn(missEffect, {at.x, 0, at.z});
  gm->FailOn(this);
  if (gm->failCount <= 2) {
    moveLock_ = true;
    Invoke("CreateBall", kServeAfterMiss);
  }
  ball->Destroy();
  ball = nullptr;
}

void Character::Move(float value) {
  if (!GameManager::isGameStart || moveLock_) return;
  engine::Vec3 p = transform().position();
  p.x = value;
  transform().SetPosition(p);
}

void Character::Available() {
  if (bounce) StartRoutine(bounce->Available(true, 0.2f));
}

void Character::Spawn(const std::shared_ptr<engine::Prefab>& effect, engine::Vec3 at) {
  if (effect) gameObject()->engine().Instantiate(*effect, at, engine::Quat{});
}

void Character::Update(float) {
  if (!catchMark) return;
  const auto* gm = game();
  // The kick's reach, on the floor: from the first serve to the end of the performance.
  const bool show = served_ && !(gm && gm->started() && !GameManager::isGameStart);
  catchMark->SetEnabled(show);
  if (!show) return;
  const engine::Vec3 p = transform().position();
  catchMark->transform().SetPosition({CatchX(), kFloorMark, p.z - kKickFront});
  const float reach = gm ? gm->posDis : 0.5f;
  catchMark->size = {2 * reach, 2 * reach};
  if (moveLock_)
    catchMark->color = kRingLocked;
  else if (ball && ball->ready() && Reaches(ball->landing().x))
    catchMark->color = kRingOnBall;
  else
    catchMark->color = kRingIdle;
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("bounce", &Character::bounce)
        .Field("ballParent", &Character::ballParent)
        .Field("PrefabBall", &Character::PrefabBall)
        .Field("ball", &Character::ball)
        .State("moveLock", &Character::moveLock_)
        .Field("catchMark", &Character::catchMark)
        .Field("missSound", &Character::missSound)
        .Field("serveSound", &Character::serveSound)
        .Field("kickEffect", &Character::kickEffect)
        .Field("missEffect", &Character::missEffect)
        .Method("CreateBall", &Character::CreateBall)
        .Method("SetBall", &Character::SetBall)
        .Method("Move", &Character::Move)
        .Method("Available", &Character::Available);
  });
}

}  // namespace Bounce
