// Pictures of what was drawn, the right way up, and PNG files of them.
#pragma once

#include <filesystem>
#include <string>

#include "platform/image/image.h"

namespace engine::gfx {

class Renderer;
class RenderTarget;

// RGB, top row first. Call after EndFrame and before Window::Present for the screen.
bool CaptureScreen(const Renderer& renderer, Image* out, std::string* error = nullptr);
bool CaptureTarget(const RenderTarget& target, Image* out, std::string* error = nullptr);

// Writes the screen or a target as PNG (crash-safe: a half-written file never replaces one).
bool SaveScreenshot(const Renderer& renderer, const std::filesystem::path& file,
                    std::string* error = nullptr);
bool SaveScreenshot(const RenderTarget& target, const std::filesystem::path& file,
                    std::string* error = nullptr);

}  // namespace engine::gfx
