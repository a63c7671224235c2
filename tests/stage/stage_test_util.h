// A game on the project's data, headless at 60 frames a second: the start-up scene, then level
// scenes entered the way the menu enters them (SceneControl::GetScene).
//
// LevelTest plays the game's own level scenes (the mini-games' tests use it with their controller
// class: EnterLevel<Bounce::GameManager>(1)). StageTest plays one of the probe games
// (tests/stage/probe_game.h) at every level position, so what it tests is the shared stage and
// performance, not any one mini-game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_setup.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "stage/jury.h"
#include "stage/jury_crossed.h"
#include "platform/store/settings_store.h"
#include "scenes/scene_control.h"
#include "tests/stage/probe_game.h"

namespace stage_test {

class LevelTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override { Boot(7); }

  virtual void Boot(std::uint64_t seed) {
    game.reset();
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    o.seed = seed;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    BeforeStartUp();
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    ASSERT_NE(SceneControl::instance, nullptr);
    Run(1.0);  // the start-up fade to the menu
  }
  virtual void BeforeStartUp() {}

  void Run(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) game->Tick(kFrame);
  }
  // Runs until `done` holds (checked after every frame); false when it never did within `limit`.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += kFrame) {
      game->Tick(kFrame);
      if (done()) return true;
    }
    return false;
  }

  // Stores the level index and enters its scene; returns the scene's controller of class GM once
  // the scene has started.
  template <class GM>
  GM* EnterLevel(int level) {
    game->settings().SetInt("level", level);
    SceneControl::instance->GetScene(true);
    // The new controller may take the old one's address: tell them apart by the old one's life.
    std::weak_ptr<const void> previous;
    if (GM::instance) previous = GM::instance->LifeToken();
    const bool loaded = RunUntil([&] { return GM::instance && previous.expired(); }, 3.0);
    Run(2 * kFrame);  // Start of every component
    return loaded ? GM::instance : nullptr;
  }
  // Enters a level and runs until its performance has started.
  template <class GM>
  GM* StartLevel(int level) {
    GM* gm = EnterLevel<GM>(level);
    if (!gm) return nullptr;
    if (!RunUntil([] { return GM::isGameStart; }, 5.0)) return nullptr;
    return gm;
  }

  std::unique_ptr<engine::Engine> game;
};

// A mini-game's own levels: EnterLevel and StartLevel return its controller class GM.
template <class GM>
class GameLevelTest : public LevelTest {
 protected:
  GM* EnterLevel(int level) { return LevelTest::EnterLevel<GM>(level); }
  GM* StartLevel(int level) { return LevelTest::StartLevel<GM>(level); }
};

class StageTest : public LevelTest {
 protected:
  using Probe = probe::GameManager<0>;

  void TearDown() override {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // Every level position plays probe row `row` from now on.
  void UseProbe(int row) {
    const std::filesystem::path file = probe::WriteProbeLevel(row, folder_);
    std::vector<engine::SceneEntry> list = game->sceneList();
    for (size_t p = 1; p <= 63 && p < list.size(); ++p) list[p].file = file;
    game->SetSceneList(std::move(list));
  }
  template <class GM = Probe>
  GM* EnterLevel(int level) {
    return LevelTest::EnterLevel<GM>(level);
  }
  template <class GM = Probe>
  GM* StartLevel(int level) {
    return LevelTest::StartLevel<GM>(level);
  }

 private:
  void BeforeStartUp() override {
    probe::InstallProbes(*game);
    UseProbe(0);
  }
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("encore_probe_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace stage_test
