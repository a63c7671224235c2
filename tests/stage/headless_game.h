// A whole game, headless on a fresh data folder, for the benchmarks and the tests that play levels
// end to end the way a player does: into a level from the menu, on to its result popup, out by
// the popup's main button and past the advert that may follow.
//
//   stage_test::HeadlessGame game;
//   if (!game.Boot("piano")) ...                   // past its start-up scene
//   const long frames = game.PlayToResult(57, 60);  // -1: no result within a minute
//   game.LeaveResult();
//
// ENCORE_DATA_DIR, when set, plays another copy of the game's data (say, scenes written another
// way).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_actions.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"

namespace stage_test {

class HeadlessGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  std::unique_ptr<engine::Engine> engine;
  std::string error;

  // `what` names the data folder (one per game of a process).
  bool Boot(const std::string& what) {
    data_ = std::filesystem::temp_directory_path() /
            ("encore-" + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    GameOptions o;
    const char* other = std::getenv("ENCORE_DATA_DIR");
    o.gameData = other && *other ? std::filesystem::path(other) : std::filesystem::path(ENCORE_TEST_DATA_DIR);
    o.dataDir = data_;
    o.seed = 7;
    engine = CreateGame(o, &error);
    if (!engine || !engine->LoadSceneNow(0, &error)) return false;
    Run(1.0);
    if (!SceneControl::instance) error = "no scene controller";
    return SceneControl::instance != nullptr;
  }
  ~HeadlessGame() {
    engine.reset();
    std::error_code ec;
    if (!data_.empty()) std::filesystem::remove_all(data_, ec);
  }

  // Whole frames; returns how many ran.
  long Run(double seconds) {
    const long frames = static_cast<long>(seconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) engine->Tick(kFrame);
    return frames;
  }
  // Frames until `done` (checked after each); -1 when it never held within `limit` seconds.
  template <class Done>
  long RunUntil(Done done, double limit) {
    for (long frames = 1; frames * kFrame <= limit; ++frames) {
      engine->Tick(kFrame);
      if (done()) return frames;
    }
    return -1;
  }
  // Stores the level index and enters its scene as the menu does; the frames until the result
  // popup opens, or -1 when it does not within `limit` seconds.
  long PlayToResult(int level, double limit) {
    engine->settings().SetInt("level", level);
    SceneControl::instance->GetScene(true);
    return RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, limit);
  }
  // The popup's main button, then whatever advert follows it, closed as a player would.
  void LeaveResult() {
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) popup->Button();
    Run(2.0);
    CloseAdverts(*engine);
  }
  // A full-screen advert: the player closes it once it may be closed.
  static void CloseAdverts(engine::Engine& game) {
    for (double t = 0; t < 15 && game.Find("/AdsOverlay/Advert"); t += kFrame) {
      engine::GameObject* close = game.Find("/AdsOverlay/Advert/Panel/Close");
      std::string ignored;
      if (close && close->activeInHierarchy()) engine::ui::Tap(game, close, &ignored);
      game.Tick(kFrame);
    }
  }

 private:
  std::filesystem::path data_;
};

}  // namespace stage_test
