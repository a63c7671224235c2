// What the nine performance controllers set in code rather than in scene data: the photo pose of
// the stage camera, and the few numbers in which their lifecycles differ. One row per mini-game;
// everything else is the shared performance (stage/performance.h) plus each game's hooks.
#pragma once

#include "platform/core/math.h"

namespace stage {

enum class MiniGame { Balance, Bounce, Boxing, Dance, Fall, Guitar, Knife, Piano, Sing };

struct PerformanceDefaults {
  MiniGame game = MiniGame::Balance;
  engine::Vec3 cameraPos;  // where the end-of-performance photo is taken from
  float fieldOfView = 45;  // and how wide
  float startDelay = -1;   // a code default for the start delay; < 0: the scene sets it
  const char* startCall = "GameStart";  // scheduled startDelay after the scene starts
  float fireworkAt = 0.8f;              // the fireworks fire at this share of the performance
  float musicFadeTo = 0.3f;             // the music fades to this volume at the end (and plays on)
  bool placesTutorial = true;           // copies the tutorial overlay on early levels
};

// clang-format off
inline constexpr PerformanceDefaults kPerformanceDefaults[] = {
    {.game = MiniGame::Balance, .cameraPos = {0, 12, 0},    .fieldOfView = 45},
    {.game = MiniGame::Bounce,  .cameraPos = {0, 12.4f, 0}, .fieldOfView = 45},
    {.game = MiniGame::Boxing,  .cameraPos = {0, 12, 0},    .fieldOfView = 45, .placesTutorial = false},
    {.game = MiniGame::Dance,   .cameraPos = {0, 14, 0},    .fieldOfView = 40, .musicFadeTo = 0},
    {.game = MiniGame::Fall,    .cameraPos = {0, 13, 0},    .fieldOfView = 45},
    {.game = MiniGame::Guitar,  .cameraPos = {0, 14.5f, 0}, .fieldOfView = 43, .startDelay = 0.5f,
     .startCall = "StartGame", .musicFadeTo = 0},
    {.game = MiniGame::Knife,   .cameraPos = {0, 11.4f, 0}, .fieldOfView = 45, .startDelay = 1.0f,
     .startCall = "StartGame", .musicFadeTo = 0},
    {.game = MiniGame::Piano,   .cameraPos = {0, 13, 0},    .fieldOfView = 45,
     .startCall = "StartGame", .musicFadeTo = 0, .placesTutorial = false},
    {.game = MiniGame::Sing,    .cameraPos = {0, 13.5f, 0}, .fieldOfView = 45,
     .startCall = "StartGame", .fireworkAt = 0.7f, .musicFadeTo = 0, .placesTutorial = false},
};
// clang-format on

constexpr const PerformanceDefaults& DefaultsOf(MiniGame game) {
  return kPerformanceDefaults[static_cast<int>(game)];
}

}  // namespace stage
