// How long the game's art takes to make: every picture on its own, all pictures together, the
// figure skins, every mesh and the pose clip library.
//   art_bench --benchmark_filter=All
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "art/meshes/meshes.h"
#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "art/textures/pictures.h"

namespace {

void BM_Picture(benchmark::State& state, const art::PictureInfo* info) {
  for (auto _ : state) benchmark::DoNotOptimize(info->paint());
  state.counters["pixels"] = static_cast<double>(info->width) * info->height;
}

void BM_AllPictures(benchmark::State& state) {
  for (auto _ : state) {
    for (const art::PictureInfo& p : art::Pictures()) benchmark::DoNotOptimize(p.paint());
  }
}
BENCHMARK(BM_AllPictures)->Unit(benchmark::kMillisecond);

void BM_AllPicturesButMaps(benchmark::State& state) {
  for (auto _ : state) {
    for (const art::PictureInfo& p : art::Pictures()) {
      if (p.width < 1000) benchmark::DoNotOptimize(p.paint());
    }
  }
}
BENCHMARK(BM_AllPicturesButMaps)->Unit(benchmark::kMillisecond);

void BM_Skin(benchmark::State& state) {
  const art::SkinStyle style = art::PerformerSkinStyle();
  for (auto _ : state) benchmark::DoNotOptimize(art::PaintSkin(style));
}
BENCHMARK(BM_Skin)->Unit(benchmark::kMillisecond);

void BM_AllMeshes(benchmark::State& state) {
  for (auto _ : state) {
    for (const art::MeshInfo& m : art::Meshes()) benchmark::DoNotOptimize(m.build());
  }
}
BENCHMARK(BM_AllMeshes)->Unit(benchmark::kMillisecond);

void BM_SamplePose(benchmark::State& state) {
  const engine::AnimationClip* clip = art::FindPoseClip("dance1");
  std::vector<engine::Mat4> palette;
  float t = 0;
  for (auto _ : state) {
    art::PosePalette(*art::PerformerRig(), clip, t, palette);
    t += 0.016f;
    if (t > clip->length) t = 0;
    benchmark::DoNotOptimize(palette.data());
  }
}
BENCHMARK(BM_SamplePose);

// Building the pose library happens once per process; this measures the same work by making
// every clip again.
void BM_FillController(benchmark::State& state) {
  engine::AnimatorController controller;
  for (std::string_view n : art::PoseClipNames(art::PoseSet::kPerformer)) {
    engine::AnimationClip c;
    c.name = std::string(n);
    c.length = 1;
    controller.clips.push_back(c);
  }
  for (auto _ : state) {
    engine::AnimatorController copy = controller;
    benchmark::DoNotOptimize(art::FillPoseTracks(copy, art::PoseSet::kPerformer));
  }
}
BENCHMARK(BM_FillController)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
  static std::deque<std::string> names;  // the library keeps the name pointers
  for (const art::PictureInfo& p : art::Pictures()) {
    names.push_back("BM_Picture/" + std::string(p.name));
    benchmark::RegisterBenchmark(names.back().c_str(), BM_Picture, &p)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
