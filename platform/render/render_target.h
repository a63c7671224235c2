// An off-screen picture to draw into: the photo booth shot, a 1080x1920 screenshot, a preview.
// Colour plus 24-bit depth (and stencil), optionally multisampled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/texture.h"

namespace engine::gfx {

class RenderTarget {
 public:
  // `samples` above 1 asks for MSAA (clamped to what the driver offers). nullptr and *error for
  // a bad size or an incomplete framebuffer.
  static std::unique_ptr<RenderTarget> Create(int width, int height, int samples,
                                              std::string* error);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

  // The picture as a texture (after EndFrame). GL stores it bottom row first, so draw it with
  // the uv rect {0, 1, 1, -1} to show it the right way up.
  const Texture& texture() const { return *texture_; }

  // RGB bytes, bottom row first (as glReadPixels gives them). Leaves the framebuffer binding,
  // viewport and scissor as they were, so a frame being drawn on screen is not disturbed.
  bool ReadPixels(std::vector<uint8_t>* rgb) const;

  // For the renderer: the framebuffer to draw into, and the multisample resolve after drawing.
  GLuint draw_framebuffer() const { return samples_ > 1 ? msaa_fbo_ : fbo_; }
  void Resolve() const;

 private:
  RenderTarget() = default;
  int width_ = 0, height_ = 0, samples_ = 0;
  GLuint fbo_ = 0;  // holds the texture (single-sampled)
  GLuint depth_rb_ = 0;
  GLuint msaa_fbo_ = 0, msaa_color_rb_ = 0, msaa_depth_rb_ = 0;
  std::unique_ptr<Texture> texture_;
};

// Reads RGB bytes of a rectangle of the framebuffer bound now (bottom row first), keeping the
// pack state as it was. False when GL refuses.
bool ReadFramebufferRgb(GLuint framebuffer, int x, int y, int width, int height,
                        std::vector<uint8_t>* rgb);

}  // namespace engine::gfx
