// Cost of one stage physics step: keeping bodies in step with their objects, the world step, and
// the write-back, for a tray of static props turned by hand and boxes resting on a floor; and the
// interface pass, for a screen of elements with colliders of which a few scroll along.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/colliders_2d.h"
#include "platform/physics/scene/rigidbody.h"
#include "platform/physics/scene/scene_physics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace {

void BM_StageStep(benchmark::State& state) {
  engine::RegisterPhysicsSceneTypes();
  engine::Engine game{engine::EngineOptions{}};
  engine::ScenePhysics& physics = engine::InstallScenePhysics(game);
  const int n = static_cast<int>(state.range(0));
  engine::GameObject* floor = game.CreateObject("Floor");
  floor->transform().localPosition = {0, -0.1f, 0};
  floor->AddComponent<engine::BoxCollider>()->size = {100, 0.2f, 100};
  engine::GameObject* tray = game.CreateObject("Tray");
  tray->transform().localPosition = {0, 20, 0};
  for (int i = 0; i < n; ++i) {
    engine::GameObject* prop = game.CreateObject("Prop", tray);
    prop->transform().localPosition = {static_cast<float>(i % 20) - 10, 0,
                                       static_cast<float>(i / 20)};
    prop->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.4f, 0.2f};
    engine::GameObject* box = game.CreateObject("Box");
    box->transform().localPosition = {static_cast<float>(i % 20) * 1.5f - 15, 0.5f,
                                      30 + static_cast<float>(i / 20) * 1.5f};
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::Rigidbody>();
  }
  float angle = 0;
  for (auto _ : state) {
    if (state.range(1)) tray->transform().SetLocalEulerAngles({0, 0, angle += 0.5f});
    physics.Step(1.0f / 50);
  }
  state.SetItemsProcessed(state.iterations() * 2 * n);
}
// Second argument: 1 turns the tray every step (every prop body moves), 0 leaves it still.
BENCHMARK(BM_StageStep)->ArgsProduct({{10, 100, 400}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_InterfaceStep(benchmark::State& state) {
  engine::RegisterUiTypes();
  engine::RegisterPhysicsSceneTypes();
  engine::Engine game{engine::EngineOptions{}};
  engine::ScenePhysics& physics = engine::InstallScenePhysics(game);
  engine::GameObject* canvas = game.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  const int n = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(1));
  std::vector<engine::ui::RectTransform*> movers;
  for (int i = 0; i < n; ++i) {
    // A grid of 80x80 pictures 100 apart; the moving ones, turned, scroll through a row of them.
    engine::GameObject* o = game.CreateObject("Element", canvas);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {80, 80};
    rt->anchoredPosition = {100.0f * static_cast<float>(i % 10) + 50,
                            100.0f * static_cast<float>(i / 10) + 50};
    if (i < moving) {
      o->transform().SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(i % 4)});
      rt->anchoredPosition.y = 500;
      movers.push_back(rt);
    }
    if (i % 3 == 0)
      o->AddComponent<engine::CircleCollider2D>();
    else
      o->AddComponent<engine::BoxCollider2D>();
  }
  for (auto _ : state) {
    for (engine::ui::RectTransform* rt : movers) {
      rt->anchoredPosition.x -= 7;
      if (rt->anchoredPosition.x < 0) rt->anchoredPosition.x += 1080;
    }
    physics.Step(1.0f / 50);
  }
  state.counters["contacts"] = static_cast<double>(physics.ContactCount());
  state.SetItemsProcessed(state.iterations() * n);
}
// Elements with colliders, and how many of them move every step.
BENCHMARK(BM_InterfaceStep)->Args({100, 0})->Args({100, 10})->Args({400, 40})->Unit(benchmark::kMicrosecond);

}  // namespace
