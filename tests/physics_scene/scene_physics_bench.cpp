// Cost of one stage physics step: keeping bodies in step with their objects, the world step, and
// the write-back, for a tray of static props turned by hand and boxes resting on a floor.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/rigidbody.h"
#include "platform/physics/scene/scene_physics.h"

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

}  // namespace
