/*
 * Checks the typed name, colours the frame by the result and stores the name on confirm.
 * ControlUsername sets the lock, and UpdateUsername works it out afresh before saving. Confirm and
 * close both end in CloseAnimated, whose closing_ flag turns further presses into no-ops until the
 * window is destroyed.
 */
#include "scenes/username_popup.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/utf8.h"
#include "scenes/progress_store.h"

std::string UsernamePopup::CleanName(std::string_view typed) { return UsernameManager::CleanName(typed); }

void UsernamePopup::Awake() {
  // The field may ask for less, never for more.
  if (InputField && (InputField->characterLimit <= 0 || InputField->characterLimit > kMaxLength))
    InputField->characterLimit = kMaxLength;
}

// Two yoyo loops make one pulse: 0.3 s up to 1.1 and 0.3 s back.
void UsernamePopup::Start() {
  isLock_ = true;
  if (holder)
    engine::animate::Scale(holder, 1.1f, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void UsernamePopup::ControlUsername() {
  const std::string name = CleanName(InputField ? InputField->text : std::string());
  // The cleaned name is measured, so outer blanks do not count: with minSize 3, " ab " has length
  // 2 and stays locked.
  isLock_ = static_cast<int>(UsernameManager::Length(name)) < minSize;
  if (frameText)
    frameText->color = isLock_ ? engine::Color{1, 0, 0, 0.3f} : engine::Color{0, 1, 0, 0.3f};
}

void UsernamePopup::UpdateUsername() {
  if (closing_) return;
  ControlUsername();  // the text may have been set without a change event
  const std::string name = LowerCaseUtf8(CleanName(InputField ? InputField->text : std::string()));
  // With minSize at 0 or below, an empty name would pass the lock, hence the separate check.
  if (!name.empty() && !isLock_) {
    UsernameManager::SetUsername(name);
    // The pose studio shows the name; it lives in its own module, so it is reached by name.
    if (const engine::TypeInfo* pose = engine::TypeRegistry::Get().Find("ScenePoseManager")) {
      engine::Component* studio = pose->instance ? pose->instance() : nullptr;
      // No live studio, or no one-argument method, just skips the call; the name is already
      // stored.
      if (const engine::MethodInfo* m = pose->FindMethod("NewUsername", 1);
          studio && studio->alive() && m) {
        engine::NullContext ctx;
        m->invoke(studio, engine::Json::array({name}), ctx);
      }
    }
  }
  CloseAnimated();
}

void UsernamePopup::ClosePopup() {
  if (closing_) return;
  CloseAnimated();
}

// The flag is set before the 0.2 s shrink, since the object lives until the animation completes
// and could still receive presses.
void UsernamePopup::CloseAnimated() {
  closing_ = true;
  engine::GameObject* self = gameObject();
  engine::animate::Scale(holder ? holder : self, 0.9f, 0.2f)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self] { self->engine().Destroy(self); });
}

void UsernamePopup::Reflect(engine::TypeBuilder<UsernamePopup>& t) {
  t.Field("holder", &UsernamePopup::holder)
      .Field("InputField", &UsernamePopup::InputField)
      .Field("frameText", &UsernamePopup::frameText)
      .Field("minSize", &UsernamePopup::minSize)
      .State("isLock", &UsernamePopup::isLock_)
      .Method("ControlUsername", &UsernamePopup::ControlUsername)
      .Method("UpdateUsername", &UsernamePopup::UpdateUsername)
      .Method("ClosePopup", &UsernamePopup::ClosePopup);
}
