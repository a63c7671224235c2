// The test console: drives the game headless from a script, one command a line, and prints query
// results one per line. End-to-end tests, bots and debugging sessions all speak it.
//
//   seed N | store set KEY VALUE | store get KEY | start | load POS|NAME | advance SECONDS
//   sleep SECONDS (wall clock, for network answers; the game clock stands still)
//   press X Y | move X Y | release X Y | keys TEXT | where TARGET
//   tap TARGET | slider TARGET VALUE | type TARGET TEXT
//   call TARGET METHOD [ARG...] | get TARGET FIELD | dump [TARGET] | log
//   expect TARGET FIELD OP VALUE | restart (quit and launch again on the same data) | quit
//   screenshot FILE.png (the current frame drawn off-screen, 1080x1920 unless SetScreenshotSize)
//
// The target "Game" reads the engine itself: scene, sceneIndex, time, frame, liveObjects, tweens.
//
// TARGET: a component class ("SceneControl", "Balance.GameManager", "Name#2" for the second live one),
// a class with class-wide operations ("LevelManager"), or an object path ("/Canvas/Popup").
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect_fwd.h"

#include "app/game_setup.h"

struct OffscreenGl;

class Console {
 public:
  // Exit codes of a script run.
  static constexpr int kOk = 0;
  static constexpr int kExpectationFailed = 1;
  static constexpr int kBadCommand = 2;
  static constexpr int kGoOn = -1;
  // The longest `advance`: an hour of game time (216000 frames) in one line.
  static constexpr double kMaxAdvanceSeconds = 3600;
  // The longest `sleep` (wall clock).
  static constexpr double kMaxSleepSeconds = 10;

  Console(GameOptions options, std::ostream& out, std::ostream& err);
  ~Console();

  // Runs every line; stops at `quit`, a failed expectation or a bad command.
  int Run(std::istream& script);
  // One line; returns kGoOn, or an exit code.
  int Execute(const std::string& line);

  engine::Engine* game() { return game_.get(); }
  // Size of the pictures `screenshot` writes.
  void SetScreenshotSize(int width, int height);

 private:
  struct Target;
  bool EnsureGame();
  bool ResolveTarget(const std::string& text, Target& target);
  int Fail(const std::string& message);
  int Get(const std::vector<std::string>& args, engine::Json* value);
  int Dump(const std::vector<std::string>& args);
  int Advance(double seconds);
  int Screenshot(const std::vector<std::string>& args);

  GameOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<engine::Engine> game_;
  std::unique_ptr<OffscreenGl> gl_;  // made by the first screenshot
  int shotWidth_ = 1080, shotHeight_ = 1920;
  int line_ = 0;
};
