#include "minigames/boxing/kick_button.h"

#include "minigames/boxing/mini_game.h"
#include "platform/animate/animate.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/reflect.h"

namespace Boxing {
namespace {
constexpr float kPulse = 1.05f;      // the button swells this much, out and back in 0.2 s
constexpr float kGlowSwell = 1.14f;  // the ring round the button to tap breathes this much
constexpr float kHintBob = 18;       // the hint bobs this many reference pixels
}  // namespace

void KickButton::Start() {
  if (started_) return;
  started_ = true;
  // The hint points at its button, bobbing the whole time it shows.
  engine::GameObject* h = hint();
  auto* rect = h ? h->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::Vec2 at = rect->anchoredPosition;
  engine::animate::Value(
      0.0f, kHintBob, 0.35f, [rect, at](float v) { rect->anchoredPosition = at + engine::Vec2{0, v}; },
      rect)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::GameObject* KickButton::hint() const {
  const auto& children = gameObject()->children();
  return children.empty() ? nullptr : children.front().get();
}

void KickButton::Click() {
  if (MiniGame) MiniGame->Tapped(*this);
}

void KickButton::SetColor(engine::Color color, bool selected) {
  engine::GameObject* self = gameObject();
  engine::animate::KillTweens(self);
  // A pulse cut short starts the next one from the button's own size.
  self->transform().localScale = engine::Vec3::One();
  engine::animate::Scale(self, kPulse, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
  isSelected = selected;
  if (image) image->color = color;
  if (!glow) return;
  glowPulse_.Kill();
  engine::GameObject* ring = glow->gameObject();
  ring->SetActive(selected);
  if (!selected) return;
  glow->color = {color.r, color.g, color.b, 0.9f};
  ring->transform().localScale = engine::Vec3::One();
  glowPulse_ = engine::animate::Scale(ring, kGlowSwell, 0.3f)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

void KickButton::Reflect(engine::TypeBuilder<KickButton>& t) {
  t.Field("image", &KickButton::image)
      .Field("MiniGame", &KickButton::MiniGame)
      .State("isSelected", &KickButton::isSelected)
      .Field("glow", &KickButton::glow)
      .Method("Click", &KickButton::Click)
      .Method("SetColor", &KickButton::SetColor);
}

}  // namespace Boxing
