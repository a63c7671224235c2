// The automatic player plays levels in a row, whichever mini-game each one is (Balance stands in
// where a mini-game has no levels of its own yet), from the result popup on to the next level as
// a player would, and the game does not grow:
//   - what survives between levels (the persistent spine) is the same size before every level;
//   - a scene played again (past the tutorial levels) starts with as many live objects;
//   - the process's resident memory after the last level is within kRssSlack of what it was once
//     every scene had been played (from the second season on), when there are that many levels.
// ENCORE_SOAK_LEVELS sets how many levels (default 200; tools/soak.sh plays 1000, and 300 in the
// sanitizer build). The figures are printed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "services/ad_manager.h"
#include "stage/auto_player.h"
#include "stage/performance.h"
#include "tests/stage/headless_game.h"
#include "tests/stage/stage_test_util.h"

namespace {

constexpr int kSeason = 63;  // levels until every scene has been played
// Resident memory may move this much after the first season: allocator pages, not growth.
constexpr long kRssSlackKb = 24 * 1024;

// The performance controller of the loaded level, whichever mini-game it is.
stage::PerformanceBase* Performance(engine::Engine& game) {
  return game.FindFirst<stage::PerformanceBase>();
}

int SoakLevels() {
  const char* env = std::getenv("ENCORE_SOAK_LEVELS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 200;
}

// Resident memory of this process, kilobytes (0 where /proc is not there).
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The menu is up and nothing covers its map.
bool MapReady(engine::Engine& game) {
  const engine::GameObject* card = game.Find("/SceneControl/NewLocationCanvas/NewLocation");
  return game.activeSceneName() == "MainScene" && !(card && card->activeInHierarchy()) &&
         !game.Find("/AdsOverlay/Advert");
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

using SeasonSoak = stage_test::LevelTest;

TEST_F(SeasonSoak, BotPlaysLevelsInARowWithoutTheGameGrowing) {
  const int levels = SoakLevels();
  // Adverts keep to the game clock: the same levels end with one however fast the machine runs.
  AdManager::UseGameClock();
  ASSERT_NE(stage::SetAutoPlay(*game, stage::BotStyle::kWin), nullptr);
  game->settings().SetInt("level", 0);
  SceneControl::instance->GetScene(true);

  constexpr int kWarmUp = 4;
  int played = 0, won = 0;
  std::string lost;  // the level indices lost
  size_t spine = 0;
  std::map<int, size_t> liveAtStart;  // scene position -> live objects when its performance started
  long rssAfterSeason = 0, rssPeak = 0;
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
    if (played == kSeason) rssAfterSeason = ResidentKb();
    rssPeak = std::max(rssPeak, ResidentKb());

    // A performance without a length (its mechanics end it) has a minute.
    const double limit = last->playSecond > 0 ? last->playSecond + 5.0 : 60.0;
    ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, limit))
        << "no result after level " << played;
    ++played;
    if (SceneControl::instance->isWin)
      ++won;
    else
      lost += " " + std::to_string(index);
    SceneControl::instance->openPopup()->Button();
    // A loss replays at once; a win goes to the menu, and from there on to the next level once the
    // map is there to be tapped (the new-location card, when one plays, has gone).
    Run(2.0);
    stage_test::HeadlessGame::CloseAdverts(*game);
    ASSERT_TRUE(RunUntil([&] { return fresh() || MapReady(*game); }, 15.0))
        << "neither the level again nor the map after level " << played;
    if (!fresh()) SceneControl::instance->GetScene(true);
  }
  const long rssEnd = ResidentKb();
  size_t fewest = SIZE_MAX, most = 0;
  for (const auto& [scene, count] : liveAtStart) {
    fewest = std::min(fewest, count);
    most = std::max(most, count);
  }
  std::printf("soak: the automatic player won %d of %d levels%s%s\n", won, played,
              lost.empty() ? "" : "; lost level index", lost.c_str());
  std::printf("soak: persistent objects before every level from the %dth: %zu\n", kWarmUp + 1,
              spine);
  std::printf(
      "soak: live objects at a performance's start: the same on every visit of each of %zu scenes "
      "(%zu .. %zu across them)\n",
      liveAtStart.size(), fewest, most);
  if (rssAfterSeason > 0) {
    std::printf(
        "soak: resident memory %.1f MB after the first season (%d levels), %.1f MB after %d, peak "
        "%.1f MB\n",
        rssAfterSeason / 1024.0, kSeason, rssEnd / 1024.0, played, rssPeak / 1024.0);
    EXPECT_LE(rssEnd, rssAfterSeason + kRssSlackKb)
        << "resident memory grew after the first season";
  }
  // The bot at full skill wins every level of the season: a loss is a fault of the game or of the
  // way levels follow each other (a card left over a level, a controller from the last scene).
  EXPECT_EQ(won, played) << won << " of " << played << " won";
}

}  // namespace
