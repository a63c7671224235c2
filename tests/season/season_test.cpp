// The whole season as a player goes through it, from a fresh install: a name typed into the
// menu's first popup, then every level in order, entered by tapping its glowing icon on the map.
// The automatic player loses each level once on purpose (three mistakes), the popup's main button
// ("Restart") plays it again, the automatic player wins it at full skill, and the popup's main
// button ("Next Level") leads back to the map, past whatever advert comes. Every tap goes through
// the interface. ENCORE_SEASON_LEVELS plays only the first N levels (the sanitizer build's slice).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/store/settings_store.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_actions.h"
#include "scenes/game_state_popup.h"
#include "scenes/level_button.h"
#include "scenes/scene_control.h"
#include "services/ad_manager.h"
#include "stage/auto_player.h"
#include "stage/performance.h"
#include "tests/stage/headless_game.h"

namespace {

using stage_test::HeadlessGame;

constexpr int kSeasonLevels = 63;  // the scene list's levels
constexpr int kPerLocation = 9;

int LevelsToPlay() {
  const char* env = std::getenv("ENCORE_SEASON_LEVELS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 && n < kSeasonLevels ? n : kSeasonLevels;
}

class SeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.Boot("season")) << game_.error;
    // Adverts keep to the game clock, so which levels end with one is the same on every machine.
    AdManager::UseGameClock();
  }

  engine::Engine& game() { return *game_.engine; }

  // A player's tap on the object at `path`, then a frame for it to land.
  ::testing::AssertionResult TapAt(const std::string& path) {
    std::string error;
    if (!engine::ui::Tap(game(), game().Find(path), &error))
      return ::testing::AssertionFailure() << "tap " << path << ": " << error;
    game_.Run(HeadlessGame::kFrame);
    return ::testing::AssertionSuccess();
  }

  // The map, ready for a tap on the current level's icon (the new-location card has gone).
  ::testing::AssertionResult WaitForMap(int level) {
    const std::string icon = "/Canvas/Level" + std::to_string(level % kPerLocation + 1);
    const bool ready = game_.RunUntil(
        [&] {
          const engine::GameObject* card =
              game().Find("/SceneControl/NewLocationCanvas/NewLocation");
          const engine::GameObject* o = game().Find(icon);
          const LevelButton* b = o ? o->GetComponent<LevelButton>() : nullptr;
          return game().activeSceneName() == "MainScene" && b && b->isAvailable &&
                 !(card && card->activeInHierarchy());
        },
        15.0);
    if (!ready) return ::testing::AssertionFailure() << "the map never offered " << icon;
    game_.Run(0.5);  // the icons light up one after another
    return TapAt(icon);
  }

  // Runs the level that is loading to its result popup; the popup (null: none came).
  GameStatePopup* PlayToPopup(int level) {
    const bool started = game_.RunUntil(
        [&] {
          auto* p = game().FindFirst<stage::PerformanceBase>();
          return p && p->running();
        },
        10.0);
    EXPECT_TRUE(started) << "level " << level << " never started";
    if (!started) return nullptr;
    const stage::AutoPlayer* bot = stage::FindAutoPlayer(game());
    EXPECT_TRUE(bot && !bot->playing().empty()) << "no automatic player for level " << level;
    // The level-kind cycle: a practice with hearts up to L mod 10 = 6, then shows, the last final.
    const stage::PerformanceBase* performance = game().FindFirst<stage::PerformanceBase>();
    EXPECT_EQ(performance->modeJury, level % 10 > 6) << "level " << level;
    EXPECT_EQ(performance->finalLevel, level % 10 == 9) << "level " << level;
    game_.RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 90.0);
    GameStatePopup* popup = SceneControl::instance->openPopup();
    EXPECT_NE(popup, nullptr) << "level " << level << " never came to its result";
    return popup;
  }

  // The popup's main button, once its count-up lets it be pressed, and any advert after it.
  ::testing::AssertionResult MainButton() {
    game_.Run(2.5);
    auto tapped = TapAt("/SceneControl/CanvasUI/GameStatePopup/Holder/Card/MainButton");
    if (!tapped) return tapped;
    game_.Run(0.5);
    HeadlessGame::CloseAdverts(game());
    return ::testing::AssertionSuccess();
  }

  HeadlessGame game_;
};

TEST_F(SeasonTest, EveryLevelIsLostOnPurposeThenWonThroughThePopupAndTheMap) {
  const int levels = LevelsToPlay();
  // The first visit to the map asks for a name.
  ASSERT_TRUE(game_.RunUntil([&] { return game().Find("/Canvas/UsernamePopup") != nullptr; }, 5.0));
  game_.Run(0.5);
  std::string error;
  auto* field = game().Find("/Canvas/UsernamePopup/Holder/Frame/Field");
  ASSERT_TRUE(field && engine::ui::TypeText(game(), field->GetComponent<engine::ui::InputField>(),
                                            "tester", &error))
      << error;
  game_.Run(HeadlessGame::kFrame);
  ASSERT_TRUE(TapAt("/Canvas/UsernamePopup/Holder/ConfirmButton"));
  game_.Run(0.5);

  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    ASSERT_TRUE(WaitForMap(level));
    ASSERT_TRUE(stage::SetAutoPlay(game(), stage::BotStyle::kLose));
    GameStatePopup* popup = PlayToPopup(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(game().activeScene(), level + 1) << "the plan's scene for this level";
    EXPECT_FALSE(popup->isWin) << "the automatic player failed to lose";
    EXPECT_EQ(SceneControl::instance->failCount, 3);
    ASSERT_TRUE(MainButton());  // "Restart"

    ASSERT_TRUE(stage::SetAutoPlay(game(), stage::BotStyle::kWin));
    popup = PlayToPopup(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(game().activeScene(), level + 1) << "the restart plays the same level";
    EXPECT_TRUE(popup->isWin) << "the automatic player lost at full skill, with "
                              << static_cast<int>(SceneControl::instance->failCount) << " mistakes";
    ASSERT_TRUE(MainButton());  // "Next Level"
    EXPECT_EQ(game().settings().GetInt("level", -1), level + 1);
  }
}

}  // namespace
