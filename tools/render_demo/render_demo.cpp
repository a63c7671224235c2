// render_demo --out FILE.png [--size WxH] [--target]
// Draws a little stage: shaded props with blob shadows, hanging light cones, sparkles, and a UI
// layer (nine-slice panel, timer ring, progress bar, outlined text with an icon). Writes a PNG of
// the screen, or of a 1080x1920 render target with --target. Headless: SDL_VIDEODRIVER=offscreen.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
namespace gfx = engine::gfx;

// Draws one fixed scene through a hidden window and saves the finished frame. The small coverage
// functions describe each texture over a unit square, and Paint samples them into RGBA bytes. The
// main function parses the arguments, creates the window, then the renderer, font, meshes and
// textures, and records all drawing between one BeginFrame and EndFrame before the picture is
// saved. Within the frame the order runs from stage to shadows, props, additive light and finally
// UI, so later layers land over earlier ones. Bad arguments return 2, other failures 1.
float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Cubic ease from 0 at e0 to 1 at e1, flat at both ends. The limits must differ, or the division
// has no range. Smooth(0.55, 1.0, 0.775) has t = 0.5 and gives 0.5.
float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A picture made from a coverage function, 4x4 supersampled for clean edges.
template <class F>
std::unique_ptr<gfx::Texture> Paint(int w, int h, F&& coverage_and_colour, bool mipmaps = false) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at the centres of a 4x4 grid inside the pixel: for x = 0 the offsets are
          // 0.125, 0.375, 0.625 and 0.875 of a pixel.
          const float u = (x + (sx + 0.5f) / 4) / w, v = (y + (sy + 0.5f) / 4) / h;
          const Color c = coverage_and_colour(u, v);
          // Weighting by alpha keeps the white of fully transparent samples out of the sum. A
          // heart edge pixel with 8 of 16 samples inside keeps the pure heart colour and gets
          // alpha 0.5, stored as 127.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // Colour is un-premultiplied so edges do not darken when filtered.
      p[0] = static_cast<uint8_t>(a > 0 ? Clamp01(r / a) * 255 : 255);
      // A pixel with no coverage has a = 0, so it becomes white instead of dividing by zero.
      p[1] = static_cast<uint8_t>(a > 0 ? Clamp01(g / a) * 255 : 255);
      p[2] = static_cast<uint8_t>(a > 0 ? Clamp01(b / a) * 255 : 255);
      p[3] = static_cast<uint8_t>(Clamp01(a / 16) * 255);
    }
  }
  gfx::TextureOptions options;
  options.mipmaps = mipmaps;
  std::string error;
  // The reason is printed here because the caller only receives a null pointer, which main checks
  // for.
  auto t = gfx::Texture::Create(w, h, px.data(), options, &error);
  if (!t) std::fprintf(stderr, "render_demo: texture: %s\n", error.c_str());
  return t;
}

// Rounded card, 96x96 with 40 px corners: white with a lavender lip along the bottom edge. The
// middle rows and columns are plain so the nine-slice stretch shows no seams.
std::unique_ptr<gfx::Texture> MakePanelTexture() {
  return Paint(96, 96, [](float u, float v) {
    const float x = u * 96, y = v * 96, r = 40;
    // Distance into the corner band, 0 across the middle. With cy it measures from the corner's
    // centre, so one formula covers corners and straight edges.
    const float cx = x < r ? r - x : (x > 96 - r ? x - (96 - r) : 0);
    const float cy = y < r ? r - y : (y > 96 - r ? y - (96 - r) : 0);
    // Using r - 2 leaves a 2 px transparent margin: in a middle column at y = 0, cy is 40 and d is
    // 2, which is outside.
    const float d = std::sqrt(cx * cx + cy * cy) - (r - 2);  // < 0 inside
    // The body is the same shape lifted 7 px; below it the lip shows.
    const float cy_body = y < r ? r - y : (y > 96 - r - 7 ? y - (96 - r - 7) : 0);
    // In the middle columns the body ends at y = 87 and the whole shape at y = 94, so the lip is 7
    // px high there.
    const bool body = std::sqrt(cx * cx + cy_body * cy_body) - (r - 2) < 0;
    if (d >= 0) return Color{1, 1, 1, 0};
    return body ? Color{1, 1, 1, 1} : Color{0.8f, 0.72f, 0.92f, 1};
  });
}

std::unique_ptr<gfx::Texture> MakeHeartTexture() {
  return Paint(96, 96, [](float u, float v) {
    // Maps the square to heart coordinates 2.6 units across. Since v grows downwards, y is flipped
    // to put the lobes at the top, with the origin slightly above the centre.
    const float x = (u - 0.5f) * 2.6f, y = (0.45f - v) * 2.6f;
    const float a = x * x + y * y - 1;
    // Implicit heart curve (x² + y² - 1)³ = x²y³; zero or less is inside. The origin gives -1, so
    // it is filled.
    const bool inside = a * a * a - x * x * y * y * y <= 0;
    const bool highlight = (x + 0.45f) * (x + 0.45f) + (y - 0.35f) * (y - 0.35f) < 0.06f;
    if (!inside) return Color{1, 1, 1, 0};
    return highlight ? Color{1, 0.85f, 0.9f, 1} : Color{1.0f, 0.3f, 0.45f, 1};
  });
}

std::unique_ptr<gfx::Texture> MakeRingTexture() {
  return Paint(128, 128, [](float u, float v) {
    // Scaled so r is 1 at the middle of each side. The band from 0.72 to 0.98 is then about 46 to
    // 63 px from the centre, just clear of the texture's edge.
    const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    return Color{1, 1, 1, (r > 0.72f && r < 0.98f) ? 1.0f : 0.0f};
  });
}

// A beam widening downwards, brightest near the lamp, fading at the sides and the floor.
std::unique_ptr<gfx::Texture> MakeConeTexture() {
  return Paint(
      64, 128,
      [](float u, float v) {
        // Half the beam's width: 0.12 at the lamp, growing to 0.5 at v = 1, where it reaches the
        // sides of the texture.
        const float half = 0.12f + 0.38f * v;
        const float side = 1 - Smooth(half * 0.35f, half, std::fabs(u - 0.5f));
        // Falls from 1 at v = 0 through 0.675 at v = 0.5 to 0 at v = 1, so the beam has no hard
        // lower end.
        const float fall = (1 - Smooth(0.55f, 1.0f, v)) * (0.35f + 0.65f * (1 - v));
        return Color{1, 1, 1, side * fall};
      },
      true);
}

gfx::MeshData BackdropMesh() {
  gfx::MeshData m = gfx::MakeQuad(16, 10);
  // Vertex order from MakeQuad: top-left, bottom-left, bottom-right, top-right.
  const Color top{0.55f, 0.72f, 1.0f}, bottom{1.0f, 0.74f, 0.86f};
  // One colour per vertex, in the order above; another order would turn or twist the vertical
  // gradient.
  m.colors = {top, bottom, bottom, top};
  return m;
}

struct Args {
  std::string out;
  bool target = false;
};

// Goes over argv twice: this loop takes the program's own options and rejects unknown ones, then
// ParseWindowArgs reads the window options. A new window option must therefore be let through here
// too. Help also returns false, which makes main print the usage.
bool ParseArgs(int argc, char** argv, Args* args, engine::WindowConfig* config) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      args->out = argv[++i];
    } else if (a == "--target") {
      args->target = true;
    } else if (a == "--size") {
      // Skips the value, so that 540x960 in "--size 540x960" is not rejected as an unknown
      // argument.
      ++i;  // read by ParseWindowArgs
    } else if (a == "--help" || a == "-h") {
      return false;
    } else if (a.rfind("--size=", 0) != 0 && a != "--fullscreen" && a != "--no-vsync") {
      // A trailing --out without a value also ends up here. Searching with rfind from position 0
      // is a prefix test, which lets "--size=540x960" through.
      std::fprintf(stderr, "render_demo: unknown argument '%s'\n", a.c_str());
      return false;
    }
  }
  std::string error;
  if (!engine::ParseWindowArgs(argc, argv, config, &error)) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return false;
  }
  if (args->out.empty()) {
    std::fprintf(stderr, "render_demo: --out FILE.png is required\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  engine::WindowConfig config;
  config.title = "Encore render demo";
  config.hidden = true;
  if (!ParseArgs(argc, argv, &args, &config)) {
    std::fprintf(stderr, "usage: render_demo --out FILE.png [--size WxH] [--target]\n");
    return 2;
  }
  std::string error;
  // Comes before every GPU object, because the renderer, font, meshes and textures need the
  // window's GL context.
  auto window = engine::Window::Create(config, &error);
  if (!window) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 1;
  }
  auto renderer = gfx::Renderer::Create(&error);
  if (!renderer) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 1;
  }
  renderer->SetScreenSize(window->drawable_width(), window->drawable_height());
  renderer->SetBarColor({0.16f, 0.12f, 0.24f, 1});
  auto font = gfx::Font::LoadDefault(&error);
  if (!font) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 1;
  }

  // The solids are one unit across, so the scale in each transform below is the prop's real size.
  auto cube = gfx::Mesh::Create(gfx::MakeCube(1), &error);
  auto sphere = gfx::Mesh::Create(gfx::MakeSphere(0.5f, 48, 24), &error);
  auto cylinder = gfx::Mesh::Create(gfx::MakeCylinder(0.5f, 1, 48), &error);
  auto floor = gfx::Mesh::Create(gfx::MakePlane(1, 1), &error);
  auto backdrop = gfx::Mesh::Create(BackdropMesh(), &error);
  auto panel = MakePanelTexture();
  auto heart = MakeHeartTexture();
  auto ring = MakeRingTexture();
  auto cone = MakeConeTexture();
  // One check for all of them, since the drawing code dereferences these pointers without testing
  // again.
  if (!cube || !sphere || !cylinder || !floor || !backdrop || !panel || !heart || !ring || !cone) {
    std::fprintf(stderr, "render_demo: could not make the scene: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<gfx::RenderTarget> target;
  if (args.target) {
    target = gfx::RenderTarget::Create(engine::kReferenceWidth, engine::kReferenceHeight,
                                       window->msaa_samples(), &error);
    if (!target) {
      std::fprintf(stderr, "render_demo: %s\n", error.c_str());
      return 1;
    }
  }

  // Without --target the pointer is null and the frame goes to the screen.
  renderer->BeginFrame(target.get(), {0.98f, 0.86f, 0.92f, 1});
  // Taken from the reference size, 1080 / 1920 = 0.5625, so the projection does not change with
  // --size.
  const float aspect = static_cast<float>(engine::kReferenceWidth) / engine::kReferenceHeight;
  renderer->SetCamera(Mat4::LookAt({0, 3.4f, 12.5f}, {0, 1.0f, 0}, {0, 1, 0}),
                      Mat4::Perspective(45, aspect, 0.1f, 60));

  // The stage.
  gfx::Material unlit;
  unlit.lit = false;
  renderer->DrawMesh(*backdrop, unlit, Mat4::Translation({0, 4, -4}));
  gfx::Material floor_mat;
  floor_mat.color = {1.0f, 0.78f, 0.64f};
  renderer->DrawMesh(*floor, floor_mat, Mat4::Scaling({60, 1, 40}));
  gfx::Material stage_mat;
  stage_mat.color = {0.72f, 0.55f, 0.95f};
  // Centred at y = 0.15 and 0.3 high, the stage spans 0 to 0.3. Its upper face has to agree with
  // stage_top below, or props and shadows would float or sink.
  renderer->DrawMesh(*cylinder, stage_mat, Mat4::TRS({0, 0.15f, 0}, {}, {5.2f, 0.3f, 3.2f}));

  // Props, each with a soft shadow first so it sits on the floor.
  const float stage_top = 0.3f;
  const Color shadow{0.3f, 0.12f, 0.45f, 0.45f};
  renderer->DrawBlobShadow({-1.4f, stage_top, 0.2f}, 1.0f, shadow);
  renderer->DrawBlobShadow({1.45f, stage_top, 0.3f}, 0.95f, shadow);
  renderer->DrawBlobShadow({0.05f, stage_top, -0.6f}, 0.8f, shadow);
  gfx::Material mint;
  mint.color = {0.45f, 0.9f, 0.78f};
  // Each prop is raised by half its height to rest on the stage: 0.6 for this 1.2 cube, 0.72 for
  // the sphere, 1.0 for the cylinder. Its x and z repeat those of its shadow.
  renderer->DrawMesh(
      *cube, mint,
      Mat4::TRS({-1.4f, stage_top + 0.6f, 0.2f}, Quat::Euler({0, -28, 0}), {1.2f, 1.2f, 1.2f}));
  gfx::Material coral;
  coral.color = {1.0f, 0.55f, 0.55f};
  renderer->DrawMesh(*sphere, coral,
                     Mat4::TRS({1.45f, stage_top + 0.72f, 0.3f}, {}, {1.44f, 1.44f, 1.44f}));
  gfx::Material lemon;
  lemon.color = {1.0f, 0.85f, 0.35f};
  renderer->DrawMesh(*cylinder, lemon,
                     Mat4::TRS({0.05f, stage_top + 1.0f, -0.6f}, {}, {1.0f, 2.0f, 1.0f}));

  // Light cones hanging from above, added on top of the scene.
  const Color beams[3] = {
      {1.0f, 0.9f, 0.6f, 0.55f}, {0.7f, 0.85f, 1.0f, 0.5f}, {1.0f, 0.7f, 0.9f, 0.5f}};
  for (int i = 0; i < 3; ++i) {
    gfx::SpriteDraw beam;
    beam.texture = cone.get();
    beam.color = beams[i];
    beam.blend = gfx::BlendMode::kAdditive;
    beam.facing = gfx::SpriteFacing::kUpright;
    // The pivot is the lamp end, so tilting swings the beam about the point it hangs from.
    beam.pivot = {0.5f, 1.0f};
    // The beams hang at x = -2.2, 0 and 2.2 with tilts of 14, 0 and -14 degrees.
    const float x = -2.2f + i * 2.2f;
    renderer->DrawSprite(
        beam, Mat4::TRS({x, 6.5f, -1.0f}, Quat::Euler({0, 0, (1 - i) * 14.0f}), {2.4f, 6.4f, 1}));
  }

  // Sparkles drifting over the stage.
  std::vector<gfx::Particle> sparkles;
  for (int i = 0; i < 90; ++i) {
    const float a = i * 2.399f;  // golden angle spreads them evenly
    // The square root gives equal areas equal numbers of sparkles; a linear radius would crowd the
    // middle. It runs from about 0.65 to 3.79.
    const float r = 0.4f + 3.4f * std::sqrt((i + 0.5f) / 90.0f);
    gfx::Particle p;
    // Height wraps within 1.2 to 4.6: i = 10 gives 3.7 mod 3.4 = 0.3, so 1.5. Everything derives
    // from i, with no random source, so the layout repeats on each run.
    p.position = {std::cos(a) * r, 1.2f + std::fmod(i * 0.37f, 3.4f), std::sin(a) * r * 0.5f};
    p.size = 0.12f + 0.1f * std::fmod(i * 0.61f, 1.0f);
    const Color palette[4] = {
        {1, 0.85f, 0.3f, 0.8f}, {0.4f, 0.8f, 1, 0.8f}, {1, 0.45f, 0.75f, 0.8f}, {1, 1, 1, 0.7f}};
    p.color = palette[i % 4];
    p.rotation = i * 17.0f;
    sparkles.push_back(p);
  }
  // Additive blending only sums light, so the sparkles need no sorting by depth.
  renderer->DrawParticles(sparkles, &renderer->soft_dot_texture(), gfx::BlendMode::kAdditive);

  // UI: a title, a score panel with an icon, a timer ring and a progress bar.
  gfx::TextStyle title;
  title.size = 150;
  title.align = gfx::HAlign::kCenter;
  title.valign = gfx::VAlign::kMiddle;
  title.outline_width = 16;
  title.outline_color = {0.45f, 0.2f, 0.65f, 1};
  title.shadow_offset = {0, 12};
  title.shadow_color = {0.25f, 0.08f, 0.35f, 0.45f};
  title.shadow_softness = 4;
  renderer->DrawText(*font, "Encore!", {0, 110, 1080, 220}, title);

  gfx::UIQuad card;
  card.rect = {90, 1380, 900, 420};
  card.texture = panel.get();
  // Must match the 40 px corners painted by MakePanelTexture, or the stretched middle would cut
  // into the curves.
  card.slice = {40, 40, 40, 40};
  card.slice_scale = 1.2f;
  card.color = {1, 1, 1, 0.94f};
  renderer->DrawUIQuad(card);

  gfx::TextStyle likes;
  likes.size = 72;
  likes.color = {1, 1, 1, 1};
  likes.outline_width = 9;
  likes.outline_color = {0.85f, 0.3f, 0.5f, 1};
  likes.valign = gfx::VAlign::kMiddle;
  // The tag <sprite=0> in the text below picks entry 0 of this list.
  likes.icons = {heart.get()};
  renderer->DrawText(*font, "<sprite=0> 12,480 likes", {150, 1410, 560, 130}, likes);

  gfx::TextStyle body;
  body.size = 46;
  body.color = {0.42f, 0.3f, 0.55f, 1};
  body.wrap = true;
  renderer->DrawText(*font, "Sing your heart out and the crowd will follow!", {150, 1560, 560, 200},
                     body);

  // Timer ring: a faint full ring under the part still left.
  gfx::UIQuad ring_back;
  ring_back.rect = {750, 1430, 190, 190};
  ring_back.texture = ring.get();
  ring_back.color = {0.85f, 0.8f, 0.95f, 1};
  renderer->DrawUIQuad(ring_back);
  // Copying the back ring keeps both exactly aligned; only colour and fill differ. At 0.68 the arc
  // covers about 245 degrees, starting from the top.
  gfx::UIQuad ring_fill = ring_back;
  ring_fill.color = {1.0f, 0.6f, 0.3f, 1};
  ring_fill.fill = gfx::FillMethod::kRadial360;
  ring_fill.fill_origin = gfx::FillOrigin::kTop;
  ring_fill.fill_amount = 0.68f;
  renderer->DrawUIQuad(ring_fill);
  gfx::TextStyle timer;
  timer.size = 64;
  timer.align = gfx::HAlign::kCenter;
  timer.valign = gfx::VAlign::kMiddle;
  timer.color = {1.0f, 0.55f, 0.25f, 1};
  renderer->DrawText(*font, "17", ring_back.rect, timer);

  // Progress bar: a nine-sliced track and the same shape filled from the left.
  gfx::UIQuad track;
  track.rect = {750, 1660, 190, 56};
  track.texture = panel.get();
  track.slice = {40, 40, 40, 40};
  // Corners of 40 * 0.7 = 28 fill half of the 56 high track, which gives it fully rounded ends.
  track.slice_scale = 0.7f;
  track.color = {0.85f, 0.8f, 0.95f, 1};
  renderer->DrawUIQuad(track);
  gfx::UIQuad bar = track;
  bar.color = {0.45f, 0.85f, 0.6f, 1};
  bar.fill = gfx::FillMethod::kHorizontal;
  bar.fill_origin = gfx::FillOrigin::kLeft;
  bar.fill_amount = 0.6f;
  renderer->DrawUIQuad(bar);

  renderer->EndFrame();

  bool ok = false;
  if (target) {
    ok = gfx::SaveScreenshot(*target, args.out, &error);
  } else {
    ok = gfx::SaveScreenshot(*renderer, args.out, &error);
  }
  // Presenting comes after saving, because a GL back buffer has undefined contents once it is
  // swapped.
  window->Present();
  if (!ok) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 1;
  }
  std::printf("render_demo: wrote %s (%d draw calls, %d triangles)\n", args.out.c_str(),
              renderer->stats().draw_calls, renderer->stats().triangles);
  return 0;  // GPU objects are declared after the window, so they go before its GL context
}
