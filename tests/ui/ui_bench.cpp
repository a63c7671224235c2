// Cost of the per-frame interface queries on a busy screen: the draw list the renderer asks for
// every frame, and the raycast every press makes, on a still tree and on one that just changed.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {

using namespace engine;

// `panels` panels of 24 items (an image and a label each), every panel masked.
struct Screen {
  explicit Screen(int panels) : engine(EngineOptions{}) {
    ui::Install(engine);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    for (int p = 0; p < panels; ++p) {
      GameObject* panel = engine.CreateObject("Panel", canvas);
      auto* rt = panel->AddComponent<ui::RectTransform>();
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      rt->sizeDelta = {-40.0f * p / panels, -40.0f * p / panels};
      panel->AddComponent<ui::Image>();
      panel->AddComponent<ui::Mask>();
      for (int i = 0; i < 24; ++i) {
        GameObject* item = engine.CreateObject("Item", panel);
        auto* irt = item->AddComponent<ui::RectTransform>();
        irt->anchoredPosition = {static_cast<float>(i % 4) * 200 - 300,
                                 static_cast<float>(i / 4) * 150 - 400};
        irt->sizeDelta = {180, 130};
        item->AddComponent<ui::Image>();
        GameObject* label = engine.CreateObject("Label", item);
        auto* lrt = label->AddComponent<ui::RectTransform>();
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {0, 0};
        label->AddComponent<ui::Text>()->text = "<sprite=0> 120";
      }
    }
  }
  Engine engine;
};

void BM_CollectDrawList(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  size_t items = 0;
  for (auto _ : state) {
    auto list = ui::CollectDrawList(screen.engine);
    items = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["graphics"] = static_cast<double>(items);
}
BENCHMARK(BM_CollectDrawList)->Arg(1)->Arg(10);

void BM_Raycast(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 37;
    benchmark::DoNotOptimize(ui::RaycastTopmost(screen.engine, {x, 960}));
  }
}
BENCHMARK(BM_Raycast)->Arg(1)->Arg(10);

// A screen whose objects come and go between presses (pieces made and removed on a stage next
// to the interface): every raycast finds the tree changed.
void BM_RaycastAfterChange(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  GameObject* stage = screen.engine.CreateObject("Stage");
  GameObject* piece = nullptr;
  for (int i = 0; i < 40; ++i) piece = screen.engine.CreateObject("Piece", stage);
  float x = 0;
  for (auto _ : state) {
    piece->SetActive(!piece->activeSelf());
    x = x > 1000 ? 0 : x + 37;
    benchmark::DoNotOptimize(ui::RaycastTopmost(screen.engine, {x, 960}));
  }
}
BENCHMARK(BM_RaycastAfterChange)->Arg(1)->Arg(10);

}  // namespace
