// Whatever the settings store holds under the game's keys (an edited file, another build): the
// game reads it back into its ranges and shows it (level label, likes and followers, the level
// map, the result popup's numbers, the user name, the outfits) without undefined behaviour.
//
// Input: records of [key byte][kind byte][value], the key one of the game's, the value a 32-bit
// integer or a string of up to 255 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "scenes/main_manager.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "shop/character_control.h"

namespace {

constexpr const char* kKeys[] = {"level", "point", "follower", "username", "isLocationCompleted",
                                 "musicOn", "active_MarketItem", "active_MarketItemPose",
                                 "active_Background", "MarketItem_1", "MarketItem_3",
                                 "MarketItemPose_2", "MarketBackground_0"};

engine::Engine& Game() {
  static std::unique_ptr<engine::Engine> game = [] {
    engine::Log::SetEchoToStderr(false);
    GameOptions options;
    options.gameData = ENCORE_FUZZ_DATA_DIR;
    std::string error;
    auto g = CreateGame(options, &error);
    g->LoadSceneNow(0, &error);
    for (int i = 0; i < 180; ++i) g->Tick(1.0 / 60);  // on to the menu
    return g;
  }();
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& game = Game();
  engine::SettingsStore& store = game.settings();
  store.DeleteAll();
  for (std::size_t i = 0; i + 2 <= size;) {
    const char* key = kKeys[data[i] % std::size(kKeys)];
    const bool text = data[i + 1] & 1;
    i += 2;
    if (text) {
      const std::size_t n = i < size ? std::min<std::size_t>(data[i], size - i - 1) : 0;
      store.SetString(key, std::string(reinterpret_cast<const char*>(data + i + 1), n));
      i += n + 1;
    } else {
      std::int32_t v = 0;
      std::memcpy(&v, data + i, std::min<std::size_t>(4, size - i));
      store.SetInt(key, v);
      i += 4;
    }
  }

  // Everything that reads these keys back.
  LikeManager::ConvertToStringLikePoint(0);
  FollowerManager::ConvertToStringFollowerPoint(0);
  UsernameManager::GetUsername();
  if (SceneControl* sc = SceneControl::instance) {
    sc->currentLevel = LevelManager::GetLevel();
    sc->GetIsLocationCompleted();
    sc->ShowText();
    for (std::uint8_t fails = 0; fails <= 3; ++fails) {
      sc->GetLikePoint(fails);
      sc->GetFollowerPoint(fails);
    }
  }
  if (MainManager* menu = MainManager::instance) {
    menu->Show();
    game.StopRoutines(menu);
  }
  if (CharacterControl* wardrobe = CharacterControl::instance) wardrobe->GetTexture();
  game.Tick(1.0 / 60);  // one frame of the menu with these values (and stopped routines let go)
  engine::Log::TakeRecent();
  return 0;
}
