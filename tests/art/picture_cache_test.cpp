// Pictures kept between runs: read back instead of painted again, painted again when the file
// is damaged or of another size, and nothing kept without a cache folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "art/picture_cache.h"

namespace {

namespace fs = std::filesystem;

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder. Ids
    // are reused, so leftovers are deleted first.
    dir_ = fs::temp_directory_path() / ("encore-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    art::SetPictureCacheDir(dir_);
  }
  void TearDown() override {
    // The cache folder is a global setting, so it is cleared before the files go; a later test
    // would otherwise still point at this folder.
    art::SetPictureCacheDir({});
    fs::remove_all(dir_);
  }

  // A 4x2 picture whose pixels say which painting made it.
  art::Painter Counting() {
    // The painter holds a pointer to the fixture, so it must not be called after the test ends.
    return [this] {
      auto image = std::make_shared<engine::Image>(4, 2, 4);
      ++paints_;
      // The count is part of each byte: the first painting starts 1, 8, 15 and the second 2, 9,
      // 16, so the pixels tell which one was returned.
      for (size_t i = 0; i < image->pixels.size(); ++i)
        image->pixels[i] = static_cast<uint8_t>(i * 7 + paints_);
      return std::shared_ptr<const engine::Image>(image);
    };
  }
  // The path follows the folder currently set, so ask for it only while a cache folder is in
  // place.
  fs::path File(const char* name) const { return art::PictureCacheFolder() / (std::string(name) + ".pic"); }

  fs::path dir_;
  int paints_ = 0;
};

TEST_F(PictureCacheTest, ASecondUseReadsTheSamePixelsBack) {
  const auto first = art::CachedPicture("star", 4, 2, Counting());
  const auto again = art::CachedPicture("star", 4, 2, Counting());
  ASSERT_TRUE(first && again);
  EXPECT_EQ(paints_, 1);
  EXPECT_EQ(again->pixels, first->pixels);
  EXPECT_EQ(again->channels, 4);
}

TEST_F(PictureCacheTest, WarmingPaintsOnceAndKeepsNothing) {
  art::WarmPicture("bar", 4, 2, Counting());
  // The second warming finds the file and does not call the painter.
  art::WarmPicture("bar", 4, 2, Counting());
  EXPECT_EQ(paints_, 1);
  EXPECT_TRUE(fs::is_regular_file(File("bar")));
  ASSERT_TRUE(art::CachedPicture("bar", 4, 2, Counting()));
  EXPECT_EQ(paints_, 1) << "read back, not painted";
}

// Each damaged file is painted again and rewritten, never shown.
TEST_F(PictureCacheTest, ADamagedOrResizedFileIsPaintedAgain) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& file);
  };
  const Case cases[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 3); }},
      {"longer", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "x"; }},
      {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"not a picture", [](const fs::path& f) { std::ofstream(f) << "PNG? no, something else"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paints_ = 0;
    // The case's text doubles as the picture's name, so every case damages a file of its own.
    const auto good = art::CachedPicture(c.what, 4, 2, Counting());
    c.damage(File(c.what));
    const auto again = art::CachedPicture(c.what, 4, 2, Counting());
    ASSERT_TRUE(again);
    EXPECT_EQ(paints_, 2);
    EXPECT_EQ(again->width, 4);
    // These pixels must match the second painting, which shows that the damaged file was replaced.
    EXPECT_EQ(art::CachedPicture(c.what, 4, 2, Counting())->pixels, again->pixels);
    EXPECT_EQ(paints_, 2) << "the rewritten file is read back";
  }
  // A texture now asking for another size does not get the stored picture.
  art::CachedPicture("resized", 4, 2, Counting());
  paints_ = 0;
  // A 2 by 4 picture has as many bytes as a 4 by 2 one, 32, so the data length alone cannot tell
  // them apart. The paint count below is what shows the stored picture was refused.
  EXPECT_EQ(art::CachedPicture("resized", 2, 4, Counting())->width, 4) << "what the painter made";
  EXPECT_EQ(paints_, 1);
}

TEST_F(PictureCacheTest, WithoutAFolderEveryUsePaints) {
  art::SetPictureCacheDir({});
  EXPECT_TRUE(art::PictureCacheFolder().empty());
  art::CachedPicture("star", 4, 2, Counting());
  art::CachedPicture("star", 4, 2, Counting());
  art::WarmPicture("star", 4, 2, Counting());
  // The two uses paint once each; warming adds nothing, as there is nowhere to keep the result.
  EXPECT_EQ(paints_, 2);
}

// Another build may paint differently: its folder goes, this build's stays.
TEST_F(PictureCacheTest, FoldersOfOtherBuildsAreRemoved) {
  art::CachedPicture("star", 4, 2, Counting());
  const fs::path mine = art::PictureCacheFolder();
  fs::create_directories(dir_ / "pictures-older-build");
  std::ofstream(dir_ / "pictures-older-build" / "star.pic") << "old";
  fs::create_directories(dir_ / "sounds-v2");
  // Setting the folder again, even to the same path, is what triggers the clean-up.
  art::SetPictureCacheDir(dir_);
  EXPECT_EQ(art::PictureCacheFolder(), mine);
  EXPECT_FALSE(fs::exists(dir_ / "pictures-older-build"));
  EXPECT_TRUE(fs::exists(dir_ / "sounds-v2")) << "only pictures' folders";
  EXPECT_TRUE(fs::exists(mine / "star.pic"));
}

}  // namespace
