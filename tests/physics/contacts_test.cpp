// Contact and trigger events: begins once, triggers pass through, the flag switches at run time,
// and bodies may be removed while their events are being handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/physics_world.h"
#include "tests/physics/physics_test_helpers.h"

namespace engine {
namespace {

using physics_test::AddFloorPlane;
using physics_test::AddFloorSlab;
using physics_test::Count;
using physics_test::StepFor;
using Type = ContactEventType;

constexpr uint64_t kFloor = 1;
constexpr uint64_t kProp = 2;

struct RestCase {
  std::string name;
  Shape shape;
  Quat rotation;
  float restHeight;  // centre above the floor once settled
};

class RestOnFloor : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestOnFloor, SettlesAtItsOwnSizeAndBeginsOnce) {
  const RestCase& c = GetParam();
  PhysicsWorld world;
  AddFloorPlane(world, kFloor);
  const BodyId prop = world.CreateBody({.shape = c.shape,
                                        .position = {0, c.restHeight + 1.0f, 0},
                                        .rotation = c.rotation,
                                        .userData = kProp});
  ASSERT_FALSE(prop.IsNull());

  const auto events = StepFor(world, 4.0f);

  EXPECT_NEAR(world.Position(prop).y, c.restHeight, 0.01f);
  EXPECT_LT(world.LinearVelocity(prop).Length(), 0.05f);
  EXPECT_EQ(Count(events, Type::kContactBegin, kFloor, kProp), 1);
  EXPECT_EQ(Count(events, Type::kContactEnd), 0);
  EXPECT_EQ(Count(events, Type::kTriggerEnter), 0);
  const ContactEvent& begin = events.front();
  EXPECT_NEAR(begin.point.y, 0.0f, 0.05f);
  // The normal pushes A away from B: up when the prop is A, down when it is the floor.
  EXPECT_NEAR(std::fabs(begin.normal.y), 1.0f, 1e-3f);
  EXPECT_GT(begin.normal.y * (begin.userDataA == kProp ? 1.0f : -1.0f), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestOnFloor,
    ::testing::Values(RestCase{"Box", BoxShape{{0.5f, 0.5f, 0.5f}}, {}, 0.5f},
                      // Props a few centimetres big: Bullet's default 4 cm margin would float them.
                      RestCase{"SmallBox", BoxShape{{0.03f, 0.03f, 0.03f}}, {}, 0.03f},
                      RestCase{"Glass", CylinderShape{0.04f, 0.15f}, {}, 0.075f},
                      RestCase{"Ball", SphereShape{0.3f}, {}, 0.3f},
                      RestCase{"CapsuleOnItsSide", CapsuleShape{0.2f, 1.0f},
                               Quat::AngleAxis(90, {0, 0, 1}), 0.2f}),
    [](const auto& info) { return info.param.name; });

TEST(Landing, FastBouncingPropsReportTheirLandingAndStayAbove) {
  // Thrown glasses hit the floor at tens of metres per second and may bounce off a contact that
  // never quite overlapped; the landing must still be reported, once, and nothing may tunnel.
  struct Throw {
    float height, speed;
  };
  const Throw throws[] = {{1, 5},
                          {1, 30},
                          {1, 150},
                          // Caught a hair above the floor: it bounces back without overlapping.
                          {0.574f, 8.3133f}};
  for (const Throw& t : throws) {
    SCOPED_TRACE("speed " + std::to_string(t.speed));
    PhysicsWorld world;
    AddFloorSlab(world, kFloor);
    const BodyId ball = world.CreateBody({.shape = SphereShape{0.05f},
                                          .position = {0, t.height, 0},
                                          .restitution = 1.0f,
                                          .userData = kProp});
    world.SetLinearVelocity(ball, {0.3f, -t.speed, 0});
    const auto events = StepFor(world, 0.2f);
    EXPECT_EQ(Count(events, Type::kContactBegin, kFloor, kProp), 1);
    EXPECT_GT(world.Position(ball).y, 0.0f);
    EXPECT_GT(world.LinearVelocity(ball).y, 0.0f);
  }
}

TEST(Trigger, ReportsEnterAndExitButIsPassedThrough) {
  PhysicsWorld world;
  AddFloorSlab(world, kFloor);
  const BodyId ghost = world.CreateBody(
      {.shape = SphereShape{0.2f}, .position = {0, 2, 0}, .trigger = true, .userData = kProp});

  const auto events = StepFor(world, 2.0f);

  EXPECT_LT(world.Position(ghost).y, -5.0f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, Type::kTriggerEnter);
  EXPECT_EQ(events[1].type, Type::kTriggerExit);
  EXPECT_TRUE(physics_test::IsPair(events[0], kFloor, kProp));
  EXPECT_TRUE(physics_test::IsPair(events[1], kFloor, kProp));
}

TEST(Trigger, SwitchedOnFallsThroughAndSwitchedOffCollidesAgain) {
  // A broken glass: resting, turned into a trigger it drops through its floor, made solid again it
  // lands on the next one.
  constexpr uint64_t kLowerFloor = 3;
  PhysicsWorld world;
  AddFloorSlab(world, kFloor);
  AddFloorPlane(world, kLowerFloor, -10.0f);
  const BodyId glass =
      world.CreateBody({.shape = SphereShape{0.2f}, .position = {0, 0.5f, 0}, .userData = kProp});
  const auto settled = StepFor(world, 2.0f);
  ASSERT_EQ(Count(settled, Type::kContactBegin, kFloor, kProp), 1);
  ASSERT_NEAR(world.Position(glass).y, 0.2f, 0.01f);

  world.SetTrigger(glass, true);
  EXPECT_TRUE(world.IsTrigger(glass));
  world.Step(physics_test::kDt);
  // The touching pair changes kind within one step.
  ASSERT_EQ(world.Events().size(), 2u);
  EXPECT_EQ(world.Events()[0].type, Type::kContactEnd);
  EXPECT_EQ(world.Events()[1].type, Type::kTriggerEnter);

  std::vector<ContactEvent> falling;
  while (world.Position(glass).y > -5.0f && falling.size() < 10) {
    falling = StepFor(world, 0.1f);
  }
  ASSERT_LT(world.Position(glass).y, -5.0f);

  world.SetTrigger(glass, false);
  const auto landing = StepFor(world, 3.0f);
  EXPECT_EQ(Count(landing, Type::kContactBegin, kLowerFloor, kProp), 1);
  EXPECT_NEAR(world.Position(glass).y, -10.0f + 0.2f, 0.01f);
}

struct MoverMeetCase {
  std::string name;
  BodyType boardType;
  BodyType knifeType;  // kinematic: MoveKinematic; static: SetPosition (a collider moved by code)
  bool knifeIsTrigger;
  bool knifeMoves;  // false: it stands inside the board from the start
  int expectedEnters;
};

class MoverMeetsBoard : public ::testing::TestWithParam<MoverMeetCase> {};

TEST_P(MoverMeetsBoard, OnlyATriggerThatMovesMeetsBodiesThatCannotPushIt) {
  // The knife flies on a tween into the figure on the board; bodies that cannot push each other
  // meet as triggers, and only when one of them moves.
  const MoverMeetCase& c = GetParam();
  PhysicsWorld world;
  const BodyId board =
      world.CreateBody({.type = c.boardType, .shape = BoxShape{{1, 1, 0.1f}}, .userData = kFloor});
  const BodyId knife = world.CreateBody({.type = c.knifeType,
                                         .shape = BoxShape{{0.02f, 0.02f, 0.2f}},
                                         .position = {0, 0, c.knifeMoves ? 3.0f : 0.0f},
                                         .trigger = c.knifeIsTrigger,
                                         .userData = kProp});
  std::vector<ContactEvent> events;
  for (int i = 1; i <= 60; ++i) {
    // In through the board and out of its back, then the board turns a little each step.
    const Vec3 at{0, 0, 3.0f - 0.1f * static_cast<float>(std::min(i, 50))};
    if (c.knifeMoves && c.knifeType == BodyType::kKinematic) world.MoveKinematic(knife, at, {});
    if (c.knifeMoves && c.knifeType == BodyType::kStatic) world.SetPosition(knife, at);
    if (i > 50 && c.boardType == BodyType::kKinematic)
      world.MoveKinematic(board, {}, Quat::AngleAxis(static_cast<float>(i), {0, 0, 1}));
    world.Step(physics_test::kDt);
    events.insert(events.end(), world.Events().begin(), world.Events().end());
  }
  EXPECT_EQ(Count(events, Type::kTriggerEnter, kFloor, kProp), c.expectedEnters);
  EXPECT_EQ(Count(events, Type::kTriggerExit, kFloor, kProp), c.expectedEnters);
  EXPECT_EQ(Count(events, Type::kContactBegin), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, MoverMeetsBoard,
    ::testing::Values(
        MoverMeetCase{"KinematicKnifeStaticBoard", BodyType::kStatic, BodyType::kKinematic, true,
                      true, 1},
        MoverMeetCase{"KinematicKnifeSpinningBoard", BodyType::kKinematic, BodyType::kKinematic,
                      true, true, 1},
        MoverMeetCase{"SolidKinematicKnife", BodyType::kStatic, BodyType::kKinematic, false, true,
                      0},
        // A collider with no body of its own, carried by code: it counts as moving.
        MoverMeetCase{"MovedStaticTrigger", BodyType::kStatic, BodyType::kStatic, true, true, 1},
        MoverMeetCase{"SolidMovedStatic", BodyType::kStatic, BodyType::kStatic, false, true, 0},
        // Two static bodies that never moved stay strangers even when they overlap.
        MoverMeetCase{"StillStaticTrigger", BodyType::kStatic, BodyType::kStatic, true, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST(ContactHandling, RemovingAndCreatingBodiesFromTheListenerIsSafe) {
  constexpr uint64_t kBystander = 3;
  constexpr uint64_t kShard = 4;
  PhysicsWorld world;
  AddFloorPlane(world, kFloor);
  const BodyId glass = world.CreateBody(
      {.shape = BoxShape{{0.1f, 0.1f, 0.1f}}, .position = {0, 0.5f, 0}, .userData = kProp});
  const BodyId bystander =
      world.CreateBody({.shape = SphereShape{0.1f}, .position = {3, 5, 0}, .userData = kBystander});
  BodyId shard;
  world.SetContactListener([&](const ContactEvent& e) {
    if (e.type != Type::kContactBegin || !e.Involves(glass)) return;
    EXPECT_EQ(e.OtherUserData(glass), kFloor);
    world.RemoveBody(glass);
    world.RemoveBody(bystander);
    shard =
        world.CreateBody({.shape = SphereShape{0.05f}, .position = {0, 1, 0}, .userData = kShard});
  });

  const auto events = StepFor(world, 3.0f);

  EXPECT_FALSE(world.Contains(glass));
  EXPECT_FALSE(world.Contains(bystander));
  ASSERT_TRUE(world.Contains(shard));
  EXPECT_EQ(world.BodyCount(), 2u);
  EXPECT_EQ(Count(events, Type::kContactBegin, kFloor, kProp), 1);
  // The pair the glass left behind still closes, naming the glass by its last userData.
  EXPECT_EQ(Count(events, Type::kContactEnd, kFloor, kProp), 1);
  EXPECT_EQ(Count(events, Type::kContactBegin, kFloor, kShard), 1);
  EXPECT_NEAR(world.Position(shard).y, 0.05f, 0.01f);
  // The shard took the glass's slot; the glass's old handle must not reach it.
  EXPECT_TRUE(shard.index == glass.index || shard.index == bystander.index);
  world.SetPosition(glass, {0, 50, 0});
  world.SetPosition(bystander, {0, 50, 0});
  EXPECT_NEAR(world.Position(shard).y, 0.05f, 0.01f);
}

TEST(ContactHandling, ABodyInAFreedSlotStartsAfresh) {
  // A static body that was moved marks itself as moving (it never sleeps and meets other static
  // bodies); whatever later takes its slot must not inherit that.
  PhysicsWorld world;
  AddFloorSlab(world, kFloor);
  const BodyId post = world.CreateBody(
      {.type = BodyType::kStatic, .shape = BoxShape{{0.1f, 0.1f, 0.1f}}, .position = {5, 1, 0}});
  world.SetPosition(post, {6, 1, 0});
  world.RemoveBody(post);
  const BodyId box =
      world.CreateBody({.shape = BoxShape{{0.2f, 0.2f, 0.2f}}, .position = {0, 0.2f, 0}});
  ASSERT_EQ(box.index, post.index) << "the box took the post's slot";
  StepFor(world, 4.0f);
  EXPECT_TRUE(world.IsSleeping(box)) << "a box at rest on the shelf falls asleep";
}

TEST(ContactHandling, BodiesRemovedRightAfterAFastBodyAimedAtThemLeaveNothingBehind) {
  // A fast body leaves the step with contacts predicted against what lies ahead of it; removing
  // that target and then the fast body itself must not reach back to the freed target (the
  // sanitizer build tells).
  PhysicsWorld world;
  AddFloorSlab(world, kFloor);
  const BodyId target =
      world.CreateBody({.shape = BoxShape{{0.2f, 0.2f, 0.2f}}, .position = {0, 0.2f, 0}});
  const BodyId bolt =
      world.CreateBody({.shape = BoxShape{{0.05f, 0.05f, 0.05f}}, .position = {-1, 0.2f, 0}});
  world.SetLinearVelocity(bolt, {40, 0, 0});
  world.Step(1.0f / 50);
  world.RemoveBody(target);
  world.RemoveBody(bolt);
  StepFor(world, 0.1f);
  EXPECT_EQ(world.BodyCount(), 1u);
}

TEST(ContactHandling, RemovingTheSupportWakesASleepingBody) {
  PhysicsWorld world;
  const BodyId shelf = AddFloorSlab(world, kFloor);
  const BodyId box =
      world.CreateBody({.shape = BoxShape{{0.2f, 0.2f, 0.2f}}, .position = {0, 0.2f, 0}});
  StepFor(world, 4.0f);
  ASSERT_TRUE(world.IsSleeping(box));

  world.RemoveBody(shelf);
  StepFor(world, 0.5f);

  EXPECT_LT(world.Position(box).y, -0.5f);
}

}  // namespace
}  // namespace engine
