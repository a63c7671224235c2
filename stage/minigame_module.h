// A mini-game is a module: one folder under minigames/ with its library, its tests and one
// descriptor, which the build lists (minigames/CMakeLists.txt: encore_add_minigame). The
// descriptor says what the game adds to the engine:
//
//   // minigames/bounce/module.cpp
//   extern const stage::MiniGameModule kModule = {
//       .name = "Bounce",
//       .registerTypes = [](engine::TypeRegistry& types) {
//         stage::RegisterPerformance<GameManager>(types);  // Bounce.GameManager, .Character, .Jury
//         types.Add<Ball>("Bounce.Ball");
//       },
//       .registerAssets = &RegisterBounceArt,  // its own pictures, meshes and sounds (optional)
//       .makeBot = &BounceBot::Make,           // its automatic player
//   };
//
// Its scene builder is tools/scenes/<name>.py; the level plan places it.
#pragma once

#include <memory>
#include <span>

#include "stage/bot.h"

namespace engine {
class Assets;
class Engine;
class TypeRegistry;
}  // namespace engine

namespace stage {

struct MiniGameModule {
  const char* name = "";  // the namespace of its classes
  void (*registerTypes)(engine::TypeRegistry& types) = nullptr;
  void (*registerAssets)(engine::Assets& assets) = nullptr;
  std::unique_ptr<Bot> (*makeBot)(engine::Engine& game, BotStyle style) = nullptr;
};

// The mini-games this build ships, in the order the build lists them.
std::span<const MiniGameModule* const> ShippedMiniGames();

// Registers a module's types and its automatic player (once per process; a second call for the
// same module does nothing). Tests install their own probe games the same way.
void InstallMiniGame(const MiniGameModule& module);
// Adds every installed module's own assets.
void AddMiniGameAssets(engine::Assets& assets);

// Registers a controller class with its performer and its jury under "<name>.GameManager",
// "<name>.Character" and "<name>.Jury" (the name of its defaults row), and clears its class-wide
// running flag for every fresh engine. Defined in stage/performance_reflect.h.
template <class GM>
void RegisterPerformance(engine::TypeRegistry& types);

}  // namespace stage
