/*
 * Places throw markers on the board's ring and runs the small animations of marker and board.
 * CreateAim copies the marker template, puts it at a point from GetRandomPos and keeps its life
 * token, so currentAim can tell when it has gone. A marker animates itself from Start on, and
 * Destroy removes its whole object.
 */
#include "minigames/knife/target.h"

#include <cmath>

#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

void Aim::Start() {
  // The marker pops up and beats, so the eye finds it at once.
  engine::GameObject* self = gameObject();
  // The full size is read before the shrink because both animations are measured from it: 0.2 to 1
  // in 0.18 s, then 1 to 1.12 and back without end.
  const engine::Vec3 size = transform().localScale;
  transform().localScale = size * 0.2f;
  engine::animate::Scale(self, size, 0.18f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, size] {
        engine::animate::Scale(self, size * 1.12f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
      });
}

void Aim::Destroy() {
  gameObject()->engine().Destroy(gameObject());
}

void Aim::Reflect(engine::TypeBuilder<Aim>& t) {
  t.Method("Destroy", &Aim::Destroy);
}

void Target::Awake() {
  if (changeColor && spriteRenderer)
    engine::animate::Color(spriteRenderer, color, speed).SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Vec3 Target::GetRandomPos() {
  engine::Random& random = gameObject()->engine().random();
  const float r = random.Range(SmallRadius, BigRadius);
  // Sine goes to x and cosine to y, so 0 degrees is straight up and 90 gives (r, 0, -0.3).
  const float a = static_cast<float>(random.Range(0, 360)) * engine::kDegToRad;
  return {r * std::sin(a), r * std::cos(a), -0.3f};
}

void Target::CreateAim() {
  if (!aim) return;
  engine::GameObject* marker = gameObject()->engine().Instantiate(*aim, garbage);
  if (!marker) return;
  marker->transform().localPosition = GetRandomPos();
  currentAim_ = marker->GetComponent<Aim>();
  // A copy without an Aim gets an empty token, which counts as expired, so currentAim returns
  // null.
  currentAimLife_ = currentAim_ ? currentAim_->LifeToken() : std::weak_ptr<const void>();
}

void Target::Shake() {
  engine::animate::ShakeRotation(gameObject(), 0.5f, 2.0f, 10.0f, 90.0f, true);
}

void Target::Reflect(engine::TypeBuilder<Target>& t) {
  t.Field("aim", &Target::aim)
      .Field("spriteRenderer", &Target::spriteRenderer)
      .Field("SmallRadius", &Target::SmallRadius)
      .Field("BigRadius", &Target::BigRadius)
      .Getter("currentAim", [](const Target& b) { return engine::DescribeComponentRef(b.currentAim()); })
      .Field("garbage", &Target::garbage)
      .Field("changeColor", &Target::changeColor)
      .Field("color", &Target::color)
      .Field("speed", &Target::speed)
      .Method("GetRandomPos", &Target::GetRandomPos)
      .Method("CreateAim", &Target::CreateAim)
      .Method("Shake", &Target::Shake);
}
