/*
 * Registers the shared automatic player type, then installs each shipped module in list order.
 */
#include "minigames/minigame_types.h"

#include "stage/auto_player.h"
#include "stage/minigame_module.h"

void RegisterMiniGameTypes() {
  stage::RegisterAutoPlayerType();
  for (const stage::MiniGameModule* module : stage::ShippedMiniGames()) stage::InstallMiniGame(*module);
}
