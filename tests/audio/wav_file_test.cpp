/*
 * Writes clips to a temporary directory and reads them back, expecting identical samples, then
 * feeds the reader damaged variants of a good file. Failures must return an empty or false result
 * and also name their cause in the error text.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/audio/audio_test_util.h"

namespace engine {
namespace {

class WavFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running at the same time in separate processes
    // don't delete each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("encore_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(WavFile, RoundTripsMonoAndStereo) {
  for (int channels : {1, 2}) {
    auto clip = audio_test::MakeClip("x", 0.25, 22050, channels);
    // The two ends of the 16-bit range would show any clipping or wrap-around on the way.
    clip->samples.front() = -32768;
    clip->samples.back() = 32767;
    const auto file = dir_ / ("tone" + std::to_string(channels) + ".wav");
    std::string error;
    ASSERT_TRUE(WriteWav(file, *clip, &error)) << error;
    const auto back = ReadWav(file, &error);
    ASSERT_TRUE(back) << error;
    // The name comes from the file, not from the clip, which was called "x".
    EXPECT_EQ(back->name, "tone" + std::to_string(channels));
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, channels);
    EXPECT_EQ(back->samples, clip->samples);
  }
}

TEST_F(WavFile, DamagedFilesAreRefusedWithAReason) {
  auto clip = audio_test::MakeClip("x", 0.1);
  ASSERT_TRUE(WriteWav(dir_ / "good.wav", *clip));
  std::ifstream in(dir_ / "good.wav", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::string eightBit = good;
  // The field is little-endian, so changing its low byte alone turns 16 into 8.
  eightBit[34] = 8;  // bits per sample
  struct Case {
    const char* label;
    std::string bytes;
    const char* reason;
  };
  // The truncated file still declares its full size in the header. The 36 bytes of "header only"
  // end after the format chunk, just before the data chunk would begin.
  const Case cases[] = {
      {"empty", "", "not a RIFF"},
      {"text", "hello, this is not a sound file at all", "not a RIFF"},
      {"truncated", good.substr(0, good.size() - 100), "truncated"},
      {"header only", good.substr(0, 36), "no sample data"},
      {"eight bit", eightBit, "16-bit"},
  };
  for (const Case& c : cases) {
    const auto file = dir_ / "bad.wav";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // ReadWav opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string error;
    EXPECT_FALSE(ReadWav(file, &error)) << c.label;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ReadWav(dir_ / "missing.wav", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_FALSE(WriteWav(dir_ / "no" / "such" / "dir.wav", *clip, &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  // Changed last, since the write into a missing directory needs a valid clip to fail for its
  // path.
  clip->channels = 0;
  EXPECT_FALSE(WriteWav(dir_ / "zero.wav", *clip, &error));
  EXPECT_NE(error.find("channel"), std::string::npos);
}

}  // namespace
}  // namespace engine
