#include "minigames/bounce/ball.h"

#include <algorithm>
#include <cmath>

#include "minigames/bounce/ball_parent.h"
#include "minigames/bounce/character.h"
#include "minigames/bounce/game_manager.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"

namespace Bounce {
namespace {
// A first landing spot keeps this far from the ends of the slider's range.
constexpr float kEdge = 0.5f;
// Landing spots drawn at most this often before one is taken by force (a ball far off the range).
constexpr int kMaxDraws = 64;
constexpr float kDefaultSpeed = 0.7f;
// The floor marks lie just over the stage floor, the marker over the shadow.
constexpr float kShadowLift = 0.025f;
constexpr float kMarkerLift = 0.035f;
// Heights over the landing height at which the shadow has shrunk and faded the most.
constexpr float kShadowFullHeight = 6.0f;
const engine::Color kMarkerAhead{1, 0.62f, 0.12f, 1};
const engine::Color kMarkerReached{0.2f, 0.85f, 0.35f, 1};

Character* Performer() {
  GameManager* gm = GameManager::instance;
  return gm ? gm->character : nullptr;
}
}  // namespace

void Ball::Start() {
  ballParent = BallParent::instance;
  if (shadow) shadowSize_ = shadow->size;
  if (marker) markerSize_ = marker->size;
}

float Ball::FlightSpeed() const {
  return ballParent ? ballParent->rotSpeed : kDefaultSpeed;
}

float Ball::GetPosX() const {
  return transform().position().x;
}

void Ball::Destroy() {
  gameObject()->engine().Destroy(gameObject());
}

float Ball::DrawLanding() {
  const float here = GetPosX();
  const BallParent* holder = ballParent ? ballParent : BallParent::instance;
  // Without a range to land in, the ball goes straight up and comes down where it is.
  if (!holder || !holder->slider) return here;
  engine::Random& random = gameObject()->engine().random();
  const float lo = holder->minX(), hi = holder->maxX();
  float x = random.Range(lo + kEdge, hi - kEdge);
  for (int draws = 1; std::fabs(x - here) > kMaxSideways; ++draws) {
    // A ball far outside the range would never draw a spot near it: take the nearest allowed.
    if (draws >= kMaxDraws) return std::clamp(x, here - kMaxSideways, here + kMaxSideways);
    x = random.Range(lo, hi);
  }
  return x;
}

engine::Routine Ball::SetUp(float y) {
  if (audioSource) audioSource->Play();
  const float x = DrawLanding();
  // The sequence runs on the performer; the ball may go in the meantime.
  const std::weak_ptr<const void> life = LifeToken();
  co_await engine::NextFrame();
  if (life.expired()) co_return;
  JumpTo(y, x);
}

void Ball::JumpTo(float y, float x) {
  const engine::Vec3 p = transform().position();
  A = p;
  B = p + engine::Vec3{0, y, 0};
  C = {x, p.y + y, p.z};
  D = {x, kLandingHeight, p.z};
  isLock_ = false;
  ready_ = true;
  timer_ = 0;
}

engine::Vec3 Ball::DeCasteljausAlgorithm(float t) const {
  const float s = 1 - t;
  // Written as s*a + t*b, so t = 0 gives A and t = 1 gives D exactly.
  auto mix = [s, t](engine::Vec3 a, engine::Vec3 b) { return a * s + b * t; };
  const engine::Vec3 q0 = mix(A, B), q1 = mix(B, C), q2 = mix(C, D);
  return mix(mix(q0, q1), mix(q1, q2));
}

void Ball::Update(float dt) {
  if (ready_) {
    timer_ += dt * FlightSpeed();
    // The last step stops on the landing spot rather than past it, under the floor.
    transform().SetPosition(DeCasteljausAlgorithm(std::min(timer_, 1.0f)));
    if (timer_ >= 1.0f) Land();
  }
  Dress(dt);
}

void Ball::Land() {
  ready_ = false;
  if (isLock_) return;
  isLock_ = true;
  if (Character* performer = Performer()) performer->SetBall();
}

void Ball::Dress(float dt) {
  const engine::Vec3 p = transform().position();
  if (shadow) {
    const float h = std::clamp((p.y - kLandingHeight) / kShadowFullHeight, 0.0f, 1.0f);
    shadow->transform().SetPosition({p.x, kShadowLift, p.z});
    shadow->size = shadowSize_ * (1 - 0.5f * h);
    shadow->color.a = 0.45f * (1 - 0.45f * h);
  }
  if (marker) {
    marker->SetEnabled(ready_);
    if (ready_) {
      marker->transform().SetPosition({D.x, kMarkerLift, D.z});
      const Character* performer = Performer();
      marker->color = performer && performer->Reaches(D.x) ? kMarkerReached : kMarkerAhead;
      // It beats faster as the ball comes down.
      const float beat = 1 + 0.12f * std::sin(timer_ * timer_ * 9 * engine::kPi);
      marker->size = markerSize_ * beat;
    }
  }
  if (body && haveLast_ && dt > 0) {
    // Rolls the way it flies: a turn about the stage's Z for every bit of way sideways, and a
    // little tumble forward all the time.
    const float side = p.x - last_.x;
    const float turn = -side / kLandingHeight * engine::kRadToDeg;
    engine::Transform& t = body->transform();
    t.localRotation = (engine::Quat::AngleAxis(turn, {0, 0, 1}) *
                       engine::Quat::AngleAxis(ready_ ? 200 * dt : 0, {1, 0, 0}) * t.localRotation)
                          .Normalized();
  }
  last_ = p;
  haveLast_ = true;
}

void Ball::Reflect(engine::TypeBuilder<Ball>& t) {
  t.State("ballParent", &Ball::ballParent)
      .Field("audioSource", &Ball::audioSource)
      .Field("shadow", &Ball::shadow)
      .Field("marker", &Ball::marker)
      .Field("body", &Ball::body)
      .State("A", &Ball::A)
      .State("B", &Ball::B)
      .State("C", &Ball::C)
      .State("D", &Ball::D)
      .State("ready", &Ball::ready_)
      .State("timer", &Ball::timer_)
      .State("isLock", &Ball::isLock_)
      .Method("JumpTo", &Ball::JumpTo)
      .Method("DeCasteljausAlgorithm", &Ball::DeCasteljausAlgorithm)
      .Method("GetPosX", &Ball::GetPosX)
      .Method("Destroy", &Ball::Destroy);
}

}  // namespace Bounce
