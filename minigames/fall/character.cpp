#include "minigames/fall/character.h"

#include "minigames/fall/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "stage/performer_reflect.h"

namespace Fall {

bool Character::Running() const {
  return Fall::GameManager::isGameStart;
}

float Character::GetX() const {
  return transform().position().x;
}

void Character::SetX(float x) {
  engine::Vec3 p = transform().position();
  p.x = x;
  transform().SetPosition(p);
}

void Character::Push(float speed, float dt) {
  SetX(GetX() + speed * dt);
}

engine::TweenHandle Character::MoveY(float y, float seconds) {
  engine::Transform* t = &transform();
  return gameObject()
      ->engine()
      .tweens()
      .To([t] { return t->position().y; },
          [t](float v) {
            engine::Vec3 p = t->position();
            p.y = v;
            t->SetPosition(p);
          },
          y, seconds)
      .SetTarget(gameObject(), gameObject()->LifeToken());
}

void Character::GoUpOrDown() {
  // Stopped by a fall or the end; the lift starts it again.
  if (!Running() || isFall) return;
  const float h = gameObject()->engine().random().Range(kBobLow, kBobHigh);
  MoveY(h, 1.0f).SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
  // The next rise or sink starts before this one is back, so the two blend for a while.
  Invoke("GoUpOrDown", 1.3f);
}

void Character::NewPos() {
  engine::Random& random = gameObject()->engine().random();
  const bool negative = random.Range(0, 2) == 1;
  const float strength = random.Range(movePowerMin, movePowerMax);
  movePowerFan_ = negative ? -strength : strength;
  timer_ = 0;
}

void Character::Move(float value) {
  if (!Running() || isFall) return;
  movePower = value < -kDeadZone || value > kDeadZone ? value : 0.0f;
}

void Character::Update(float dt) {
  // After a win the performer stands at the middle of the fan, whatever else holds.
  if (win_) {
    const engine::Vec3 p = transform().position();
    transform().SetPosition({0, kRestY, p.z});
  }
  if (!Running() || isFall || !slider) return;
  const float min = slider->minValue, max = slider->maxValue;
  // The player's push, tested against each edge in turn.
  if (GetX() > min)
    Push(movePower, dt);
  else
    SetX(min);
  if (GetX() < max)
    Push(movePower, dt);
  else
    SetX(max);
  // The gust, until its time is up; then the next one (which acts from the next frame).
  if (timer_ < timerMove) {
    timer_ += dt;
    if (movePowerFan_ < 0) {
      if (GetX() > min)
        Push(movePowerFan_, dt);
      else
        SetX(min);
    } else {
      if (GetX() < max)
        Push(movePowerFan_, dt);
      else
        SetX(max);
    }
  } else {
    NewPos();
  }
  const float x = GetX();
  if (x >= max || x <= min) Fail();
}

void Character::Fail() {
  isFall = true;
  // The bobbing (and anything else moving the performer) stops where it is.
  engine::animate::KillTweens(gameObject());
  MoveY(kFallenY, 0.5f).SetEase(engine::Ease::Linear);
  if (animator) animator->SetBool("fall", true);
  // Health mode: a heart and a shake; jury mode: a member crosses out, the crossing owned by the
  // performer. The third counted fall loses the performance.
  if (Fall::GameManager* gm = game()) gm->FailOn(this);
  Invoke("NewHealt", 1.0f);
}

void Character::NewHealt() {
  Fall::GameManager* gm = game();
  if (!gm || gm->failCount > 2 || !Running()) return;
  // Values inside the dead zone do not push, and Move ignores the change while down.
  if (slider) slider->SetValue(0);
  movePower = 0;
  if (animator) animator->SetBool("fall", false);
  engine::GameObject* self = gameObject();
  const float z = transform().position().z;
  engine::animate::Move(self, {0, kLiftY, z}, 1.0f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, self, z] {
        if (Running()) {
          isFall = false;
          GoUpOrDown();
          return;
        }
        // The performance ended during the lift: down to rest in the middle instead.
        engine::animate::Move(self, {0, kRestY, z}, 1.0f).SetEase(engine::Ease::Linear);
      });
}

void Character::Win() {
  win_ = true;
  CancelInvoke("GoUpOrDown");
  // The performer is held at the middle from now on; a bobbing still under way would fight it.
  engine::animate::KillTweens(gameObject());
  stage::PerformerBase::Win();
}

void Character::Lose() {
  CancelInvoke("GoUpOrDown");
  stage::PerformerBase::Lose();
}

void Character::OnWalkDone() {
  if (animator) animator->Play("Move");
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("movePower", &Character::movePower)
        .State("isFall", &Character::isFall)
        .Field("slider", &Character::slider)
        .Field("movePowerMax", &Character::movePowerMax)
        .Field("movePowerMin", &Character::movePowerMin)
        .State("movePowerFan", &Character::movePowerFan_)
        .Field("timerMove", &Character::timerMove)
        .State("timer", &Character::timer_)
        .State("win", &Character::win_)
        .Method("GoUpOrDown", &Character::GoUpOrDown)
        .Method("NewPos", &Character::NewPos)
        .Method("Move", &Character::Move)
        .Method("Fail", &Character::Fail)
        .Method("NewHealt", &Character::NewHealt)
        .Method("GetX", &Character::GetX);
  });
}

}  // namespace Fall
