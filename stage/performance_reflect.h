// The reflection table of a performance controller, written once: the shared fields and operations
// under the names and types of the mini-game's row (stage/performance_defaults.h) — no musicDelay
// where the performer starts the music, "gameStartDelay" and a 32-bit playSecond in Dance, and so
// on — with the mini-game's own between the performer and the tutorial, as the controllers declare
// them. Include it only in the source that defines a controller's Reflect.
#pragma once

#include <string>
#include <string_view>

#include "platform/components/audio_source.h"
#include "platform/components/camera.h"
#include "platform/components/renderers.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"
#include "scenes/scene_control.h"
#include "stage/jury.h"
#include "stage/jury_crossed.h"
#include "stage/minigame_module.h"
#include "stage/performance.h"
#include "stage/reflect_util.h"

namespace stage {

// The rows are compile-time constants, so each choice below is an if constexpr and an entry a
// mini-game lacks is never registered for it. The flags follow the controller's row alone, so
// adding a value to one of the row's enums means checking the matching branch here.
template <class Derived, class CharacterT, class JuryT>
template <class Props>
void Performance<Derived, CharacterT, JuryT>::ReflectPerformance(engine::TypeBuilder<Derived>& t,
                                                                 Props props) {
  using B = PerformanceBase;
  using P = Performance;
  // A constexpr reference can bind here because the row has static storage, whether it comes from
  // the shared table or from a controller's own kDefaults. The if constexpr tests depend on that.
  constexpr const PerformanceDefaults& d = DefaultsFor<Derived>();
  t.Field("pCounterDown", Inherited<Derived>(&B::pCounterDown))
      .StaticState("isGameStart", &isGameStart)
      .State("anyMadeMistake", Inherited<Derived>(&B::anyMadeMistake))
      .State("failCount", Inherited<Derived>(&B::failCount));
  // The member is a 32-bit integer in either case. A kByte row registers it through an 8-bit view
  // to match its scene data, and a kNone row such as Knife matches neither branch, so playSecond
  // keeps its initial 0.
  if constexpr (d.playSecond == PlaySecond::kByte)
    t.template FieldAs<std::uint8_t>("playSecond", Inherited<Derived>(&B::playSecond));
  else if constexpr (d.playSecond == PlaySecond::kInt32)
    t.Field("playSecond", Inherited<Derived>(&B::playSecond));
  t.Field(d.startDelayName, Inherited<Derived>(&B::startDelay))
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
  // The callable receives the same builder, so whatever it registers lands at this point of the
  // table.
  props(t);
  if constexpr (d.tutorial != Tutorial::kNone)
    t.Field("tutorialCanvas", Inherited<Derived>(&B::tutorialCanvas));
  // These three are protected in PerformanceBase, so their member pointers have to be formed
  // through P; naming them through B would not compile.
  t.State("SceneControl", Inherited<Derived>(&P::sceneControl_))
      .State("cameraPos", Inherited<Derived>(&P::cameraPos))
      .State("fieldOfView", Inherited<Derived>(&P::fieldOfView))
      .Field("juries", Inherited<Derived>(&P::juries))
      .Field("juryCrosseds", Inherited<Derived>(&B::juryCrosseds))
      .Field("juryNames", Inherited<Derived>(&B::juryNames));
  // Guitar, Knife, Piano and Sing start their music elsewhere and so have no musicDelay.
  if constexpr (d.musicStart == MusicStart::kScheduled)
    t.Field("musicDelay", Inherited<Derived>(&B::musicDelay));
  // Knife still registers its own audioSource although it has no musicDelay, because the two
  // choices are independent.
  if constexpr (d.musicPlayer == MusicPlayer::kOwn)
    t.Field("audioSource", Inherited<Derived>(&B::audioSource));
  t.State("modeJury", Inherited<Derived>(&B::modeJury))
      .State("finalLevel", Inherited<Derived>(&B::finalLevel));

  // The operations, by the names the scheduled calls and the console use.
  if constexpr (d.start != StartKind::kStartGame) t.Method("GameStart", Inherited<Derived>(&B::GameStart));
  // In a kStartGame row the name StartGame is bound to the GameStart member, so the scheduled step
  // runs the same code under either name.
  if constexpr (d.start == StartKind::kStartGame) t.Method("StartGame", Inherited<Derived>(&B::GameStart));
  // A split start registers both names: GameStart prepares, and StartGame is the separate member
  // that begins play.
  if constexpr (d.start == StartKind::kSplit) t.Method("StartGame", Inherited<Derived>(&B::StartGame));
  if constexpr (d.musicStart == MusicStart::kScheduled) t.Method("PlayMusic", Inherited<Derived>(&B::PlayMusic));
  // Dance and Knife turn the timer off, so a call to WinOrLose by name has no entry in their
  // tables.
  if constexpr (d.winTimer) t.Method("WinOrLose", Inherited<Derived>(&B::WinOrLose));
  t.Method("ControlPerfect", Inherited<Derived>(&B::ControlPerfect))
      .Method("SelectRandomJury", Inherited<Derived>(&P::SelectRandomJury))
      .Method("StartFirework", Inherited<Derived>(&B::StartFirework))
      .Method("StartSceneLight", Inherited<Derived>(&B::StartSceneLight))
      .Method("ShakeCamera", Inherited<Derived>(&B::ShakeCamera));
  if constexpr (d.musicEnd == MusicEnd::kFade) t.Method("StopMusic", Inherited<Derived>(&B::StopMusic));
  t.Method("GameWin", Inherited<Derived>(&B::GameWin))
      .Method("GameOver", Inherited<Derived>(&B::GameOver))
      .Method("Fail", Inherited<Derived>(&B::Fail));
}

// The controller is exposed through a getter that describes the seat's current pointer at each
// read, on top of the table taken from JuryBase.
template <class GameManagerT>
void Jury<GameManagerT>::Reflect(engine::TypeBuilder<Jury>& t) {
  t.template Base<JuryBase>();
  t.Getter("GameManager",
           [](const Jury& j) { return engine::DescribeComponentRef(j.GameManager); });
}

// The row's name prefixes the three types, since the mini-games reuse the same class names: the
// Balance row gives Balance.GameManager, Balance.Character and Balance.Jury.
template <class GM>
void RegisterPerformance(engine::TypeRegistry& types) {
  const std::string name = DefaultsFor<GM>().name;
  types.Add<GM>(name + ".GameManager");
  types.Add<typename GM::CharacterType>(name + ".Character");
  types.Add<typename GM::JuryType>(name + ".Jury");
  // The running flag is a static and outlives any one engine, so a reset is registered to keep a
  // true value from carrying over into a fresh game.
  engine::RegisterStaticReset([] { GM::isGameStart = false; });
}

}  // namespace stage
