/*
 * Keeps a field's text, focus and caret blink. Typed text, SetText and the scene's initial text
 * all pass through Assign, which cleans and cuts the value, stores it, updates the labels and only
 * then notifies. Focus changes go through the interface event system where there is one and
 * straight to the field's own flag otherwise.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/utf8.h"

namespace engine::ui {
namespace {

// Typed text without malformed bytes and control characters (one line).
std::string Printable(std::string_view typed) {
  std::string out;
  for (char c : SanitizeUtf8(typed)) {
    auto b = static_cast<unsigned char>(c);
    // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so this bytewise test cannot split
    // one; tabs and newlines fall below 0x20.
    if (b >= 0x20 && b != 0x7F) out += c;
  }
  return out;
}

}  // namespace

bool InputField::IsInteractable() const {
  return interactable && GroupsInteractable(gameObject());
}

bool InputField::caretVisible() const {
  if (!isFocused()) return false;
  if (caretBlinkRate <= 0) return true;
  float period = 1.0f / caretBlinkRate;
  // At 0.85 blinks per second the period is about 1.18 s: on for the first 0.59 s, then off.
  // Resetting blinkTime_ to 0 therefore shows the caret at once.
  return std::fmod(blinkTime_, period) < period * 0.5f;
}

void InputField::Assign(std::string value, bool notify) {
  value = SanitizeUtf8(value);
  if (characterLimit > 0)
    value = std::string(FirstCodePoints(value, static_cast<size_t>(characterLimit)));
  // Compared after cleaning and cutting, so typing into a full field does not fire onValueChanged.
  bool changed = value != text;
  text = std::move(value);
  Refresh();
  if (changed && notify) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string value) {
  Assign(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
  Assign(std::move(value), false);
}

// Update runs this every frame too, so a direct write to the public text member reaches the
// labels, though without the cleaning, the limit or onValueChanged.
void InputField::Refresh() {
  if (textComponent) textComponent->text = text;
  if (placeholder) placeholder->SetEnabled(text.empty());
}

void InputField::SetFocusedFlag(bool on, bool notify) {
  // Repeated calls stop here, so onEndEdit fires once per loss of focus even if several paths
  // clear the flag.
  if (on == focused_) return;
  focused_ = on;
  blinkTime_ = 0;
  if (!on && notify) onEndEdit.Invoke(text);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  if (auto* es = EventsOf(gameObject()->engine()))
    es->SetFocus(this);
  else
    SetFocusedFlag(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  auto* es = EventsOf(gameObject()->engine());
  // The event system is told to let go only when it holds this very field; otherwise another field
  // would lose its focus.
  if (es && es->focused() == this)
    es->SetFocus(nullptr);
  else
    SetFocusedFlag(false);
}

void InputField::OnTextEvent(const TextEvent& e) {
  if (!focused_) return;
  std::string value = text;
  // Backspace acts before the text of the same event, so at the limit it makes room for one new
  // character.
  if (e.backspace) PopCodePoint(value);
  if (!e.text.empty()) {
    std::string typed = Printable(e.text);
    if (characterLimit > 0) {
      size_t have = CountCodePoints(value);
      size_t limit = static_cast<size_t>(characterLimit);
      // A limit of 5 with 3 characters present leaves room for 2. The comparison keeps the
      // unsigned subtraction from wrapping when the text is already over the limit, as after a
      // direct write.
      size_t room = have < limit ? limit - have : 0;
      typed = std::string(FirstCodePoints(typed, room));
    }
    value += typed;
  }
  blinkTime_ = 0;  // the caret stays on while typing
  Assign(std::move(value), true);
  // Done last, so the field gives up focus with this event's text already stored.
  if (e.submit) DeactivateInputField();
}

void InputField::OnPointerDown(PointerData&) {
  ActivateInputField();
}
void InputField::Start() {
  // Text set in the scene is cleaned and cut like any other, but without an event.
  Assign(text, false);
}

void InputField::Update(float dt) {
  if (focused_) blinkTime_ += dt;
  Refresh();
}

// Hidden or destroyed: the focus goes quietly (no onEndEdit while a popup or the scene is torn
// down).
void InputField::OnDisable() {
  if (auto* es = EventsOf(gameObject()->engine())) es->DropFocus(this);
  SetFocusedFlag(false, false);
}
// Deactivating an object does not always reach OnDisable, so coming back starts unfocused too.
void InputField::OnEnable() {
  OnDisable();
}

void InputField::Reflect(TypeBuilder<InputField>& t) {
  t.Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("interactable", &InputField::interactable)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .State("isFocused", &InputField::focused_)
      .Getter("caretVisible", [](const InputField& f) { return f.caretVisible(); })
      .Method("SetText", &InputField::SetText)
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine::ui
