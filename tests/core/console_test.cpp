// The console's contract with scripts: queries print one JSON value a line; bad lines exit 2 with a
// message; a false expectation exits 1 and says why.
#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"

namespace {

struct ScriptRun {
  int code;
  std::string out, err;
};

ScriptRun RunScript(const std::string& script) {
  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  std::ostringstream out, err;
  Console console(o, out, err);
  std::istringstream in(script);
  int code = console.Run(in);
  return {code, out.str(), err.str()};
}

TEST(ConsoleTest, BadLinesExitTwoWithAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"frobnicate", "unknown command"},
      {"get NoSuchClass field", "unknown target"},
      {"start\nget SceneControl noSuchField", "no field"},
      {"start\ncall SceneControl NoSuchOperation", "no operation"},
      {"start\ncall SceneControl GetLikePoint \"three\"", "argument 1"},
      {"call LevelManager SetLevel 1 2", "no operation"},
      {"get /No/Such/Object name", "unknown target"},
      {"advance soon", "seconds"},
      {"type \"unterminated", "unterminated"},
      {"start\nexpect SceneControl currentLevel ~ 3", "unknown comparison"},
      {"load 99", "no scene"},
  };
  for (auto [script, message] : cases) {
    ScriptRun r = RunScript(script);
    EXPECT_EQ(r.code, Console::kBadCommand) << script;
    EXPECT_NE(r.err.find(message), std::string::npos) << script << " -> " << r.err;
  }
}

TEST(ConsoleTest, QueriesPrintJsonAndExpectationsReportWhy) {
  ScriptRun ok = RunScript(
      "store set username \"Ana Lúcia\"\nstore get username\ncall UsernameManager GetUsername\n"
      "start\nadvance 2\nget SceneControl partSettings.names\nget /SceneControl/CanvasUI active\n"
      "get SceneControl Fader\nexpect Game scene == \"MainScene\"\nquit\nget Nothing here");
  EXPECT_EQ(ok.code, Console::kOk) << ok.err;
  EXPECT_EQ(ok.out,
            "\"Ana Lúcia\"\n\"ana lúcia\"\n[\"Marina Sol\",\"Rico Wavely\",\"Pearl Shoreby\"]\nfalse\n"
            "{\"active\":true,\"component\":\"CanvasGroup\",\"path\":\"/SceneControl/FaderCanvas/Fader\"}\n");
  ScriptRun bad = RunScript("start\nadvance 2\nexpect SceneControl currentLevel >= 3");
  EXPECT_EQ(bad.code, Console::kExpectationFailed);
  EXPECT_NE(bad.err.find("currentLevel is 0"), std::string::npos) << bad.err;
}

}  // namespace
