// The loop as a player goes round it, checked from outside the game: the analytics file that
// outlives a restart, and the console helpers that pointer-only scripts aim with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/console.h"

namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  int code;
  std::string out, err;
};

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("encore-loop-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ScriptRun Run(const std::string& script) {
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    o.dataDir = dir_;
    o.seed = 7;
    std::ostringstream out, err;
    Console console(o, out, err);
    std::istringstream in(script);
    const int code = console.Run(in);
    return {code, out.str(), err.str()};
  }

  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path dir_;
};

constexpr const char* kPopupButton = "/SceneControl/CanvasUI/GameStatePopup/Holder/Card/MainButton";

// Level index 0 lost then won, the app closed and opened again, level index 1 won: the file keeps
// all three events in order, each with the level just played, while the in-memory list starts
// afresh with the new run.
TEST_F(LoopTest, AnalyticsFileKeepsEveryLevelEndAcrossARestart) {
  const std::string script = std::string() +
                             "store set username \"tester\"\nstart\ncall AdManager SetNoAds\nadvance 3\n"
                             "tap /Canvas/Level1\nadvance 2\nbot lose\nadvance 20\n"
                             "expect GameStatePopup isWin == false\ntap " + kPopupButton + "\nadvance 2\n"
                             "bot on\nadvance 25\nexpect GameStatePopup isWin == true\ntap " + kPopupButton +
                             "\nadvance 2\nrestart\nstart\ncall AdManager SetNoAds\nadvance 3\n"
                             "tap /Canvas/Level2\nadvance 27\nexpect GameStatePopup isWin == true\n"
                             "get CloudRemoteConfig sentEvents\ntap " + kPopupButton + "\nadvance 2\n"
                             "store get level\n";
  const ScriptRun r = Run(script);
  ASSERT_EQ(r.code, Console::kOk) << r.err;
  EXPECT_EQ(r.out, "[\"{\\\"event\\\":\\\"level_win\\\",\\\"level\\\":1}\"]\n2\n");
  const std::vector<nlohmann::json> want = {{{"event", "level_fail"}, {"level", 0}},
                                            {{"event", "level_win"}, {"level", 0}},
                                            {{"event", "level_win"}, {"level", 1}}};
  EXPECT_EQ(AnalyticsLines(), want);
}

// `where` names the spot that `tap` presses, and a press and release there does what the tap
// does; `keys` types into the field the pointer focused and nowhere else.
TEST_F(LoopTest, WhereAndKeysAimAndTypeLikeAPlayer) {
  const ScriptRun r = Run(
      "start\nadvance 3\nwhere /Canvas/Level1\nwhere /Canvas/UsernamePopup/Holder/Frame/Field\n"
      "keys \"lost\"\nget /Canvas/UsernamePopup/Holder/Frame/Field text\n"
      "press 540 1010\nrelease 540 1010\nadvance 0.1\nkeys \"No\"\nkeys \"va\"\n"
      "get /Canvas/UsernamePopup/Holder/Frame/Field text\n"
      "where /Canvas/UsernamePopup/Holder/ConfirmButton\npress 540 1200\nrelease 540 1200\n"
      "advance 0.5\nstore get username\n");
  ASSERT_EQ(r.code, Console::kOk) << r.err;
  EXPECT_EQ(r.out, "540 1560\n540 1010\n\"\"\n\"Nova\"\n540 1200\n\"nova\"\n");
}

TEST_F(LoopTest, HelperLinesThatMakeNoSenseExitTwoWithAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"start\nwhere", "usage: where TARGET"},
      {"start\nwhere /Canvas/Level1 /Canvas/Level2", "usage: where TARGET"},
      {"start\nwhere /No/Such/Thing", "unknown target"},
      {"start\nadvance 3\nwhere /Menu", "not an interface object"},
      {"start\nwhere AdManager", "not an interface object"},
      {"start\nkeys", "usage: keys TEXT"},
      {"start\nkeys two words", "usage: keys TEXT"},
      {"start\nkeys \"\xff\"", "not valid UTF-8"},
  };
  for (auto [script, message] : cases) {
    const ScriptRun r = Run(script);
    EXPECT_EQ(r.code, Console::kBadCommand) << script;
    EXPECT_NE(r.err.find(message), std::string::npos) << script << " -> " << r.err;
  }
}

}  // namespace
