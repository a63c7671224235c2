// How the nine performances differ, in one table: what each controller sets in code rather than in
// scene data (the photo pose of the stage camera, code defaults) and the few choices in which their
// lifecycles differ (how the performance starts and ends, its timers, its music, its tutorial, its
// performer's walk-in and bows). Everything else is the shared performance (stage/performance.h)
// plus each mini-game's hooks.
#pragma once

#include "platform/core/math.h"

namespace stage {

enum class MiniGame { Balance, Bounce, Boxing, Dance, Fall, Guitar, Knife, Piano, Sing };

// How the performance starts.
enum class StartKind {
  kGameStart,  // "GameStart", scheduled startDelay after the scene starts, starts it
  kStartGame,  // the same step under the name "StartGame"
  // "GameStart" after the delay only prepares (the mechanics' prepare hook, the music); the
  // mechanics call "StartGame" when play really begins.
  kSplit,
};

// Who starts the music.
enum class MusicStart {
  kScheduled,  // "PlayMusic", musicDelay after the start (or after the preparation of a split start)
  kElsewhere,  // the performer or the scene itself starts it; the controller has no PlayMusic
};

// How the music ends with the performance.
enum class MusicEnd {
  kFade,  // "StopMusic": a flashing fade to musicFadeTo; the music plays on
  kStop,  // stopped at once; the controller has no StopMusic
};

// Which clip the music player gets when the stage is dressed.
enum class MusicClip {
  kSecondDefault,  // the scene controller's defaultMusic2
  kRemoteChoice,   // defaultMusic when the remote value `music` is "0", else the scene's own clip
  kScene,          // the scene's own clip, untouched
};

// Which audio source plays the music.
enum class MusicPlayer {
  kOwn,        // the controller's `audioSource`
  kPerformer,  // the performer's own `audioSource` (the instrument games)
};

enum class Tutorial {
  kPlaces,     // `tutorialCanvas` is copied into the scene on the first levels of the cycle
  kFieldOnly,  // the field exists but the controller never copies it
  kNone,       // no `tutorialCanvas` field: the mechanics draw their own hints
};

// How `playSecond` is stored in scene data.
enum class PlaySecond {
  kByte,   // unsigned 8-bit
  kInt32,  // signed 32-bit
  kNone,   // no playSecond: the performance has no length (its mechanics end it)
};

// The performer's walk-in and bows.
struct PerformerPolicy {
  bool walkAtSceneStart = true;      // Walk when the scene starts (else an animation event calls it)
  bool skinWhenCreated = false;      // the wardrobe's skin is put on when created, else at scene start
  const char* arrivalTrigger = "Idle1";  // animation trigger at the end of the walk ("" for none)
  const char* arrivalFlag = "";          // animation flag set true at the end of the walk ("" none)
  enum class Turn { kNone, kLocal, kWorld } turn = Turn::kLocal;  // the turn after the walk, 0.5 s
  engine::Vec3 turnTo{0, 180, 0};
  bool winVariants = true;   // "win1".."win3" at random ("win1" on a final show); else just "win"
  bool trophy = true;        // CreateTrophy (a win clip's event) gives the trophy on a final show
  bool hasAudioSource = false;  // the performer plays the song on its own `audioSource`
};

struct PerformanceDefaults {
  MiniGame game = MiniGame::Balance;
  const char* name = "Balance";  // the namespace of its classes
  engine::Vec3 cameraPos;  // where the end-of-performance photo is taken from
  float fieldOfView = 45;  // and how wide
  float startDelay = -1;   // a code default for the start delay; < 0: the scene sets it
  const char* startDelayName = "startDelay";  // its name in scene data
  StartKind start = StartKind::kGameStart;
  PlaySecond playSecond = PlaySecond::kByte;
  bool winTimer = true;       // "WinOrLose" after playSecond (no timer: the mechanics call GameWin)
  bool levelBar = true;       // the level bar fills over playSecond from the start
  float fireworkAt = 0.8f;    // share of playSecond at which the fireworks fire; < 0: the mechanics do
  float lightsAt = 0.5f;      // share at which the stage lights start swinging; < 0: the mechanics do
  MusicStart musicStart = MusicStart::kScheduled;
  MusicEnd musicEnd = MusicEnd::kFade;
  float musicFadeTo = 0.3f;
  MusicClip musicClip = MusicClip::kSecondDefault;
  MusicPlayer musicPlayer = MusicPlayer::kOwn;
  Tutorial tutorial = Tutorial::kPlaces;
  PerformerPolicy performer;
};

// clang-format off
namespace policy {
inline constexpr PerformerPolicy kIdleWalk{.arrivalTrigger = "Idle"};
inline constexpr PerformerPolicy kInstrument{.skinWhenCreated = true, .hasAudioSource = true};
}  // namespace policy

inline constexpr PerformanceDefaults kPerformanceDefaults[] = {
    {.game = MiniGame::Balance, .name = "Balance", .cameraPos = {0, 12, 0}, .fieldOfView = 45,
     .performer = {.walkAtSceneStart = false, .arrivalTrigger = "Move"}},
    {.game = MiniGame::Bounce, .name = "Bounce", .cameraPos = {0, 12.4f, 0}, .fieldOfView = 45,
     .performer = policy::kIdleWalk},
    {.game = MiniGame::Boxing, .name = "Boxing", .cameraPos = {0, 12, 0}, .fieldOfView = 45,
     .tutorial = Tutorial::kFieldOnly,
     .performer = {.arrivalTrigger = "Idle", .turn = PerformerPolicy::Turn::kWorld, .turnTo = {0, 100, 0}}},
    {.game = MiniGame::Dance, .name = "Dance", .cameraPos = {0, 14, 0}, .fieldOfView = 40,
     .startDelayName = "gameStartDelay", .start = StartKind::kSplit, .playSecond = PlaySecond::kInt32,
     .winTimer = false, .musicEnd = MusicEnd::kFade, .musicFadeTo = 0, .musicClip = MusicClip::kRemoteChoice},
    {.game = MiniGame::Fall, .name = "Fall", .cameraPos = {0, 13, 0}, .fieldOfView = 45,
     .performer = {.walkAtSceneStart = false, .arrivalTrigger = ""}},
    {.game = MiniGame::Guitar, .name = "Guitar", .cameraPos = {0, 14.5f, 0}, .fieldOfView = 43,
     .startDelay = 0.5f, .start = StartKind::kStartGame, .musicStart = MusicStart::kElsewhere,
     .musicFadeTo = 0, .musicClip = MusicClip::kRemoteChoice, .musicPlayer = MusicPlayer::kPerformer,
     .performer = policy::kInstrument},
    {.game = MiniGame::Knife, .name = "Knife", .cameraPos = {0, 11.4f, 0}, .fieldOfView = 45,
     .startDelay = 1.0f, .start = StartKind::kStartGame, .playSecond = PlaySecond::kNone,
     .winTimer = false, .levelBar = false, .fireworkAt = -1, .lightsAt = -1,
     .musicStart = MusicStart::kElsewhere, .musicEnd = MusicEnd::kStop, .musicClip = MusicClip::kScene,
     .performer = {.turnTo = {0, 45.99f, 0}}},
    {.game = MiniGame::Piano, .name = "Piano", .cameraPos = {0, 13, 0}, .fieldOfView = 45,
     .start = StartKind::kStartGame, .musicStart = MusicStart::kElsewhere, .musicFadeTo = 0,
     .musicClip = MusicClip::kRemoteChoice, .musicPlayer = MusicPlayer::kPerformer, .tutorial = Tutorial::kNone,
     .performer = {.skinWhenCreated = true, .arrivalTrigger = "", .arrivalFlag = "sitDown",
                   .turn = PerformerPolicy::Turn::kNone, .winVariants = false, .trophy = false,
                   .hasAudioSource = true}},
    {.game = MiniGame::Sing, .name = "Sing", .cameraPos = {0, 13.5f, 0}, .fieldOfView = 45,
     .start = StartKind::kStartGame, .fireworkAt = 0.7f, .musicStart = MusicStart::kElsewhere,
     .musicFadeTo = 0, .musicClip = MusicClip::kRemoteChoice, .musicPlayer = MusicPlayer::kPerformer,
     .tutorial = Tutorial::kNone, .performer = policy::kInstrument},
};
// clang-format on

constexpr const PerformanceDefaults& DefaultsOf(MiniGame game) {
  return kPerformanceDefaults[static_cast<int>(game)];
}

// The row of a controller class: its mini-game's (`static constexpr MiniGame kMiniGame`), or one
// of its own (`static constexpr PerformanceDefaults kDefaults`, for the tests' probe games).
template <class GM>
constexpr const PerformanceDefaults& DefaultsFor() {
  if constexpr (requires { GM::kDefaults; })
    return GM::kDefaults;
  else
    return DefaultsOf(GM::kMiniGame);
}

}  // namespace stage
