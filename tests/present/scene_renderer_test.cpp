// What SceneRenderer puts in pictures, read back from small off-screen frames. Skipped when no
// GL ES 3 context can be made (headless runs use SDL_VIDEODRIVER=offscreen).
#include "platform/core/reflect.h"
#include "platform/present/scene_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/components/camera.h"
#include "platform/components/component_types.h"
#include "platform/components/particle_system.h"
#include "platform/components/renderers.h"
#include "platform/present/render_api.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace engine::present {
namespace {

// Channels as bytes, 0 to 255, widened to int so that tests can subtract and compare them without
// wrapping.
struct Rgb {
  int r, g, b;
};

// Every channel is 0 or 1, so these become exactly 0 or 255 as bytes, and a test can tell which
// object it sampled from one pixel.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// A picture of one colour, generated on first use like the game's art.
std::shared_ptr<Texture> SolidTexture(Color c, int size = 8) {
  auto t = std::make_shared<Texture>();
  t->name = "solid";
  t->width = t->height = size;
  // Nothing is painted until the pixels are asked for. The colour and size are captured by value
  // because the painter outlives this call.
  t->generate = [c, size] {
    auto img = std::make_shared<Image>(size, size, 4);
    for (int i = 0; i < size * size; ++i) {
      img->pixels[i * 4 + 0] = static_cast<uint8_t>(c.r * 255);
      img->pixels[i * 4 + 1] = static_cast<uint8_t>(c.g * 255);
      img->pixels[i * 4 + 2] = static_cast<uint8_t>(c.b * 255);
      img->pixels[i * 4 + 3] = static_cast<uint8_t>(c.a * 255);
    }
    return std::shared_ptr<const Image>(img);
  };
  return t;
}

// MeshAsset holds its data without a type, so a plain gfx::MeshData and a foreign payload both
// fit. All assets made here share the name "mesh", which the rig lookup in the skinning test
// matches on.
std::shared_ptr<MeshAsset> MeshOf(gfx::MeshData data) {
  auto m = std::make_shared<MeshAsset>();
  m->name = "mesh";
  m->data = std::make_shared<gfx::MeshData>(std::move(data));
  return m;
}

// The window, renderer and scene renderer are made once for the suite, and the engine anew for
// each test. Objects therefore never carry over, but callbacks set on scene_ and its upload counts
// do: a test clears what it installs and compares counts with a baseline.
class SceneRendererTest : public testing::Test {
 protected:
  static constexpr int kW = 108, kH = 192;  // a tenth of the reference screen

  static void SetUpTestSuite() {
    // The off-screen driver is chosen only when neither display variable is set, and the final 0
    // keeps an SDL_VIDEODRIVER the caller has already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig config;
    config.width = 54;
    config.height = 96;
    config.hidden = true;
    config.vsync = false;
    config.msaa_samples = 0;
    // A failed step returns with scene_ still null and the reason in error_. SetUp reads both and
    // skips each test instead of failing it.
    window_ = Window::Create(config, &error_);
    if (!window_) return;
    renderer_ = gfx::Renderer::Create(&error_);
    if (!renderer_) return;
    renderer_->SetScreenSize(window_->drawable_width(), window_->drawable_height());
    scene_ = SceneRenderer::Create(*renderer_);
  }
  // Reverse order of creation: the scene renderer works through the renderer, and the renderer's
  // GL objects need the window's context while they are released.
  static void TearDownTestSuite() {
    scene_.reset();
    renderer_.reset();
    window_.reset();
  }
  void SetUp() override {
    // The skip returns from SetUp before an engine exists and the test body does not run. TearDown
    // still does, and resetting a null engine_ is harmless.
    if (!scene_) GTEST_SKIP() << "no GL ES 3 context: " << error_;
    RegisterComponentTypes();
    RegisterAnimatorType();
    engine_ = std::make_unique<Engine>(EngineOptions{});
    ui::Install(*engine_);
  }
  void TearDown() override { engine_.reset(); }

  // Draws the whole engine, stage and interface, at kW x kH, whatever the size of the window. The
  // check is an EXPECT because an ASSERT cannot return from a function that yields a value.
  Image Frame() {
    Image img;
    std::string error;
    EXPECT_TRUE(scene_->CaptureFrame(*engine_, kW, kH, &img, &error)) << error;
    return img;
  }
  // Fractions of the picture, from the top-left.
  static Rgb At(const Image& img, float fx, float fy) {
    // Truncates to a pixel: 0.73 of 108 columns is 78.84, so column 78. The clamp keeps a fraction
    // of 1.0 on the last column instead of one past it.
    const int x = std::clamp(static_cast<int>(fx * img.width), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>(fy * img.height), 0, img.height - 1);
    // Steps by the image's own channel count, so RGB and RGBA pictures both work; alpha is
    // ignored.
    const uint8_t* p = img.Row(y) + static_cast<size_t>(x) * img.channels;
    return {p[0], p[1], p[2]};
  }
  static void Expect(Rgb got, Color want, const std::string& where, int tolerance = 6) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << where;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << where;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << where;
  }

  // The default place is ten units back, looking along +z. The sample points in these tests fit a
  // 60 degree view from there: it shows about 5.77 units up and 3.25 sideways from the middle, so
  // x = 1.5 lands at 0.5 + 1.5 / 6.5 = 0.73 of the width.
  Camera* AddCamera(Color background, int depth = 0, Vec3 at = {0, 0, -10}) {
    GameObject* o = engine_->CreateObject("Camera");
    o->transform().localPosition = at;
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = background;
    c->depth = depth;
    return c;
  }
  // A flat unlit square (2 x 2 units) facing the camera at -z, or turned away.
  MeshRenderer* AddSquare(Vec3 at, Color color, bool facingCamera = true) {
    GameObject* o = engine_->CreateObject("Square");
    o->transform().localPosition = at;
    // The quad's front is towards +z as built, so it needs a half turn about y to be seen from -z.
    // The turn also mirrors its local x: the square's own -x then points to the right of the
    // picture.
    if (facingCamera) o->transform().SetLocalEulerAngles({0, 180, 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshOf(gfx::MakeQuad(2, 2));
    r->material.color = color;
    r->material.lit = false;
    return r;
  }

  GameObject* AddCanvas(int order) {
    GameObject* o = engine_->CreateObject("Canvas");
    o->AddComponent<ui::Canvas>()->sortingOrder = order;
    return o;
  }
  // An element at a screen rect (reference pixels, y down) of a parent that covers the screen.
  GameObject* AddBox(GameObject* parent, Rect r) {
    // The rect is measured from the parent's top-left corner, so boxes nest: {0, 0, ...} inside a
    // box at {540, 0} starts at screen x 540.
    GameObject* o = engine_->CreateObject("Box", parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    // Anchor and pivot both sit at the top left, which makes anchoredPosition the offset of that
    // corner. Canvas y grows upwards, hence the minus on r.y below.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {r.x, -r.y};
    rt->sizeDelta = {r.width, r.height};
    return o;
  }
  ui::Image* AddImage(GameObject* parent, Rect r, Color c) {
    auto* image = AddBox(parent, r)->AddComponent<ui::Image>();
    image->color = c;
    return image;
  }

  static inline std::unique_ptr<Window> window_;
  static inline std::unique_ptr<gfx::Renderer> renderer_;
  static inline std::unique_ptr<SceneRenderer> scene_;
  static inline std::string error_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SceneRendererTest, StageSidesAndFacesAsAuthored) {
  AddCamera(kBlue);
  AddSquare({1.5f, 0, 0}, kRed);
  AddSquare({-1.5f, 0, 0}, kGreen);
  AddSquare({0, -3, 0}, kWhite);
  AddSquare({0, 3, 0}, kWhite, /*facingCamera=*/false);
  const Image img = Frame();
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  Expect(At(img, 0.73f, 0.5f), kRed, "+x shows on the right");
  Expect(At(img, 0.27f, 0.5f), kGreen, "-x shows on the left");
  Expect(At(img, 0.5f, 0.76f), kWhite, "below the middle, facing the camera");
  Expect(At(img, 0.5f, 0.24f), kBlue, "turned away: its back is not drawn");
  Expect(At(img, 0.02f, 0.02f), kBlue, "background");
  // The square that is turned away counts too: it belongs to the frame's meshes even though its
  // face does not show.
  EXPECT_EQ(scene_->stats().meshes, 4);
}

// Seen from above: a white floor, and over it an invisible box that casts (or does not cast) a
// shadow. The shadow darkens the floor under the box and pales as the box rises.
TEST_F(SceneRendererTest, FloorShadowsFollowCastShadow) {
  Camera* camera = AddCamera(kBlue, 0, {0, 10, 0});
  camera->gameObject()->transform().SetLocalEulerAngles({90, 0, 0});
  for (float turn : {90.0f, -90.0f}) {  // the floor quad, one side of it up
    MeshRenderer* floor = AddSquare({0, 0, 0}, kWhite, false);
    // Scaled to 20 x 20 units, the floor fills the view from ten units up and still lies under the
    // box when it moves to x = 3.
    floor->gameObject()->transform().localScale = {10, 10, 1};
    floor->gameObject()->transform().SetLocalEulerAngles({turn, 0, 0});
  }
  GameObject* box = engine_->CreateObject("Box");
  auto* r = box->AddComponent<MeshRenderer>();
  r->mesh = MeshOf(gfx::MakeCube(2));
  // With no alpha the box leaves the picture as it is, so the centre pixel shows only the floor
  // and the shadow on it.
  r->material.color = {1, 1, 1, 0};
  r->material.blend = BlendMode::Alpha;
  auto floorAtCentre = [&](Vec3 boxAt, bool cast) {
    box->transform().localPosition = boxAt;
    r->castShadow = cast;
    const Image img = Frame();
    // Red serves as the floor's brightness: full on white, zero on the blue background. A lit
    // value above 240 thus also proves that the floor is in view.
    return static_cast<int>(At(img, 0.5f, 0.5f).r);
  };
  const int lit = floorAtCentre({0, 1, 0}, false);
  EXPECT_GT(lit, 240) << "no shadow without castShadow";
  EXPECT_EQ(scene_->stats().shadows, 0);
  const int onFloor = floorAtCentre({0, 1, 0}, true);
  // Exactly one, so the two floor quads add no shadows of their own.
  EXPECT_EQ(scene_->stats().shadows, 1);
  EXPECT_LT(onFloor, lit - 40) << "standing on the floor";
  // The cube is 2 units high, so a centre at y = 3 puts its underside at 2, against 0 when the
  // centre is at 1.
  const int raised = floorAtCentre({0, 3, 0}, true);
  EXPECT_GT(raised, onFloor + 10) << "fainter two units up";
  EXPECT_LT(raised, lit - 5);
  // The underside is now exactly at kShadowFadeHeight, the first height at which no shadow is
  // made.
  floorAtCentre({0, 1 + kShadowFadeHeight, 0}, true);
  EXPECT_EQ(scene_->stats().shadows, 0) << "too high to cast";
  const int moved = floorAtCentre({3, 1, 0}, true);
  EXPECT_GT(moved, 240) << "the shadow went with the box";
}

TEST(FloorShadowOf, SitsUnderTheFootprintAndFadesWithHeight) {
  // The box's lowest point is y = 0 in its own space, so the translation's y is its height above a
  // floor at 0.
  const Vec3 lo{-0.5f, 0, -0.25f}, hi{0.5f, 2, 0.25f};  // a figure-like box, 1 wide, standing
  const auto standing = FloorShadowOf(Mat4::Translation({2, 0, 3}), lo, hi, 0);
  ASSERT_TRUE(standing);
  EXPECT_NEAR(standing->centre.x, 2, 1e-5);
  EXPECT_NEAR(standing->centre.z, 3, 1e-5);
  EXPECT_NEAR(standing->centre.y, 0, 1e-5);
  EXPECT_GT(standing->radius, 0.3f);
  EXPECT_LT(standing->radius, 0.6f);
  // Three times the size: three times the shadow.
  const auto big = FloorShadowOf(Mat4::Scaling({3, 3, 3}), lo, hi, 0);
  ASSERT_TRUE(big);
  // The scaled box still touches the floor, so the growth that comes with height plays no part and
  // the ratio is exactly 3.
  EXPECT_NEAR(big->radius, 3 * standing->radius, 1e-4);
  const auto lifted = FloorShadowOf(Mat4::Translation({0, 2, 0}), lo, hi, 0);
  ASSERT_TRUE(lifted);
  EXPECT_LT(lifted->alpha, standing->alpha);
  EXPECT_GT(lifted->radius, standing->radius);
  EXPECT_FALSE(FloorShadowOf(Mat4::Translation({0, kShadowFadeHeight, 0}), lo, hi, 0));
  // The box spans y = -3 to -1 here, wholly below the floor at 0.
  EXPECT_FALSE(FloorShadowOf(Mat4::Translation({0, -3, 0}), lo, hi, 0)) << "under the floor";
  EXPECT_FALSE(FloorShadowOf(Mat4::Identity(), lo, lo, 0)) << "no size";
  // Height counts from the floor passed in, not from zero: lifted by 0.4 over a floor at 0.4, the
  // box is standing again and gets the full alpha.
  const auto onStage = FloorShadowOf(Mat4::Translation({0, 0.4f, 0}), lo, hi, 0.4f);
  ASSERT_TRUE(onStage);
  EXPECT_NEAR(onStage->centre.y, 0.4f, 1e-5) << "on a floor at its own height";
  EXPECT_FLOAT_EQ(onStage->alpha, standing->alpha);
}

TEST_F(SceneRendererTest, MeshesFromOtherPayloadsAndBrokenOnesSkipped) {
  AddCamera(kBlack);
  // The game keeps its triangles inside a payload of its own.
  struct Payload {
    // This member comes before the triangles, so the payload's address is not that of its mesh
    // data, and the lookup has to return the member itself.
    int kind = 7;
    gfx::MeshData triangles = gfx::MakeQuad(2, 2);
  };
  MeshRenderer* square = AddSquare({0, 0, 0}, kGreen);
  square->mesh->data = std::make_shared<Payload>();
  scene_->SetMeshData(
      [](const MeshAsset& m) { return &static_cast<const Payload*>(m.data.get())->triangles; });
  Image img = Frame();
  // Cleared before the meshes below are drawn: they hold plain MeshData, and the lookup would cast
  // that to Payload. It would also stay on scene_ for later tests.
  scene_->SetMeshData(nullptr);
  Expect(At(img, 0.5f, 0.5f), kGreen, "drawn from the payload's triangles");

  // Triangles pointing past the vertices, and an asset without data: refused, not drawn.
  gfx::MeshData broken = gfx::MakeQuad(2, 2);
  // One bad triangle after the quad's good ones. The centre is expected to be black, so the whole
  // mesh is refused and not just the bad triangle.
  broken.indices.insert(broken.indices.end(), {0, 1, 9999});
  square->mesh = MeshOf(broken);
  AddSquare({1.5f, 0, 0}, kRed)->mesh->data.reset();
  img = Frame();
  Expect(At(img, 0.5f, 0.5f), kBlack, "a broken mesh is left out");
  Expect(At(img, 0.73f, 0.5f), kBlack, "so is one without triangles");
}

TEST_F(SceneRendererTest, TexturesFollowTheirRevision) {
  AddCamera(kBlack);
  MeshRenderer* square = AddSquare({0, 0, 0}, kWhite);
  auto texture = SolidTexture(kRed);
  square->material.mainTexture = texture;
  Expect(At(Frame(), 0.5f, 0.5f), kRed, "first upload");
  // A baseline, because the cache is shared by the suite and earlier tests may have uploaded
  // textures.
  const auto uploads = scene_->cache().textureUploads();

  auto blue = std::make_shared<Image>(8, 8, 3);
  for (size_t i = 0; i < blue->pixels.size(); i += 3) blue->pixels[i + 2] = 255;
  texture->pixels = blue;
  Expect(At(Frame(), 0.5f, 0.5f), kRed, "same revision: the GPU copy stays");
  EXPECT_EQ(scene_->cache().textureUploads(), uploads);
  // The revision is what triggers an upload; replacing the pixels alone does not. The texture
  // still has its red painter, so the blue result also shows that pixels already present are used
  // ahead of painting.
  ++texture->revision;
  Expect(At(Frame(), 0.5f, 0.5f), kBlue, "new revision: uploaded again");
  EXPECT_EQ(scene_->cache().textureUploads(), uploads + 1);
}

// Once uploaded, a picture its painter can make again keeps no CPU copy (it is painted again only
// when its revision changes); a photo has no painter and keeps its pixels for whoever reads them.
TEST_F(SceneRendererTest, PaintedTexturesLetGoOfTheirPixelsPhotosKeepThem) {
  AddCamera(kBlack);
  MeshRenderer* painted = AddSquare({-1.5f, 0, 0}, kWhite);
  MeshRenderer* photo = AddSquare({1.5f, 0, 0}, kWhite);
  auto texture = SolidTexture(kRed);
  int paints = 0;
  // The capture copies the old painter before the assignment replaces it, so the wrapper counts a
  // call and then passes it on. The counter is a local held by reference, so nothing may paint
  // this texture after the test body ends.
  texture->generate = [paint = texture->generate, &paints] {
    ++paints;
    return paint();
  };
  painted->material.mainTexture = texture;
  auto photoTexture = std::make_shared<Texture>();
  photoTexture->name = "photo";
  photoTexture->width = photoTexture->height = 8;
  // Painted right away and shared. The photo's texture gets the pixels but no painter.
  photoTexture->pixels = SolidTexture(kBlue)->Pixels();
  photo->material.mainTexture = photoTexture;

  Image img = Frame();
  Expect(At(img, 0.27f, 0.5f), kRed, "the painted picture");
  Expect(At(img, 0.73f, 0.5f), kBlue, "the photo");
  EXPECT_EQ(texture->pixels, nullptr) << "no CPU copy once the GPU has it";
  EXPECT_NE(photoTexture->pixels, nullptr) << "a photo cannot be painted again";
  img = Frame();
  Expect(At(img, 0.27f, 0.5f), kRed, "still drawn from the GPU copy");
  EXPECT_EQ(paints, 1);
  ++texture->revision;
  Expect(At(Frame(), 0.27f, 0.5f), kRed, "painted again for a new revision");
  EXPECT_EQ(paints, 2);
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderAndPhotographedOnesStayOff) {
  AddCamera(kGreen, /*depth=*/-2, {0, 0, -10});
  Camera* front = AddCamera(kWhite, /*depth=*/3, {0, 0, -10});
  Camera* photo = AddCamera(kBlack, /*depth=*/-5, {0, 0, -10});
  // An int will do: a target that is set is enough to keep the camera off the screen. With the
  // lowest depth of the three, this camera would otherwise be the one to clear, and the corner
  // would be black.
  photo->targetTexture = std::make_shared<int>(0);
  AddSquare({0, 0, 0}, kRed);
  const Image img = Frame();
  // The camera at depth 3 has a white background, so green in the corner also shows that it drew
  // without clearing the colour.
  Expect(At(img, 0.05f, 0.05f), kGreen, "the lowest camera on screen clears");
  Expect(At(img, 0.5f, 0.5f), kRed, "later cameras draw over it");
  EXPECT_EQ(scene_->stats().cameras, 2);
  front->SetEnabled(false);
  // Drawn only to refresh the stats; the picture is dropped.
  Frame();
  EXPECT_EQ(scene_->stats().cameras, 1);
}

TEST_F(SceneRendererTest, InterfaceByOrderWithFadesAndMasks) {
  GameObject* top = AddCanvas(5);
  GameObject* under = AddCanvas(1);  // made later, drawn below
  AddImage(under, {0, 0, 1080, 1920}, kGreen);
  AddImage(top, {0, 0, 1080, 1920}, kRed);
  // Later siblings on top.
  AddImage(top, {0, 0, 540, 960}, kWhite);
  AddImage(top, {270, 0, 270, 960}, kBlack);
  // A half faded branch.
  GameObject* faded = AddBox(top, {540, 0, 540, 960});
  // The group's alpha reaches the image below it: white at 0.5 over red gives (1, 0.5, 0.5).
  faded->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
  AddImage(faded, {0, 0, 540, 960}, kWhite);
  // A mask over the left half of the bottom; its own picture hidden, its child cut to it.
  GameObject* window = AddBox(top, {0, 960, 540, 960});
  window->AddComponent<ui::Image>()->color = kGreen;
  window->AddComponent<ui::Mask>()->showMaskGraphic = false;
  // Twice as wide as its masked parent: it would reach x = 1080, but is cut at 540. The sample at
  // 0.75 of the width, x = 810, therefore shows the red behind.
  AddImage(window, {0, 0, 1080, 960}, kBlue);

  const Image img = Frame();
  Expect(At(img, 0.1f, 0.25f), kWhite, "first child");
  Expect(At(img, 0.4f, 0.25f), kBlack, "second child over the first");
  Expect(At(img, 0.75f, 0.25f), {1, 0.5f, 0.5f}, "white at half alpha over red", 8);
  Expect(At(img, 0.25f, 0.75f), kBlue, "inside the mask");
  Expect(At(img, 0.75f, 0.75f), kRed, "the masked child is cut at the mask's edge");

  top->SetActive(false);
  Expect(At(Frame(), 0.5f, 0.5f), kGreen, "the lower canvas shows once the upper one goes");
}

TEST_F(SceneRendererTest, FilledAndTurnedImages) {
  GameObject* canvas = AddCanvas(0);
  AddImage(canvas, {0, 0, 1080, 1920}, kBlack);
  ui::Image* bar = AddImage(canvas, {0, 0, 1080, 960}, kRed);
  bar->type = ui::ImageType::Filled;
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  // A tall thin bar turned a quarter: lies across the lower half.
  ui::Image* turned = AddImage(canvas, {490, 1000, 100, 800}, kGreen);
  // AddBox pivots at the top left, which would swing the bar away from its place. With the pivot
  // at its middle (540, 1400) the quarter turn makes it cover x 140 to 940 and y 1350 to 1450.
  turned->gameObject()->GetComponent<ui::RectTransform>()->pivot = {0.5f, 0.5f};
  turned->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition = {540, -1400};
  turned->transform().SetLocalEulerAngles({0, 0, 90});

  Image img = Frame();
  Expect(At(img, 0.25f, 0.25f), kRed, "filled half");
  Expect(At(img, 0.75f, 0.25f), kBlack, "empty half");
  Expect(At(img, 0.2f, 0.73f), kGreen, "turned bar reaches sideways");
  // This point, y = 1113, lies inside the upright bar but outside the turned one.
  Expect(At(img, 0.5f, 0.58f), kBlack, "and no longer reaches up");

  bar->fillAmount = 3.0f;  // tweens overshoot: drawn full
  img = Frame();
  Expect(At(img, 0.75f, 0.25f), kRed, "overfilled");
  bar->fillAmount = -1.0f;
  img = Frame();
  Expect(At(img, 0.25f, 0.25f), kBlack, "underfilled");
}

TEST_F(SceneRendererTest, LabelsIconsAndTheCaret) {
  if (!scene_->font()) GTEST_SKIP() << "no font installed";
  GameObject* canvas = AddCanvas(0);
  AddImage(canvas, {0, 0, 1080, 1920}, kBlack);
  auto* label = AddBox(canvas, {0, 0, 1080, 400})->AddComponent<ui::Text>();
  label->text = "MMMM";
  label->fontSize = 200;
  label->alignment = ui::TextAnchor::MiddleCenter;
  auto* coin = AddBox(canvas, {0, 500, 1080, 400})->AddComponent<ui::Text>();
  coin->text = "<sprite=0>";
  coin->fontSize = 300;
  coin->alignment = ui::TextAnchor::MiddleCenter;
  coin->icon = MakeSprite(SolidTexture(kRed), {0.5f, 0.5f}, 100);
  GameObject* fieldObject = AddBox(canvas, {100, 1200, 880, 300});
  auto* fieldText = AddBox(fieldObject, {0, 0, 880, 300})->AddComponent<ui::Text>();
  fieldText->fontSize = 200;
  fieldText->alignment = ui::TextAnchor::MiddleLeft;
  auto* field = fieldObject->AddComponent<ui::InputField>();
  field->textComponent = fieldText;
  field->caretBlinkRate = 0;  // steady, so the picture does not depend on the clock

  // Counts matching pixels over the full width between two height fractions. The ranges used below
  // follow the boxes: 0 to 400 of 1920 is up to 0.21, 500 to 900 is 0.26 to 0.47, and 1200 to 1500
  // is 0.62 to 0.78.
  auto count = [](const Image& img, float y0, float y1, auto pred) {
    int n = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = img.Row(y) + static_cast<size_t>(x) * img.channels;
        n += pred(p[0], p[1], p[2]) ? 1 : 0;
      }
    return n;
  };
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
  // The caret is a bar about a pixel wide at this size: partly covered pixels count.
  auto bright = [](int r, int g, int b) { return r > 100 && g > 100 && b > 100; };

  Image img = Frame();
  EXPECT_GT(count(img, 0.0f, 0.21f, white), 60) << "the label's letters";
  EXPECT_EQ(count(img, 0.0f, 0.21f, red), 0);
  EXPECT_GT(count(img, 0.26f, 0.47f, red), 60) << "the icon in place of its tag";
  EXPECT_EQ(count(img, 0.62f, 0.78f, bright), 0) << "an empty field without focus";

  ui::EventsOf(*engine_)->SetFocus(field);
  ASSERT_TRUE(field->caretVisible());
  img = Frame();
  const int caret = count(img, 0.62f, 0.78f, bright);
  EXPECT_GT(caret, 3) << "the caret of the focused field";
  // The field is about 88 x 30 pixels at this size, so a filled block would count some 2600.
  EXPECT_LT(caret, 200) << "a thin bar, not a block";

  label->color.a = 0;
  img = Frame();
  EXPECT_EQ(count(img, 0.0f, 0.21f, white), 0) << "a label faded out";
}

TEST_F(SceneRendererTest, SpritesParticlesAndBillboards) {
  AddCamera(kBlue);
  GameObject* cone = engine_->CreateObject("Cone");
  cone->transform().SetLocalEulerAngles({90, 0, 0});  // lying flat: edge on to the camera
  auto* sprite = cone->AddComponent<SpriteRenderer>();
  sprite->sprite = MakeSprite(SolidTexture(kRed), {0.5f, 0.5f}, 100);
  sprite->blend = BlendMode::Additive;
  sprite->size = {2, 2};
  Expect(At(Frame(), 0.5f, 0.5f), kBlue, "an edge-on sprite shows nothing");
  sprite->billboard = true;
  // Red light added to the blue background gives magenta; ordinary blending would have left plain
  // red.
  Expect(At(Frame(), 0.5f, 0.5f), {1, 0, 1}, "a billboard turns to the camera; additive light");
  EXPECT_EQ(scene_->stats().sprites, 1);
  // Taken out of the picture so that the middle is plain blue again for the particle check.
  sprite->SetEnabled(false);

  GameObject* sparks = engine_->CreateObject("Sparks");
  sparks->transform().localPosition = {0, -3, 0};
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // Without speed or gravity the particles stay at the emitter, y = -3, which is 0.76 of the way
  // down. The burst supplies them on Play, with no tick needed.
  ps->startSpeed = 0;
  ps->gravity = 0;
  ps->startSize = 1.5f;
  ps->startColor = kWhite;
  ps->additive = false;
  ps->burstCount = 5;
  ps->emissionRate = 0;
  ps->Play();
  ASSERT_GT(ps->particleCount(), 0);
  const Image img = Frame();
  const Rgb c = At(img, 0.5f, 0.76f);
  // Looser than an exact white. The blue background has no red, so a strong red channel can only
  // come from the particles.
  EXPECT_GT(c.r, 150) << "particles drawn where they were emitted";
  Expect(At(img, 0.5f, 0.5f), kBlue, "and nowhere else");
  EXPECT_EQ(scene_->stats().particleSystems, 1);
}

TEST_F(SceneRendererTest, SkinnedMeshFollowsItsBones) {
  AddCamera(kBlack);
  GameObject* performer = engine_->CreateObject("Performer");
  GameObject* body = engine_->CreateObject("Body", performer);
  GameObject* root = engine_->CreateObject("Root", performer);
  GameObject* hand = engine_->CreateObject("Hand", root);
  gfx::MeshData quad = gfx::MakeQuad(2, 2);
  // Bones count depth first from the root bone: Root is 0 and Hand is 1. Full weight on 1 makes
  // the quad move rigidly with the hand.
  quad.bone_indices.assign(quad.positions.size(), {1, 0, 0, 0});  // all on the hand
  quad.bone_weights.assign(quad.positions.size(), {1, 0, 0, 0});
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = MeshOf(quad);
  skin->material.lit = false;
  skin->material.color = kRed;
  skin->rootBone = root;
  body->transform().SetLocalEulerAngles({0, 180, 0});  // facing the camera

  // This frame has to come before the hand moves, since the skin is bound to the pose its bones
  // stand in. The shift of 2 is then measured from here and lands at 0.5 + 2 / 6.5 = 0.81 of the
  // width.
  Image img = Frame();
  Expect(At(img, 0.5f, 0.5f), kRed, "at rest");
  hand->transform().localPosition = {2, 0, 0};  // the hand moves right, the mesh with it
  img = Frame();
  Expect(At(img, 0.5f, 0.5f), kBlack, "left its rest place");
  Expect(At(img, 0.8f, 0.5f), kRed, "moved with the hand");
  EXPECT_EQ(scene_->stats().skinnedMeshes, 1);

  // No bone objects: the rig the mesh was modelled on, posed by the performer's animator.
  skin->rootBone = nullptr;
  Expect(At(Frame(), 0.5f, 0.5f), kRed, "bind pose without a rig to pose it");
  auto rig = std::make_shared<RigDescription>();
  rig->names = {"Root", "Hand"};
  rig->parents = {-1, 0};
  rig->bind = {LocalPose{}, LocalPose{}};
  // Identity bind matrices put both joints at the mesh's origin, so a bone's animated offset moves
  // the vertices by just that amount.
  rig->inverseBind = {Mat4::Identity(), Mat4::Identity()};
  ASSERT_TRUE(rig->Finish(nullptr));
  scene_->SetRigLookup([rig](const MeshAsset& m) { return m.name == "mesh" ? rig : nullptr; });
  std::string error;
  auto controller = ParseAnimatorController(Json::parse(R"({"defaultState": "Step",
    "clips": [{"name": "step", "length": 1, "bones": {"Hand": [{"time": 0, "position": [-2, 0, 0]}]}}],
    "states": [{"name": "Step", "clip": "step"}]})"),
                                            "inline", &error);
  ASSERT_TRUE(controller) << error;
  performer->AddComponent<Animator>()->SetController(controller);
  // The tick puts the animator into its default state, so there is a clip pose to apply when the
  // frame is drawn.
  engine_->Tick(1.0 / 60);
  img = Frame();
  // Cleared once the frame is taken: scene_ outlives this test, and the lookup would match any
  // later mesh made by MeshOf.
  scene_->SetRigLookup(nullptr);
  // The body faces the camera (turned about y), so its -x is the picture's right.
  Expect(At(img, 0.5f, 0.5f), kBlack, "posed away from the middle");
  Expect(At(img, 0.8f, 0.5f), kRed, "by the animator's clip");
}

// Tests whether the camera type has a static hook that can be set to null. As C is a template
// parameter, a type without the member makes this false instead of stopping the build.
template <class C>
concept HookedCamera = requires {
  C::offscreenRenderer = nullptr;
};

// Game code photographs through Camera::offscreenRenderer where the build has it; the camera
// sees a red square in the upper half of its picture.
template <class C>
void ExpectHookPhotographs(SceneRenderer& scene, C& camera) {
  // The branch not taken is never instantiated, so its use of C::offscreenRenderer is no error for
  // a camera without one. That works only because this function is itself a template.
  if constexpr (HookedCamera<C>) {
    ASSERT_TRUE(scene.InstallCameraHook());
    auto shot = C::offscreenRenderer(camera, 54, 96);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 54);
    EXPECT_EQ(shot->height, 96);
    // Column 27 is the middle of 54. Row 72 of 96, counted from the bottom, is about 2.9 units
    // above the centre, inside the square's 1.5 to 3.5; row 24 is as far below and shows the
    // background.
    const uint8_t* low = shot->Row(72) + 27 * shot->channels;
    const uint8_t* high = shot->Row(24) + 27 * shot->channels;
    EXPECT_GT(low[0], 200) << "bottom row first: the upper square is in the later rows";
    EXPECT_LT(high[0], 60);
    // The hook is static and outlives the test, so it must not be left pointing at this scene
    // renderer.
    C::offscreenRenderer = nullptr;
  } else {
    EXPECT_FALSE(scene.InstallCameraHook());
  }
}

TEST_F(SceneRendererTest, CameraPhotosLeaveTheScreenAlone) {
  Camera* stage = AddCamera(kRed);
  GameObject* canvas = AddCanvas(0);
  AddImage(canvas, {0, 0, 1080, 400}, kGreen);
  scene_->Render(*engine_);  // the frame on screen
  std::vector<uint8_t> before, after;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer_->ReadScreenPixels(&before, &w, &h));

  // A new background makes the photo differ from the frame on screen, so a photo drawn over that
  // frame would show in the comparison.
  stage->backgroundColor = kBlue;
  Image photo;
  std::string error;
  ASSERT_TRUE(scene_->CaptureCamera(*stage, 90, 160, &photo, &error)) << error;
  EXPECT_EQ(photo.width, 90);
  EXPECT_EQ(photo.height, 160);
  // The green banner covers the top 0.21 of the screen. Blue at 0.05 is thus the stage seen where
  // the interface would be.
  Expect(At(photo, 0.5f, 0.05f), kBlue, "photos hold the stage only, no interface");
  ASSERT_TRUE(renderer_->ReadScreenPixels(&after, &w, &h));
  EXPECT_EQ(before, after) << "the screen kept its frame";

  // A width of zero is refused, with a reason in error.
  EXPECT_FALSE(scene_->CaptureCamera(*stage, 0, 160, &photo, &error));
  EXPECT_FALSE(error.empty());

  AddSquare({0, 2.5f, 0}, kRed);
  ExpectHookPhotographs(*scene_, *stage);
}

}  // namespace
}  // namespace engine::present
