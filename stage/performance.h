// The performance every mini-game stages, written once. Each mini-game namespace has its own
// controller class (`Balance::GameManager`, ...) built from this:
//
//   class GameManager final : public stage::Performance<GameManager, Character, Jury> {
//    public:
//     static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Balance;  // its defaults row
//     GlassParent* GlassParent = nullptr;                                    // its own props
//     static void Reflect(engine::TypeBuilder<GameManager>& t) {
//       ReflectPerformance(t, [](auto& t) { t.Field("GlassParent", &GameManager::GlassParent); });
//     }
//    protected:
//     void OnPerformanceStart() override;  // the mechanics begin
//     void OnWin() override;               // end hooks
//     void OnLose() override;
//   };
//
// Lifecycle: Preparing (set-up when created, jury set-up at scene start, the start call scheduled
// after startDelay) -> Running (`isGameStart`) -> Won or Lost, exactly once: GameWin and GameOver
// take effect only while the performance runs, so the end of time after a loss, or a crossing
// still pending at a win, changes nothing.
//
// Mistakes: the mechanics call Fail. In health mode a heart empties and the third mistake loses;
// in jury mode a random member who has not crossed out starts its crossing, and the third crossed
// member loses 0.2 s after the third mistake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/components/audio_source.h"
#include "platform/components/camera.h"
#include "platform/components/renderers.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "scenes/scene_control.h"
#include "stage/jury_config.h"
#include "stage/jury_crossed.h"
#include "stage/performance_defaults.h"
#include "stage/reflect_util.h"
#include "stage/scene_config.h"

namespace stage {

class JuryBase;

// Everything the nine controllers share; the class template below adds the class-wide state and
// the typed performer and seats.
class PerformanceBase : public engine::Component {
 public:
  std::uint8_t pCounterDown = 5;  // seconds between spontaneous jury claps
  bool anyMadeMistake = false;
  std::uint8_t failCount = 0;
  std::uint8_t playSecond = 0;
  float startDelay = 0;
  engine::GameObject* sceneBg = nullptr;  // health-mode backdrop
  engine::Color sceneBgColor;
  JuryConfig juryConfig;
  engine::GameObject* canvas = nullptr;  // jury-mode overlay
  engine::GameObject* juryTable = nullptr;
  engine::GameObject* starSprite = nullptr;
  SceneConfig sceneConfig;
  engine::MeshRenderer* ground = nullptr;
  engine::Camera* Camera = nullptr;
  std::shared_ptr<engine::Prefab> tutorialCanvas;
  std::vector<JuryCrossed*> juryCrosseds;  // parallel to the seats
  std::vector<engine::ui::Text*> juryNames;
  float musicDelay = 0;
  engine::AudioSource* audioSource = nullptr;
  bool modeJury = true;
  bool finalLevel = false;

  // Set-up: mode, stage dressing, music.
  void Awake() override;
  // Jury set-up; the start of the performance is scheduled.
  void Start() override;

  // ---- the lifecycle, reached by scheduled calls by name ----
  virtual void GameStart();
  void PlayMusic();
  void WinOrLose();
  void ControlPerfect();
  void StartFirework();
  void StartSceneLight();
  void ShakeCamera();
  void StopMusic(bool isWin);
  void GameWin();
  void GameOver();
  // The mistake routine.
  void Fail();
  // A random seat whose member has not crossed out (nor is crossing), or null.
  JuryBase* SelectRandomJuryMember();

  // The class-wide running flag of the concrete controller.
  bool running() const { return const_cast<PerformanceBase*>(this)->Running(); }
  const PerformanceDefaults& defaults() const { return *defaults_; }
  SceneControl* sceneControl() const { return sceneControl_; }

 protected:
  explicit PerformanceBase(const PerformanceDefaults& defaults);

  // ---- hooks of the mini-games ----
  virtual void OnCreated() {}     // extra set-up when created (after the shared one)
  virtual void OnSceneStart() {}  // extra set-up at scene start (before the start is scheduled)
  virtual void OnPerformanceStart() {}  // the mechanics begin
  virtual void OnWin() {}               // the end hooks
  virtual void OnLose() {}
  // The music clip put into the music player at set-up.
  virtual std::shared_ptr<engine::SoundClip> Music() const;
  // The music player (`audioSource`; the performer's own in the instrument games).
  virtual engine::AudioSource* MusicPlayer() const { return audioSource; }

  // ---- filled in by Performance<> ----
  virtual bool& Running() = 0;
  virtual void PerformerWin() = 0;
  virtual void PerformerLose() = 0;
  virtual std::size_t SeatCount() const = 0;
  virtual JuryBase* Seat(std::size_t index) const = 0;

  SceneControl* sceneControl_ = nullptr;  // "SceneControl"
  engine::Vec3 cameraPos;
  float fieldOfView = 45;

 private:
  const PerformanceDefaults* defaults_;
  engine::TweenHandle shake_;
};

template <class Derived, class CharacterT, class JuryT>
class Performance : public PerformanceBase {
 public:
  static inline Derived* instance = nullptr;
  // True while a performance of this mini-game runs. Class-wide: it keeps its value across scene
  // loads, false from the end of one performance to the start of the next.
  static inline bool isGameStart = false;

  CharacterT* character = nullptr;
  std::vector<JuryT*> juries;

  void Awake() override {
    instance = static_cast<Derived*>(this);
    PerformanceBase::Awake();
  }
  // A performance left behind by a scene change ends with its scene.
  void OnDestroy() override {
    if (instance != this) return;
    instance = nullptr;
    isGameStart = false;
  }
  JuryT* SelectRandomJury() { return static_cast<JuryT*>(SelectRandomJuryMember()); }

  // A fresh game (a new engine in the same process) starts without the previous one's state.
  static void ResetClassState() {
    instance = nullptr;
    isGameStart = false;
  }

 protected:
  Performance() : PerformanceBase(DefaultsOf(Derived::kMiniGame)) {}

  bool& Running() override { return isGameStart; }
  void PerformerWin() override {
    if (character) character->Win();
  }
  void PerformerLose() override {
    if (character) character->Lose();
  }
  std::size_t SeatCount() const override { return juries.size(); }
  JuryBase* Seat(std::size_t index) const override {
    return index < juries.size() ? juries[index] : nullptr;
  }

  // The shared table, in the declared order of the model; `props` adds the mini-game's own
  // references after the performer.
  template <class Props>
  static void ReflectPerformance(engine::TypeBuilder<Derived>& t, Props props) {
    using B = PerformanceBase;
    using P = Performance;
    t.Instance(&instance)
        .Field("pCounterDown", Inherited<Derived>(&B::pCounterDown))
        .StaticState("isGameStart", &isGameStart)
        .State("anyMadeMistake", Inherited<Derived>(&B::anyMadeMistake))
        .State("failCount", Inherited<Derived>(&B::failCount))
        .Field("playSecond", Inherited<Derived>(&B::playSecond))
        .Field("startDelay", Inherited<Derived>(&B::startDelay))
        .Field("sceneBg", Inherited<Derived>(&B::sceneBg))
        .Field("sceneBgColor", Inherited<Derived>(&B::sceneBgColor))
        .Field("juryConfig", Inherited<Derived>(&B::juryConfig))
        .Field("canvas", Inherited<Derived>(&B::canvas))
        .Field("juryTable", Inherited<Derived>(&B::juryTable))
        .Field("starSprite", Inherited<Derived>(&B::starSprite))
        .Field("sceneConfig", Inherited<Derived>(&B::sceneConfig))
        .Field("ground", Inherited<Derived>(&B::ground))
        .Field("Camera", Inherited<Derived>(&B::Camera))
        .Field("character", Inherited<Derived>(&P::character));
    props(t);
    t.Field("tutorialCanvas", Inherited<Derived>(&B::tutorialCanvas))
        .State("SceneControl", Inherited<Derived>(&P::sceneControl_))
        .State("cameraPos", Inherited<Derived>(&P::cameraPos))
        .State("fieldOfView", Inherited<Derived>(&P::fieldOfView))
        .Field("juries", Inherited<Derived>(&P::juries))
        .Field("juryCrosseds", Inherited<Derived>(&B::juryCrosseds))
        .Field("juryNames", Inherited<Derived>(&B::juryNames))
        .Field("musicDelay", Inherited<Derived>(&B::musicDelay))
        .Field("audioSource", Inherited<Derived>(&B::audioSource))
        .State("modeJury", Inherited<Derived>(&B::modeJury))
        .State("finalLevel", Inherited<Derived>(&B::finalLevel))
        .Method("GameStart", Inherited<Derived>(&B::GameStart))
        .Method("PlayMusic", Inherited<Derived>(&B::PlayMusic))
        .Method("WinOrLose", Inherited<Derived>(&B::WinOrLose))
        .Method("ControlPerfect", Inherited<Derived>(&B::ControlPerfect))
        .Method("SelectRandomJury", Inherited<Derived>(&P::SelectRandomJury))
        .Method("StartFirework", Inherited<Derived>(&B::StartFirework))
        .Method("StartSceneLight", Inherited<Derived>(&B::StartSceneLight))
        .Method("ShakeCamera", Inherited<Derived>(&B::ShakeCamera))
        .Method("StopMusic", Inherited<Derived>(&B::StopMusic))
        .Method("GameWin", Inherited<Derived>(&B::GameWin))
        .Method("GameOver", Inherited<Derived>(&B::GameOver))
        .Method("Fail", Inherited<Derived>(&B::Fail));
    // The games whose performance starts with "StartGame" reach the same start under that name.
    if constexpr (std::string_view(DefaultsOf(Derived::kMiniGame).startCall) == "StartGame")
      t.Method("StartGame", Inherited<Derived>(&B::GameStart));
  }
};

}  // namespace stage
