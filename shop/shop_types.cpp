/*
 * Makes CharacterControl known to the type registry once, with a reset hook that clears its
 * class-wide instance pointer.
 */
#include "shop/shop_types.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "shop/character_control.h"

void RegisterShopTypes() {
  auto& r = engine::TypeRegistry::Get();
  if (r.Find("CharacterControl")) return;
  r.Add<CharacterControl>("CharacterControl");
  engine::RegisterStaticReset([] { CharacterControl::instance = nullptr; });
}
