#include "minigames/minigame_types.h"

#include "minigames/balance/balance_types.h"
#include "stage/auto_player.h"

void RegisterMiniGameTypes() {
  stage::RegisterAutoPlayerType();
  RegisterBalanceTypes();
}
