// What a remote configuration server answers, and the advert and cloud settings files a player's
// data folder may hold: parsed, checked and applied without a crash, however they are broken.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/cloud/remote_config.h"
#include "services/service_config.h"

namespace {

// A player data folder holding the input as both override files, and a game data folder with
// none (so only the input is applied).
struct Folders {
  Folders() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("encore-fuzz-config-" + std::to_string(getpid()));
    game = root / "game";
    player = root / "player";
    std::filesystem::create_directories(game / "config");
    std::filesystem::create_directories(player);
  }
  std::filesystem::path game, player;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folders folders;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, engine::cloud::ConfigValue> values;
  std::string error;
  engine::cloud::RemoteConfig::ParseAnswer(text, values, &error);
  for (const char* name : {"ads.json", "cloud.json"}) std::ofstream(folders.player / name, std::ios::trunc) << text;
  ConfigureServices(folders.game, folders.player);
  return 0;
}
