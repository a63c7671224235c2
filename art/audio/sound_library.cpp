/*
 * Maps sound names to the functions that synthesise them and builds clips on demand, singly or in
 * parallel. The constant recipe table is the one source: lookups, the loop flag and the list of
 * names are all read from it. BuildSounds spreads a list of names over a few threads, each calling
 * BuildSound, and the whole-library functions are built on top of that.
 */
#include "art/audio/sound_library.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "art/audio/sound_builders.h"

namespace art {
namespace {

struct Recipe {
  std::string_view name;
  // A plain function pointer, so a lambda in the table must capture nothing; variants fix their
  // argument inside the lambda body.
  ClipPtr (*build)();
  bool loop;
};

// Longest to build first, so the threads finish together.
constexpr Recipe kRecipes[] = {
    {"music_stage1", BuildMusicStage1, true},
    {"music_stage2", BuildMusicStage2, true},
    {"music_dance", BuildMusicDance, true},
    {"music_menu", BuildMusicMenu, true},
    {"guitar_loop", [] { return BuildGuitarLoop(false); }, true},
    {"guitar_loop_detuned", [] { return BuildGuitarLoop(true); }, true},
    {"piano_loop", [] { return BuildPianoLoop(false); }, true},
    {"piano_loop_detuned", [] { return BuildPianoLoop(true); }, true},
    {"sing_loop", [] { return BuildSingLoop(false); }, true},
    {"sing_loop_detuned", [] { return BuildSingLoop(true); }, true},
    {"clap1", BuildClap1, false},
    {"clap2", BuildClap2, false},
    {"boo1", BuildBoo1, false},
    {"boo2", BuildBoo2, false},
    {"whistle1", BuildWhistle1, false},
    {"whistle2", BuildWhistle2, false},
    {"buzzer", BuildBuzzer, false},
    {"shutter", BuildShutter, false},
    {"glass_shatter", BuildGlassShatter, false},
    {"knife_thud", BuildKnifeThud, false},
    {"splash", BuildSplash, false},
    {"ball_bounce", BuildBallBounce, false},
    {"swoosh", BuildSwoosh, false},
    {"transition_jingle", BuildTransitionJingle, false},
    {"ui_tap", BuildUiTap, false},
    {"coin", BuildCoin, false},
    {"new_location", BuildNewLocation, false},
};

// Names must match exactly. The pointer leads into the constant table and stays valid for the
// whole run.
const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& SoundNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Recipe& r : kRecipes) out.push_back(r.name);
    return out;
  }();
  return names;
}

bool IsLoop(std::string_view name) {
  const Recipe* r = FindRecipe(name);
  return r && r->loop;
}

std::shared_ptr<engine::AudioClip> BuildSound(std::string_view name) {
  const Recipe* r = FindRecipe(name);
  if (!r) return nullptr;
  ClipPtr clip = r->build();
  // The table's name replaces whatever the builder set, so lookups by clip name agree with the
  // library. Builders must not return null, as the clip is used at once.
  clip->name = std::string(name);
  return clip;
}

std::vector<std::shared_ptr<engine::AudioClip>> BuildSounds(
    const std::vector<std::string_view>& names) {
  // Sized up front and never grown while threads run: each index is handed out once by `next`, so
  // each slot has one writer and needs no lock.
  std::vector<ClipPtr> clips(names.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < names.size(); i = next++) clips[i] = BuildSound(names[i]);
  };
  // At most 8 threads, and no more than there are names. The core count may be reported as 0,
  // hence the lower bound of 1; the inner max keeps the clamp range valid for an empty list.
  const size_t wanted = std::min<size_t>(names.size(), 8);
  const size_t threads =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(wanted, 1));
  std::vector<std::thread> pool;
  try {
    // Counts from 1 because the calling thread works too: 4 threads means 3 in the pool.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No threads to be had (a browser build has none): the calling thread builds the rest.
  }
  work();
  // The workers use this function's locals by reference, so all must end before it returns.
  for (std::thread& t : pool) t.join();
  return clips;
}

std::vector<std::shared_ptr<engine::AudioClip>> BuildSoundLibrary() {
  return BuildSounds(SoundNames());
}

SoundLibrary BuildSoundLibraryByName() {
  SoundLibrary library;
  // No clip is null here, since the names come from the table itself.
  for (ClipPtr& clip : BuildSoundLibrary()) library.emplace(clip->name, std::move(clip));
  return library;
}

}  // namespace art
