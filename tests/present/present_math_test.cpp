// The arithmetic between the scene graph and the renderer, checked without a GPU: where cameras
// look, how images and labels map to UI quads and text styles, turned elements, and the bone
// palette of a skinned mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/bone_override.h"
#include "platform/components/camera.h"
#include "platform/components/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/present/camera_view.h"
#include "platform/present/interface_draw.h"
#include "platform/present/skinning.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace engine::present {
namespace {

void ExpectVec(Vec3 got, Vec3 want, const std::string& what, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

// ---- cameras ----

struct ViewCase {
  const char* name;
  Vec3 cameraPosition;
  Vec3 cameraEuler;
  Vec3 point;
  // Where the point lands on the picture: -1 left/below, +1 right/above, 0 centre.
  int right, up;
};

class CameraViewTest : public testing::TestWithParam<ViewCase> {};

TEST_P(CameraViewTest, PointLandsWhereTheSceneWasAuthored) {
  const ViewCase& c = GetParam();
  const Mat4 view = CameraView(c.cameraPosition, Quat::Euler(c.cameraEuler));
  const Mat4 clip = Mat4::Perspective(60, 1080.0f / 1920.0f, 0.3f, 100) * view;
  const Vec3 v = view.TransformPoint(c.point);
  EXPECT_LT(v.z, 0) << c.name << ": the point is in front of the camera";
  const Vec3 ndc = clip.TransformPoint(c.point);
  auto sign = [](float x) { return std::fabs(x) < 1e-3f ? 0 : (x > 0 ? 1 : -1); };
  EXPECT_EQ(sign(ndc.x), c.right) << c.name;
  EXPECT_EQ(sign(ndc.y), c.up) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CameraViewTest,
    testing::Values(
        ViewCase{"ahead", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, 0, 0},
        ViewCase{"+x is right", {0, 0, -10}, {0, 0, 0}, {2, 0, 0}, 1, 0},
        ViewCase{"+y is up", {0, 0, -10}, {0, 0, 0}, {0, 2, 0}, 0, 1},
        // The level cameras: up and back, pitched down at the stage.
        ViewCase{"pitched down at the stage", {0, 10, -10}, {45, 0, 0}, {0, 0, 0}, 0, 0},
        ViewCase{"turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, 0, 0},
        ViewCase{"turned right, -z on the right", {0, 0, 0}, {0, 90, 0}, {10, 0, -3}, 1, 0},
        ViewCase{"looking straight down", {0, 12, 0}, {90, 0, 0}, {0, 0, 0}, 0, 0},
        ViewCase{"looking down, +z is up", {0, 12, 0}, {90, 0, 0}, {0, 0, 3}, 0, 1}),
    [](const testing::TestParamInfo<ViewCase>& i) {
      std::string n = i.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(CameraProjectionTest, AuthoredNonsenseStaysFinite) {
  Engine engine{EngineOptions{}};
  RegisterComponentTypes();
  auto* cam = engine.CreateObject("Cam")->AddComponent<Camera>();
  for (auto [fov, nearZ, farZ] : {std::tuple{0.0f, 0.0f, 0.0f},
                                  {500.0f, -1.0f, -5.0f},
                                  {std::numeric_limits<float>::quiet_NaN(), 0.3f, 0.1f}}) {
    cam->fieldOfView = fov;
    cam->nearClip = nearZ;
    cam->farClip = farZ;
    const Mat4 p = CameraProjection(*cam, 0.5625f);
    for (float v : p.m) EXPECT_TRUE(std::isfinite(v)) << fov << " " << nearZ << " " << farZ;
  }
}

// ---- images ----

struct FillCase {
  ui::FillMethod method;
  int origin;
  gfx::FillMethod wantMethod;
  gfx::FillOrigin wantOrigin;
};

TEST(ImageQuadTest, FillMethodsAndOrigins) {
  const FillCase cases[] = {
      {ui::FillMethod::Horizontal, 0, gfx::FillMethod::kHorizontal, gfx::FillOrigin::kLeft},
      {ui::FillMethod::Horizontal, 1, gfx::FillMethod::kHorizontal, gfx::FillOrigin::kRight},
      {ui::FillMethod::Vertical, 0, gfx::FillMethod::kVertical, gfx::FillOrigin::kBottom},
      {ui::FillMethod::Vertical, 1, gfx::FillMethod::kVertical, gfx::FillOrigin::kTop},
      {ui::FillMethod::Radial360, 0, gfx::FillMethod::kRadial360, gfx::FillOrigin::kBottom},
      {ui::FillMethod::Radial360, 1, gfx::FillMethod::kRadial360, gfx::FillOrigin::kRight},
      {ui::FillMethod::Radial360, 2, gfx::FillMethod::kRadial360, gfx::FillOrigin::kTop},
      {ui::FillMethod::Radial360, 3, gfx::FillMethod::kRadial360, gfx::FillOrigin::kLeft},
      // Scene values are not checked: an unknown origin starts where 0 does.
      {ui::FillMethod::Radial360, 7, gfx::FillMethod::kRadial360, gfx::FillOrigin::kBottom},
      {ui::FillMethod::Horizontal, -3, gfx::FillMethod::kHorizontal, gfx::FillOrigin::kLeft},
  };
  for (const FillCase& c : cases) {
    ui::Image image;
    image.type = ui::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = false;
    image.fillAmount = 0.3f;
    const gfx::UIQuad q = ImageQuad(image, {0, 0, 10, 10}, Color::White(), nullptr, 0, 0);
    EXPECT_EQ(q.fill, c.wantMethod) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_EQ(q.fill_origin, c.wantOrigin) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_FALSE(q.clockwise);
    EXPECT_FLOAT_EQ(q.fill_amount, 0.3f);
  }
}

TEST(ImageQuadTest, FillAmountIsDrawnClamped) {
  const std::pair<float, float> cases[] = {
      {1.7f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.5f, 0.5f}};
  for (auto [set, drawn] : cases) {
    ui::Image image;
    image.type = ui::ImageType::Filled;
    image.fillAmount = set;
    EXPECT_FLOAT_EQ(ImageQuad(image, {}, Color::White(), nullptr, 0, 0).fill_amount, drawn) << set;
  }
  // Only filled images are cut.
  ui::Image simple;
  simple.fillAmount = 0.25f;
  EXPECT_EQ(ImageQuad(simple, {}, Color::White(), nullptr, 0, 0).fill, gfx::FillMethod::kNone);
}

TEST(ImageQuadTest, SpriteRegionAndNineSliceBorders) {
  auto texture = std::make_shared<Texture>();
  texture->width = 64;
  texture->height = 64;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->rect = {16, 32, 32, 16};
  sprite->border[0] = 1;  // left
  sprite->border[1] = 2;  // bottom
  sprite->border[2] = 3;  // right
  sprite->border[3] = 4;  // top
  sprite->pixelsPerUnit = 50;
  ui::Image image;
  image.sprite = sprite;
  image.type = ui::ImageType::Sliced;
  const auto* gpu = reinterpret_cast<const gfx::Texture*>(0x1);  // never dereferenced
  const Color tint{0.5f, 0.25f, 1, 0.5f};
  const gfx::UIQuad q = ImageQuad(image, {10, 20, 30, 40}, tint, gpu, 64, 64);
  EXPECT_EQ(q.texture, gpu);
  EXPECT_EQ(q.color, tint);
  EXPECT_FLOAT_EQ(q.rect.x, 10);
  EXPECT_FLOAT_EQ(q.uv.x, 0.25f);
  EXPECT_FLOAT_EQ(q.uv.y, 0.5f);
  EXPECT_FLOAT_EQ(q.uv.width, 0.5f);
  EXPECT_FLOAT_EQ(q.uv.height, 0.25f);
  EXPECT_FLOAT_EQ(q.slice.left, 1);
  EXPECT_FLOAT_EQ(q.slice.bottom, 2);
  EXPECT_FLOAT_EQ(q.slice.right, 3);
  EXPECT_FLOAT_EQ(q.slice.top, 4);
  EXPECT_FLOAT_EQ(q.slice_scale, 2.0f);  // 50 pixels per unit: borders twice as big on the canvas

  // No picture to draw with: a plain colour quad, not sliced.
  const gfx::UIQuad plain = ImageQuad(image, {10, 20, 30, 40}, tint, nullptr, 0, 0);
  EXPECT_EQ(plain.texture, nullptr);
  EXPECT_TRUE(plain.slice.empty());
  EXPECT_FLOAT_EQ(plain.uv.width, 1);
}

// ---- labels ----

TEST(TextStyleTest, AlignmentFadeOutlineAndShadow) {
  const std::tuple<ui::TextAnchor, gfx::HAlign, gfx::VAlign> anchors[] = {
      {ui::TextAnchor::UpperLeft, gfx::HAlign::kLeft, gfx::VAlign::kTop},
      {ui::TextAnchor::UpperCenter, gfx::HAlign::kCenter, gfx::VAlign::kTop},
      {ui::TextAnchor::UpperRight, gfx::HAlign::kRight, gfx::VAlign::kTop},
      {ui::TextAnchor::MiddleLeft, gfx::HAlign::kLeft, gfx::VAlign::kMiddle},
      {ui::TextAnchor::MiddleCenter, gfx::HAlign::kCenter, gfx::VAlign::kMiddle},
      {ui::TextAnchor::MiddleRight, gfx::HAlign::kRight, gfx::VAlign::kMiddle},
      {ui::TextAnchor::LowerLeft, gfx::HAlign::kLeft, gfx::VAlign::kBottom},
      {ui::TextAnchor::LowerCenter, gfx::HAlign::kCenter, gfx::VAlign::kBottom},
      {ui::TextAnchor::LowerRight, gfx::HAlign::kRight, gfx::VAlign::kBottom},
  };
  for (auto [anchor, h, v] : anchors) {
    ui::Text text;
    text.alignment = anchor;
    const gfx::TextStyle s = TextStyleOf(text, 1, 1);
    EXPECT_EQ(s.align, h) << static_cast<int>(anchor);
    EXPECT_EQ(s.valign, v) << static_cast<int>(anchor);
  }

  ui::Text text;
  text.fontSize = 40;
  text.color = {1, 0, 0, 0.8f};
  text.outlineWidth = 4;
  text.outlineColor = {0, 0, 1, 1};
  text.shadow = true;
  text.shadowOffset = {3, -5};  // canvas units: right and down
  text.shadowColor = {0, 0, 0, 0.5f};
  const gfx::TextStyle s = TextStyleOf(text, 0.5f, 2.0f);  // half faded, pulsed to twice the size
  EXPECT_FLOAT_EQ(s.size, 80);
  EXPECT_FLOAT_EQ(s.color.a, 0.4f);
  EXPECT_FLOAT_EQ(s.outline_width, 8);
  EXPECT_FLOAT_EQ(s.outline_color.a, 0.4f);  // the outline fades with the label
  EXPECT_FLOAT_EQ(s.shadow_offset.x, 6);
  EXPECT_FLOAT_EQ(s.shadow_offset.y, 10);  // screen y grows downwards
  EXPECT_FLOAT_EQ(s.shadow_color.a, 0.2f);

  text.outlineWidth = 0;
  text.shadow = false;
  const gfx::TextStyle bare = TextStyleOf(text, 1, 1);
  EXPECT_FLOAT_EQ(bare.outline_width, 0);
  EXPECT_FLOAT_EQ(bare.shadow_offset.x, 0);
  EXPECT_FLOAT_EQ(bare.shadow_offset.y, 0);
  EXPECT_FLOAT_EQ(TextStyleOf(text, std::numeric_limits<float>::quiet_NaN(), 1).color.a, 0);
}

TEST(CaretTest, FollowsTheTextOrItsAlignment) {
  gfx::TextStyle style;
  style.size = 50;
  const Rect rect{100, 200, 400, 80};
  gfx::TextLayout empty;
  style.align = gfx::HAlign::kLeft;
  EXPECT_NEAR(CaretRect(empty, rect, style, 60).x, 100, 3);
  style.align = gfx::HAlign::kCenter;
  EXPECT_NEAR(CaretRect(empty, rect, style, 60).x, 300, 3);

  gfx::TextLayout line;
  line.quads.push_back({{110, 210, 30, 40}, {}, -1});
  line.line_count = 1;
  line.bounds = {110, 205, 80, 60};  // ends after a trailing space
  const Rect caret = CaretRect(line, rect, style, 60);
  EXPECT_GE(caret.x, 190);
  EXPECT_LT(caret.x, 196);
  EXPECT_NEAR(caret.y + caret.height / 2, 235, 1);
  EXPECT_GT(caret.height, 40);
}

// ---- turned elements ----

class TurnedTest : public testing::Test {
 protected:
  TurnedTest() : engine(EngineOptions{}) {
    ui::Install(engine);
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
  }
  // A box at a screen rect (y down) of a parent covering the screen.
  GameObject* Box(GameObject* parent, Rect r) {
    GameObject* o = engine.CreateObject("Box", parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {r.x + r.width / 2, -(r.y + r.height / 2)};
    rt->sizeDelta = {r.width, r.height};
    return o;
  }
  Engine engine;
  GameObject* canvas;
};

TEST_F(TurnedTest, SpinsAboutThePivotAndFollowsTurnedParents) {
  GameObject* box = Box(canvas, {100, 100, 200, 100});
  EXPECT_FALSE(TurnedCorners(*box, ui::ScreenRectOf(box)).has_value());

  box->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
  auto c = TurnedCorners(*box, ui::ScreenRectOf(box));
  ASSERT_TRUE(c.has_value());
  // The top-left corner (100, 100) goes round the centre (200, 150) to the bottom-left.
  EXPECT_NEAR((*c)[0].x, 150, 1e-3f);
  EXPECT_NEAR((*c)[0].y, 250, 1e-3f);
  EXPECT_NEAR((*c)[2].x, 250, 1e-3f);
  EXPECT_NEAR((*c)[2].y, 50, 1e-3f);

  // A child sitting right of a half-turned parent ends up left of it.
  box->transform().SetLocalEulerAngles({0, 0, 180});
  GameObject* child = engine.CreateObject("Child", box);
  auto* rt = child->AddComponent<ui::RectTransform>();
  rt->anchoredPosition = {60, 0};
  rt->sizeDelta = {20, 20};
  auto cc = TurnedCorners(*child, ui::ScreenRectOf(child));
  ASSERT_TRUE(cc.has_value());
  const float cx = ((*cc)[0].x + (*cc)[2].x) / 2;
  EXPECT_NEAR(cx, 140, 1e-2f);

  // Flipped half way about y: foreshortened to nothing in width, height kept.
  box->transform().SetLocalEulerAngles({0, 90, 0});
  auto f = TurnedCorners(*box, ui::ScreenRectOf(box));
  ASSERT_TRUE(f.has_value());
  EXPECT_NEAR((*f)[1].x - (*f)[0].x, 0, 1e-2f);
  EXPECT_NEAR((*f)[3].y - (*f)[0].y, 100, 1e-2f);
}

// ---- skinning ----

class SkinTest : public testing::Test {
 protected:
  SkinTest() : engine(EngineOptions{}) {
    RegisterComponentTypes();
    RegisterAnimatorType();
    performer = engine.CreateObject("Performer");
    performer->transform().localPosition = {5, 0, 0};
    body = engine.CreateObject("Body", performer);
    hips = engine.CreateObject("Hips", performer);
    hips->transform().localPosition = {0, 1, 0};
    spine = engine.CreateObject("Spine", hips);
    spine->transform().localPosition = {0, 0.5f, 0};
    arm = engine.CreateObject("Arm", spine);
    arm->transform().localPosition = {0.3f, 0.4f, 0};
    leg = engine.CreateObject("Leg", hips);
    leg->transform().localPosition = {0.1f, -0.5f, 0};
  }

  // Where a vertex of the mesh (in the body's space, rest pose) lands in the world now.
  Vec3 Skinned(const SkinBinding& b, const std::vector<LocalPose>& locals, int bone, Vec3 v) {
    std::vector<Mat4> palette;
    const Mat4 world = WorldMatrix(*body);
    ComputePalette(b, world, locals, &palette);
    return world.TransformPoint(palette[static_cast<size_t>(bone)].TransformPoint(v));
  }

  Engine engine;
  GameObject *performer, *body, *hips, *spine, *arm, *leg;
};

TEST_F(SkinTest, BonesCountDepthFirstAndRestIsIdentity) {
  SkinBinding b = BindSkin(*body, *hips, 32);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b.bones[0], hips);
  EXPECT_EQ(b.bones[1], spine);
  EXPECT_EQ(b.bones[2], arm);
  EXPECT_EQ(b.bones[3], leg);
  EXPECT_EQ(b.parents, (std::vector<int>{-1, 0, 1, 0}));
  EXPECT_EQ(BindSkin(*body, *hips, 2).size(), 2u);

  std::vector<LocalPose> rest;
  RestLocals(b, &rest);
  std::vector<Mat4> palette;
  // The whole performer walks: a rig at rest stays undeformed wherever it is.
  performer->transform().localPosition = {-3, 2, 7};
  ComputePalette(b, WorldMatrix(*body), rest, &palette);
  for (const Mat4& m : palette)
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], Mat4::Identity().m[i], 1e-4f);
}

TEST_F(SkinTest, MovedBoneCarriesItsVerticesAndChildren) {
  SkinBinding b = BindSkin(*body, *hips, 32);
  // A hand vertex at the arm's rest position plus half a unit out along x (body space).
  const Vec3 hand{0.8f, 1.9f, 0};
  // The spine bends 90 degrees about z (anticlockwise seen from -z): up becomes -x.
  spine->transform().SetLocalEulerAngles({0, 0, 90});
  std::vector<LocalPose> locals;
  RestLocals(b, &locals);
  // Spine pivot (body space) at (0, 1.5, 0); the hand sits (0.8, 0.4) from it -> (-0.4, 0.8).
  ExpectVec(Skinned(b, locals, 2, hand), Vec3{5 - 0.4f, 1.5f + 0.8f, 0}, "hand follows the spine");
  // The leg hangs off the hips, not the spine: unmoved.
  ExpectVec(Skinned(b, locals, 3, {0.1f, 0.5f, 0}), Vec3{5.1f, 0.5f, 0}, "leg stays");
}

TEST_F(SkinTest, AnimatorPoseOverridesOnlyTheBonesItAnimates) {
  std::string error;
  auto controller = ParseAnimatorController(Json::parse(R"({
    "defaultState": "Reach",
    "clips": [{"name": "reach", "length": 1.0, "loop": true, "bones": {
      "Arm": [{"time": 0.0, "rotation": [0, 0, 90]}, {"time": 1.0, "rotation": [0, 0, 90]}]}}],
    "states": [{"name": "Reach", "clip": "reach"}]})"),
                                            "inline", &error);
  ASSERT_TRUE(controller) << error;
  auto* animator = performer->AddComponent<Animator>();
  animator->SetController(controller);
  engine.Tick(1.0 / 60);
  ASSERT_EQ(animator->currentState(), "Reach");
  ASSERT_EQ(AnimatorAbove(*body), animator);

  SkinBinding b = BindSkin(*body, *hips, 32);
  leg->transform().localPosition = {0.1f, -0.7f, 0};  // moved by code: not animated, so kept
  std::vector<BonePose> to, from;
  std::vector<LocalPose> locals;
  AnimatedLocals(b, *animator, &to, &from, &locals);
  // The arm turns about its own pivot (0.3, 1.9): a point 0.5 out along x goes 0.5 up.
  ExpectVec(Skinned(b, locals, 2, {0.8f, 1.9f, 0}), Vec3{5.3f, 2.4f, 0}, "arm raised");
  ExpectVec(Skinned(b, locals, 3, {0.1f, 0.5f, 0}), Vec3{5.1f, 0.3f, 0}, "leg where code put it");
  ExpectVec(Skinned(b, locals, 1, {0, 1.5f, 0}), Vec3{5, 1.5f, 0}, "spine at rest");
}

// A rig known only from its description (the scene has no bone objects for it).
TEST_F(SkinTest, DescribedRigTakesTheAnimatorPose) {
  RigDescription rig;
  rig.names = {"Hips", "Arm"};
  rig.parents = {-1, 0};
  rig.bind = {{{0, 1, 0}, {}, Vec3::One()}, {{0.5f, 0.5f, 0}, {}, Vec3::One()}};
  rig.inverseBind = {Mat4::Translation({0, -1, 0}), Mat4::Translation({-0.5f, -1.5f, 0})};
  std::string error;
  ASSERT_TRUE(rig.Finish(&error)) << error;

  std::vector<Mat4> palette;
  RigPalette(rig, rig.bind, &palette);
  ExpectVec(palette[1].TransformPoint({1, 1.5f, 0}), {1, 1.5f, 0}, "bind pose leaves vertices");

  auto controller = ParseAnimatorController(Json::parse(R"({
    "defaultState": "Reach",
    "clips": [{"name": "reach", "length": 1.0, "bones": {
      "Arm": [{"time": 0.0, "rotation": [0, 0, 90]}]}}],
    "states": [{"name": "Reach", "clip": "reach"}]})"),
                                            "inline", &error);
  ASSERT_TRUE(controller) << error;
  auto* animator = performer->AddComponent<Animator>();
  animator->SetController(controller);
  engine.Tick(1.0 / 60);
  std::vector<LocalPose> locals = rig.bind;
  std::vector<BonePose> to, from;
  ApplyAnimator(*animator, rig.byName, &to, &from, &locals);
  RigPalette(rig, locals, &palette);
  // Half a unit out along the arm from its joint (0.5, 1.5) turns to half a unit up.
  ExpectVec(palette[1].TransformPoint({1, 1.5f, 0}), {0.5f, 2, 0}, "arm raised");
  ExpectVec(palette[0].TransformPoint({0, 1, 0}), {0, 1, 0}, "hips not animated");

  // Out of a lean placed by a parameter, the old pose fades out from where it stood.
  auto leaning = ParseAnimatorController(Json::parse(R"({
    "defaultState": "Lean",
    "parameters": [{"name": "Blend", "type": "float", "default": 0.5}],
    "clips": [{"name": "lean", "length": 2.0, "bones": {
                "Arm": [{"time": 0.0, "rotation": [0, 0, 0]}, {"time": 2.0, "rotation": [0, 0, 90]}]}},
              {"name": "still", "length": 1.0, "bones": {"Arm": [{"time": 0.0, "rotation": [0, 0, 0]}]}}],
    "states": [{"name": "Lean", "clip": "lean", "timeParameter": "Blend"},
               {"name": "Still", "clip": "still"}]})"),
                                         "inline", &error);
  ASSERT_TRUE(leaning) << error;
  animator->SetController(leaning);
  animator->crossfadeSeconds = 0.5f;
  engine.Tick(1.0 / 60);
  animator->Play("Still");
  for (int i = 0; i < 15; ++i) engine.Tick(1.0 / 60);  // half way through the blend
  locals = rig.bind;
  ApplyAnimator(*animator, rig.byName, &to, &from, &locals);
  const Vec3 e = locals[1].rotation.ToEuler();
  EXPECT_NEAR(e.z, 22.5f, 0.5f) << "half of the 45 degrees the lean stood at";

  RigDescription backwards = rig;
  backwards.parents = {1, -1};
  EXPECT_FALSE(backwards.Finish(&error));
  RigDescription ragged = rig;
  ragged.bind.pop_back();
  EXPECT_FALSE(ragged.Finish(&error));
}

// A bone held by an enabled BoneOverride at or below the figure takes the holder's local pose over
// the clip's; a disabled holder, or one below another figure, changes nothing.
TEST_F(SkinTest, HeldBonesTakeTheirHoldersPose) {
  auto* animator = performer->AddComponent<Animator>();
  GameObject* arm_holder = engine.CreateObject("RightArm", performer);
  auto* held = arm_holder->AddComponent<BoneOverride>();
  held->bone = "Arm";
  held->SetEnabled(false);
  arm_holder->transform().localPosition = {0.3f, 0.4f, 0};
  arm_holder->transform().SetLocalEulerAngles({0, 0, -140});
  GameObject* other = engine.CreateObject("Other", performer);
  other->AddComponent<Animator>();
  auto* foreign = engine.CreateObject("Holder", other)->AddComponent<BoneOverride>();
  foreign->bone = "Spine";

  const std::unordered_map<std::string, int> byName = {{"Spine", 0}, {"Arm", 1}};
  std::vector<LocalPose> locals(2);
  ApplyBoneOverrides(*animator, byName, &locals);
  EXPECT_NEAR(locals[1].rotation.ToEuler().z, 0, 1e-3f) << "disabled: the clip's pose stays";
  held->SetEnabled(true);
  ApplyBoneOverrides(*animator, byName, &locals);
  EXPECT_NEAR(DeltaAngle(-140, locals[1].rotation.ToEuler().z), 0, 1e-2f);
  EXPECT_NEAR(locals[1].position.y, 0.4f, 1e-6f);
  EXPECT_NEAR(locals[0].rotation.ToEuler().z, 0, 1e-3f) << "another figure's holder is not ours";
}

}  // namespace
}  // namespace engine::present
