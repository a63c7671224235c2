// A one-line text box: a press focuses it, typed text goes into it, the shown label follows it.
// The caret is always at the end (names and short answers); backspace removes one character.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/input.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class Text;

class InputField : public Component, public PointerHandler {
 public:
  std::string text;
  int characterLimit = 0;  // in characters (code points); 0: no limit
  bool interactable = true;
  Event onValueChanged;  // passes the text
  Event onEndEdit;       // passes the text, when the field loses focus or the player submits
  Text* textComponent = nullptr;  // shows the text
  Text* placeholder = nullptr;    // shown while the text is empty
  float caretBlinkRate = 0.85f;   // blinks per second

  bool IsInteractable() const;
  bool isFocused() const { return focused_ && isActiveAndEnabled(); }
  // For the renderer: whether the caret is drawn this frame.
  bool caretVisible() const;

  // Cut to characterLimit; onValueChanged fires when the text changes.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  void ActivateInputField();
  void DeactivateInputField();
  // Typed text while focused (the event system hands it over).
  void OnTextEvent(const TextEvent& e);

  unsigned PointerKinds() const override { return kPointerDown; }
  bool PointerInteractable() const override { return IsInteractable(); }
  void OnPointerDown(PointerData&) override;
  void Start() override;
  void Update(float dt) override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<InputField>& t);

 private:
  friend class UiEventSystem;
  void Assign(std::string value, bool notify);
  void Refresh();
  void SetFocusedFlag(bool on, bool notify = true);
  bool focused_ = false;
  float blinkTime_ = 0;
};

}  // namespace engine::ui
