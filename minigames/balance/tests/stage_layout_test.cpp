// Where the Balance stage puts things on a portrait screen: the performer and the glasses clear of
// the interface, the jury's crosses and name plates over their own seats, the end-of-performance
// photo framing the performer with the tray, and the fireworks on the stage.
#include <gtest/gtest.h>

#include <string>

#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass.h"
#include "platform/components/particle_system.h"
#include "platform/core/input.h"
#include "platform/present/camera_view.h"
#include "platform/ui/rect_transform.h"
#include "minigames/balance/tests/balance_test_util.h"

namespace {

using Balance::GameManager;
using balance_test::BalanceTest;

constexpr float kAspect = engine::kReferenceWidth / engine::kReferenceHeight;

// A point of `object` (in its own units) in world space.
engine::Vec3 PointOf(const engine::GameObject& object, engine::Vec3 local) {
  return engine::present::WorldMatrix(object).TransformPoint(local);
}

// Reference screen pixels, y down, as the interface measures them.
struct Shot {
  engine::Vec3 position;
  engine::Quat rotation;
  float fieldOfView;

  engine::Vec2 Screen(engine::Vec3 world) const {
    const engine::Mat4 view = engine::present::CameraView(position, rotation);
    const engine::Mat4 projection = engine::Mat4::Perspective(fieldOfView, kAspect, 0.3f, 1000.0f);
    const engine::Vec3 ndc = (projection * view).TransformPoint(world);
    return {(ndc.x + 1) * 0.5f * engine::kReferenceWidth,
            (1 - ndc.y) * 0.5f * engine::kReferenceHeight};
  }
  bool Inside(engine::Vec3 world) const {
    const engine::Vec2 p = Screen(world);
    return p.x >= 0 && p.x <= engine::kReferenceWidth && p.y >= 0 &&
           p.y <= engine::kReferenceHeight;
  }
};

Shot StageShot(const GameManager& gm) {
  const engine::Transform& t = gm.Camera->gameObject()->transform();
  return {t.position(), t.rotation(), gm.Camera->fieldOfView};
}

// The photo keeps the stage camera's turn and takes the mini-game's photo position and field of
// view.
Shot PhotoShot(const GameManager& gm) {
  const stage::PerformanceDefaults& d = gm.defaults();
  return {d.cameraPos, gm.Camera->gameObject()->transform().rotation(), d.fieldOfView};
}

class StageLayoutTest : public BalanceTest {
 protected:
  engine::Rect ScreenRect(const std::string& path) {
    engine::GameObject* o = game->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? engine::ui::ScreenRectOf(o) : engine::Rect{};
  }
};

TEST_F(StageLayoutTest, PerformerAndGlassesStayClearOfTheInterface) {
  for (int level : {kPractice, kShow}) {
    GameManager* gm = StartLevel(level);
    ASSERT_NE(gm, nullptr) << level;
    HoldTrayStill();
    const Shot shot = StageShot(*gm);
    const engine::GameObject& performer = *gm->character->gameObject();
    const engine::Rect hearts = ScreenRect("/SceneControl/CanvasUI/Hearts");
    const engine::Rect slider = ScreenRect("/Canvas/Slider");

    const engine::Vec2 head = shot.Screen(PointOf(performer, {0, 1.83f, 0}));
    const engine::Vec2 feet = shot.Screen(PointOf(performer, {0, 0, 0}));
    EXPECT_GT(head.y, hearts.y + hearts.height) << level << ": the head is under the hearts";
    EXPECT_LT(feet.y, slider.y) << level << ": the feet are behind the slider";
    // The star of a phone screen: over a quarter of its height.
    EXPECT_GT(feet.y - head.y, engine::kReferenceHeight / 4) << level;
    for (const Balance::Glass* glass : gm->GlassParent->glasses) {
      const engine::Vec2 top = shot.Screen(PointOf(*glass->gameObject(), {0, 0.24f, 0}));
      EXPECT_GT(top.y, hearts.y + hearts.height) << level << " " << glass->gameObject()->name;
      EXPECT_GT(top.x, 0);
      EXPECT_LT(top.x, engine::kReferenceWidth);
    }
    // The tray is held in the hands, in front of the chest, not over the head.
    const engine::Vec3 tray = gm->GlassParent->transform().position();
    const engine::Vec3 chest = PointOf(performer, {0, 1.2f, 0});
    EXPECT_NEAR(tray.y, chest.y, 0.1f * performer.transform().lossyScale().y);
  }
}

TEST_F(StageLayoutTest, EveryJuryMemberHasItsCrossAboveAndItsNamePlateBelowItsHead) {
  GameManager* gm = StartLevel(kShow);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->modeJury);
  HoldTrayStill();
  const Shot shot = StageShot(*gm);
  const engine::Rect slider = ScreenRect("/Canvas/Slider");
  ASSERT_EQ(gm->juries.size(), 3u);
  float lastX = -1;
  for (size_t i = 0; i < gm->juries.size(); ++i) {
    const engine::Vec2 head = shot.Screen(PointOf(*gm->juries[i]->gameObject(), {0, 1.25f, 0}));
    const engine::Rect cross = ScreenRect("/JuryCanvas/Cross" + std::to_string(i + 1));
    const engine::Rect name = ScreenRect("/JuryCanvas/Name" + std::to_string(i + 1));
    EXPECT_GT(head.x, lastX) << "seats run left to right";
    lastX = head.x;
    EXPECT_NEAR(cross.x + cross.width / 2, head.x, 60) << i;
    EXPECT_NEAR(name.x + name.width / 2, head.x, 60) << i;
    EXPECT_LT(cross.y + cross.height / 2, head.y) << i << ": the cross is above the head";
    EXPECT_GT(name.y + name.height / 2, head.y) << i << ": the plate is below the head";
    EXPECT_LT(name.y + name.height, slider.y) << i << ": the plate clears the slider";
    EXPECT_GE(name.x, 0) << i;
    EXPECT_LE(name.x + name.width, engine::kReferenceWidth) << i;
  }
}

TEST_F(StageLayoutTest, ThePhotoPoseFramesThePerformerWithTheTray) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  HoldTrayStill();
  const Shot photo = PhotoShot(*gm);
  const engine::GameObject& performer = *gm->character->gameObject();
  const engine::Vec2 head = photo.Screen(PointOf(performer, {0, 1.83f, 0}));
  const engine::Vec2 feet = photo.Screen(PointOf(performer, {0, 0, 0}));
  EXPECT_TRUE(photo.Inside(PointOf(performer, {0, 1.83f, 0})));
  EXPECT_TRUE(photo.Inside(PointOf(performer, {0, 0, 0})));
  EXPECT_GT(feet.y - head.y, engine::kReferenceHeight / 4) << "the performer fills the photo";
  for (const Balance::Glass* glass : gm->GlassParent->glasses)
    EXPECT_TRUE(photo.Inside(PointOf(*glass->gameObject(), {0, 0.24f, 0})))
        << glass->gameObject()->name;
  // The photo is a closer shot than the stage camera's.
  const Shot stage = StageShot(*gm);
  const float stageHeight = stage.Screen(PointOf(performer, {0, 0, 0})).y -
                            stage.Screen(PointOf(performer, {0, 1.83f, 0})).y;
  EXPECT_GT(feet.y - head.y, stageHeight * 0.8f);
}

TEST_F(StageLayoutTest, TheFireworksGoOffOnTheStage) {
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->fireworkSpots.size(), 2u);
  engine::ParticleSystem* effects[] = {SceneControl::instance->FireworkEffect1,
                                       SceneControl::instance->FireworkEffect2};
  const Shot shot = StageShot(*gm);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(effects[i], nullptr);
    const engine::Vec3 at = effects[i]->transform().position();
    EXPECT_NEAR((at - gm->fireworkSpots[i]).Length(), 0.0f, 1e-4f) << i;
    EXPECT_TRUE(shot.Inside(at)) << i;
    // Behind the performer, so they never burst in the camera's face.
    EXPECT_GT((at - shot.position).Length(),
              (gm->character->transform().position() - shot.position).Length())
        << i;
  }
}

}  // namespace
