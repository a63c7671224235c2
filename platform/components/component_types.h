#pragma once

namespace engine {
// Registers the engine's stage components (audio source, camera, renderers, particle effects).
void RegisterComponentTypes();
}  // namespace engine
