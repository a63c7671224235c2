// Scene files as the loader reads them: any bytes are parsed and checked against the component
// types, fields, assets and templates of the game, and refused with a message or accepted, never
// a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<engine::Engine> game = [] {
    engine::Log::SetEchoToStderr(false);
    GameOptions options;
    options.gameData = ENCORE_FUZZ_DATA_DIR;
    std::string error;
    return CreateGame(options, &error);
  }();
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("encore-fuzz-scene-" + std::to_string(getpid()) + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  engine::Engine::ValidateSceneFile(*game, file, &error);
  engine::Log::TakeRecent();
  return 0;
}
