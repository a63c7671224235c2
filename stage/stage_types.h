#pragma once
// Registers the shared stage components (hearts, sound board, lights, jury crosses, slider, ...).
// The performance controllers and jury members are registered by their mini-games.
void RegisterStageTypes();
