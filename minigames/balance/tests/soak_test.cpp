// The automatic player plays levels in a row, whichever mini-game each one is (Balance stands in
// where a mini-game has no levels of its own yet), from the result popup on to the next level as
// a player would, and the game does not grow: what survives between levels (the persistent spine)
// is the same size before every level. ENCORE_SOAK_LEVELS sets how many levels (default 200).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "scenes/game_state_popup.h"
#include "stage/auto_player.h"
#include "stage/performance.h"
#include "minigames/balance/tests/balance_test_util.h"
#include "tests/stage/headless_game.h"

namespace {

using balance_test::BalanceTest;

// The performance controller of the loaded level, whichever mini-game it is.
stage::PerformanceBase* Performance(engine::Engine& game) {
  return game.FindFirst<stage::PerformanceBase>();
}

int SoakLevels() {
  const char* env = std::getenv("ENCORE_SOAK_LEVELS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 200;
}

size_t PersistentObjects(engine::Engine& game) {
  size_t n = 0;
  std::function<void(const engine::GameObject&)> count = [&](const engine::GameObject& o) {
    if (o.destroyed()) return;
    ++n;
    for (auto& c : o.children()) count(*c);
  };
  for (auto& r : game.roots())
    if (r->persistent()) count(*r);
  return n;
}

using BalanceSoak = BalanceTest;

TEST_F(BalanceSoak, BotPlaysLevelsInARowWithoutTheGameGrowing) {
  const int levels = SoakLevels();
  ASSERT_NE(stage::SetAutoPlay(*game, stage::BotStyle::kWin), nullptr);
  game->settings().SetInt("level", 0);
  SceneControl::instance->GetScene(true);

  constexpr int kWarmUp = 4;
  int played = 0, won = 0;
  size_t spine = 0;
  std::map<int, size_t> liveAtStart;  // scene position -> live objects when its performance started
  stage::PerformanceBase* last = nullptr;
  std::weak_ptr<const void> lastAlive;  // a new level's controller may take the old one's address
  auto fresh = [&] { return Performance(*game) && (!last || lastAlive.expired()); };
  while (played < levels) {
    ASSERT_TRUE(RunUntil([&] { return fresh() && Performance(*game)->running(); }, 10.0))
        << "level " << played << " did not start";
    last = Performance(*game);
    lastAlive = last->LifeToken();
    // What the first levels bring to the spine for good (the advert overlay, say) is made by then.
    const size_t now = PersistentObjects(*game);
    if (played == kWarmUp) spine = now;
    if (played > kWarmUp) {
      EXPECT_EQ(now, spine) << "before level " << played << " (index "
                            << SceneControl::instance->currentLevel << ")";
    }
    // The same stage, played again past the tutorial levels, starts with as many live objects.
    const int index = SceneControl::instance->currentLevel;
    if (index > SceneControl::instance->ModCount) {
      auto [it, first] = liveAtStart.emplace(game->activeScene(), game->LiveObjectCount());
      if (!first) {
        EXPECT_EQ(game->LiveObjectCount(), it->second)
            << "scene " << game->activeScene() << " again";
      }
    }

    // A performance without a length (its mechanics end it) has a minute.
    const double limit = last->playSecond > 0 ? last->playSecond + 5.0 : 60.0;
    ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, limit))
        << "no result after level " << played;
    ++played;
    won += SceneControl::instance->isWin ? 1 : 0;
    SceneControl::instance->openPopup()->Button();
    // A loss replays at once; a win goes to the menu, and from there straight on to the next level.
    Run(2.0);
    stage_test::HeadlessGame::CloseAdverts(*game);
    if (!fresh()) SceneControl::instance->GetScene(true);
  }
  std::printf("the automatic player won %d of %d levels\n", won, played);
  EXPECT_GE(won * 10, played * 9) << won << " of " << played << " won";
}

}  // namespace
