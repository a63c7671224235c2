/*
 * Runs the row as a cycle of one question and one answer per swing. NewKickButton picks the button
 * to tap and clears isClick; Tapped sets isClick, which shuts the row until the next
 * NewKickButton. A right tap goes straight to the performer's PlayAnim, while a wrong one only
 * recolours buttons and leaves the mistake to the bag. The choice itself is kept in each button's
 * isSelected, not in the row.
 */
#include "minigames/boxing/mini_game.h"

#include "minigames/boxing/character.h"
#include "minigames/boxing/kick_button.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "platform/core/reflect.h"

namespace Boxing {

void MiniGame::GameStart() {
  if (Character) Character->Invoke("PlayAnim", 0.3f);
}

void MiniGame::NewKickButton() {
  ShowKickButton();
  const int count = static_cast<int>(kickButtons.size());
  // The upper bound is left out: three buttons give 0, 1 or 2.
  const int a = gameObject()->engine().random().Range(0, count);
  // The first levels of the cycle show the hint over the button to tap.
  const SceneControl* sc = SceneControl::instance;
  const bool tutorial = sc && LevelManager::GetLevel() <= sc->ModCount;
  for (int i = 0; i < count; ++i) {
    KickButton* button = kickButtons[static_cast<size_t>(i)];
    if (!button) continue;
    engine::GameObject* hint = button->hint();
    // Hidden on every button first, because the last round may have left its hint showing on a
    // different one.
    if (hint) hint->SetActive(false);
    if (i == a) {
      if (tutorial && hint) hint->SetActive(true);
      button->SetColor(_selected, true);
    } else {
      button->SetColor({1, 1, 1, 1}, false);
    }
  }
  isClick = false;
  // The same button can be picked twice running, so this count is what tells BoxingBot that a new
  // row has lit.
  ++round_;
}

void MiniGame::ShowKickButton() {
  for (KickButton* button : kickButtons)
    if (button) button->gameObject()->SetActive(true);
}

void MiniGame::HideKickButton() {
  for (KickButton* button : kickButtons)
    if (button) button->gameObject()->SetActive(false);
}

void MiniGame::ShowTrue() {
  for (KickButton* button : kickButtons)
    if (button && button->isSelected) button->SetColor(_true, false);
}

// Switches off the row's own object, unlike HideKickButton, which switches off the buttons one by
// one; ShowKickButton does not undo this.
void MiniGame::SetVisible() {
  gameObject()->SetActive(false);
}

void MiniGame::Check(bool value) {
  if (value && Character) Character->PlayAnim();
}

void MiniGame::Tapped(KickButton& button) {
  if (isClick) return;
  // Set before the tap is judged, so right and wrong taps alike use up the swing's only answer.
  isClick = true;
  if (button.isSelected) {
    button.SetColor(_true, true);
    Sound(rightSound);
    if (Character) Character->PlayAnim();
    return;
  }
  // No punch follows: the bag's miss timer will count the mistake.
  button.SetColor(_false, false);
  Sound(wrongSound);
  // Finds the right button by its isSelected, then clears it, so no button stays selected after a
  // wrong tap.
  ShowTrue();
}

void MiniGame::Sound(const std::shared_ptr<engine::SoundClip>& clip) {
  if (!audioSource || !clip) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void MiniGame::Reflect(engine::TypeBuilder<MiniGame>& t) {
  t.Field("Character", &MiniGame::Character)
      .Field("_selected", &MiniGame::_selected)
      .Field("_true", &MiniGame::_true)
      .Field("_false", &MiniGame::_false)
      .Field("kickButtons", &MiniGame::kickButtons)
      .State("isClick", &MiniGame::isClick)
      .Field("audioSource", &MiniGame::audioSource)
      .Field("rightSound", &MiniGame::rightSound)
      .Field("wrongSound", &MiniGame::wrongSound)
      .State("round", &MiniGame::round_)
      .Method("GameStart", &MiniGame::GameStart)
      .Method("NewKickButton", &MiniGame::NewKickButton)
      .Method("ShowKickButton", &MiniGame::ShowKickButton)
      .Method("HideKickButton", &MiniGame::HideKickButton)
      .Method("ShowTrue", &MiniGame::ShowTrue)
      .Method("SetVisible", &MiniGame::SetVisible)
      .Method("Check", &MiniGame::Check);
}

}  // namespace Boxing
