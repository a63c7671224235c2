/*
 * Adds the Balance components to the shared type registry under their "Balance." names, installs a
 * static reset that clears the controller's class state and the tray's instance pointer, then
 * registers the automatic player.
 */
#include "minigames/balance/balance_types.h"

#include "minigames/balance/balance_bot.h"
#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass.h"
#include "platform/core/engine.h"

void RegisterBalanceTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<Balance::GameManager>("Balance.GameManager");
  r.Add<Balance::Character>("Balance.Character");
  r.Add<Balance::GlassParent>("Balance.GlassParent");
  r.Add<Balance::Glass>("Balance.Glass");
  r.Add<Balance::Jury>("Balance.Jury");
  engine::RegisterStaticReset([] {
    Balance::GameManager::ResetClassState();
    Balance::GlassParent::instance = nullptr;
  });
  Balance::RegisterBalanceBot();
}
