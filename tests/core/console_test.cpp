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
      // Numbers are whole words: nothing is read "as far as it goes", nothing aborts.
      {"start\nget /SceneControl position.99999999999999999999", "no field"},
      {"start\nget Game sceneIndex.1", "no field"},
      {"load 1abc", "load needs a scene position"},
      {"load 99999999999999999999", "load needs a scene position"},
      {"seed 1e5", "whole number"},
      {"seed -1", "whole number"},
      {"advance 2x", "seconds"},
      {"advance 1e9", "0 to 3600 seconds"},
      {"advance nan", "seconds"},
      {"sleep 11", "0 to 10 seconds"},
      {"sleep -1", "0 to 10 seconds"},
      {"sleep soon", "0 to 10 seconds"},
      {"press 10px 20", "two numbers"},
      {"store set level 1abc", "not a number"},
      {"store set level 18446744073709551615", "32-bit"},
      {"start\nget SceneControl#1x currentLevel", "unknown target"},
      {"call LevelManager SetLevel [1,", "not a number or a JSON value"},
      {"call AdNetwork SetFailLoads tru\xbd=", "argument 1 is not valid UTF-8"},
      {"bot on 1.5", "the skill is a number from 0 to 1"},
      {"bot on half", "the skill is a number from 0 to 1"},
      {"bot lose -0.1", "the skill is a number from 0 to 1"},
      {"bot off 0.5", "usage: bot"},
      {"bot on 0.5 1", "usage: bot"},
  };
  for (auto [script, message] : cases) {
    ScriptRun r = RunScript(script);
    EXPECT_EQ(r.code, Console::kBadCommand) << script;
    EXPECT_NE(r.err.find(message), std::string::npos) << script << " -> " << r.err;
  }
}

// Arguments nested far deeper than any value of the game would overflow the stack where they are
// checked or quoted in a message: they are refused up front.
TEST(ConsoleTest, DeeplyNestedArgumentsAreRefused) {
  const std::string deepList = std::string(200000, '[') + std::string(200000, ']');
  std::string deepObject;
  for (int i = 0; i < 100000; ++i) deepObject += "{\"a\":";
  deepObject += "1" + std::string(100000, '}');
  for (const std::string& script :
       {"call LikeManager ConvertToStringLikePoint " + deepList, "store set level " + deepList,
        "start\nexpect Game scene == " + deepObject, "call SceneControl NewLoadPP " + deepObject}) {
    ScriptRun r = RunScript(script);
    EXPECT_EQ(r.code, Console::kBadCommand) << script.substr(0, 40);
    EXPECT_NE(r.err.find("nested deeper than 64 levels"), std::string::npos) << r.err.substr(0, 200);
  }
  // As deep as a game value goes is fine.
  ScriptRun ok = RunScript("start\nexpect Game scene != " + std::string(60, '[') + std::string(60, ']'));
  EXPECT_EQ(ok.code, Console::kOk) << ok.err;
}

// A stored text that is not UTF-8 (written by an older build or another tool) still prints, its
// bad bytes as U+FFFD, instead of ending the run.
TEST(ConsoleTest, TextThatIsNotUtf8PrintsWithReplacementCharacters) {
  ScriptRun r = RunScript("store set note \"a\xff\xfe" "b\"\nstore get note\nstart\nadvance 1\n"
                          "call SceneControl ShowText\nexpect Game scene != \"\xc0\"\n");
  EXPECT_EQ(r.code, Console::kOk) << r.err;
  EXPECT_EQ(r.out, "\"a\xef\xbf\xbd\xef\xbf\xbd" "b\"\n");
}

TEST(ConsoleTest, LinesOfBlanksAreSkipped) {
  ScriptRun r = RunScript(" \v\f \nstore get level\n\t\r\n");
  EXPECT_EQ(r.code, Console::kOk) << r.err;
  EXPECT_EQ(r.out, "0\n");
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

// `bot on SKILL` plays at that skill, read back as `get AutoPlayer skill`; its draws follow the
// game's seed, so a seeded run plays the same twice.
TEST(ConsoleTest, TheBotsSkillIsReadBackAndASeededRunRepeats) {
  const std::string script =
      "seed 5\nstart\nadvance 2\nbot on 0.25\nget AutoPlayer skill\ncall SceneControl GetScene true\n"
      "advance 9\nget Balance.GlassParent rot\nget /Canvas/Slider value\nbot lose\nget AutoPlayer skill";
  const ScriptRun first = RunScript(script), again = RunScript(script);
  EXPECT_EQ(first.code, Console::kOk) << first.err;
  EXPECT_EQ(first.out.rfind("0.25\n", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("\n1.0\n"), std::string::npos) << "bot lose without a skill is full skill";
  EXPECT_EQ(again.out, first.out);
}

}  // namespace
