/*
 * Lights a random key at a steady interval and settles the turn of the key before it. Play starts
 * the repeating NewKey and schedules the stop; between two calls, PianoKey::Click sets IsClicked.
 * The next NewKey reads that flag: a key left untapped costs a mistake, while a tapped one brings
 * the song back in tune. Update only counts down the time in which hints may show.
 */
#include "minigames/piano/piano_key_manager.h"

#include "minigames/piano/character.h"
#include "minigames/piano/game_manager.h"
#include "minigames/piano/piano_key.h"
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"

namespace Piano {
namespace {
// The first key lights this long after the start of the performance.
constexpr float kFirstKey = 0.3f;
// Share of the performance after which no key lights.
constexpr float kStopAt = 0.94f;
// Keys light this often when the scene asks for an interval that cannot be played.
constexpr float kFallbackKeySecond = 1.0f;
}  // namespace

// Keeps the hint countdown idle until Play clears the flag.
void PianoKeyManager::Start() {
  tutorialOver = true;
}

// The interval test is negated so that NaN is caught too, not just zero and negative values.
void PianoKeyManager::Play() {
  // No interval, or a negative one, would light a key every frame or only once.
  if (!(newKeySecond > 0)) {
    engine::Log::Error("piano", "newKeySecond must be above 0 seconds, got " + std::to_string(newKeySecond) +
                                    "; keys light every " + std::to_string(kFallbackKeySecond) + " s");
    newKeySecond = kFallbackKeySecond;
  }
  InvokeRepeating("NewKey", kFirstKey, newKeySecond);
  const GameManager* gm = GameManager::instance;
  // With playSecond 30 the keyboard stops after 28.2 s.
  Invoke("CancelInvoke", kStopAt * static_cast<float>(gm ? gm->playSecond : 0));
  tutorialOver = false;
}

// With tutorialSecond 2 and a key every 0.6 s, the keys at 0.3, 0.9 and 1.5 s can show a hint, and
// the one at 2.1 s cannot.
void PianoKeyManager::Update(float dt) {
  if (tutorialOver) return;
  if (tutorialSecond > 0)
    tutorialSecond -= dt;
  else
    tutorialOver = true;
}

// The level equal to ModCount still gets hints; without a SceneControl there are none.
bool PianoKeyManager::HintLevel() const {
  const SceneControl* sc = SceneControl::instance;
  return sc && LevelManager::GetLevel() <= sc->ModCount;
}

void PianoKeyManager::NewKey() {
  if (!GameManager::isGameStart || locked) return;
  GameManager* gm = GameManager::instance;
  // The key lit before: untapped, it was missed; tapped (rightly or not), the song comes back.
  if (lastPianoKey && !IsClicked) {
    // A wrong tap does not come here: Click has already called Fail for it and set IsClicked, so
    // it counts once.
    if (gm) gm->Fail();
  } else if (gm && gm->character) {
    gm->character->PitchFix();
  }
  // Cleared only after the test above has read it; this opens the new key to a tap.
  IsClicked = false;
  // The reset must come before SetSelected below, or it would wipe the new key's flag and colour.
  for (PianoKey* key : pianoKeys)
    if (key) key->BackToNormalColor();
  if (pianoKeys.empty()) return;
  const int n = static_cast<int>(pianoKeys.size());
  currentPianoKey = pianoKeys[static_cast<size_t>(gameObject()->engine().random().Range(0, n))];
  if (HintLevel()) {
    // A missed key still shows its hint, as Click hides it only on a right tap, so all are cleared
    // first.
    for (PianoKey* key : pianoKeys)
      if (engine::ui::Image* h = key ? key->hint() : nullptr) h->SetEnabled(false);
    if (!tutorialOver && currentPianoKey)
      if (engine::ui::Image* h = currentPianoKey->hint()) h->SetEnabled(true);
  }
  lastPianoKey = currentPianoKey;
  if (currentPianoKey) currentPianoKey->SetSelected();
  ++litCount_;
}

void PianoKeyManager::CancelInvoke() {
  // Makes a NewKey call that still arrives return at once.
  locked = true;
  gameObject()->SetActive(false);
}

// Changes the colour only: the lit key stays selected until NewKey resets it, and IsClicked keeps
// it from being tapped meanwhile.
void PianoKeyManager::ShowTrueNota() {
  if (currentPianoKey && currentPianoKey->image) currentPianoKey->image->color = _true;
}

void PianoKeyManager::Reflect(engine::TypeBuilder<PianoKeyManager>& t) {
  t.Field("pianoKeys", &PianoKeyManager::pianoKeys)
      .Field("newKeySecond", &PianoKeyManager::newKeySecond)
      .State("locked", &PianoKeyManager::locked)
      .State("IsClicked", &PianoKeyManager::IsClicked)
      .Field("_empty", &PianoKeyManager::_empty)
      .Field("_select", &PianoKeyManager::_select)
      .Field("_true", &PianoKeyManager::_true)
      .Field("_false", &PianoKeyManager::_false)
      .State("lastPianoKey", &PianoKeyManager::lastPianoKey)
      .State("currentPianoKey", &PianoKeyManager::currentPianoKey)
      .Field("tutorialSecond", &PianoKeyManager::tutorialSecond)
      .State("tutorialOver", &PianoKeyManager::tutorialOver)
      .State("litCount", &PianoKeyManager::litCount_)
      .Method("Play", &PianoKeyManager::Play)
      .Method("NewKey", &PianoKeyManager::NewKey)
      .Method("CancelInvoke", static_cast<void (PianoKeyManager::*)()>(&PianoKeyManager::CancelInvoke))
      .Method("ShowTrueNota", &PianoKeyManager::ShowTrueNota);
}

}  // namespace Piano
