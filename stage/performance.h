// The performance every mini-game stages, written once. Each mini-game namespace has its own
// controller class (`Balance::GameManager`, ...) built from this:
//
//   class GameManager final : public stage::Performance<GameManager, Character, Jury> {
//    public:
//     static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Balance;  // its defaults row
//     GlassParent* GlassParent = nullptr;                                    // its own props
//     static void Reflect(engine::TypeBuilder<GameManager>& t);  // ReflectPerformance(t, props)
//    protected:
//     void OnPerformanceStart() override;  // the mechanics begin
//     void OnWin() override;               // end hooks
//     void OnLose() override;
//   };
//
// Where the nine differ in the lifecycle (timers, music, how the performance starts) is data: the
// row of stage/performance_defaults.h named by kMiniGame. Where they differ in behaviour is one of
// the hooks below; no mini-game writes its own Fail, GameWin or GameOver.
//
// Lifecycle: Preparing (set-up when created, jury set-up at scene start, the start call scheduled
// after the start delay) -> Running (`isGameStart`) -> Won or Lost, exactly once: a performance
// starts at most once per scene, and GameWin and GameOver take effect only while it runs, so the
// end of time after a loss, or a crossing still pending at a win, changes nothing.
//
// Mistakes: the mechanics call Fail (or FailOn). In health mode a heart empties and the third
// mistake loses; in jury mode a random member who has not crossed out starts its crossing, and the
// third crossed member loses 0.2 s after the third mistake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "stage/jury_config.h"
#include "stage/performance_defaults.h"
#include "stage/scene_config.h"

namespace engine {
class AudioSource;
class Camera;
class MeshRenderer;
struct Prefab;
struct SoundClip;
namespace ui {
class Text;
}
}  // namespace engine

class JuryCrossed;
class SceneControl;

namespace stage {

class JuryBase;
class PerformerBase;

// Everything the nine controllers share; the class template below adds the class-wide state and
// the typed performer and seats.
class PerformanceBase : public engine::Component {
 public:
  std::uint8_t pCounterDown = 5;  // seconds between spontaneous jury claps
  bool anyMadeMistake = false;
  std::uint8_t failCount = 0;
  // Seconds the performance lasts (unsigned 8-bit in scene data, signed 32-bit in Dance, absent
  // where the mechanics end the performance).
  std::int32_t playSecond = 0;
  float startDelay = 0;  // "gameStartDelay" in Dance's scene data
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
  // The scheduled start: starts the performance, or with a split start only prepares it.
  void GameStart();
  // Starts the performance (the split start's second step, called by the mechanics).
  void StartGame();
  void PlayMusic();
  void WinOrLose();
  void ControlPerfect();
  void StartFirework();
  void StartSceneLight();
  void ShakeCamera();
  void StopMusic(bool isWin);
  void GameWin();
  void GameOver();
  // The mistake routine. FailOn starts a jury member's crossing on `owner` (the object that saw
  // the mistake), so it ends with that object; Fail starts it on the member itself.
  void Fail();
  void FailOn(engine::Component* owner);
  // A random seat whose member has not crossed out (nor is crossing), or null.
  JuryBase* SelectRandomJuryMember();

  // The class-wide running flag of the concrete controller.
  bool running() const { return const_cast<PerformanceBase*>(this)->Running(); }
  // The performance has started in this scene (it may have ended since).
  bool started() const { return started_; }
  const PerformanceDefaults& defaults() const { return *defaults_; }
  SceneControl* sceneControl() const { return sceneControl_; }
  // The audio source the music plays on (the performer's own in the instrument games).
  engine::AudioSource* MusicPlayer() const;
  virtual PerformerBase* performer() const = 0;
  virtual std::size_t SeatCount() const = 0;
  virtual JuryBase* Seat(std::size_t index) const = 0;

 protected:
  explicit PerformanceBase(const PerformanceDefaults& defaults);

  // ---- hooks of the mini-games ----
  virtual void OnCreated() {}           // extra set-up when created (after the shared one)
  virtual void OnSceneStart() {}        // extra set-up at scene start (before the start is scheduled)
  virtual void OnPrepare() {}           // a split start's first step (GameStart)
  virtual void OnPerformanceStart() {}  // the mechanics begin
  virtual void BeforeMistake() {}       // a counted mistake, before the heart or the crossing
  virtual void AfterMistake() {}        // a counted mistake, after it (also after a GameOver)
  virtual void OnWin() {}               // the end hooks
  virtual void OnLose() {}

  virtual bool& Running() = 0;

  SceneControl* sceneControl_ = nullptr;  // "SceneControl"
  engine::Vec3 cameraPos;
  float fieldOfView = 45;

 private:
  void StartPerformance();
  void EndMusic(bool isWin);
  void Mistake(engine::Component* owner);

  const PerformanceDefaults* defaults_;
  engine::TweenHandle shake_;
  bool started_ = false;
};

template <class Derived, class CharacterT, class JuryT>
class Performance : public PerformanceBase, public engine::ClassInstance<Derived> {
 public:
  using engine::ClassInstance<Derived>::instance;
  using CharacterType = CharacterT;
  using JuryType = JuryT;
  // True while a performance of this mini-game runs. Class-wide: it keeps its value across scene
  // loads, false from the end of one performance to the start of the next.
  static inline bool isGameStart = false;

  CharacterT* character = nullptr;
  std::vector<JuryT*> juries;

  // A performance left behind by a scene change ends with its scene.
  void OnDestroy() override {
    if (instance == this) isGameStart = false;
  }
  JuryT* SelectRandomJury() { return static_cast<JuryT*>(SelectRandomJuryMember()); }
  PerformerBase* performer() const override;
  std::size_t SeatCount() const override { return juries.size(); }
  JuryBase* Seat(std::size_t index) const override;

  // A fresh game (a new engine in the same process) starts without the previous one's state.
  static void ResetClassState() {
    instance = nullptr;
    isGameStart = false;
  }

 protected:
  Performance() : PerformanceBase(DefaultsFor<Derived>()) {}

  bool& Running() override { return isGameStart; }

  // The shared table, under the names the mini-game's row gives; `props` adds the mini-game's
  // own fields and operations after the performer. Defined in stage/performance_reflect.h.
  template <class Props>
  static void ReflectPerformance(engine::TypeBuilder<Derived>& t, Props props);
};

// Defined here, used where the performer and jury classes are complete (the mini-game's sources).
template <class Derived, class CharacterT, class JuryT>
PerformerBase* Performance<Derived, CharacterT, JuryT>::performer() const {
  return character;
}

template <class Derived, class CharacterT, class JuryT>
JuryBase* Performance<Derived, CharacterT, JuryT>::Seat(std::size_t index) const {
  return index < juries.size() ? juries[index] : nullptr;
}

}  // namespace stage
