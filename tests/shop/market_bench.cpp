// What a page of the shop costs: a rebuild after a tap (every entry removed and copied again from
// the catalogue and the store) and a tab switch, each with the frame that follows it (the old
// entries go, the grid places the new ones, the lights flash). The game asks for 60 frames a
// second, so each must stay well under 16.7 ms.
#include <benchmark/benchmark.h>

#include "shop/market_manager.h"
#include "shop/market_page_button.h"
#include "shop/shop_art.h"
#include "tests/stage/headless_game.h"

namespace {

// A player half-way through the tour: some skins usable, some poses bought.
bool OpenScreen(stage_test::HeadlessGame& game, int position, benchmark::State& state) {
  if (!game.Boot("shop-bench-" + std::to_string(position))) {
    state.SkipWithError(("no game: " + game.error).c_str());
    return false;
  }
  game.engine->settings().SetInt("level", 30);
  game.engine->settings().SetInt("follower", 200000);
  game.engine->settings().SetInt("point", 500000);
  for (const char* owned : {"MarketItemPose_2", "MarketItemPose_3", "MarketItem_2", "MarketBackground_1"})
    game.engine->settings().SetInt(owned, 1);
  std::string error;
  if (!game.engine->LoadSceneNow(position, &error) || !MarketManager::instance) {
    state.SkipWithError(("no shop: " + error).c_str());
    return false;
  }
  game.Run(1.0);
  return true;
}

void BM_ShopPageRebuild(benchmark::State& state) {
  stage_test::HeadlessGame game;
  if (!OpenScreen(game, static_cast<int>(state.range(0)), state)) return;
  MarketManager* shop = MarketManager::instance;
  for (auto _ : state) {
    shop->refeshPage(shop->SelectedPageType, false);
    game.engine->Tick(stage_test::HeadlessGame::kFrame);
  }
  state.counters["entries"] = static_cast<double>(shop->entries().size());
}
BENCHMARK(BM_ShopPageRebuild)->Arg(65)->Arg(66)->Unit(benchmark::kMicrosecond);

void BM_ShopTabSwitch(benchmark::State& state) {
  stage_test::HeadlessGame game;
  if (!OpenScreen(game, static_cast<int>(state.range(0)), state)) return;
  MarketManager* shop = MarketManager::instance;
  size_t next = 0;
  for (auto _ : state) {
    shop->marketPageButton[next]->SelectPage();
    game.engine->Tick(stage_test::HeadlessGame::kFrame);
    next = (next + 1) % shop->marketPageButton.size();
  }
}
BENCHMARK(BM_ShopTabSwitch)->Arg(65)->Arg(66)->Unit(benchmark::kMicrosecond);

// The same screen's frame with nothing tapped, to set the two above against.
void BM_ShopIdleFrame(benchmark::State& state) {
  stage_test::HeadlessGame game;
  if (!OpenScreen(game, static_cast<int>(state.range(0)), state)) return;
  for (auto _ : state) game.engine->Tick(stage_test::HeadlessGame::kFrame);
}
BENCHMARK(BM_ShopIdleFrame)->Arg(65)->Arg(66)->Unit(benchmark::kMicrosecond);

// The shop's pictures are painted once each, behind the start-up screen's loading bar in a window
// (or on first show): a skin's figure, a pose's shape, a photo background.
void BM_PaintShopPicture(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(kind == 0   ? shop_art::PaintSkinCard(9)
                             : kind == 1 ? shop_art::PaintPoseCard(9)
                                         : shop_art::PaintBackdrop(5));
  }
  state.SetLabel(kind == 0 ? "skin card" : kind == 1 ? "pose card" : "backdrop");
}
BENCHMARK(BM_PaintShopPicture)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
