// The game as a process: two copies on one data folder would each keep their own progress and
// overwrite the other's, so the second refuses to start, saying why, in the window and headless
// alike; and numbers on the command line are whole numbers or refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/loop/game_process.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameProcess;
using namespace std::chrono_literals;

TEST(DataFolder, ASecondCopyOnTheSameFolderRefusesToStart) {
  const fs::path dir = fs::temp_directory_path() / ("encore-two-copies-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::vector<std::string> headless = {"--headless", "--data-dir", dir.string(), "--script", "-"};

  // The first copy holds the folder while it waits for console lines.
  GameProcess first(headless);
  ASSERT_TRUE(first.started());
  first.Send("store set level 5\nstore get level\n");
  ASSERT_TRUE(first.ReadUntil([](const std::string& out) { return out == "5\n"; }, 20s)) << first.err();

  GameProcess second(headless);
  second.Send("store set level 9\nquit\n");
  second.CloseInput();
  EXPECT_EQ(second.Wait(20s), 2);
  EXPECT_NE(second.err().find("in use by another copy of Encore"), std::string::npos) << second.err();
  EXPECT_NE(second.err().find(dir.string()), std::string::npos) << second.err();

  // The window refuses as well (SDL's off-screen driver stands in for a screen).
  GameProcess window({"--data-dir", dir.string(), "--frames", "2"}, {"SDL_VIDEODRIVER=offscreen"});
  const int windowCode = window.Wait(60s);
  if (window.err().find("no display") == std::string::npos &&
      window.err().find("cannot open the game window") == std::string::npos) {
    EXPECT_NE(windowCode, 0);
    EXPECT_NE(window.err().find("in use by another copy of Encore"), std::string::npos) << window.err();
  }

  // Nothing of the refused copies reached the store; once the first copy quits, the folder is free.
  first.Send("store get level\nquit\n");
  first.CloseInput();
  EXPECT_EQ(first.Wait(20s), 0);
  EXPECT_EQ(first.out(), "5\n5\n");
  GameProcess third(headless);
  third.Send("store get level\n");
  third.CloseInput();
  EXPECT_EQ(third.Wait(20s), 0) << third.err();
  EXPECT_EQ(third.out(), "5\n");
  fs::remove_all(dir);
}

TEST(CommandLine, ASeedIsAWholeNumberOrRefused) {
  for (const char* seed : {"1e5", "-1", "7x", "", "99999999999999999999"}) {
    GameProcess game({"--headless", "--seed", seed, "--script", "-"});
    game.CloseInput();
    EXPECT_EQ(game.Wait(20s), 2) << seed;
    EXPECT_NE(game.err().find("--seed needs a whole number"), std::string::npos) << seed << ": " << game.err();
  }
  GameProcess ok({"--headless", "--seed", "18446744073709551615", "--script", "-"});
  ok.CloseInput();
  EXPECT_EQ(ok.Wait(20s), 0) << ok.err();
}

}  // namespace
