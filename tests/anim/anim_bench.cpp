// A full stage of animated contestants per frame, and the pose the renderer samples for a rig.
#include <benchmark/benchmark.h>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {
namespace {

const std::filesystem::path kDataDir = ENCORE_ANIM_TEST_DATA;

// Measures the animators alone: Update is called directly, so the engine's own frame work stays
// out of the figure. The argument is the number of animators on stage.
void BM_AnimatorFrame(benchmark::State& state) {
  RegisterAnimatorType();
  Log::SetEchoToStderr(false);  // nobody here answers the clip events
  Engine engine{EngineOptions{}};
  std::string error;
  auto controller = LoadAnimatorController(kDataDir / "performer.json", &error);
  if (!controller) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto* a = engine.CreateObject("Dancer" + std::to_string(i))->AddComponent<Animator>();
    a->SetController(controller);
    // Spreads the dancers over the three idle states.
    a->SetInteger("Idle", i % 3);
    animators.push_back(a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Every so often someone claps or dances, so transitions and loops keep happening.
    ++frame;
    for (size_t i = 0; i < animators.size(); ++i) {
      // Adding the index staggers the changes, so at most a few animators switch in one frame.
      // Dancer 0 gets clap 1 at frame 97 and clap 0 at frame 194.
      if ((frame + static_cast<int>(i)) % 97 == 0)
        animators[i]->SetInteger("clap", (frame / 97) % 2);
      animators[i]->Update(1.0f / 60.0f);
    }
  }
  // One item is one animator stepped by one frame, which makes the runs with 20 and 200
  // comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(20)->Arg(200);

// Samples a made-up rig of 30 bones with 11 keys each, 0.2 s apart over 2 s.
void BM_SampleRig(benchmark::State& state) {
  AnimationClip clip;
  clip.length = 2;
  for (int b = 0; b < 30; ++b) {
    BoneTrack t;
    t.bone = "Bone" + std::to_string(b);
    for (int k = 0; k <= 10; ++k) {
      float time = k * 0.2f;
      t.positions.push_back({time, {0, static_cast<float>(k), 0}});
      t.rotations.push_back({time, Quat::Euler({0, k * 30.0f, 0})});
    }
    clip.bones.push_back(std::move(t));
  }
  // Kept outside the loop, so the buffer can be reused between samples.
  std::vector<BonePose> pose;
  float time = 0;
  for (auto _ : state) {
    // Steps at 60 frames a second and wraps to 0 past the end, so samples fall across the whole
    // clip.
    time = time + 1 / 60.0f > clip.length ? 0 : time + 1 / 60.0f;
    Sample(clip, time, pose);
    benchmark::DoNotOptimize(pose.data());
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_SampleRig);

}  // namespace
}  // namespace engine
