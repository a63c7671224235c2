// How long the game's sounds take to make: the whole library (threads as on this machine), each
// sound alone on one thread, and a reload from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "art/audio/sound_cache.h"
#include "art/audio/sound_library.h"

namespace {

void BM_BuildSoundLibrary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::BuildSoundLibrary());
}
BENCHMARK(BM_BuildSoundLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildOneSound(benchmark::State& state, std::string_view name) {
  for (auto _ : state) benchmark::DoNotOptimize(art::BuildSound(name));
}

void BM_LoadSoundLibraryFromCache(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "encore_sound_cache_bench";
  art::LoadSoundLibrary(dir);  // fill it
  for (auto _ : state) benchmark::DoNotOptimize(art::LoadSoundLibrary(dir));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSoundLibraryFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kRegistered = [] {
  for (std::string_view name : art::SoundNames()) {
    benchmark::RegisterBenchmark(("BM_BuildOneSound/" + std::string(name)).c_str(),
                                 BM_BuildOneSound, name)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
