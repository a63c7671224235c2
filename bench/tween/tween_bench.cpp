// Cost of the tween engine per frame. Run a Release build:
//   cmake --build <build> --target tween_bench && <build>/platform/tween/tween_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// One Update with `count` live Vec3 tweens (endless yoyo, so none ever ends).
// Arg 1 binds each to a target token and adds an update callback, as game objects do.
void BM_UpdateVec3Tweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool bound = state.range(1) != 0;
  TweenManager tweens;
  std::vector<Vec3> positions(count);
  std::vector<std::shared_ptr<int>> objects;
  int updates = 0;
  for (int i = 0; i < count; ++i) {
    Vec3* p = &positions[i];
    TweenHandle h = tweens.To([p] { return *p; }, [p](Vec3 v) { *p = v; },
                              Vec3{static_cast<float>(i), 1, 2}, 0.5f + 0.01f * (i % 50));
    h.SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    if (bound) {
      objects.push_back(std::make_shared<int>(i));
      h.SetTarget(objects.back().get(), objects.back()).OnUpdate([&updates] { ++updates; });
    }
  }
  tweens.Update(kFrame);  // every tween has started
  for (auto _ : state) {
    tweens.Update(kFrame);
    benchmark::DoNotOptimize(positions.data());
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateVec3Tweens)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// A burst of short tweens created, run to completion, and cleaned up (a popup's pops and fades).
void BM_CreateRunAndFinish(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TweenManager tweens(TweenOptions{.recycle_tweens = state.range(1) != 0});
  std::vector<float> values(count);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      float* v = &values[i];
      tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.1f)
          .SetLoops(2, LoopType::Yoyo)
          .SetTarget(v);
    }
    while (tweens.Count() > 0) tweens.Update(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateRunAndFinish)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

void BM_EvaluateEveryEase(benchmark::State& state) {
  float t = 0;
  for (auto _ : state) {
    for (int e = 0; e < kEaseCount; ++e)
      benchmark::DoNotOptimize(Evaluate(static_cast<Ease>(e), t));
    t = t > 1 ? 0 : t + 0.001f;
  }
  state.SetItemsProcessed(state.iterations() * kEaseCount);
}
BENCHMARK(BM_EvaluateEveryEase);

}  // namespace
}  // namespace engine
