#include "stage/performance.h"

#include <cmath>

#include "photo/screen_shot_manager.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/components/camera.h"
#include "platform/components/renderers.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "services/cloud_remote_config.h"
#include "stage/healt_properties.h"
#include "stage/jury.h"
#include "stage/performer.h"
#include "stage/scene_light_object.h"
#include "stage/sound_manager.h"

namespace stage {

PerformanceBase::PerformanceBase(const PerformanceDefaults& defaults)
    : cameraPos(defaults.cameraPos), fieldOfView(defaults.fieldOfView), defaults_(&defaults) {
  if (defaults.startDelay >= 0) startDelay = defaults.startDelay;
}

engine::AudioSource* PerformanceBase::MusicPlayer() const {
  if (defaults_->musicPlayer == stage::MusicPlayer::kOwn) return audioSource;
  PerformerBase* p = performer();
  return p ? p->audioSource : nullptr;
}

void PerformanceBase::Awake() {
  sceneControl_ = SceneControl::instance;
  SceneControl* sc = sceneControl_;
  engine::Engine& e = gameObject()->engine();

  // The tutorial overlay on the first levels of the cycle, replays included.
  if (defaults_->tutorial == Tutorial::kPlaces && tutorialCanvas && sc &&
      LevelManager::GetLevel() <= sc->ModCount)
    e.Instantiate(*tutorialCanvas);

  if (ground) ground->material.color = sceneConfig.ground;
  if (Camera) Camera->backgroundColor = sceneConfig.backGround;

  // The place of the level in the level-kind cycle decides practice (hearts) or show (jury).
  const int level = sc ? sc->currentLevel : 0;
  const int modCount = sc ? sc->ModCount : 0;
  const double r =
      modCount > 0 ? std::fmod(static_cast<double>(level), static_cast<double>(modCount)) : 0.0;
  const int cityMod = sc ? sc->cityMod : 6;
  const int juryMod = sc ? sc->juryMod : 9;
  if (r <= cityMod) {
    modeJury = false;
    if (starSprite) starSprite->SetActive(false);
    if (canvas) canvas->SetActive(false);
    if (juryTable) juryTable->SetActive(false);
    if (sc && sc->healtProperties) sc->healtProperties->gameObject()->SetActive(true);
    if (sceneBg) sceneBg->SetActive(true);
    if (Camera) Camera->backgroundColor = sceneBgColor;
  } else {
    if (HealtProperties::instance) HealtProperties::instance->gameObject()->SetActive(false);
    if (sc) {
      const std::vector<std::string>& names = sc->partSettings.names;
      for (size_t i = 0; i < juryNames.size() && i < names.size(); ++i)
        if (juryNames[i]) juryNames[i]->text = names[i];
    }
    if (r == juryMod) finalLevel = true;
  }
  if (sc) sc->bonusPoint = modeJury;

  // The music clip: the shared second song, or the scene's own unless the remote value asks for
  // the shared default song.
  if (engine::AudioSource* player = MusicPlayer()) {
    switch (defaults_->musicClip) {
      case MusicClip::kSecondDefault:
        if (sc) player->clip = sc->defaultMusic2;
        break;
      case MusicClip::kRemoteChoice:
        if (sc && CloudRemoteConfig::music == "0") player->clip = sc->defaultMusic;
        break;
      case MusicClip::kScene:
        break;
    }
  }
  OnCreated();
}

void PerformanceBase::Start() {
  const Settings& settings = juryConfig.Settings;
  // Seat i, texture i, name i and cross i go together; a shorter list leaves the seat as it is.
  for (size_t i = 0; i < SeatCount(); ++i) {
    JuryBase* member = Seat(i);
    if (!member) continue;
    if (i < settings._JuryTexture.size()) member->SetTexture(settings._JuryTexture[i]);
    if (i < settings._JuryName.size()) member->SetName(settings._JuryName[i]);
    if (i < juryCrosseds.size()) member->SetJuryCrossed(juryCrosseds[i]);
  }
  OnSceneStart();
  Invoke(defaults_->start == StartKind::kStartGame ? "StartGame" : "GameStart", startDelay);
}

void PerformanceBase::GameStart() {
  if (defaults_->start != StartKind::kSplit) {
    StartPerformance();
    return;
  }
  // A split start: the stage is readied and the music begins; play starts when the mechanics
  // call StartGame.
  OnPrepare();
  if (defaults_->musicStart == MusicStart::kScheduled) Invoke("PlayMusic", musicDelay);
}

void PerformanceBase::StartGame() {
  StartPerformance();
}

void PerformanceBase::StartPerformance() {
  // Won and Lost are final: a performance starts once per scene.
  if (started_) return;
  started_ = true;
  Running() = true;
  OnPerformanceStart();
  const float seconds = static_cast<float>(playSecond);
  const PerformanceDefaults& d = *defaults_;
  // Never cancelled: it does nothing once the performance has ended.
  if (pCounterDown > 0) InvokeRepeating("ControlPerfect", pCounterDown, pCounterDown);
  if (d.fireworkAt >= 0) Invoke("StartFirework", d.fireworkAt * seconds);
  if (d.lightsAt >= 0) Invoke("StartSceneLight", d.lightsAt * seconds);
  if (d.winTimer) Invoke("WinOrLose", seconds);
  if (d.musicStart == MusicStart::kScheduled && d.start != StartKind::kSplit)
    Invoke("PlayMusic", musicDelay);
  if (d.levelBar && sceneControl_) {
    sceneControl_->SetLevelCount(playSecond);
    sceneControl_->SetStartCounter();
  }
}

void PerformanceBase::PlayMusic() {
  if (engine::AudioSource* player = MusicPlayer()) player->Play();
}

void PerformanceBase::WinOrLose() {
  if (running()) GameWin();
}

void PerformanceBase::ControlPerfect() {
  if (!running() || !modeJury || anyMadeMistake) return;
  if (JuryBase* member = SelectRandomJuryMember()) member->PerfectClap();
}

JuryBase* PerformanceBase::SelectRandomJuryMember() {
  const size_t n = SeatCount();
  if (n == 0) return nullptr;
  size_t k = static_cast<size_t>(gameObject()->engine().random().Range(0, static_cast<int>(n)));
  for (size_t probe = 0; probe < n; ++probe) {
    JuryBase* member = Seat(k);
    if (member && !member->takenOut()) return member;
    k = (k + 1) % n;
  }
  return nullptr;
}

void PerformanceBase::StartFirework() {
  if (failCount <= 2 && sceneControl_) sceneControl_->StartFirework(failCount);
}

void PerformanceBase::StartSceneLight() {
  for (engine::GameObject* o : gameObject()->engine().FindWithTag(SceneLightObject::kTag))
    if (auto* light = o->GetComponent<SceneLightObject>()) light->RotateLight(true);
}

void PerformanceBase::ShakeCamera() {
  if (!Camera) return;
  // A shake still running settles first, so shakes never add up to a crooked camera.
  shake_.Kill(true);
  shake_ = engine::animate::ShakeRotation(Camera->gameObject(), 0.5f, 0.7f, 50.0f, 90.0f, true);
}

void PerformanceBase::StopMusic(bool isWin) {
  if (!isWin)
    if (PerformerBase* p = performer()) p->Lose();
  engine::AudioSource* source = MusicPlayer();
  if (!source) return;
  // The music stutters down to a low volume (or to silence) and plays on.
  engine::animate::Value(
      1.0f, defaults_->musicFadeTo, 1.0f, [source](float v) { source->SetVolume(v); }, source)
      .SetEase(engine::Ease::Flash);
}

void PerformanceBase::EndMusic(bool isWin) {
  if (defaults_->musicEnd == MusicEnd::kFade) {
    StopMusic(isWin);
    return;
  }
  if (engine::AudioSource* source = MusicPlayer()) source->Stop();
  if (!isWin)
    if (PerformerBase* p = performer()) p->Lose();
}

void PerformanceBase::GameWin() {
  if (!running()) return;
  Running() = false;
  EndMusic(true);
  if (PerformerBase* p = performer()) p->Win();
  OnWin();
  if (SoundManager::instance) SoundManager::instance->PlayClap();
  if (modeJury) {
    for (size_t i = 0; i < SeatCount(); ++i) {
      JuryBase* member = Seat(i);
      if (!member) continue;
      // A member whose crossing is still on its way has not crossed yet: it claps too, and its
      // crossing then only plays its pose.
      if (!anyMadeMistake)
        member->PerfectClap();
      else if (!member->isClick)
        member->ShowOver(true);
    }
  }
  if (sceneControl_) sceneControl_->failCount = failCount;
  if (ScreenShotManager::instance)
    ScreenShotManager::instance->TakeScreenShot(Camera, true, cameraPos, fieldOfView);
}

void PerformanceBase::GameOver() {
  if (!running()) return;
  Running() = false;
  EndMusic(false);
  OnLose();
  if (sceneControl_) sceneControl_->startCounter = false;
  if (SoundManager::instance) SoundManager::instance->PlayBoo();
  if (sceneControl_) sceneControl_->failCount = failCount;
  if (ScreenShotManager::instance)
    ScreenShotManager::instance->TakeScreenShot(Camera, false, cameraPos, fieldOfView);
}

void PerformanceBase::Fail() {
  Mistake(nullptr);
}

void PerformanceBase::FailOn(engine::Component* owner) {
  Mistake(owner);
}

void PerformanceBase::Mistake(engine::Component* owner) {
  // Mistakes before the start or after the end are not counted.
  if (!running()) return;
  anyMadeMistake = true;
  BeforeMistake();
  if (modeJury) {
    // The member counts the mistake at once and crosses out 0.2 s later.
    if (JuryBase* member = SelectRandomJuryMember())
      (owner ? owner : member)->StartRoutine(member->SetRightArm());
  } else {
    ShakeCamera();
    if (HealtProperties::instance) HealtProperties::instance->Decrement();
    ++failCount;
    if (failCount > 2) GameOver();
  }
  AfterMistake();
}

}  // namespace stage
