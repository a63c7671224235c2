// What actually lands on screen and in render targets. Skipped when no GL ES 3.0 context can be
// made (run headless with SDL_VIDEODRIVER=offscreen).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/image/file_io.h"
#include "platform/image/image_codec.h"
#include "platform/render/font.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace engine::gfx {
namespace {

// Draws small scenes through the renderer and checks single pixels read back from the screen or a
// render target. The fixture makes one hidden window and one renderer for the whole suite, and its
// SetUp skips a test when there is no renderer. A typical test draws between BeginFrame and
// EndFrame, calls ReadScreen to copy the result into the fixture, then compares pixels found by At
// using ExpectColor. Because the renderer is shared, screen size or lighting changed by one test
// carries over to the next unless it is put back.
struct Rgb {
  int r, g, b;
};

// Channels are only 0 or 1, so these read back as 0 or 255 and a wrong draw misses the tolerance
// by a wide margin.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

class GlTest : public testing::Test {
 protected:
  // Runs once before the first test. If either Create fails, renderer_ stays null and error_ keeps
  // the reason, which SetUp then prints for each skipped test.
  static void SetUpTestSuite() {
    WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    window_ = Window::Create(config, &error_);
    if (!window_) return;
    renderer_ = Renderer::Create(&error_);
    if (renderer_) renderer_->SetScreenSize(window_->drawable_width(), window_->drawable_height());
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the renderer goes while the window it was made for still exists.
    renderer_.reset();
    window_.reset();
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no GL ES 3.0 context: " << error_;
    // The pixel positions in the tests are written for 540 by 960, exactly half the 1080 by 1920
    // reference canvas. At another size they would probe the wrong places, so the test stops here.
    ASSERT_EQ(window_->drawable_width(), 540);
    ASSERT_EQ(window_->drawable_height(), 960);
    r_ = renderer_.get();
  }

  // The screen after EndFrame; rows counted from the top.
  void ReadScreen() { ASSERT_TRUE(r_->ReadScreenPixels(&screen_, &w_, &h_)); }
  Rgb At(int x, int y_from_top) const { return At(screen_, w_, h_, x, y_from_top); }
  // Rows are stored bottom first, three bytes per pixel, so the row is flipped. In a 540 by 960
  // image, (10, 10) is stored row 949 and byte (949 * 540 + 10) * 3 = 1537410. Nothing checks the
  // range: x and y must lie inside the image.
  static Rgb At(const std::vector<uint8_t>& rgb, int w, int h, int x, int y_from_top) {
    const size_t i = (static_cast<size_t>(h - 1 - y_from_top) * w + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Wanted channels are scaled from 0..1 to 0..255: 0.2 becomes 51, and 48 to 54 pass. Alpha is
  // not compared, since the pixels read back carry none.
  static void ExpectColor(Rgb got, Color want, const std::string& where, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << where;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << where;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << where;
  }
  // Only the letterboxed canvas, drawn with a flat quad.
  void Quad(Rect r, Color c, const Texture* t = nullptr) {
    // The rect is in reference units with y down, so on the 540 by 960 screen a pixel position is
    // half the value given here.
    UIQuad q;
    q.rect = r;
    q.color = c;
    q.texture = t;
    r_->DrawUIQuad(q);
  }
  // An orthographic camera over the canvas: x and y from -1 to 1.
  void FlatCamera() { r_->SetCamera(Mat4::Identity(), Mat4::Orthographic(-1, 1, -1, 1, -1, 1)); }

  static inline std::unique_ptr<Window> window_;
  static inline std::unique_ptr<Renderer> renderer_;
  // Also reused by some tests for their own Create calls, so it holds the latest message, not only
  // the one from suite setup.
  static inline std::string error_;
  // Borrowed from renderer_ for the length of one test; never delete it.
  Renderer* r_ = nullptr;
  // Filled by ReadScreen and stale after the next frame until ReadScreen is called again.
  std::vector<uint8_t> screen_;
  int w_ = 0, h_ = 0;
};

TEST_F(GlTest, ClearColourFillsTheScreen) {
  // Three different channel values (51, 102 and 153 of 255), so swapped channels would show.
  const Color clear{0.2f, 0.4f, 0.6f, 1};
  r_->BeginFrame(nullptr, clear);
  r_->EndFrame();
  ReadScreen();
  EXPECT_EQ(w_, 540);
  EXPECT_EQ(h_, 960);
  // Three corners and the centre, so a viewport that stops short of an edge is noticed.
  for (auto [x, y] : {std::pair{0, 0}, {539, 959}, {270, 480}, {0, 959}})
    ExpectColor(At(x, y), clear, "clear");
}

TEST_F(GlTest, WideScreenGetsBarsBesideTheCanvas) {
  // The canvas keeps 9:16: 540 * 1080 / 1920 = 303.75, rounded to 304, and (540 - 304) / 2 = 118.
  // It covers columns 118 to 421, which is why the probes below sit at 100 and 430 for the bars
  // and 125 and 415 for the canvas.
  r_->SetScreenSize(540, 540);  // canvas 304 wide at x = 118
  r_->SetBarColor(kBlack);
  // The clear is blue, the bars black and the quad green, so a probe tells which of the three
  // reached that pixel.
  r_->BeginFrame(nullptr, kBlue);
  Quad({0, 0, 1080, 1920}, kGreen);
  r_->EndFrame();
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(r_->ReadScreenPixels(&rgb, &w, &h));
  // The renderer is shared, and the other tests count on 540 by 960, so the size goes back before
  // the colours are checked.
  r_->SetScreenSize(540, 960);
  ASSERT_EQ(w, 540);
  ExpectColor(At(rgb, w, h, 100, 270), kBlack, "left bar");
  ExpectColor(At(rgb, w, h, 430, 270), kBlack, "right bar");
  ExpectColor(At(rgb, w, h, 125, 270), kGreen, "canvas left edge");
  ExpectColor(At(rgb, w, h, 415, 270), kGreen, "canvas right edge");
}

TEST_F(GlTest, UIQuadLandsOnItsReferencePixels) {
  r_->BeginFrame(nullptr, kBlack);
  Quad({100, 200, 300, 400}, kRed);  // half size on this screen: x 50..200, y 100..300
  r_->EndFrame();
  ReadScreen();
  // Each probe lies two or three pixels from an edge. For the left edge at x = 50, column 52 must
  // be red and column 47 black, so a shift of a few pixels fails.
  ExpectColor(At(52, 102), kRed, "inside top-left");
  ExpectColor(At(197, 297), kRed, "inside bottom-right");
  ExpectColor(At(47, 150), kBlack, "left of it");
  ExpectColor(At(203, 150), kBlack, "right of it");
  ExpectColor(At(100, 97), kBlack, "above");
  ExpectColor(At(100, 303), kBlack, "below");
}

TEST_F(GlTest, UnlitMeshLandsWhereTheCameraSaysAndKeepsItsColour) {
  auto quad = Mesh::Create(MakeQuad(1, 1), &error_);
  ASSERT_NE(quad, nullptr) << error_;
  Material m;
  // Without lighting the material colour must arrive unchanged, so it can be compared directly.
  m.lit = false;
  m.color = {0.8f, 0.3f, 0.1f, 1};
  r_->BeginFrame(nullptr, kBlack);
  FlatCamera();
  // The quad is centred on its origin, one unit wide, so moving it by 0.5 makes it span 0 to 1 on
  // both axes: columns 270 to 539 and rows 0 to 479. The probes at 280 and 260 sit ten pixels
  // either side of the centre line.
  r_->DrawMesh(*quad, m, Mat4::Translation({0.5f, 0.5f, 0}));  // the top-right quarter
  r_->EndFrame();
  ReadScreen();
  ExpectColor(At(400, 200), m.color, "top-right quarter");
  ExpectColor(At(280, 10), m.color, "near the centre line");
  ExpectColor(At(260, 200), kBlack, "top-left quarter");
  ExpectColor(At(400, 490), kBlack, "bottom-right quarter");
}

TEST_F(GlTest, LitSphereIsBrighterTowardsTheLight) {
  auto sphere = Mesh::Create(MakeSphere(0.8f, 32, 16), &error_);
  ASSERT_NE(sphere, nullptr);
  // Starts from the current lighting, so only the direction and the rim differ from it.
  Lighting light = r_->lighting();
  light.direction = {1, 0, 0.3f};
  light.rim_strength = 0;
  r_->SetLighting(light);
  Material m;
  r_->BeginFrame(nullptr, kBlack);
  // At distance 5 with a 40 degree view, half the screen height covers 5 * tan(20°) = 1.82 units,
  // so the 0.8 sphere has a radius of a little over 210 pixels. Both probes, 60 pixels either side
  // of the centre column, therefore hit the sphere.
  r_->SetCamera(Mat4::LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0}),
                Mat4::Perspective(40, 540.0f / 960.0f, 0.1f, 20));
  r_->DrawMesh(*sphere, m, Mat4::Identity());
  r_->EndFrame();
  // Puts the default lighting back for the tests that follow on the shared renderer.
  r_->SetLighting(Lighting{});
  ReadScreen();
  const Rgb lit = At(330, 480), dark = At(210, 480);
  // The direction points towards the light: +X makes the right side the bright one.
  EXPECT_GT(lit.r, dark.r + 40);
  EXPECT_GT(dark.r, 40) << "the ambient keeps the far side from going black";
}

TEST_F(GlTest, SpritesAndParticlesLandWhereTold) {
  r_->BeginFrame(nullptr, kBlack);
  FlatCamera();
  SpriteDraw sprite;
  sprite.color = kGreen;
  // Added to a black background, green stays plain green, so the blend mode does not alter the
  // expected colour.
  sprite.blend = BlendMode::kAdditive;
  sprite.pivot = {0, 0};  // grows right and up from the origin
  // The unit sprite shrinks to 0..0.5 on both axes, which is columns 270 to 404 and rows 240 to
  // 479.
  r_->DrawSprite(sprite, Mat4::Scaling({0.5f, 0.5f, 1}));
  // Centre (-0.5, -0.5) is pixel (135, 720). The edge is 0.2 units, so the half edge is 0.1, and
  // after the 45 degree turn the corners reach 0.141 from the centre.
  const Particle dot{{-0.5f, -0.5f, 0}, 0.2f, kRed, 45};
  r_->DrawParticles(std::span(&dot, 1), nullptr, BlendMode::kAlpha);
  r_->EndFrame();
  ReadScreen();
  ExpectColor(At(330, 400), kGreen, "sprite");
  ExpectColor(At(200, 400), kBlack, "left of the sprite");
  ExpectColor(At(330, 200), kBlack, "above the sprite");
  ExpectColor(At(135, 720), kRed, "particle centre");
  // Turned 45 degrees: the corner reaches further than the half edge along the diagonal only.
  ExpectColor(At(135 + 34, 720), kRed, "particle tip");
  // The tip probe is 34 pixels or 0.126 units out, beyond the 0.1 half edge but within 0.141. This
  // one is 24 and 42 pixels off, about 0.089 and 0.088 units: inside an unturned square, yet their
  // sum of 0.18 is past the diamond's 0.141.
  ExpectColor(At(135 + 24, 720 - 42), kBlack, "particle cut corner");
}

// A square of `size` flat-camera units from `corner` (x and y from -1 to 1, y up).
void DrawSquare(Renderer* r, Vec2 corner, float size, Color color,
                BlendMode blend = BlendMode::kAlpha, const Texture* texture = nullptr) {
  SpriteDraw sprite;
  sprite.color = color;
  sprite.blend = blend;
  sprite.texture = texture;
  sprite.pivot = {0, 0};
  // The scale acts first, so `corner` is not multiplied by `size`.
  r->DrawSprite(sprite,
                Mat4::Translation({corner.x, corner.y, 0}) * Mat4::Scaling({size, size, 1}));
}

TEST_F(GlTest, WorldDrawsShareOneCallWhileTheirStateMatches) {
  std::string error;
  // One white pixel looks just like drawing without a texture, so the "other texture" case differs
  // in its state and not in its colours.
  const uint8_t px[4] = {255, 255, 255, 255};
  auto other = Texture::Create(1, 1, px, {}, &error);
  ASSERT_NE(other, nullptr) << error;
  // Centred on (0.5, 0.5), the same point as the middle of the blue squares below, so one probe at
  // pixel (405, 240) serves every case.
  const Particle dot{{0.5f, 0.5f, 0}, 0.2f, kBlue, 0};
  struct Case {
    const char* name;
    std::function<void()> second;  // drawn after a red square on the left
    // Total for the frame: 1 when the second draw joins the red square's batch, 2 when it cannot.
    int draw_calls;
  };
  const Case cases[] = {
      {"same texture and blend",
       [&] {
         DrawSquare(r_, {0.25f, 0.25f}, 0.5f, kBlue);
       },
       1},
      {"particles alike",
       [&] { r_->DrawParticles(std::span(&dot, 1), nullptr, BlendMode::kAlpha); }, 1},
      {"other blend",
       [&] {
         DrawSquare(r_, {0.25f, 0.25f}, 0.5f, kBlue, BlendMode::kAdditive);
       },
       2},
      {"other texture",
       [&] {
         DrawSquare(r_, {0.25f, 0.25f}, 0.5f, kBlue, BlendMode::kAlpha, other.get());
       },
       2},
  };
  for (const Case& c : cases) {
    r_->BeginFrame(nullptr, kBlack);
    FlatCamera();
    DrawSquare(r_, {-1, 0}, 0.5f, kRed);
    c.second();
    r_->EndFrame();
    // Read after EndFrame, when everything the frame collected has been drawn and counted.
    EXPECT_EQ(r_->stats().draw_calls, c.draw_calls) << c.name;
    ReadScreen();
    ExpectColor(At(60, 360), kRed, std::string(c.name) + ": first");
    // A correct call count is not enough: the second draw must also still appear with its own
    // colour and place.
    ExpectColor(At(405, 240), kBlue, std::string(c.name) + ": second");
  }
}

TEST_F(GlTest, BatchedWorldDrawsKeepCallOrderAroundOtherDrawing) {
  r_->BeginFrame(nullptr, kBlack);
  FlatCamera();
  // Red, green and blue overlap on purpose, so the colour left at each probe reveals the order in
  // which they were drawn.
  DrawSquare(r_, {-1, -1}, 2, kRed);         // the whole canvas
  Quad({0, 0, 1080, 960}, kGreen);           // the top half, over it
  DrawSquare(r_, {-0.5f, -0.5f}, 1, kBlue);  // the middle, over both
  // A new camera moves what follows, even in an unbroken run of alike sprites.
  r_->SetCamera(Mat4::Translation({0.5f, 0, 0}), Mat4::Orthographic(-1, 1, -1, 1, -1, 1));
  // The view shifts by 0.5, so the square lands on columns 135 to 202 of the bottom 120 rows.
  // Under the old camera it would have covered columns 0 to 67, where the last probe looks.
  DrawSquare(r_, {-1, -1}, 0.25f, Color::White());
  r_->EndFrame();
  // One call each for the red sprite, the interface quad, the blue sprite and the white sprite.
  // Fewer would mean a batch was carried across the interface quad or the camera change.
  EXPECT_EQ(r_->stats().draw_calls, 4);
  ReadScreen();
  ExpectColor(At(50, 100), kGreen, "interface over the first sprite");
  ExpectColor(At(50, 800), kRed, "first sprite alone");
  ExpectColor(At(270, 300), kBlue, "later sprite over the interface");
  ExpectColor(At(270, 600), kBlue, "later sprite over the first");
  ExpectColor(At(160, 930), Color::White(), "moved by the new camera");
  ExpectColor(At(20, 930), kRed, "not where the old camera had it");
}

TEST_F(GlTest, SkinnedMeshFollowsItsBones) {
  MeshData data = MakeQuad(1, 1);
  // Every vertex follows bone 1 with full weight. Both arrays need one entry per vertex.
  data.bone_indices.assign(data.positions.size(), {1, 0, 0, 0});
  data.bone_weights.assign(data.positions.size(), {1, 0, 0, 0});
  auto mesh = Mesh::Create(data, &error_);
  ASSERT_NE(mesh, nullptr) << error_;
  ASSERT_TRUE(mesh->skinned());
  Material m;
  m.lit = false;
  // Bone 0 leaves the quad where it is, so ignored indices would keep it in the middle, where the
  // last probe expects black. Bone 1 moves it to span -1 to 0 on both axes, with its centre at
  // pixel (135, 720).
  const Mat4 palette[2] = {Mat4::Identity(), Mat4::Translation({-0.5f, -0.5f, 0})};
  r_->BeginFrame(nullptr, kBlack);
  FlatCamera();
  r_->DrawMesh(*mesh, m, Mat4::Identity(), palette);
  r_->EndFrame();
  ReadScreen();
  ExpectColor(At(130, 720), Color::White(), "moved to the bottom-left quarter by bone 1");
  ExpectColor(At(300, 400), kBlack, "no longer at the centre");
}

TEST_F(GlTest, RenderTargetReadsBackWithoutTouchingTheScreen) {
  std::string error;
  auto target = RenderTarget::Create(1080, 1920, 4, &error);
  ASSERT_NE(target, nullptr) << error;
  // The screen gets a colour the target never uses, and it is read only after the target's frame
  // and readback.
  r_->BeginFrame(nullptr, kRed);
  r_->EndFrame();

  r_->BeginFrame(target.get(), kBlue);
  // The target is as large as the reference canvas, so here one unit is one pixel: column 50 is
  // inside the marker and column 150 beside it.
  Quad({0, 0, 100, 100}, kGreen);
  r_->EndFrame();
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(target->ReadPixels(&rgb));
  ASSERT_EQ(rgb.size(), 1080u * 1920u * 3u);
  ExpectColor(At(rgb, 1080, 1920, 50, 50), kGreen, "target top-left (read back bottom row first)");
  ExpectColor(At(rgb, 1080, 1920, 150, 50), kBlue, "target beside the marker");
  ExpectColor(At(rgb, 1080, 1920, 1000, 1900), kBlue, "target bottom-right");

  ReadScreen();
  ExpectColor(At(10, 10), kRed, "screen top-left");
  ExpectColor(At(500, 900), kRed, "screen bottom-right");
}

TEST_F(GlTest, ReadingATargetMidFrameLeavesTheFrameAlone) {
  std::string error;
  auto target = RenderTarget::Create(1080, 1920, 0, &error);
  ASSERT_NE(target, nullptr) << error;
  r_->BeginFrame(target.get(), kBlue);
  r_->EndFrame();

  r_->BeginFrame(nullptr, kRed);
  std::vector<uint8_t> rgb;
  // Reading the target while the screen's frame is open must leave the screen bound for drawing.
  // The quad that follows has to cover exactly its top-left quarter.
  ASSERT_TRUE(target->ReadPixels(&rgb));
  // Still drawing on screen, with the screen's viewport.
  Quad({0, 0, 540, 960}, kGreen);
  r_->EndFrame();
  ReadScreen();
  ExpectColor(At(100, 100), kGreen, "top-left quarter");
  ExpectColor(At(400, 700), kRed, "elsewhere");
  // A second read catches the opposite mistake, where the green quad went to the target.
  ASSERT_TRUE(target->ReadPixels(&rgb));
  ExpectColor(At(rgb, 1080, 1920, 100, 100), kBlue, "the target got none of it");
}

TEST_F(GlTest, FillsCoverTheirShareOfPixels) {
  struct Case {
    FillMethod fill;
    float amount;
    // Screen pixels, counted from the top, that the fill must cover and must leave black.
    std::vector<std::pair<int, int>> on, off;
  };
  // The radial fill runs clockwise from the top: 0.25 is the top-right quarter. The angle is
  // stretched with the rect, since on 540 by 960 a true 225 degree line would not meet the corner.
  // That keeps the area right too: half the rect plus half of the bottom-left quarter is 0.625.
  const Case cases[] = {
      {FillMethod::kHorizontal, 0.5f, {{100, 480}, {260, 100}}, {{280, 480}, {500, 100}}},
      {FillMethod::kRadial360,
       0.25f,
       {{400, 200}, {290, 400}},
       {{100, 200}, {100, 700}, {400, 700}}},
      // 225 degrees ends on the bottom-left corner.
      {FillMethod::kRadial360,
       0.625f,
       {{400, 700}, {200, 900}},
       {{200, 400}, {100, 200}, {100, 500}}},
  };
  for (const Case& c : cases) {
    r_->BeginFrame(nullptr, kBlack);
    UIQuad q;
    q.rect = {0, 0, 1080, 1920};
    q.fill = c.fill;
    // The origin depends on the method: the radial sweep starts at the top, the horizontal fill at
    // the left edge.
    q.fill_origin = c.fill == FillMethod::kRadial360 ? FillOrigin::kTop : FillOrigin::kLeft;
    q.fill_amount = c.amount;
    r_->DrawUIQuad(q);
    r_->EndFrame();
    ReadScreen();
    const std::string where = "fill " + std::to_string(c.amount) + " at ";
    for (auto [x, y] : c.on) {
      ExpectColor(At(x, y), Color::White(), where + std::to_string(x) + "," + std::to_string(y));
    }
    for (auto [x, y] : c.off) {
      ExpectColor(At(x, y), kBlack, where + std::to_string(x) + "," + std::to_string(y));
    }
    int lit = 0;
    // The frame holds only white and black, so the red byte alone decides whether a pixel is
    // covered.
    for (size_t i = 0; i < screen_.size(); i += 3) lit += screen_[i] > 127;
    // For 0.625 that is 324000 of 518400 pixels. The 0.02 margin allows about 10000 for soft or
    // uneven edges.
    EXPECT_NEAR(static_cast<float>(lit) / (540 * 960), c.amount, 0.02f);
  }
}

TEST_F(GlTest, MasksClipAndNest) {
  r_->BeginFrame(nullptr, kBlack);
  r_->PushMask({0, 0, 540, 960});
  Quad({0, 0, 1080, 1920}, kRed);
  // On this screen the overlap is columns 135 to 269 and rows 240 to 479. Had the inner mask
  // replaced the outer one, green would also reach row 600, where black is expected.
  r_->PushMask({270, 480, 1080, 1920});  // intersects to reference 270..540 x 480..960
  Quad({0, 0, 1080, 1920}, kGreen);
  r_->PopMask();
  r_->PopMask();
  // This corner lies outside both the outer mask and the overlap, so it shows only if the two pops
  // undid the two pushes.
  Quad({1000, 1800, 80, 120}, kBlue);  // no mask any more
  r_->EndFrame();
  ReadScreen();
  ExpectColor(At(50, 50), kRed, "outer mask only");
  ExpectColor(At(200, 400), kGreen, "both masks");
  ExpectColor(At(300, 100), kBlack, "outside the outer mask");
  ExpectColor(At(200, 600), kBlack, "below the masks");
  ExpectColor(At(530, 950), kBlue, "after popping");
}

TEST_F(GlTest, UIQuadsBatchUntilTheTextureChanges) {
  std::string error;
  const uint8_t px[4] = {255, 255, 255, 255};
  auto other = Texture::Create(1, 1, px, {}, &error);
  ASSERT_NE(other, nullptr) << error;
  r_->BeginFrame(nullptr, kBlack);
  // The quads do not touch, so sharing a batch depends on matching state and not on adjacency.
  for (int i = 0; i < 50; ++i) Quad({i * 20.0f, 0, 10, 10}, kRed);
  r_->EndFrame();
  EXPECT_EQ(r_->stats().ui_batches, 1);

  r_->BeginFrame(nullptr, kBlack);
  // The texture alternates from quad to quad, so no two neighbours can share a batch and 10 quads
  // need 10. Merging by texture would give 2 and break the call order.
  for (int i = 0; i < 10; ++i) Quad({i * 20.0f, 0, 10, 10}, kRed, i % 2 ? other.get() : nullptr);
  r_->EndFrame();
  EXPECT_EQ(r_->stats().ui_batches, 10);
  ReadScreen();
  // Call order is draw order even across batches.
  for (int i = 0; i < 10; ++i) ExpectColor(At(i * 10 + 2, 2), kRed, "every quad drawn");
}

TEST_F(GlTest, TextDrawsInsideItsRectWithItsOutline) {
  std::string error;
  auto font = Font::LoadDefault(&error);
  // A missing font says nothing about the renderer, so the test is skipped, not failed.
  if (!font) GTEST_SKIP() << error;
  TextStyle style;
  style.size = 160;
  style.color = Color::White();
  style.outline_width = 14;
  style.outline_color = kRed;
  style.align = HAlign::kCenter;
  style.valign = VAlign::kMiddle;
  r_->BeginFrame(nullptr, kBlack);
  // The rect is 400 reference units high, which is rows 0 to 199 here; the loop counts anything
  // visible from row 200 down as stray.
  r_->DrawText(*font, "Encore", {0, 0, 1080, 400}, style);
  r_->EndFrame();
  ReadScreen();
  int white = 0, red = 0, stray = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 540; ++x) {
      const Rgb p = At(x, y);
      const bool any = p.r > 30 || p.g > 30;
      if (y >= 200) {
        // Outside the rect a faint trace above 30 already counts. Inside, only clear white and
        // clear red are counted, and blended edge pixels fall into neither group.
        stray += any;
      } else if (p.r > 220 && p.g > 220) {
        ++white;
      } else if (p.r > 200 && p.g < 60) {
        ++red;
      }
    }
  }
  EXPECT_GT(white, 2000);
  EXPECT_GT(red, 1500) << "the outline shows round the letters";
  EXPECT_EQ(stray, 0);
}

TEST_F(GlTest, ScreenshotIsAPngTheRightWayUp) {
  r_->BeginFrame(nullptr, kBlue);
  // A green square of 100 by 100 pixels in the top-left corner only, so an upside-down picture
  // would swap the two probes.
  Quad({0, 0, 200, 200}, kGreen);
  r_->EndFrame();
  const std::string file = testing::TempDir() + "/render_shot.png";
  std::string error;
  ASSERT_TRUE(SaveScreenshot(*r_, file, &error)) << error;
  auto bytes = ReadFileBytes(file, &error);
  ASSERT_TRUE(bytes) << error;
  const DecodeResult png = DecodePng(*bytes);
  ASSERT_TRUE(png.ok()) << png.error;
  const Image& img = *png.image;
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  // PNG rows run from the top, unlike the pixels read back from GL. Stepping by img.channels works
  // for images with or without alpha.
  const uint8_t* top_left = img.Row(10) + 10 * img.channels;
  const uint8_t* bottom_left = img.Row(950) + 10 * img.channels;
  EXPECT_EQ(top_left[1], 255);
  EXPECT_EQ(top_left[2], 0);
  EXPECT_EQ(bottom_left[2], 255);
  std::remove(file.c_str());
}

TEST_F(GlTest, BadResourcesAreRefusedWithReasons) {
  std::string error;
  // Each refusal must return null and leave a message that names the cause.
  EXPECT_EQ(Texture::Create(0, 4, nullptr, {}, &error), nullptr);
  EXPECT_NE(error.find("texture size"), std::string::npos);
  EXPECT_EQ(Texture::FromImage(Image{}, {}, &error), nullptr);
  EXPECT_EQ(RenderTarget::Create(0, 1920, 4, &error), nullptr);
  EXPECT_NE(error.find("render target size"), std::string::npos);
  EXPECT_EQ(RenderTarget::Create(1 << 20, 16, 0, &error), nullptr);
  MeshData bad = MakeCube();
  // The cube has far fewer vertices than that, so the index points past the end.
  bad.indices[3] = 1000;
  EXPECT_EQ(Mesh::Create(bad, &error), nullptr);
  EXPECT_NE(error.find("index 1000"), std::string::npos);
  // Drawing outside a frame is ignored, not a crash.
  Quad({0, 0, 10, 10}, kRed);
  // There is neither an open frame nor a pushed mask, so the pop has nothing to undo.
  r_->PopMask();
  EXPECT_FALSE(r_->in_frame());
}

// The interface program kept in a folder by one renderer is read back by the next instead of
// compiled; a file that is damaged, cut short, made for other sources or not a program at all is
// compiled again and rewritten. Whichever way it was made, the program draws.
TEST_F(GlTest, KeptProgramsAreReadBackAndBadFilesCompiledAgain) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("encore-programs-" + std::to_string(::getpid()));
  // A file left from an earlier run would be loaded, and the first renderer would then not count
  // as compiling.
  fs::remove_all(folder);
  const fs::path file = folder / "interface.glprog";
  // Sets the size itself because each renderer passed in is new and has had none set. A failed
  // ASSERT in here leaves only the lambda, not the test.
  auto draws_red = [&](Renderer& r) {
    r.SetScreenSize(window_->drawable_width(), window_->drawable_height());
    r.BeginFrame(nullptr, kBlack);
    UIQuad q;
    q.rect = {0, 0, 1080, 1920};
    q.color = kRed;
    r.DrawUIQuad(q);
    r.EndFrame();
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(r.ReadScreenPixels(&rgb, &w, &h));
    ExpectColor(At(rgb, w, h, 270, 480), kRed, "drawn with the program");
  };

  std::unique_ptr<Renderer> first = Renderer::Create(&error_, folder);
  ASSERT_NE(first, nullptr) << error_;
  EXPECT_EQ(first->program_counts().compiled, 1);
  // Nothing was stored, so there is no file to test with. The folder goes first because GTEST_SKIP
  // returns from the test.
  if (first->program_counts().stored == 0) {
    fs::remove_all(folder);
    GTEST_SKIP() << "this driver keeps no program binaries";
  }
  draws_red(*first);
  // With the first renderer gone, the file is all that the next ones can take the program from.
  first.reset();
  const std::optional<std::vector<uint8_t>> kept = ReadFileBytes(file);
  // The cases change byte 9 and the bytes from 24 on, so a shorter file would leave the "damaged
  // binary" case with nothing to damage.
  ASSERT_TRUE(kept && kept->size() > 24);

  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    bool readBack;
  };
  // Each change edits its own copy. The damage flips bits in every seventh byte from 24 on,
  // leaving the start and the length intact, while "other sources" flips a single bit in byte 9.
  const Case cases[] = {
      {"as kept", [](std::vector<uint8_t>&) {}, true},
      {"damaged binary", [](std::vector<uint8_t>& b) { for (size_t i = 24; i < b.size(); i += 7) b[i] ^= 0x5a; }, false},
      {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, false},
      {"other sources", [](std::vector<uint8_t>& b) { b[9] ^= 1; }, false},
      {"not a program", [](std::vector<uint8_t>& b) { b.assign({'h', 'e', 'l', 'l', 'o'}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy of the good file, so that one case's damage does not carry into the next.
    std::vector<uint8_t> bytes = *kept;
    c.change(bytes);
    ASSERT_TRUE(WriteFileAtomic(file, {}, bytes));
    std::unique_ptr<Renderer> r = Renderer::Create(&error_, folder);
    ASSERT_NE(r, nullptr) << error_;
    // Exactly one of the two counts is 1, which shows whether the file was accepted or the program
    // was compiled.
    EXPECT_EQ(r->program_counts().loaded, c.readBack ? 1 : 0);
    EXPECT_EQ(r->program_counts().compiled, c.readBack ? 0 : 1);
    draws_red(*r);
    // A program compiled again is kept again, whole.
    EXPECT_EQ(ReadFileBytes(file)->size(), kept->size());
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine::gfx
