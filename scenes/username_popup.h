// The window in which the player types a user name. The main menu opens it on every visit while no
// name is stored; the pose studio opens it from its name button. The frame turns green once the
// name is long enough; confirming stores it in lower case and closes, too short or not.
//
// The name is shown on other players' screens of this device only, but it is still typed text:
// it is kept as valid UTF-8 without control characters, trimmed, and at most kMaxLength
// characters long.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "scenes/progress_store.h"

namespace engine::ui {
class Image;
class InputField;
}  // namespace engine::ui

class UsernamePopup : public engine::Component {
 public:
  static constexpr int kMaxLength = static_cast<int>(UsernameManager::kMaxLength);

  engine::GameObject* holder = nullptr;
  engine::ui::InputField* InputField = nullptr;
  engine::ui::Image* frameText = nullptr;
  int minSize = 3;

  void Awake() override;
  void Start() override;

  // The input field's text changed: too short locks saving and tints the frame red.
  void ControlUsername();
  // Confirm button.
  void UpdateUsername();
  // Close button: nothing is stored.
  void ClosePopup();

  bool locked() const { return isLock_; }

  // Typed text as a storable name (UsernameManager::CleanName).
  static std::string CleanName(std::string_view typed);

  static void Reflect(engine::TypeBuilder<UsernamePopup>& t);

 private:
  void CloseAnimated();
  bool isLock_ = true;
  bool closing_ = false;
};
