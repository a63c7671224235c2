/*
 * Checks the sounds the game generates and the disk cache that keeps them. The first group of
 * tests builds the whole library once, shares it read-only and measures its samples against one
 * table of names and lengths. The second group works on four short sounds, each test in its own
 * temporary folder, and loads them through the cache. It compares fingerprints of freshly built
 * and loaded sounds, and reads the report and the log to see what was rebuilt.
 */
#include "art/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>

#include "art/audio/sound_cache.h"
#include "platform/core/log.h"

namespace art {
namespace {

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

// Built once: the whole suite looks at the same library.
class SoundLibraryTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The library is a static pointer because each
  // test gets a new fixture object, which could not carry it over.
  static void SetUpTestSuite() { library_ = new Clips(BuildSoundLibrary()); }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  static const engine::AudioClip& Get(std::string_view name) {
    for (const auto& clip : *library_) {
      if (clip && clip->name == name) return *clip;
    }
    // Marks the test as failed but lets it go on. The caller gets an empty clip, which is static
    // so that the returned reference stays valid.
    ADD_FAILURE() << "no sound " << name;
    static const engine::AudioClip kEmpty;
    return kEmpty;
  }
  static Clips* library_;
};
Clips* SoundLibraryTest::library_ = nullptr;

struct Expected {
  const char* name;
  float minSeconds, maxSeconds;
};

// What scene data asks for, and roughly how long each should be.
constexpr Expected kExpected[] = {
    {"clap1", 2.5f, 6},
    {"clap2", 3, 7},
    {"boo1", 2, 5},
    {"boo2", 2.5f, 6},
    {"whistle1", 0.6f, 2.5f},
    {"whistle2", 1.5f, 4},
    {"buzzer", 0.4f, 1.5f},
    {"shutter", 0.15f, 0.7f},
    {"glass_shatter", 0.8f, 3},
    {"knife_thud", 0.2f, 1},
    {"splash", 0.6f, 2.5f},
    {"ball_bounce", 0.1f, 0.6f},
    {"swoosh", 0.3f, 1.2f},
    {"transition_jingle", 0.6f, 4.5f},
    {"ui_tap", 0.03f, 0.2f},
    {"coin", 0.15f, 0.8f},
    {"new_location", 1.5f, 6},
    {"music_stage1", 16, 30},
    {"music_stage2", 16, 30},
    {"music_menu", 16, 30},
    {"music_dance", 16, 30},
    {"guitar_loop", 8, 30},
    {"piano_loop", 8, 30},
    {"sing_loop", 8, 30},
    {"guitar_loop_detuned", 8, 30},
    {"piano_loop_detuned", 8, 30},
    {"sing_loop_detuned", 8, 30},
};

// Root mean square of the samples, scaled so that full range is 1: a clip holding a constant 16384
// gives 0.5. The divisor is at least 1, so an empty clip gives 0.
float Level(const engine::AudioClip& clip) {
  double sum = 0;
  for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, clip.samples.size())) / 32768.0);
}

int PeakOf(std::span<const int16_t> samples) {
  int peak = 0;
  // Taking the absolute value as an int matters for -32768, whose positive counterpart does not
  // fit into 16 bits.
  for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  return peak;
}
int PeakOf(const engine::AudioClip& clip) {
  return PeakOf(clip.samples);
}

TEST_F(SoundLibraryTest, HasEverySoundTheScenesNameAndNothingElse) {
  std::vector<std::string> expected, actual;
  for (const Expected& e : kExpected) expected.emplace_back(e.name);
  for (std::string_view n : SoundNames()) actual.emplace_back(n);
  // Both lists are sorted because the table need not follow the library's order. The loop below
  // then checks that the built clips do come in the order of SoundNames.
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
  ASSERT_EQ(library_->size(), SoundNames().size());
  for (size_t i = 0; i < library_->size(); ++i) {
    ASSERT_NE((*library_)[i], nullptr);
    EXPECT_EQ((*library_)[i]->name, SoundNames()[i]);
  }
  EXPECT_EQ(BuildSound("no_such_sound"), nullptr);
}

TEST_F(SoundLibraryTest, EverySoundIsAudibleUnclippedAndOfTheRightLength) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const engine::AudioClip& clip = Get(e.name);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_GE(clip.Length(), e.minSeconds);
    EXPECT_LE(clip.Length(), e.maxSeconds);
    EXPECT_GT(Level(clip), 0.02f);  // clearly audible
    EXPECT_GT(PeakOf(clip), 32768 / 6);
    EXPECT_LE(PeakOf(clip), 29500);  // headroom: about -1 dBFS at most
    // Not squashed into a brick either: only a handful of samples sit at the ceiling.
    const int ceiling = PeakOf(clip);
    // Counts samples within one step of the clip's own peak. At most about one in 500 may sit
    // there, plus 10 so that very short clips are not judged too strictly: 44100 samples must stay
    // below 98.
    const auto atCeiling = std::count_if(clip.samples.begin(), clip.samples.end(), [&](int16_t s) {
      return std::abs(int{s}) >= ceiling - 1;
    });
    EXPECT_LT(atCeiling, static_cast<long>(clip.samples.size() / 500 + 10));
  }
}

TEST_F(SoundLibraryTest, OneShotsStartAndEndInSilenceLoopsJoinSeamlessly) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const engine::AudioClip& clip = Get(e.name);
    const auto& s = clip.samples;
    // Guards the indexing below: with fewer than 441 samples, the unsigned subtraction would wrap
    // round to a huge start index.
    ASSERT_GT(s.size(), size_t{2000});
    if (!IsLoop(e.name)) {
      // A limit of 30 is about a thousandth of full range, small enough that no click is heard
      // where a one-shot begins or ends.
      EXPECT_LE(std::abs(int{s.front()}), 30);
      EXPECT_LE(std::abs(int{s.back()}), 30);
      continue;
    }
    // The jump from the last sample back to the first must look like any other step nearby.
    int nearby = 0;
    // Finds the largest step between neighbouring samples in the first and last 441, which is 10
    // ms at each end of the clip. A loud, bright passage thus allows a bigger jump at the seam
    // than a soft one.
    for (size_t i = 1; i < 441; ++i) nearby = std::max(nearby, std::abs(s[i] - s[i - 1]));
    for (size_t i = s.size() - 441; i < s.size(); ++i)
      nearby = std::max(nearby, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), nearby + 50);
    // And the loop starts playing straight away, with no silent lead-in.
    EXPECT_GT(PeakOf(std::span<const int16_t>(s).first(4410)), 1000);
  }
}

TEST_F(SoundLibraryTest, DetunedTakesMatchTheirSongButDiffer) {
  for (const char* name : {"guitar_loop", "piano_loop", "sing_loop"}) {
    SCOPED_TRACE(name);
    const engine::AudioClip& tuned = Get(name);
    const engine::AudioClip& detuned = Get(std::string(name) + "_detuned");
    EXPECT_EQ(tuned.samples.size(), detuned.samples.size());  // the game swaps them mid-loop
    EXPECT_NE(tuned.samples, detuned.samples);
    // The loudness may differ by up to 30 percent of the tuned take's level.
    EXPECT_NEAR(Level(tuned), Level(detuned), 0.3f * Level(tuned));
  }
}

TEST_F(SoundLibraryTest, BuildsIdenticallyEveryTimeAndOnAnyThread) {
  const Clips again = BuildSoundLibrary();
  // Must match before the loop, which uses one index for both lists.
  ASSERT_EQ(again.size(), library_->size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i]->samples, (*library_)[i]->samples) << again[i]->name;
  }
  // One sound on its own (this thread) equals the same sound built among the others.
  EXPECT_EQ(BuildSound("clap2")->samples, Get("clap2").samples);
}

TEST_F(SoundLibraryTest, FingerprintMatchesTheCacheVersion) {
  // A failure here means a recipe changed: bump kSoundLibraryVersion (so players' caches are
  // rebuilt) and set kSoundLibraryFingerprint to the value below.
  EXPECT_EQ(Fingerprint(*library_), kSoundLibraryFingerprint)
      << "sounds changed: bump kSoundLibraryVersion and set kSoundLibraryFingerprint = 0x"
      << std::hex << Fingerprint(*library_) << "ull";
}

// The cache works on a few quick sounds: what it stores must come back sample for sample.
class SoundCacheTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so cache tests running side by side do not share files.
  // Leftovers from an aborted run are deleted before the test begins.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("encore_sound_cache_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(false);
    engine::Log::TakeRecent();
  }
  void TearDown() override {
    // The echo switch is global, so it has to be turned back on for the tests that follow.
    engine::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dir_);
  }
  // Builds the sounds without touching the cache, as the reference for what a load must return.
  static Clips Fresh() {
    Clips clips;
    for (std::string_view name : kNames) clips.push_back(BuildSound(name));
    return clips;
  }
  static inline const std::vector<std::string_view> kNames = {"ui_tap", "coin", "shutter",
                                                              "ball_bounce"};
  std::filesystem::path dir_;
};

TEST_F(SoundCacheTest, StoresThenReloadsTheSameSoundsAndRepairsDamage) {
  std::filesystem::create_directories(dir_ / "sounds-v0-old");  // an older game's cache
  const uint64_t fresh = Fingerprint(Fresh());
  CacheReport first, second, third;
  // The folder is empty of current sounds, so all four are built and stored, and the older
  // version's folder is removed on the way.
  EXPECT_EQ(Fingerprint(LoadSounds(dir_, kNames, &first)), fresh);
  EXPECT_EQ(first.built, 4);
  EXPECT_EQ(first.loaded, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "sounds-v0-old"));

  EXPECT_EQ(Fingerprint(LoadSounds(dir_, kNames, &second)), fresh);
  EXPECT_EQ(second.loaded, 4);
  EXPECT_EQ(second.built, 0);
  // The log was not read between the two loads, so this shows that neither filling the cache nor
  // reading it back wrote a line.
  EXPECT_TRUE(engine::Log::TakeRecent().empty());

  // A half-written file (power cut) is noticed and rebuilt; nothing else is.
  const auto folder = dir_ / ("sounds-v" + std::string(kSoundLibraryVersion));
  // Cutting at 1000 bytes leaves the 44-byte header whole and loses only sample data, so a check
  // of the header's presence alone would not notice.
  std::filesystem::resize_file(folder / "coin.wav", 1000);
  EXPECT_EQ(Fingerprint(LoadSounds(dir_, kNames, &third)), fresh);
  EXPECT_EQ(third.built, 1);
  EXPECT_EQ(third.loaded, 3);
  const auto lines = engine::Log::TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("coin"), std::string::npos) << lines[0];
  // The repaired file is back at full size: a 44-byte header and two bytes for each 16-bit mono
  // sample.
  EXPECT_EQ(std::filesystem::file_size(folder / "coin.wav"),
            44 + 2 * BuildSound("coin")->samples.size());
}

TEST_F(SoundCacheTest, UnusableFolderOrUnknownNameStillGivesTheRest) {
  // A plain file takes the place of the folder, so nothing can be stored below it. The temporary
  // stream closes at the end of the statement, before the load starts.
  std::ofstream(dir_.string()) << "a file where the cache folder should be";
  CacheReport report;
  std::vector<std::string_view> names = kNames;
  names.push_back("no_such_sound");
  const Clips clips = LoadSounds(dir_, names, &report);
  const auto lines = engine::Log::TakeRecent();
  // The unknown name keeps its place as a null entry, so results still line up with the names
  // asked for.
  ASSERT_EQ(clips.size(), 5u);
  EXPECT_EQ(clips.back(), nullptr);
  // Compares only the first four clips, leaving out the null at the end.
  EXPECT_EQ(Fingerprint({clips.begin(), clips.end() - 1}), Fingerprint(Fresh()));
  EXPECT_EQ(report.built, 4);
  // One line for the unusable folder and one for the unknown name, in that order, not one for each
  // sound that could not be stored.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sound cache"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("no_such_sound"), std::string::npos) << lines[1];
  std::filesystem::remove(dir_);
}

}  // namespace
}  // namespace art
