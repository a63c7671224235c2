/*
 * Makes off-screen framebuffers, resolves multisampled ones into their texture and reads pixels
 * back to the CPU. Without MSAA one framebuffer holds both the texture and the depth buffer. With
 * it, drawing goes to a second framebuffer of multisampled renderbuffers, and Resolve has to copy
 * the colour across before the texture shows it; ReadPixels does that itself. Work that rebinds
 * framebuffers sits inside a SavedFramebufferState, so it can happen in the middle of another
 * frame.
 */
#include "platform/render/render_target.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"

namespace engine::gfx {
namespace {

// Puts back whatever framebuffers, viewport and scissor the frame in progress had.
class SavedFramebufferState {
 public:
  // Captures on construction and restores on destruction, so early returns put the state back too.
  // Draw and read bindings are kept apart because they may differ.
  SavedFramebufferState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    scissor_on_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack_);
  }
  ~SavedFramebufferState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    if (scissor_on_) {
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, pack_);
  }

 private:
  // 4 is GL's own default pack alignment.
  GLint draw_ = 0, read_ = 0, pack_ = 4;
  GLint viewport_[4] = {};
  GLint scissor_[4] = {};
  GLboolean scissor_on_ = GL_FALSE;
};

}  // namespace

bool ReadFramebufferRgb(GLuint framebuffer, int x, int y, int width, int height,
                        std::vector<uint8_t>* rgb) {
  if (width < 1 || height < 1 || x < 0 || y < 0) return false;
  SavedFramebufferState saved;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Rows must be packed tightly to fit the buffer: with an alignment of 8, a row of 3 RGBA pixels
  // (12 bytes) would be padded to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // RGBA is the one read format every GL ES 3.0 driver must take.
  const size_t n = static_cast<size_t>(width) * height;
  std::vector<uint8_t> rgba(n * 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // On failure *rgb has not been touched yet.
  if (!CheckGl("ReadPixels")) return false;
  rgb->resize(n * 3);
  // Drops alpha: pixel 2 moves from bytes 8..10 to bytes 6..8.
  for (size_t i = 0; i < n; ++i) {
    (*rgb)[i * 3 + 0] = rgba[i * 4 + 0];
    (*rgb)[i * 3 + 1] = rgba[i * 4 + 1];
    (*rgb)[i * 3 + 2] = rgba[i * 4 + 2];
  }
  return true;
}

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, int samples,
                                                   std::string* error) {
  GLint max_size = 0, max_samples = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &max_size);
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  if (width < 1 || height < 1 || width > max_size || height > max_size) {
    if (error) {
      *error = "render target size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1.." + std::to_string(max_size);
    }
    return nullptr;
  }
  // Declared before the target, so on a failed return the target's framebuffers are deleted first
  // and the caller's bindings restored after that.
  SavedFramebufferState saved;
  // Owned from the start: a return half-way runs the destructor, which frees the objects made so
  // far and skips handles still 0.
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->width_ = width;
  t->height_ = height;
  t->samples_ = samples > 1 ? std::min(samples, static_cast<int>(max_samples)) : 0;
  // samples_ ends up 0 or at least 2, so the tests for == 0, > 1 and < 2 elsewhere agree. Asking
  // for 8 where the driver offers 4 gives 4; asking for 1 gives 0.
  if (t->samples_ < 2) t->samples_ = 0;

  TextureOptions options;
  t->texture_ = Texture::Create(width, height, nullptr, options, error);
  if (!t->texture_) return nullptr;

  glGenFramebuffers(1, &t->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture_->id(), 0);
  // Depth is attached here only when this framebuffer is drawn into directly. With MSAA the depth
  // lives in the multisampled framebuffer, and Resolve copies colour alone.
  if (t->samples_ == 0) {
    glGenRenderbuffers(1, &t->depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depth_rb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t->depth_rb_);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE && t->samples_ > 0) {
    glGenFramebuffers(1, &t->msaa_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->msaa_fbo_);
    glGenRenderbuffers(1, &t->msaa_color_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->msaa_color_rb_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              t->msaa_color_rb_);
    glGenRenderbuffers(1, &t->msaa_depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->msaa_depth_rb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples_, GL_DEPTH24_STENCIL8, width,
                                     height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t->msaa_depth_rb_);
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // The GL error check also catches storage that could not be allocated, which the status alone
  // need not show.
  if (status != GL_FRAMEBUFFER_COMPLETE || !CheckGl("RenderTarget::Create")) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", status);
    if (error) *error = std::string("render target framebuffer incomplete (status ") + code + ")";
    return nullptr;
  }
  return t;
}

RenderTarget::~RenderTarget() {
  if (msaa_depth_rb_) glDeleteRenderbuffers(1, &msaa_depth_rb_);
  if (msaa_color_rb_) glDeleteRenderbuffers(1, &msaa_color_rb_);
  if (msaa_fbo_) glDeleteFramebuffers(1, &msaa_fbo_);
  if (depth_rb_) glDeleteRenderbuffers(1, &depth_rb_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

void RenderTarget::Resolve() const {
  if (samples_ < 2) return;
  SavedFramebufferState saved;
  glDisable(GL_SCISSOR_TEST);  // the blit would be clipped by it
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // Resolving a multisampled source requires source and destination rectangles of the same size.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  CheckGl("RenderTarget::Resolve");
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>* rgb) const {
  // Reads from fbo_ after resolving, because glReadPixels refuses a multisampled framebuffer.
  Resolve();
  return ReadFramebufferRgb(fbo_, 0, 0, width_, height_, rgb);
}

}  // namespace engine::gfx
