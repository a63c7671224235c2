// Cost of a photo-sized (1080x1920) off-screen frame of a small stage, with and without reading
// it back. Needs a GL context: run headless with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace engine::gfx {
namespace {

// One hidden window with its GL objects and scene data, shared by the benchmarks below. Members
// are destroyed in reverse order of declaration, so the font, meshes and target go before the
// renderer, and the window goes last. Keep that order when adding a member.
struct Stage {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<Mesh> cube, sphere, cylinder, floor;
  std::unique_ptr<Font> font;
  std::vector<Particle> particles;
  std::string error;

  // Built on the first call, so the set-up cost is paid once and outside the timed loops. A failed
  // set-up is not retried: later callers get the same half-built stage.
  static Stage& Get() {
    static Stage stage;
    return stage;
  }

  // Without a window or renderer the constructor stops, leaving the later pointers null. A failure
  // after that point does not stop it, and ok() finds the missing piece.
  Stage() {
    WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    window = Window::Create(config, &error);
    if (!window) return;
    renderer = Renderer::Create(&error);
    if (!renderer) return;
    target = RenderTarget::Create(kReferenceWidth, kReferenceHeight, 4, &error);
    cube = Mesh::Create(MakeCube(), &error);
    sphere = Mesh::Create(MakeSphere(0.5f, 32, 16), &error);
    cylinder = Mesh::Create(MakeCylinder(0.5f, 1, 32), &error);
    floor = Mesh::Create(MakePlane(20, 20), &error);
    font = Font::LoadDefault(&error);
    // A flat grid of 20 columns by 10 rows: i = 45 is column 5, row 2, at (-1.5, 1.6, 0).
    for (int i = 0; i < 200; ++i) {
      Particle p;
      p.position = {(i % 20) * 0.3f - 3, 1 + (i / 20) * 0.3f, 0};
      p.size = 0.15f;
      p.color = {1, 0.9f, 0.6f, 0.8f};
      particles.push_back(p);
    }
  }
  // The window and renderer need no test here, because the target is only created once both exist.
  bool ok() const { return target && cube && sphere && cylinder && floor && font; }

  // Requires ok(): the renderer, meshes and font are dereferenced without a check.
  void Draw() {
    Renderer& r = *renderer;
    r.BeginFrame(target.get(), {0.95f, 0.85f, 0.9f, 1});
    r.SetCamera(Mat4::LookAt({0, 3.4f, 12.5f}, {0, 1, 0}, {0, 1, 0}),
                Mat4::Perspective(45, 1080.0f / 1920.0f, 0.1f, 60));
    Material m;
    r.DrawMesh(*floor, m, Mat4::Identity());
    // One shadow at x = -1.5, 0 and 1.5, matching the cube, sphere and cylinder drawn next.
    for (int i = 0; i < 3; ++i) r.DrawBlobShadow({-1.5f + i * 1.5f, 0, 0}, 0.7f);
    m.color = {0.5f, 0.9f, 0.8f};
    r.DrawMesh(*cube, m, Mat4::TRS({-1.5f, 0.5f, 0}, Quat::Euler({0, 30, 0}), Vec3::One()));
    m.color = {1, 0.55f, 0.55f};
    r.DrawMesh(*sphere, m, Mat4::Translation({0, 0.5f, 0}));
    m.color = {1, 0.85f, 0.35f};
    r.DrawMesh(*cylinder, m, Mat4::Translation({1.5f, 0.5f, 0}));
    SpriteDraw beam;
    beam.blend = BlendMode::kAdditive;
    beam.facing = SpriteFacing::kUpright;
    beam.color = {1, 1, 0.8f, 0.3f};
    r.DrawSprite(beam, Mat4::TRS({0, 5, -1}, {}, {2, 6, 1}));
    r.DrawParticles(particles, &r.soft_dot_texture(), BlendMode::kAdditive);
    // Five columns by four rows: i = 7 is column 2, row 1, at (440, 1510). The last row ends at y
    // = 1820, inside the 1920 high frame.
    for (int i = 0; i < 20; ++i) {
      UIQuad q;
      q.rect = {40.0f + (i % 5) * 200, 1400.0f + (i / 5) * 110, 180, 90};
      q.color = {1, 1, 1, 0.9f};
      r.DrawUIQuad(q);
    }
    TextStyle style;
    style.size = 120;
    style.outline_width = 12;
    style.align = HAlign::kCenter;
    r.DrawText(*font, "Encore!", {0, 100, 1080, 200}, style);
    r.EndFrame();
  }
};

void BM_RenderAndReadBack(benchmark::State& state) {
  Stage& s = Stage::Get();
  if (!s.ok()) {
    state.SkipWithError(("no GL stage: " + s.error).c_str());
    return;
  }
  // Kept outside the loop so its storage can be reused from one iteration to the next.
  std::vector<uint8_t> rgb;
  for (auto _ : state) {
    s.Draw();
    s.target->ReadPixels(&rgb);
    benchmark::DoNotOptimize(rgb.data());
  }
  state.SetLabel("1080x1920 MSAA " + std::to_string(s.target->samples()));
}
BENCHMARK(BM_RenderAndReadBack)->Unit(benchmark::kMillisecond);

void BM_RenderOnly(benchmark::State& state) {
  Stage& s = Stage::Get();
  if (!s.ok()) {
    state.SkipWithError(("no GL stage: " + s.error).c_str());
    return;
  }
  for (auto _ : state) {
    s.Draw();
    glFinish();  // count the GPU's work, not just the queueing
  }
  state.counters["draw_calls"] = s.renderer->stats().draw_calls;
}
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMillisecond);

void BM_ReadBackOnly(benchmark::State& state) {
  Stage& s = Stage::Get();
  if (!s.ok()) {
    state.SkipWithError(("no GL stage: " + s.error).c_str());
    return;
  }
  // Drawn once before timing, so the loop reads the same finished picture again and again.
  s.Draw();
  std::vector<uint8_t> rgb;
  for (auto _ : state) {
    s.target->ReadPixels(&rgb);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMillisecond);

void BM_TextLayout(benchmark::State& state) {
  Stage& s = Stage::Get();
  // Layout needs the font alone, so this still runs when a mesh or the target could not be made.
  if (!s.font) {
    state.SkipWithError("no font");
    return;
  }
  TextStyle style;
  style.size = 44;
  const std::string text =
      "Sing your heart out and the crowd will follow! Tap <sprite=0> to collect 250 likes "
      "before the curtain falls.";
  for (auto _ : state) {
    TextLayout layout = s.font->Layout(text, {0, 0, 800, 600}, style);
    benchmark::DoNotOptimize(layout.quads.data());
  }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::gfx
