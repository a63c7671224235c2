// Everything the game needs before its first frame, shared by the window, the console and tests:
// the component types, the game's own pictures and sounds, the scene list and the settings store.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"

struct GameOptions {
  std::filesystem::path dataDir;   // the player's data (settings, photo, log); empty: keep nothing on disk
  std::filesystem::path gameData;  // the project's data folder (scenes, animators)
  std::optional<std::uint64_t> seed;
  std::string autoplay;  // "on" or "lose": the automatic player plays from the start; "": off
  float autoplaySkill = 1;  // its skill, 0 (a slow, careless player) .. 1 (full)
  // Where made pictures and sounds are kept between runs (the window game: dataDir/cache); empty:
  // made afresh by every run.
  std::filesystem::path cacheDir;
};

// The game's data folder: ENCORE_DATA_DIR if set, else an installed game's (share/encore beside
// the binary's bin/), else the one next to the binary's sources.
std::filesystem::path DefaultGameDataDir();
// $XDG_DATA_HOME/encore, else ~/.local/share/encore.
std::filesystem::path DefaultPlayerDataDir();

void RegisterAllTypes();
// Creates the engine, opens the store, registers assets and reads the scene list.
std::unique_ptr<engine::Engine> CreateGame(const GameOptions& options, std::string* error);
