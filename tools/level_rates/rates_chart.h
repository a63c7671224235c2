// The win-rate chart of docs/levels.md: one line per skill over the 63 levels, the locations as
// bands, the show levels shaded, drawn on the CPU into a PNG (the game's font for the labels).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace level_rates {

struct Rate {
  int level = 0;         // level index
  std::string game;      // the mini-game planned there
  std::string playedBy;  // the one that plays it now (a stand-in where none is built yet)
  std::string mode;      // "practice", "show", "final show"
  float skill = 1;
  int won = 0, played = 0;
};

// Rows of the rates file tools/level_rates.py writes (level,game,played_by,mode,skill,won,played
// first; further columns are ignored). False and *error on a file it cannot read.
bool ReadRates(const std::filesystem::path& file, std::vector<Rate>* rates, std::string* error);

bool WriteChart(const std::filesystem::path& ratesFile, const std::filesystem::path& png,
                std::string* error);

}  // namespace level_rates
