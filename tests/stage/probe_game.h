// The tests' probe mini-games: the shared performance with no mechanics of its own, one class per
// row of a policy table that covers every way the nine performances differ (how the performance
// starts, timer or none, who starts the music and how it ends, which clip, tutorial or none, the
// performer's walk-in and bows). Its hooks write what happened into `log`, and the tests play the
// mechanics' part by calling Fail, StartGame and GameWin themselves. Not shipped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "stage/jury.h"
#include "stage/performance.h"
#include "stage/performer.h"

namespace probe {

using stage::MusicClip;
using stage::MusicEnd;
using stage::MusicPlayer;
using stage::MusicStart;
using stage::PerformanceDefaults;
using stage::PerformerPolicy;
using stage::PlaySecond;
using stage::StartKind;
using stage::Tutorial;

// clang-format off
inline constexpr PerformanceDefaults kRows[] = {
    // The model: GameStart after the delay, the timer, PlayMusic, a fade to 0.3 of the second song.
    {.name = "Probe0", .cameraPos = {0, 12, 0}},
    // An instrument game: StartGame, the performer plays the song on its own source and the
    // controller only fades it to silence; the remote value may choose the song; no tutorial.
    {.name = "Probe1", .cameraPos = {0, 14.5f, 0}, .fieldOfView = 43, .startDelay = 0.5f,
     .start = StartKind::kStartGame, .fireworkAt = 0.7f, .musicStart = MusicStart::kElsewhere,
     .musicFadeTo = 0, .musicClip = MusicClip::kRemoteChoice, .musicPlayer = MusicPlayer::kPerformer,
     .tutorial = Tutorial::kNone,
     .performer = {.skinWhenCreated = true, .arrivalTrigger = "", .arrivalFlag = "sitDown",
                   .turn = PerformerPolicy::Turn::kNone, .winVariants = false, .trophy = false,
                   .hasAudioSource = true}},
    // A split start: GameStart prepares and starts the music, the mechanics call StartGame; no
    // timer (the mechanics win), a 32-bit length under another start-delay name.
    {.name = "Probe2", .cameraPos = {0, 14, 0}, .fieldOfView = 40, .startDelayName = "gameStartDelay",
     .start = StartKind::kSplit, .playSecond = PlaySecond::kInt32, .winTimer = false, .musicFadeTo = 0,
     .musicClip = MusicClip::kRemoteChoice,
     .performer = {.arrivalTrigger = "Idle", .turn = PerformerPolicy::Turn::kWorld, .turnTo = {0, 100, 0}}},
    // No length at all: no timer, no level bar, fireworks and lights left to the mechanics; the
    // music plays from the scene's start and stops dead at the end.
    {.name = "Probe3", .cameraPos = {0, 11.4f, 0}, .startDelay = 1.0f, .start = StartKind::kStartGame,
     .playSecond = PlaySecond::kNone, .winTimer = false, .levelBar = false, .fireworkAt = -1,
     .lightsAt = -1, .musicStart = MusicStart::kElsewhere, .musicEnd = MusicEnd::kStop,
     .musicClip = MusicClip::kScene, .tutorial = Tutorial::kFieldOnly},
};
// clang-format on
inline constexpr int kRowCount = static_cast<int>(std::size(kRows));

template <int Row>
class GameManager;

template <int Row>
class Character final : public stage::Performer<Character<Row>, GameManager<Row>> {
 public:
  int walksDone = 0;
  static void Reflect(engine::TypeBuilder<Character>& t);

 protected:
  void OnWalkDone() override { ++walksDone; }
};

template <int Row>
class GameManager final
    : public stage::Performance<GameManager<Row>, Character<Row>, stage::Jury<GameManager<Row>>> {
 public:
  static constexpr const PerformanceDefaults& kDefaults = kRows[Row];
  // The hooks in the order they ran ("created", "sceneStart", "prepare", "start", "beforeMistake",
  // "afterMistake", "win", "lose").
  std::vector<std::string> log;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnCreated() override { log.push_back("created"); }
  void OnSceneStart() override { log.push_back("sceneStart"); }
  void OnPrepare() override { log.push_back("prepare"); }
  void OnPerformanceStart() override { log.push_back("start"); }
  void BeforeMistake() override { log.push_back("beforeMistake"); }
  void AfterMistake() override { log.push_back("afterMistake"); }
  void OnWin() override { log.push_back("win"); }
  void OnLose() override { log.push_back("lose"); }
};

// Registers the probe games (once per process) and the probe performer's animator in `game`.
void InstallProbes(engine::Engine& game);
// Writes a level scene of probe row `row` into `folder` and returns its path: the stage (camera,
// floor, backdrop, show decorations, lights, jury desk with three members, crosses, name plates,
// alert) with the probe's controller and performer.
std::filesystem::path WriteProbeLevel(int row, const std::filesystem::path& folder);

}  // namespace probe
