// The keyboard: a row of keys of which one at a time is lit. From the start of the performance a
// new key lights 0.3 s in and then every `newKeySecond` seconds, drawn at random among all keys; the
// player has one tap per lit key. A lit key still untapped when the next one lights is a mistake;
// otherwise the next key puts the song back in tune. Lighting stops, and the keyboard hides, at
// 0.94 of the performance; the last lit key is never judged.
//
// On the first levels of the cycle a hint picture (each key's first child) marks the lit key for
// the first `tutorialSecond` seconds of play.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Piano {

class PianoKey;

class PianoKeyManager : public engine::Component {
 public:
  std::vector<PianoKey*> pianoKeys;
  float newKeySecond = 1;
  bool locked = false;     // lighting keys has stopped
  bool IsClicked = false;  // the lit key has had its tap, right or wrong
  engine::Color _empty;    // an unlit key
  engine::Color _select;   // the lit key
  engine::Color _true;     // a rightly tapped key; the lit key after a wrong tap
  engine::Color _false;    // a wrongly tapped key
  float tutorialSecond = 6;

  void Start() override;
  void Update(float dt) override;

  // From the start of the performance: keys begin to light, the hint window opens.
  void Play();
  // Judges the key lit before and lights a new one (a repeating scheduled call).
  void NewKey();
  // Stops lighting keys and hides the keyboard (the keyboard's own stop, by this name).
  void CancelInvoke();
  // The lit key shows as rightly tapped (after a wrong tap).
  void ShowTrueNota();

  PianoKey* currentKey() const { return currentPianoKey; }
  // How many keys have been lit in this performance (each lit key counts, a key lit twice twice).
  int litCount() const { return litCount_; }
  PianoKey* lastKey() const { return lastPianoKey; }
  bool hintWindowOpen() const { return !tutorialOver; }

  static void Reflect(engine::TypeBuilder<PianoKeyManager>& t);

 private:
  // Hints are shown on the first levels of the cycle only.
  bool HintLevel() const;

  PianoKey* lastPianoKey = nullptr;
  PianoKey* currentPianoKey = nullptr;
  bool tutorialOver = false;
  int litCount_ = 0;
};

}  // namespace Piano
