#pragma once
// Registers the wardrobe (CharacterControl).
void RegisterShopTypes();
