#pragma once

namespace engine {
// Registers the interface components (RectTransform, Canvas, Image, Button, ...) under their scene
// names. Safe to call more than once.
void RegisterUiTypes();
}  // namespace engine
