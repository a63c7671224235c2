#pragma once
// Registers every mini-game's components and automatic players.
void RegisterMiniGameTypes();
