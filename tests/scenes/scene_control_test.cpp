// The scene controller's numbers: likes and followers per level, mistakes and level kind, the
// fireworks, the level bar, and the scene a level index plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "app/game_setup.h"
#include "platform/audio/audio_clip.h"
#include "platform/components/particle_system.h"
#include "platform/core/engine.h"
#include "platform/image/file_io.h"
#include "platform/image/image.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "scenes/scene_control.h"
#include "stage/healt_properties.h"

namespace {

class SceneControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    sc = SceneControl::instance;
    ASSERT_NE(sc, nullptr);
  }
  std::unique_ptr<engine::Engine> game;
  SceneControl* sc = nullptr;
};

// factor x (L+1) x (4 - mistakes) x cycle x bonus x growth, truncated.
double Expected(double factor, int L, int mistakes, bool jury, bool followers) {
  int q = L / 10;
  double cycle = q == 0 ? 1 : 2.0 * q;
  double growth = followers ? (L + 1) * 0.5 + 1 : L * 0.5 + 1;
  return std::trunc(factor * (L + 1) * (4 - mistakes) * cycle * (jury ? 3 : 1) * growth);
}

TEST_F(SceneControlTest, LikesAndFollowersFollowLevelMistakesAndKind) {
  // Level 0 without bonus: likedFactor x (4 - mistakes), followerFactor x 1.5 x (4 - mistakes).
  sc->currentLevel = 0;
  sc->bonusPoint = false;
  for (int m = 0; m <= 3; ++m) {
    EXPECT_EQ(sc->GetLikePoint(static_cast<std::uint8_t>(m)), static_cast<int>(sc->likedFactor * (4 - m)));
    EXPECT_EQ(sc->GetFollowerPoint(static_cast<std::uint8_t>(m)), static_cast<int>(sc->followerFactor * 1.5f * (4 - m)));
  }
  const struct {
    int level, mistakes;
    bool jury;
  } cases[] = {{0, 0, false}, {5, 1, false}, {8, 2, true}, {9, 0, true},  {10, 0, false},
               {15, 3, false}, {19, 1, true}, {20, 0, false}, {29, 2, true}, {62, 1, true}};
  for (auto c : cases) {
    sc->currentLevel = c.level;
    sc->bonusPoint = c.jury;
    EXPECT_EQ(sc->GetLikePoint(static_cast<std::uint8_t>(c.mistakes)),
              Expected(sc->likedFactor, c.level, c.mistakes, c.jury, false))
        << "level " << c.level;
    EXPECT_EQ(sc->GetFollowerPoint(static_cast<std::uint8_t>(c.mistakes)),
              Expected(sc->followerFactor, c.level, c.mistakes, c.jury, true))
        << "level " << c.level;
    EXPECT_EQ(sc->likePoint, Expected(sc->likedFactor, c.level, c.mistakes, c.jury, false));
  }
  // A jury level earns three times a practice level of the same index.
  sc->currentLevel = 12;
  sc->bonusPoint = false;
  int practice = sc->GetLikePoint(1);
  sc->bonusPoint = true;
  EXPECT_EQ(sc->GetLikePoint(1), 3 * practice);
}

TEST_F(SceneControlTest, HugeLevelsSaturateInsteadOfWrapping) {
  sc->currentLevel = 2000000;
  sc->bonusPoint = true;
  EXPECT_EQ(sc->GetLikePoint(0), 2147483647);
}

TEST_F(SceneControlTest, FireworksWeakenWithMistakes) {
  const std::pair<int, float> cases[] = {{0, 100}, {1, 70}, {2, 40}};
  for (auto [m, rate] : cases) {
    sc->StartFirework(static_cast<std::uint8_t>(m));
    EXPECT_EQ(sc->FireworkEffect1->emissionRate, rate);
    EXPECT_EQ(sc->FireworkEffect2->emissionRate, rate);
    EXPECT_TRUE(sc->FireworkEffect1->isPlaying());
  }
}

TEST_F(SceneControlTest, LevelBarAdvancesOnceMoreAtTheEndThenStops) {
  sc->SetLevelCount(1);
  sc->SetStartCounter();
  int frames = 0;
  while (sc->startCounter && frames < 1000) {
    game->Tick(1.0 / 60.0);
    ++frames;
  }
  // 60 frames reach 1 s (counter == total still advances once), the next one stops the bar.
  EXPECT_GE(sc->counter, 1.0f);
  EXPECT_LE(frames, 62);
  EXPECT_GE(frames, 61);
}

}  // namespace

namespace {

TEST(ProfilePhotoStart, AStoredPhotoIsShownAndADamagedOneKeepsTheDefault) {
  auto dir = std::filesystem::temp_directory_path() / ("encore-pp-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Image photo(108, 192, 3);
  for (size_t i = 0; i < photo.pixels.size(); ++i) photo.pixels[i] = static_cast<uint8_t>(i * 7);
  std::string error;
  ASSERT_TRUE(engine::WriteJpeg(dir / "pp.jpg", photo, 75, &error)) << error;

  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  o.dataDir = dir;
  for (bool damaged : {false, true}) {
    if (damaged) {
      auto bytes = engine::ReadFileBytes(dir / "pp.jpg");
      ASSERT_TRUE(bytes);
      bytes->resize(bytes->size() / 2);  // a write cut short by a crash
      std::ofstream(dir / "pp.jpg", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                           static_cast<std::streamsize>(bytes->size()));
    }
    auto game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    auto pp = SceneControl::instance->profilePhoto;
    ASSERT_TRUE(pp);
    if (damaged) {
      EXPECT_EQ(pp->name, "profile_default");
    } else {
      EXPECT_EQ(pp->texture->width, 108);
      EXPECT_EQ(pp->texture->height, 192);
      EXPECT_EQ(pp->pivot.x, 0.0f);
      EXPECT_EQ(pp->pixelsPerUnit, 1.0f);
    }
  }
  std::filesystem::remove_all(dir);
}

// Photo writes of a run killed half-way leave their temp files; the next start clears them and
// still loads the finished photo.
TEST(ProfilePhotoStart, UnfinishedPhotoFilesOfAKilledRunAreRemoved) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("encore-pp-leftovers-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string error;
  ASSERT_TRUE(engine::WriteJpeg(dir / "pp.jpg", engine::Image(16, 16, 3), 75, &error)) << error;
  for (const char* name : {".pp.jpg.tmp-1-0", ".pp.jpg.tmp-4194303-12"}) std::ofstream(dir / name) << "half";
  std::ofstream(dir / ".other.tmp-1-0") << "not ours";
  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  o.dataDir = dir;
  auto game = CreateGame(o, &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  EXPECT_EQ(SceneControl::instance->profilePhoto->texture->width, 16);
  EXPECT_FALSE(fs::exists(dir / ".pp.jpg.tmp-1-0"));
  EXPECT_FALSE(fs::exists(dir / ".pp.jpg.tmp-4194303-12"));
  EXPECT_TRUE(fs::exists(dir / ".other.tmp-1-0"));
  game.reset();
  fs::remove_all(dir);
}

// A level scene whose file is refused leaves the menu where it was: its hearts, level label and
// level bar are not left drawn over the map, and the menu goes on working.
TEST(LevelLoad, ARefusedLevelLeavesNoLevelOverlayOnTheMenu) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("encore-broken-level-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::copy(ENCORE_TEST_DATA_DIR, data, fs::copy_options::recursive);
  std::ofstream(data / "scenes" / "level_01.json", std::ios::trunc) << "{\"name\": \"Level01\", \"objects\": [";
  GameOptions o;
  o.gameData = data;
  std::string error;
  auto game = CreateGame(o, &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game->Tick(1.0 / 60);
  };
  run(3);
  ASSERT_EQ(game->activeSceneName(), "MainScene");
  SceneControl* sc = SceneControl::instance;
  sc->GetScene(true);
  run(2);
  EXPECT_EQ(game->activeSceneName(), "MainScene");
  EXPECT_FALSE(sc->CanvasUI->activeSelf()) << "level label and bar";
  EXPECT_FALSE(sc->healtProperties->gameObject()->activeSelf()) << "hearts";
  EXPECT_LT(sc->Fader->alpha, 0.01f) << "the menu is not left behind the fader";
  // The menu still takes the player somewhere: the shop loads.
  EXPECT_TRUE(game->LoadSceneNow(SceneControl::kShopPosition, &error)) << error;
  game.reset();
  fs::remove_all(data);
}

}  // namespace

// A run that draws gets every picture and sound ready (on worker threads) behind the start-up
// screen's bar before the first scene change; the screen is gone by the time the menu shows, so
// nothing of it lingers.
TEST(StartupScreen, PreparesEverythingBeforeTheMenuAndLeavesNothingOverIt) {
  // Declared before the game: its workers may still be running when a check fails.
  std::mutex mutex;
  std::map<std::string, int> prepared;
  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  std::string error;
  std::unique_ptr<engine::Engine> game = CreateGame(o, &error);
  ASSERT_TRUE(game) << error;
  EXPECT_TRUE(game->assets().PreloadWork().empty()) << "nothing is made ahead unless asked";
  // Stand-ins for the cache fillers keep the test quick: what is checked is that each runs once,
  // and before the menu.
  auto standIn = [&](const std::string& name) {
    return [&, name] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::lock_guard lock(mutex);
      ++prepared[name];
    };
  };
  for (const std::string& name : game->assets().SpriteNames())
    game->assets().FindSprite(name)->texture->prepare = standIn("picture " + name);
  for (const std::string& name : game->assets().SoundNames())
    game->assets().FindSound(name)->prepare = standIn("sound " + name);
  game->assets().SetPreload(true);
  ASSERT_FALSE(game->assets().PreloadWork().empty());
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  SceneControl* sc = SceneControl::instance;
  ASSERT_NE(sc, nullptr);
  ASSERT_TRUE(sc->loading());
  ASSERT_TRUE(sc->loadingBar && sc->loadingScreen);
  float fill = sc->loadingBar->fillAmount;
  EXPECT_EQ(fill, 0.0f);
  int frames = 0;
  while (sc->loading() && frames < 2000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the workers take real time
    game->Tick(1.0 / 60.0);
    ++frames;
    EXPECT_GE(sc->loadingBar->fillAmount, fill);
    fill = sc->loadingBar->fillAmount;
    EXPECT_EQ(game->activeSceneName(), "Startup") << "the menu waits for the loading";
  }
  ASSERT_FALSE(sc->loading());
  EXPECT_EQ(fill, 1.0f);
  {
    std::lock_guard lock(mutex);
    for (const std::string& name : game->assets().SpriteNames())
      EXPECT_EQ(prepared["picture " + name], 1) << name;
    for (const std::string& name : game->assets().SoundNames())
      EXPECT_EQ(prepared["sound " + name], 1) << name;
  }
  while (game->activeSceneName() != "MainScene" && frames < 4000) {
    game->Tick(1.0 / 60.0);
    ++frames;
  }
  ASSERT_EQ(game->activeSceneName(), "MainScene");
  EXPECT_EQ(sc->loadingScreen->alpha, 0.0f) << "the star and the bar are gone before the menu";
}
