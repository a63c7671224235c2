/*
 * Keeps the process-wide list of installed mini-games: InstallMiniGame fills it and
 * AddMiniGameAssets walks it in install order, so a module must be installed before the assets are
 * gathered.
 */
#include "stage/minigame_module.h"

#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace stage {
namespace {
std::vector<const MiniGameModule*>& Installed() {
  static std::vector<const MiniGameModule*> modules;
  return modules;
}
}  // namespace

void InstallMiniGame(const MiniGameModule& module) {
  for (const MiniGameModule* m : Installed())
    if (m == &module || std::string_view(m->name) == module.name) return;
  // Only the pointer is kept, so the descriptor must live as long as the list.
  Installed().push_back(&module);
  if (module.registerTypes) module.registerTypes(engine::TypeRegistry::Get());
  if (module.makeBot) RegisterBot({module.name, module.makeBot});
}

void AddMiniGameAssets(engine::Assets& assets) {
  for (const MiniGameModule* m : Installed())
    if (m->registerAssets) m->registerAssets(assets);
}

}  // namespace stage
