// Costs of the engine side of audio: the per-frame backend update and the synth's building blocks.
#include <benchmark/benchmark.h>

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sequencer.h"
#include "tests/audio/audio_test_util.h"

namespace engine {
namespace {

void BM_NullBackendUpdate64Voices(benchmark::State& state) {
  NullAudioBackend audio;
  const auto clip = audio_test::MakeClip("c", 1.0);
  for (int i = 0; i < 64; ++i) audio.Play(clip, 1.0f, 1.0f, true);
  for (auto _ : state) audio.Update(1.0 / 60.0);
}
BENCHMARK(BM_NullBackendUpdate64Voices);

// One second of each instrument's note, as the sequencer renders it.
void BM_RenderNote(benchmark::State& state) {
  synth::Note note;
  note.instrument = static_cast<synth::Instrument>(state.range(0));
  note.pitch = 64;
  note.beats = 2;
  for (auto _ : state) benchmark::DoNotOptimize(synth::RenderNote(note, 120));
  state.SetLabel(std::to_string(state.range(0)));
}
BENCHMARK(BM_RenderNote)->DenseRange(0, synth::kInstrumentCount - 1)->Unit(benchmark::kMicrosecond);

void BM_ReverbOneSecond(benchmark::State& state) {
  synth::Buffer b(synth::kSampleRate, 0.1f);
  for (auto _ : state) {
    synth::Reverb reverb;
    float sum = 0;
    for (float s : b) sum += reverb.Process(s);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReverbOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
