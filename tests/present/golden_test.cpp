// Game screens drawn off-screen at a quarter of the reference size and compared with the pictures
// in tests/golden. A missing or outdated picture is written only when ENCORE_UPDATE_GOLDENS=1;
// otherwise the test fails and leaves what it drew in golden_out/ of the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/console.h"
#include "app/game_setup.h"
#include "app/window_loop.h"
#include "art/picture_cache.h"
#include "platform/image/file_io.h"
#include "platform/image/image_codec.h"
#include "platform/core/engine.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 270, kHeight = 480;
// llvmpipe draws the same picture every time; the slack is for font and antialiasing changes
// between driver versions.
constexpr int kChannelTolerance = 24;
constexpr double kMaxMismatched = 0.02;

struct Screen {
  const char* name;
  std::vector<const char*> script;
};

// The console steps the game at 1/60 s with a fixed seed, so each screen is one exact frame.
const Screen kScreens[] = {
    {"startup_first_frame", {"start", "advance 0.0167"}},
    {"menu", {"start", "advance 2.5"}},
    {"level_bar_and_hearts",
     {"start", "advance 2.5", "call SceneControl GetScene true", "advance 2.5"}},
    // A Balance show (the third location's): the jury desk with its name plates, one member
    // crossed out, no hearts.
    {"balance_jury",
     {"store set level 18", "start", "advance 2.5", "call SceneControl GetScene true", "advance 4",
      "call Balance.GameManager Fail", "advance 1.6"}},
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

bool UpdateGoldens() {
  const char* v = std::getenv("ENCORE_UPDATE_GOLDENS");
  return v && std::string(v) == "1";
}

// One off-screen GL context for a suite, a scratch data folder for each test.
class OffscreenGameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { gl_ = OffscreenGl::Create(&error_); }
  static void TearDownTestSuite() { gl_.reset(); }

  void SetUp() override {
    if (!gl_) GTEST_SKIP() << "no GL ES 3 context: " << error_;
    data_ = fs::temp_directory_path() / ("encore-golden-" + std::to_string(::getpid()));
    fs::remove_all(data_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  static inline std::unique_ptr<OffscreenGl> gl_;
  static inline std::string error_;
  fs::path data_;
};

class GoldenTest : public OffscreenGameTest, public testing::WithParamInterface<Screen> {};

TEST_P(GoldenTest, ScreenMatchesItsPicture) {
  const Screen& screen = GetParam();
  GameOptions options;
  options.gameData = ENCORE_TEST_DATA_DIR;
  options.dataDir = data_;
  options.seed = 7;
  std::ostringstream out, err;
  Console console(options, out, err);
  for (const char* line : screen.script)
    ASSERT_EQ(console.Execute(line), Console::kGoOn) << line << ": " << err.str();
  ASSERT_NE(console.game(), nullptr);

  engine::Image drawn;
  std::string error;
  ASSERT_TRUE(gl_->scene->CaptureFrame(*console.game(), kWidth, kHeight, &drawn, &error)) << error;

  const fs::path golden = fs::path(ENCORE_GOLDEN_DIR) / (std::string(screen.name) + ".png");
  const fs::path actual = fs::path(ENCORE_GOLDEN_OUT) / (std::string(screen.name) + ".png");
  fs::create_directories(actual.parent_path());
  ASSERT_TRUE(engine::WritePng(actual, drawn, &error)) << error;

  std::string readError;
  auto bytes = engine::ReadFileBytes(golden, &readError);
  engine::DecodeResult want;
  if (bytes) want = engine::DecodeImage(*bytes);
  if (UpdateGoldens()) {
    if (want.ok() &&
        engine::CompareImages(drawn, *want.image, kChannelTolerance).mismatchedFraction <=
            kMaxMismatched)
      return;  // close enough: keep the stored picture, so reruns do not churn it
    ASSERT_TRUE(engine::WritePng(golden, drawn, &error)) << error;
    std::cout << "wrote " << golden.string() << "\n";
    return;
  }
  ASSERT_TRUE(bytes) << "no golden picture " << golden.string() << " (" << readError
                     << "); look at " << actual.string()
                     << " and run with ENCORE_UPDATE_GOLDENS=1 to store it";
  ASSERT_TRUE(want.ok()) << golden.string() << ": " << want.error;
  const engine::ImageDiff diff = engine::CompareImages(drawn, *want.image, kChannelTolerance);
  EXPECT_TRUE(diff.sameSize) << "drawn " << drawn.width << "x" << drawn.height << ", golden "
                             << want.image->width << "x" << want.image->height;
  EXPECT_LE(diff.mismatchedFraction, kMaxMismatched)
      << screen.name << ": " << diff.mismatchedFraction * 100 << "% of the pixels differ (up to "
      << diff.maxChannelDiff << " per channel); drawn: " << actual.string()
      << "; if the change is meant, rerun with ENCORE_UPDATE_GOLDENS=1";
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& i) {
                           return std::string(i.param.name);
                         });

// The window's way to the menu: the start-up screen fills the picture cache on worker threads
// while every frame is drawn, and the menu then draws its pictures from that cache. Its first frame
// and the menu once the fader has gone are the pictures the console's way draws (every picture
// painted when first drawn): nothing is missing on the first menu frame or comes in later, the
// first launch (empty cache) and the next (read back) alike.
class MenuFromCacheTest : public OffscreenGameTest {
 protected:

  struct Frames {
    engine::Image first, settled;
  };
  // Launches with the preload (the window's way) or without (the console's), draws every frame,
  // and captures the menu's first frame and the one a second later.
  void MenuFrames(bool window, const fs::path& data, Frames* out) {
    GameOptions options;
    options.gameData = ENCORE_TEST_DATA_DIR;
    options.dataDir = data;
    options.seed = 7;
    if (window) options.cacheDir = data / "cache";
    std::string error;
    std::unique_ptr<engine::Engine> game = CreateGame(options, &error);
    ASSERT_TRUE(game) << error;
    game->assets().SetPreload(window);
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    int menuFrames = 0;
    for (int frame = 0; frame < 5000 && menuFrames <= 60; ++frame) {
      if (window) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // workers' time
      game->Tick(1.0 / 60.0);
      if (game->activeSceneName() == "MainScene") ++menuFrames;
      engine::Image* keep = menuFrames == 1 ? &out->first : menuFrames == 61 ? &out->settled : nullptr;
      if (keep) {
        ASSERT_TRUE(gl_->scene->CaptureFrame(*game, kWidth, kHeight, keep, &error)) << error;
      } else {
        gl_->scene->Render(*game);
      }
    }
    ASSERT_EQ(menuFrames, 61) << "the menu never came";
    game.reset();
    art::SetPictureCacheDir({});
  }

  // The banner advert at the bottom comes after some seconds of play, which a first launch spends
  // longer on the start-up screen: compared is everything above it.
  static engine::Image AboveBanner(const engine::Image& image) {
    engine::Image top(image.width, image.height * 9 / 10, image.channels);
    std::copy_n(image.pixels.begin(), top.pixels.size(), top.pixels.begin());
    return top;
  }
  static void ExpectSame(const engine::Image& a, const engine::Image& b, const char* what) {
    const engine::ImageDiff diff =
        engine::CompareImages(AboveBanner(a), AboveBanner(b), kChannelTolerance);
    EXPECT_TRUE(diff.sameSize) << what;
    EXPECT_LE(diff.mismatchedFraction, kMaxMismatched)
        << what << ": " << diff.mismatchedFraction * 100 << "% of the pixels differ";
  }

};

TEST_F(MenuFromCacheTest, FirstMenuFrameIsWholeAndNothingComesInLater) {
  Frames console, firstLaunch, nextLaunch;
  ASSERT_NO_FATAL_FAILURE(MenuFrames(false, data_ / "console", &console));
  ASSERT_NO_FATAL_FAILURE(MenuFrames(true, data_ / "window", &firstLaunch));
  size_t kept = 0;
  for (const auto& dir : fs::directory_iterator(data_ / "window" / "cache"))
    if (dir.path().filename().string().starts_with("pictures-"))
      kept = static_cast<size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
  EXPECT_GT(kept, 50u) << "the start-up screen filled the picture cache";
  ASSERT_NO_FATAL_FAILURE(MenuFrames(true, data_ / "window", &nextLaunch));
  ExpectSame(firstLaunch.first, console.first, "first menu frame, first launch");
  ExpectSame(nextLaunch.first, console.first, "first menu frame, from the cache");
  ExpectSame(firstLaunch.settled, console.settled, "the menu a second later, first launch");
  ExpectSame(nextLaunch.settled, console.settled, "the menu a second later, from the cache");
}

}  // namespace
