// A game on the project's data, headless at 60 frames a second: the start-up scene, then level
// scenes entered the way the menu enters them (SceneControl::GetScene).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "minigames/balance/character.h"
#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass_parent.h"
#include "platform/components/renderers.h"
#include "platform/ui/text.h"
#include "stage/jury.h"
#include "stage/jury_crossed.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "scenes/scene_control.h"

namespace stage_test {

class StageTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override { Boot(7); }

  void Boot(std::uint64_t seed) {
    game.reset();
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    o.seed = seed;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    ASSERT_NE(SceneControl::instance, nullptr);
    Run(1.0);  // the start-up fade to the menu
  }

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

  // Stores the level index and enters its scene; returns once the scene has started.
  Balance::GameManager* EnterLevel(int level) {
    game->settings().SetInt("level", level);
    SceneControl::instance->GetScene(true);
    // The new controller may take the old one's address: tell them apart by the old one's life.
    std::weak_ptr<const void> previous;
    if (Balance::GameManager::instance) previous = Balance::GameManager::instance->LifeToken();
    bool loaded =
        RunUntil([&] { return Balance::GameManager::instance && previous.expired(); }, 3.0);
    Run(2 * kFrame);  // Start of every component
    return loaded ? Balance::GameManager::instance : nullptr;
  }
  // Enters a level and runs until its performance has started.
  Balance::GameManager* StartLevel(int level) {
    Balance::GameManager* gm = EnterLevel(level);
    if (!gm) return nullptr;
    if (!RunUntil([] { return Balance::GameManager::isGameStart; }, 5.0)) return nullptr;
    return gm;
  }
  // Keeps the tray level, so no glass goes unless a test throws it.
  static void HoldTrayStill() {
    if (Balance::GlassParent::instance) Balance::GlassParent::instance->SetEnabled(false);
  }

  std::unique_ptr<engine::Engine> game;
};

}  // namespace stage_test
