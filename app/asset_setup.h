#pragma once

#include "platform/core/engine.h"

// Registers the game's own pictures and sounds with the engine. Sounds are synthesized on first use
// and shared by every engine of the process.
void RegisterGameAssets(engine::Engine& game);
