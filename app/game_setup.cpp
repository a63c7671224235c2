/*
 * Finds the folders the game reads from and writes to, and assembles an engine that is ready to
 * load its first scene. CreateGame registers the types first, then claims the player folder before
 * constructing the engine, and only afterwards attaches the log, settings, services, interface,
 * physics and assets. Reading the scene list can still fail, so the automatic player is set up
 * last. A failure gives null with the reason in the caller's string. With an empty player folder
 * the lock, log file and settings store are all skipped.
 */
#include "app/game_setup.h"

#include <cstdlib>

#include "app/asset_setup.h"
#include "minigames/minigame_types.h"
#include "photo/photo_types.h"
#ifdef ENCORE_HAS_ANIMATOR
#include "platform/anim/animator.h"
#endif
#include "platform/components/component_types.h"
#include "platform/core/folder_lock.h"
#include "platform/core/log.h"
#include "platform/physics/scene/scene_physics.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_types.h"
#include "scenes/scene_types.h"
#include "services/service_config.h"
#include "services/service_types.h"
#include "shop/market_types.h"
#include "shop/shop_types.h"
#include "stage/auto_player.h"
#include "stage/stage_types.h"

#ifndef ENCORE_SOURCE_DATA_DIR
// A relative path, so this fallback is looked up from the working directory.
#define ENCORE_SOURCE_DATA_DIR "data"
#endif

std::filesystem::path DefaultGameDataDir() {
  // A variable that is set but empty counts as unset; a set one is taken as it is, without
  // checking that the folder exists.
  if (const char* env = std::getenv("ENCORE_DATA_DIR"); env && *env) return env;
#ifdef ENCORE_INSTALLED_DATA_DIR
  // An installed game (cmake --install) keeps its data beside the binary's folder, at
  // ENCORE_INSTALLED_DATA_DIR from it: wherever the player starts it from, and wherever the
  // prefix was moved.
  std::error_code ec;
  // The error_code form keeps a system without /proc from throwing; the search then falls through
  // to the source folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Folds any ".." in the text of the path: from /opt/encore/bin, "../share/encore" becomes
    // /opt/encore/share/encore.
    const std::filesystem::path installed =
        (exe.parent_path() / ENCORE_INSTALLED_DATA_DIR).lexically_normal();
    // Only a folder holding "scenes" is accepted, so a binary run from elsewhere goes on to the
    // source data.
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
  }
#endif
  return ENCORE_SOURCE_DATA_DIR;
}

std::filesystem::path DefaultPlayerDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "encore";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "encore";
  // With neither variable usable, the folder depends on where the game was started.
  return std::filesystem::current_path() / "encore-data";
}

void RegisterAllTypes() {
  // Later calls do nothing, so several games can be created in one process. The flag is a plain
  // bool: first calls must not overlap.
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterComponentTypes();
  engine::RegisterUiTypes();
#ifdef ENCORE_HAS_ANIMATOR
  engine::RegisterAnimatorType();
#endif
  RegisterStageTypes();
  RegisterServiceTypes();
  RegisterSceneTypes();
  RegisterPhotoTypes();
  RegisterShopTypes();
  RegisterMarketTypes();
  engine::RegisterPhysicsSceneTypes();
  RegisterMiniGameTypes();
}

std::unique_ptr<engine::Engine> CreateGame(const GameOptions& options, std::string* error) {
  RegisterAllTypes();
  engine::EngineOptions eo;
  eo.dataDir = options.gameData;
  eo.persistentDir = options.dataDir;
  // The separate flag lets 0 count as a chosen seed.
  if (options.seed) {
    eo.seed = *options.seed;
    eo.seeded = true;
  }
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    // A second copy of the game on the same folder would overwrite the first one's progress.
    engine::FolderLock::Outcome outcome;
    std::string why;
    // Taken before the log and settings are opened, so a refused second copy has not touched
    // either.
    std::shared_ptr<engine::FolderLock> lock = engine::FolderLock::Acquire(options.dataDir, &outcome, &why);
    if (outcome == engine::FolderLock::Outcome::kBusy) {
      *error = "the player data folder " + options.dataDir.string() +
               " is in use by another copy of Encore; close that one first (or give this one "
               "another folder with --data-dir)";
      return nullptr;
    }
    eo.persistentDirLock = std::move(lock);
    if (outcome != engine::FolderLock::Outcome::kLocked)
      engine::Log::Info("app", "playing without a lock on the data folder (" + why + ")");
  }
  auto game = std::make_unique<engine::Engine>(eo);
  if (!options.dataDir.empty()) {
    engine::Log::OpenFile(options.dataDir / "encore.log");
    game->SetSettings(engine::SettingsStore::Open(options.dataDir / "settings.db"));
  }
  // Adverts and cloud: this build's settings, then the player folder's overrides.
  ConfigureServices(options.gameData, options.dataDir);
  engine::ui::Install(*game);
  engine::InstallScenePhysics(*game);
  RegisterGameAssets(*game, options.cacheDir);
  std::string listError;
  if (!game->LoadSceneList(&listError)) {
    *error = listError;
    return nullptr;
  }
  if (!options.autoplay.empty()) {
    // The bot's draws follow the game's seed, so a seeded run repeats at any skill.
    const stage::BotSkill skill = stage::BotSkill::Level(options.autoplaySkill, options.seed.value_or(0));
    // Any non-empty text other than "on" selects the losing style.
    stage::SetAutoPlay(*game, options.autoplay == "on" ? stage::BotStyle::kWin : stage::BotStyle::kLose, skill);
  }
  return game;
}
