/*
 * Builds a small text label at start-up when asked to, and refreshes it each frame with a smoothed
 * frame time. Without the label the smoothing still runs, so the value stays readable from code.
 */
#include "scenes/fps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

bool FlagSet() {
  const char* v = std::getenv(FPS::kEnvFlag);
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace

std::string FPS::Format(float frameSeconds) {
  char buffer[64];
  // Zero is the value before the first update and must not reach the division. A frame of 0.02 s
  // gives "20.0 ms (50 fps)".
  if (frameSeconds > 0)
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", frameSeconds * 1000.0,
                  1.0 / frameSeconds);
  else
    std::snprintf(buffer, sizeof buffer, "0.0 ms (- fps)");
  return buffer;
}

void FPS::Awake() {
  if (!show && !FlagSet()) return;
  // A label across the top of the screen, 2% of its height tall.
  const int height = static_cast<int>(engine::kReferenceHeight) * 2 / 100;
  engine::GameObject* o = gameObject()->engine().CreateObject("FPSLabel", gameObject());
  auto* rect = o->AddComponent<engine::ui::RectTransform>();
  // The anchors span the full width at the top edge, so a width delta of 0 means as wide as the
  // parent, and the top pivot makes the height grow downwards.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0, 1};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, static_cast<float>(height)};
  label_ = o->AddComponent<engine::ui::Text>();
  label_->fontSize = height;
  label_->color = engine::Color{0, 0, 0.5f, 1};
  // Keeps the label from catching presses meant for what lies beneath it.
  label_->raycastTarget = false;
  label_->alignment = engine::ui::TextAnchor::UpperLeft;
  label_->text = Format(0);
}

void FPS::Update(float) {
  const float frame = gameObject()->engine().unscaledDeltaTime();
  // Each frame closes a tenth of the gap: from 0 with frames of 0.020 s the value goes to 0.002,
  // then 0.0038, so the first readings are too low.
  deltaTime_ += (frame - deltaTime_) * 0.1f;
  if (label_) label_->text = Format(deltaTime_);
}

void FPS::Reflect(engine::TypeBuilder<FPS>& t) {
  t.Field("show", &FPS::show)
      .State("deltaTime", &FPS::deltaTime_)
      .Getter("label", [](const FPS& f) { return f.label_ ? f.label_->text : std::string(); });
}
