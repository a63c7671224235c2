// The button row. Each time the bag reaches the top of its swing the row lights up with one
// button highlighted at random (on the tutorial levels with its hint shown) and takes one tap:
// the highlighted button makes the performer punch again, any other is a miss that lets the bag
// through (the bag's miss timer counts it). The row hides when the bag gets through and when the
// performance ends.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class AudioSource;
}

namespace Boxing {

class Character;
class KickButton;

class MiniGame : public engine::Component {
 public:
  Boxing::Character* Character = nullptr;
  engine::Color _selected{1, 0.6f, 0.1f, 1};  // the highlighted button
  engine::Color _true{0.3f, 0.9f, 0.4f, 1};   // a right tap; the right button after a wrong one
  engine::Color _false{1, 0.25f, 0.25f, 1};   // a wrong tap
  std::vector<KickButton*> kickButtons;
  bool isClick = false;  // the row has taken its tap for this swing
  // The row's own sounds: a right tap and a wrong one.
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::SoundClip> rightSound;
  std::shared_ptr<engine::SoundClip> wrongSound;

  // The first punch, 0.3 s after the performance starts.
  void GameStart();
  // The bag is at the top of its swing: a fresh highlighted button, open for one tap.
  void NewKickButton();
  void ShowKickButton();
  void HideKickButton();
  // After a wrong tap: the button that was highlighted shows it was the right one.
  void ShowTrue();
  // Hides the whole row.
  void SetVisible();
  // True: punch.
  void Check(bool value);

  // A tap on one of the row's buttons (KickButton::Click).
  void Tapped(KickButton& button);

  // Lit rows so far (each swing that reached its top).
  std::uint32_t round() const { return round_; }

  static void Reflect(engine::TypeBuilder<MiniGame>& t);

 private:
  void Sound(const std::shared_ptr<engine::SoundClip>& clip);

  std::uint32_t round_ = 0;
};

}  // namespace Boxing
