#pragma once

#include <filesystem>

#include "platform/core/engine.h"

// Registers the game's own pictures and sounds with the engine. Sounds are synthesized on first use
// and shared by every engine of the process. With a `cacheDir`, pictures and sounds once made are
// kept there as files and read back by later runs, and the preload fills that folder.
void RegisterGameAssets(engine::Engine& game, const std::filesystem::path& cacheDir = {});
