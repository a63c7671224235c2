// The game killed at any instant loses nothing it had acknowledged. The game (headless, on the
// console's fast clock, the automatic player on, a real data folder) plays level after level,
// buys an outfit and takes a profile photo along the way, and is SIGKILLed at a random moment;
// then it is started again on the same folder, and so on.
//
// What counts as acknowledged: a value the console printed with `store get` (the store's writes
// are on disk before they return, and the console prints after), and for the profile photo the
// log line "Wrote screenshot ..." (written once the file is on disk under its name). After every
// kill the store must open as it is (nothing moved aside), hold every acknowledged value or a
// later one, the photo must load, and the restarted game must read the same values back.
//
// ENCORE_KILLS sets the number of kills (50 by default, 10 in the sanitizer build, which plays
// many times slower; tools/kill_test.sh runs 1000), and ENCORE_KILL_SEED the seed of the kill
// instants. Kills come at random up to 1.5 s after the start, or up to twice the time the first
// run took to its first level where that is longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "photo/photo_file.h"
#include "platform/core/log.h"
#include "platform/image/file_io.h"
#include "platform/image/image_codec.h"
#include "platform/store/settings_store.h"
#include "tests/loop/game_process.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameProcess;
using namespace std::chrono_literals;

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// What the game had acknowledged before a kill.
struct Acknowledged {
  int point = 0, follower = 0, level = 0;
  std::vector<int> ownedSkins;
  bool photo = false;
};

constexpr int kLevelsPerRun = 400;  // far more than any run gets through before its kill (a level
                                     // takes about 50 ms on the fast clock)

// The console script of one run. It prints the values it reads back at start (level, likes,
// followers), then for each level: likes and followers once the result popup banked them, the
// owned flag of the outfit just bought, and the level once the game moved on.
std::string RunScript(int firstSkin) {
  std::ostringstream s;
  s << "start\ncall AdManager SetNoAds\nbot on\nadvance 3\n"
    << "store get point\nstore get follower\nstore get level\n";
  for (int i = 0; i < kLevelsPerRun; ++i) {
    const int skin = 2 + (firstSkin + i) % 5;
    // The longest performance lasts 30 seconds; the popup opens 5 seconds after the level was asked for.
    s << "call SceneControl GetScene true\nadvance 38\n"
      << "store get point\nstore get follower\n"
      // A profile photo of the stage (the recorder still has the level's camera).
      << "call ScreenRecorder CaptureScreenshot true\nadvance 0.1\n"
      << "call CharacterControl BuyEquip \"" << skin << "\" {\"itemType\":\"texture\",\"ItemCode\":\""
      << skin << "\",\"texture\":null}\n"
      << "store get MarketItem_" << skin << "\n"
      << "call GameStatePopup Button\nadvance 2\nstore get level\n";
  }
  return s.str();
}

std::vector<int> Numbers(const std::string& out) {
  std::vector<int> n;
  std::istringstream in(out.substr(0, out.rfind('\n') + 1));  // whole lines only
  for (std::string line; std::getline(in, line);) n.push_back(std::stoi(line));
  return n;
}

TEST(GameKill, NothingAcknowledgedIsLostWhenTheGameIsKilledAtAnyInstant) {
  const long kills = EnvNumber("ENCORE_KILLS", 50);
  const auto seed = static_cast<unsigned>(EnvNumber("ENCORE_KILL_SEED", 20250101));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> killAfterMs(30, 1500);
  SCOPED_TRACE("kill seed " + std::to_string(seed));
  const fs::path dir = fs::temp_directory_path() / ("encore-kill-" + std::to_string(getpid()));
  const fs::path script = dir.string() + ".script";
  fs::remove_all(dir);

  Acknowledged ack;
  int levelsPlayed = 0, photosAcknowledged = 0;
  // The first run is killed once it has acknowledged its first level: how long that takes sets
  // the window of the random kills (a sanitizer build plays many times slower).
  auto windowMs = std::chrono::milliseconds(1500);
  for (long k = 0; k <= kills; ++k) {
    SCOPED_TRACE("run " + std::to_string(k));
    const bool last = k == kills;  // the last run is not killed: it must simply start and read back
    // From a file: the game reads it at its own pace while we only watch the clock.
    std::ofstream(script, std::ios::trunc)
        << (last ? "start\nadvance 1\nstore get point\nstore get follower\nstore get level\nquit\n"
                 : RunScript(static_cast<int>(k)));
    GameProcess game({"--headless", "--data-dir", dir.string(), "--seed", std::to_string(k), "--script",
                      script.string()});
    ASSERT_TRUE(game.started());
    game.CloseInput();
    if (last) {
      ASSERT_EQ(game.Wait(60s), 0) << game.err();
    } else if (k == 0) {
      const auto begin = std::chrono::steady_clock::now();
      ASSERT_TRUE(game.ReadUntil([](const std::string& out) { return std::count(out.begin(), out.end(), '\n') >= 7; },
                                 300s))
          << "no level acknowledged: " << game.err();
      const auto firstLevel = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
      windowMs = std::max(windowMs, 2 * firstLevel);
      ASSERT_EQ(game.Wait(0ms), -1) << "the run ended before its kill: " << game.err();
    } else {
      game.ReadFor(std::chrono::milliseconds(killAfterMs(rng) * windowMs.count() / 1500));
      // Still running when the kill comes: a script that stopped on its own proves nothing.
      ASSERT_EQ(game.Wait(0ms), -1) << "the run ended before its kill: " << game.err();
    }

    const std::string& err = game.err();
    SCOPED_TRACE("the game printed " + std::to_string(game.out().size()) + " bytes; its stderr ends: " +
                 err.substr(err.size() > 600 ? err.size() - 600 : 0));
    // The read-back at start: what the game had acknowledged before, or more.
    const std::vector<int> n = Numbers(game.out());
    if (n.size() >= 3) {
      EXPECT_GE(n[0], ack.point);
      EXPECT_GE(n[1], ack.follower);
      EXPECT_GE(n[2], ack.level);
    }
    // This run's acknowledgements, in blocks of point, follower, owned flag, level.
    if (n.size() >= 3) ack = {n[0], n[1], n[2], ack.ownedSkins, ack.photo};
    for (size_t i = 3; i < n.size(); ++i) {
      const int skin = 2 + (static_cast<int>(k) + static_cast<int>((i - 3) / 4)) % 5;
      switch ((i - 3) % 4) {
        case 0: ack.point = n[i]; break;
        case 1: ack.follower = n[i]; break;
        case 2:
          EXPECT_EQ(n[i], 1) << "the outfit just bought";
          ack.ownedSkins.push_back(skin);
          break;
        case 3:
          ack.level = n[i];
          ++levelsPlayed;
          break;
      }
    }
    std::string log;
    {
      std::ifstream in(dir / "encore.log");
      log.assign(std::istreambuf_iterator<char>(in), {});
    }
    const bool photoWritten = log.find("Wrote screenshot") != std::string::npos;
    if (photoWritten && !ack.photo) ++photosAcknowledged;
    ack.photo = ack.photo || photoWritten;

    // The store opens as it is, holding every acknowledged value.
    engine::Log::TakeRecent();
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    ASSERT_TRUE(store->persistent());
    for (const std::string& line : engine::Log::TakeRecent())
      EXPECT_EQ(line.find("[store] error"), std::string::npos) << line;
    for (const auto& entry : fs::directory_iterator(dir))
      ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_GE(store->GetInt("point"), ack.point);
    EXPECT_GE(store->GetInt("follower"), ack.follower);
    EXPECT_GE(store->GetInt("level"), ack.level);
    for (int skin : ack.ownedSkins) EXPECT_EQ(store->GetInt("MarketItem_" + std::to_string(skin)), 1) << skin;
    store.reset();
    if (ack.photo) {  // read here without the game's clean-up, which the next start must do
      const auto bytes = engine::ReadFileBytes(ProfilePhotoPath(dir));
      EXPECT_TRUE(bytes && engine::DecodeImage(*bytes).ok()) << "the acknowledged profile photo";
    }
    if (HasFailure()) break;
  }
  // The last, unkilled start cleared whatever photo writes the kills cut short (it loads the
  // photo, which removes them).
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".pp.jpg.tmp-"), std::string::npos) << entry.path();
  std::printf("[ kills ] %ld kills, %d levels acknowledged, final level %d, %d likes, photo %s\n", kills,
              levelsPlayed, ack.level, ack.point, ack.photo ? "kept" : "never taken");
  EXPECT_GT(levelsPlayed, 0) << "no run got as far as a level";
  fs::remove_all(dir);
  fs::remove(script);
}

}  // namespace
