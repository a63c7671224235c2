// level_rates: how often the automatic player wins each level at several skills.
//
//   level_rates play --levels 0-8,12 --skills 1,0.5,0 --seeds 20 [--first-seed 1]
//     plays every listed level index once per skill and seed, headless on a fresh data folder,
//     and prints a line per performance: level, skill, seed, won (1/0), mistakes, tab separated.
//     A performance that never comes to its result is printed with won -1 and makes the exit
//     code 1.
//   level_rates chart RATES.csv OUT.png
//     draws the win rates that tools/level_rates.py gathered into RATES.csv as a chart.
//
// tools/level_rates.py runs the plays in parallel and writes docs/levels.md and the chart.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "services/ad_manager.h"
#include "stage/auto_player.h"
#include "tests/stage/headless_game.h"
#include "tools/level_rates/rates_chart.h"

namespace {

constexpr double kResultLimit = 120;  // seconds of game time a level may take to its result

int Usage() {
  std::cerr << "usage: level_rates play --levels LIST --skills LIST --seeds N [--first-seed S]\n"
               "       level_rates chart RATES.csv OUT.png\n"
               "  LIST: comma separated; levels may be ranges (0-8); skills from 0 to 1\n";
  return 2;
}

bool ParseInt(const std::string& text, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < 0 || v > 100000) return false;
  *out = static_cast<int>(v);
  return true;
}

// "a,b,c" -> "a", "b", "c".
std::vector<std::string> Items(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    items.push_back(text.substr(start, comma - start));
  items.push_back(text.substr(start));
  return items;
}

// "0-8,12" -> 0 .. 8, 12.
bool ParseLevels(const std::string& text, std::vector<int>* out) {
  for (const std::string& item : Items(text)) {
    const size_t dash = item.find('-');
    int a = 0, b = 0;
    if (dash == std::string::npos) {
      if (!ParseInt(item, &a)) return false;
      b = a;
    } else if (!ParseInt(item.substr(0, dash), &a) || !ParseInt(item.substr(dash + 1), &b) ||
               b < a) {
      return false;
    }
    for (int l = a; l <= b; ++l) out->push_back(l);
  }
  return !out->empty();
}

bool ParseSkills(const std::string& text, std::vector<float>* out) {
  for (const std::string& item : Items(text)) {
    char* end = nullptr;
    const float v = std::strtof(item.c_str(), &end);
    if (item.empty() || *end || !(v >= 0 && v <= 1)) return false;
    out->push_back(v);
  }
  return !out->empty();
}

// After a loss the popup's button plays the level again: back to the menu, as after a win.
void ToMenu(stage_test::HeadlessGame& game) {
  if (game.engine->activeScene() == SceneControl::kMainScenePosition) return;
  SceneControl::instance->GetScene(false);
  game.RunUntil([&] { return game.engine->activeScene() == SceneControl::kMainScenePosition; }, 5);
  game.Run(0.5);
}

int Play(const std::vector<int>& levels, const std::vector<float>& skills, int seeds,
         int firstSeed) {
  stage_test::HeadlessGame game;
  if (!game.Boot("level-rates")) {
    std::cerr << "level_rates: the game did not start: " << game.error << "\n";
    return 1;
  }
  // No adverts between the performances: they only cost time here.
  if (AdManager::instance) AdManager::instance->SetNoAds();
  int stuck = 0;
  for (int level : levels) {
    for (float skill : skills) {
      for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        // Every performance starts from the menu, so what came before leaves no trace in it; the
        // same seed deals the same performance at every skill: the skills meet the same gusts,
        // arrows and keys.
        ToMenu(game);
        const auto s = static_cast<std::uint64_t>(seed);
        game.engine->random().Seed(s * 1000003u + static_cast<std::uint64_t>(level));
        stage::SetAutoPlay(*game.engine, stage::BotStyle::kWin, stage::BotSkill::Level(skill, s));
        const long frames = game.PlayToResult(level, kResultLimit);
        int won = -1, mistakes = -1;
        if (frames < 0) {
          ++stuck;
        } else {
          won = SceneControl::instance->isWin ? 1 : 0;
          mistakes = SceneControl::instance->failCount;
        }
        std::printf("%d\t%g\t%d\t%d\t%d\n", level, static_cast<double>(skill), seed, won, mistakes);
        std::fflush(stdout);
        game.LeaveResult();
      }
    }
  }
  return stuck ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "chart") {
    if (args.size() != 3) return Usage();
    std::string error;
    if (!level_rates::WriteChart(args[1], args[2], &error)) {
      std::cerr << "level_rates: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (args[0] != "play") return Usage();
  std::vector<int> levels;
  std::vector<float> skills;
  int seeds = 20, firstSeed = 1;
  for (size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& key = args[i];
    const std::string& value = args[i + 1];
    bool ok = false;
    if (key == "--levels")
      ok = ParseLevels(value, &levels);
    else if (key == "--skills")
      ok = ParseSkills(value, &skills);
    else if (key == "--seeds")
      ok = ParseInt(value, &seeds) && seeds > 0;
    else if (key == "--first-seed")
      ok = ParseInt(value, &firstSeed);
    if (!ok) {
      std::cerr << "level_rates: bad " << key << " " << value << "\n";
      return Usage();
    }
  }
  if (levels.empty() || skills.empty()) return Usage();
  return Play(levels, skills, seeds, firstSeed);
}
