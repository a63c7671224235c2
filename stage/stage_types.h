#pragma once
// Registers the shared stage components (hearts, sound board, ...).
void RegisterStageTypes();
