// The arrow panel: from the start of the performance it draws an arrow every `second` seconds,
// up or down at random, and judges the answer to it. A right answer colours the arrow `_true` and
// pulses the string lines green one after another; a wrong one colours it `_false`, pulses them red
// and is a mistake; an arrow still unanswered when the next is drawn is a mistake too. Drawing stops
// at 0.95 of the performance (the panel hides; its last arrow is never counted as missed).
//
// Beyond the rules, the panel makes answers felt: a chime and a ring bursting from the arrow on a
// right answer, a sour twang and a wobble of the panel on a mistake.
#pragma once

#include <memory>
#include <vector>

#include "minigames/guitar/dir.h"
#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class AudioSource;
namespace ui {
class Image;
}
}  // namespace engine

namespace Guitar {

class Arrow;
class LineWire;

class MiniGame final : public engine::Component, public engine::ClassInstance<MiniGame> {
 public:
  std::vector<LineWire*> lineWires;  // in pulse order
  bool locked = false;               // arrow drawing has stopped
  Arrow* arrow = nullptr;
  engine::Color _true;   // the arrow after a right answer
  engine::Color _false;  // after a wrong one
  engine::Color _empty;  // while it waits for an answer
  Dir currentDirection = Dir::left;  // what the current arrow asks for
  float second = 2;                  // seconds between two arrows
  int arrowCount = 0;                // arrows drawn so far

  // How answers are felt (optional): the panel's sound player and its two sounds, and the ring
  // that bursts from the arrow on a right answer.
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::SoundClip> rightSound;
  std::shared_ptr<engine::SoundClip> wrongSound;
  engine::ui::Image* ring = nullptr;

  // Schedules the arrows, from 0.3 s on, and their end at 0.95 of the performance.
  void Play();
  // Draws the next arrow (counting a miss of the one before); returns its rotation.
  engine::Vec3 NewRotForArrow();
  // Stops drawing arrows and hides the panel (not the platform's cancelling of scheduled calls).
  void CancelInvoke();
  // Judges the answer to the current arrow: `value` is whether it was the arrow's direction.
  void CheckArrow(bool value);
  // The string pulse, line after line 0.2 s apart (a timed sequence; CheckArrow starts it).
  engine::Routine ShakeWire(bool value);

  static void Reflect(engine::TypeBuilder<MiniGame>& t);

 private:
  void StartShakeWire(bool value);
  void FeelRight();
  void FeelMistake();
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  engine::Vec3 arrowV3;  // the current arrow's rotation, degrees
  engine::TweenHandle wobble_;
};

}  // namespace Guitar
