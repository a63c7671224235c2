// The world as a whole: determinism, kinematic pushing, drag, enabling, ray casts, bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "tests/physics/physics_test_helpers.h"

namespace engine {
namespace {

using physics_test::AddFloorPlane;
using physics_test::kDt;
using physics_test::StepFor;

// A busy little stage: a tilting kinematic tray, glasses sliding off it, balls, a floor.
struct Stage {
  PhysicsWorld world;
  BodyId tray;
  // The six glasses first, then the four balls. Two stages fill this in the same order, so equal
  // indices name matching bodies, and index 0 is the glass that Step blasts.
  std::vector<BodyId> bodies;

  Stage() {
    AddFloorPlane(world, 1);
    tray = world.CreateBody({.type = BodyType::kKinematic,
                             .shape = BoxShape{{1, 0.05f, 0.3f}},
                             .position = {0, 1, 0},
                             .userData = 2});
    for (int i = 0; i < 6; ++i) {
      // Runs from -0.75 to 0.75, inside the tray's half width of 1, so each glass starts above the
      // tray.
      const float x = -0.75f + 0.3f * static_cast<float>(i);
      bodies.push_back(world.CreateBody({.shape = CylinderShape{0.05f, 0.2f},
                                         .position = {x, 1.15f, 0},
                                         .mass = 0.3f,
                                         .friction = 0.3f,
                                         .userData = 10u + static_cast<uint64_t>(i)}));
    }
    for (int i = 0; i < 4; ++i) {
      const BodyId ball = world.CreateBody({.shape = SphereShape{0.1f},
                                            .position = {0.2f * static_cast<float>(i), 2.5f, 0.1f},
                                            .restitution = 0.8f,
                                            .userData = 20u + static_cast<uint64_t>(i)});
      // Sideways speeds of -1, -0.5, 0 and 0.5, so the balls do not all take the same path.
      world.SetLinearVelocity(ball, {0.5f * static_cast<float>(i) - 1.0f, 0, 0.3f});
      bodies.push_back(ball);
    }
  }

  void Step(int n) {
    // The angle is worked out from n, not added up: 0.4 degrees a step, so 16 degrees at n = 40
    // and 119.6 at n = 299. Callers must count n up by one, or the tray jumps.
    const Quat tilt = Quat::AngleAxis(0.4f * static_cast<float>(n), {0, 0, 1});
    world.MoveKinematic(tray, {0, 1, 0}, tilt);
    // A single blast in the middle of the run, centred exactly on the glass it hits, where the
    // offset from centre to body is zero. It is applied before the step that has to carry it out.
    if (n == 40)
      world.AddExplosionForce(bodies[0], 150, world.Position(bodies[0]), 20, 0,
                              ForceMode::kImpulse);
    world.Step(kDt);
  }
};

// Builds two stages the same way, feeds them the same inputs and compares without tolerance, so a
// difference in the last bit of a position, rotation or contact point fails.
TEST(Determinism, IdenticalWorldsSteppedAlikeStayBitIdentical) {
  Stage a, b;
  std::vector<ContactEvent> eventsA, eventsB;
  for (int n = 0; n < 300; ++n) {
    // Interleaved, so hidden state shared between worlds would show.
    a.Step(n);
    b.Step(n);
    // Gathered after each step, so the order of contacts over the whole run is compared and not
    // just where the bodies end up.
    eventsA.insert(eventsA.end(), a.world.Events().begin(), a.world.Events().end());
    eventsB.insert(eventsB.end(), b.world.Events().begin(), b.world.Events().end());
  }
  bool anyMoved = false;
  for (size_t i = 0; i < a.bodies.size(); ++i) {
    EXPECT_EQ(a.world.Position(a.bodies[i]), b.world.Position(b.bodies[i])) << "body " << i;
    EXPECT_EQ(a.world.Rotation(a.bodies[i]), b.world.Rotation(b.bodies[i])) << "body " << i;
    // Glasses start at 1.15 and balls at 2.5, so a height under 0.5 means something left the tray.
    // Without this check two worlds in which nothing happens would pass.
    anyMoved |= a.world.Position(a.bodies[i]).y < 0.5f;
  }
  EXPECT_TRUE(anyMoved);
  // Must stop the test on a mismatch, because the loop below indexes eventsB by the size of
  // eventsA.
  ASSERT_EQ(eventsA.size(), eventsB.size());
  for (size_t i = 0; i < eventsA.size(); ++i) {
    EXPECT_EQ(eventsA[i].type, eventsB[i].type);
    EXPECT_EQ(eventsA[i].userDataA, eventsB[i].userDataA);
    EXPECT_EQ(eventsA[i].userDataB, eventsB[i].userDataB);
    EXPECT_EQ(eventsA[i].point, eventsB[i].point);
  }
}

TEST(Kinematic, PushesDynamicBodiesAndIsNotPushedBack) {
  PhysicsWorld world;
  AddFloorPlane(world, 1);
  const BodyId pusher = world.CreateBody({.type = BodyType::kKinematic,
                                          .shape = BoxShape{{0.2f, 0.5f, 0.5f}},
                                          .position = {-1, 0.5f, 0}});
  const BodyId ball = world.CreateBody({.shape = SphereShape{0.2f}, .position = {0, 0.2f, 0}});
  StepFor(world, 1.0f);  // let the ball settle (and sleep)
  constexpr float kSpeed = 2.0f;
  Vec3 at{-1, 0.5f, 0};
  for (int i = 0; i < 50; ++i) {
    // 2 * 0.02 = 0.04 a step, so 50 steps carry the pusher from -1 to 1, through the place where
    // the ball rests at 0.
    at.x += kSpeed * kDt;
    world.MoveKinematic(pusher, at, {});
    world.Step(kDt);
  }
  // The pusher must land on its target despite the ball in its way; a body that gave way to
  // contacts would lag behind.
  EXPECT_FLOAT_EQ(world.Position(pusher).x, at.x);
  // Nobody sets this velocity; it has to follow from the move, 0.04 in 0.02 seconds.
  EXPECT_NEAR(world.LinearVelocity(pusher).x, kSpeed, 1e-3f);
  // The pusher's leading face is 0.2 ahead of its centre, so the ball's centre has to be beyond
  // that face, not inside the box.
  EXPECT_GT(world.Position(ball).x, at.x + 0.2f);

  // The spinning board: turning it reports the spin.
  world.MoveKinematic(pusher, at, Quat::AngleAxis(90.0f * kDt, {0, 0, 1}));
  world.Step(kDt);
  // The turn was 90 * 0.02 = 1.8 degrees in one step, which comes back as 90 degrees a second,
  // expressed in radians.
  EXPECT_NEAR(world.AngularVelocity(pusher).z, 90.0f * kDegToRad, 1e-3f);
  // The target position did not change this time, so the speed of 2 from the earlier moves must
  // not linger.
  EXPECT_NEAR(world.LinearVelocity(pusher).x, 0.0f, 1e-3f);
}

TEST(Drag, DampsEachStepByOneOverOnePlusDragTimesDt) {
  PhysicsWorld world;
  // With gravity off and nothing to touch, drag is the one thing left that changes the velocities.
  world.SetGravity({});
  const BodyId body =
      world.CreateBody({.shape = SphereShape{0.1f}, .linearDrag = 2.0f, .angularDrag = 0.5f});
  world.SetLinearVelocity(body, {10, 0, 0});
  world.SetAngularVelocity(body, {0, 4, 0});
  world.Step(kDt);
  // 10 / 1.04 = 9.615 for the linear part and 4 / 1.01 = 3.960 for the spin, each with its own
  // drag.
  EXPECT_NEAR(world.LinearVelocity(body).x, 10.0f / (1.0f + 2.0f * kDt), 1e-4f);
  EXPECT_NEAR(world.AngularVelocity(body).y, 4.0f / (1.0f + 0.5f * kDt), 1e-4f);
  // The mapping follows a different step length.
  const float before = world.LinearVelocity(body).x;
  // Five times the usual step: the divisor becomes 1.2 and takes 9.615 to about 8.013.
  world.Step(0.1f);
  EXPECT_NEAR(world.LinearVelocity(body).x, before / (1.0f + 2.0f * 0.1f), 1e-4f);
}

TEST(Enabled, DisabledBodyNeitherMovesNorCollidesUntilEnabled) {
  PhysicsWorld world;
  AddFloorPlane(world, 1);
  const BodyId box = world.CreateBody({.position = {0, 3, 0}, .enabled = false, .userData = 2});
  auto events = StepFor(world, 1.0f);
  EXPECT_EQ(world.Position(box), (Vec3{0, 3, 0}));
  const auto hit = world.Raycast({0, 10, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->userData, 1u);  // straight through to the floor

  world.SetEnabled(box, true);
  // Replaces the events of the disabled second, so the count below covers the time after enabling.
  events = StepFor(world, 2.0f);
  EXPECT_NEAR(world.Position(box).y, 0.5f, 0.01f);
  EXPECT_EQ(physics_test::Count(events, ContactEventType::kContactBegin, 1, 2), 1);
}

TEST(Raycast, FindsTheNearestSolidBody) {
  PhysicsWorld world;
  AddFloorPlane(world, 1);
  world.CreateBody({.type = BodyType::kStatic,
                    .shape = BoxShape{{0.5f, 0.5f, 0.5f}},
                    .position = {0, 0.5f, 0},
                    .userData = 2});
  // Sits on the same vertical line as the box, so hitTriggers decides which one a ray from above
  // finds: the sphere's top at 3.3 or the box's top at 1.
  world.CreateBody({.type = BodyType::kStatic,
                    .shape = SphereShape{0.3f},
                    .position = {0, 3, 0},
                    .trigger = true,
                    .userData = 3});

  struct Case {
    Vec3 origin, direction;
    float maxDistance;
    bool hitTriggers;
    // Zero can stand for a miss because the bodies here carry 1, 2 and 3.
    uint64_t expected;  // 0: no hit
    float distance;
    Vec3 normal;
  };
  const float kInf = std::numeric_limits<float>::infinity();
  // From height 5 the box's top is 4 away, so a limit of 3.9 just misses it. The direction of
  // length 2 still expects 1.7, because distance is measured in world units and not in multiples
  // of the direction.
  const Case cases[] = {
      {{0, 5, 0}, {0, -1, 0}, 10, false, 2, 4.0f, {0, 1, 0}},
      {{0, 5, 0}, {0, -2, 0}, 10, true, 3, 1.7f, {0, 1, 0}},
      {{0, 5, 0}, {0, -1, 0}, 3.9f, false, 0, 0, {}},
      {{3, 5, 0}, {0, -1, 0}, kInf, false, 1, 5.0f, {0, 1, 0}},
      {{-5, 0.5f, 0}, {1, 0, 0}, 10, false, 2, 4.5f, {-1, 0, 0}},
      {{0, 5, 0}, {0, 1, 0}, 100, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ray from y " + std::to_string(c.origin.y) + " expecting " +
                 std::to_string(c.expected));
    const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.hitTriggers);
    // A miss has no hit to read, so the case ends before the checks that dereference it.
    if (c.expected == 0) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->userData, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
    // Normalized for the same reason as the distance: with the raw (0, -2, 0) the point would lie
    // twice as far along.
    const Vec3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
    EXPECT_NEAR((hit->point - expectedPoint).Length(), 0.0f, 1e-3f);
  }
}

struct BadInput {
  std::string name;
  // Receives a body that exists and the handle of one already removed. A case that expects a
  // particular return value checks it inside the call.
  std::function<void(PhysicsWorld&, BodyId live, BodyId dead)> call;
  // Text that each line logged by the call has to contain.
  std::string message;
};

TEST(BadInput, IsReportedAndIgnored) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const std::vector<BadInput> cases = {
      {"zero mass",
       [](PhysicsWorld& w, BodyId, BodyId) { EXPECT_TRUE(w.CreateBody({.mass = 0}).IsNull()); },
       "mass > 0"},
      {"dynamic plane",
       [](PhysicsWorld& w, BodyId, BodyId) {
         EXPECT_TRUE(w.CreateBody({.shape = PlaneShape{}}).IsNull());
       },
       "plane can only be static"},
      {"flat box",
       [](PhysicsWorld& w, BodyId, BodyId) {
         EXPECT_TRUE(w.CreateBody({.shape = BoxShape{{1, 0, 1}}}).IsNull());
       },
       "half extents"},
      {"short capsule",
       [](PhysicsWorld& w, BodyId, BodyId) {
         // The height of 0.6 is less than 2 * 0.5 = 1, so the two round ends would not fit.
         EXPECT_TRUE(w.CreateBody({.shape = CapsuleShape{0.5f, 0.6f}}).IsNull());
       },
       "twice its radius"},
      {"NaN position",
       [kNaN](PhysicsWorld& w, BodyId, BodyId) {
         EXPECT_TRUE(w.CreateBody({.position = {kNaN, 0, 0}}).IsNull());
       },
       "finite"},
      {"zero step", [](PhysicsWorld& w, BodyId, BodyId) { w.Step(0); }, "step length"},
      {"NaN step", [kNaN](PhysicsWorld& w, BodyId, BodyId) { w.Step(kNaN); }, "step length"},
      {"dead handle",
       [](PhysicsWorld& w, BodyId, BodyId dead) {
         w.SetPosition(dead, {1, 2, 3});
         // Reading through a dead handle yields a zero vector, not the position just passed to
         // SetPosition.
         EXPECT_EQ(w.Position(dead), Vec3{});
       },
       "no such body"},
      {"null handle",
       [](PhysicsWorld& w, BodyId, BodyId) {
         w.AddImpulse({}, {1, 0, 0});
       },
       "no such body"},
      {"NaN impulse",
       [kNaN](PhysicsWorld& w, BodyId live, BodyId) {
         w.AddImpulse(live, {0, kNaN, 0});
       },
       "finite"},
      {"zero radius blast",
       [](PhysicsWorld& w, BodyId live, BodyId) {
         w.AddExplosionForce(live, 150, {}, 0, 0, ForceMode::kImpulse);
       },
       "radius"},
      {"move a dynamic body kinematically",
       [](PhysicsWorld& w, BodyId live, BodyId) {
         w.MoveKinematic(live, {5, 5, 5}, {});
       },
       "not kinematic"},
      {"zero ray direction",
       [](PhysicsWorld& w, BodyId, BodyId) { EXPECT_FALSE(w.Raycast({}, {}, 10).has_value()); },
       "direction"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so a bad call cannot affect the next one.
    PhysicsWorld world;
    const BodyId live = world.CreateBody({.position = {0, 1, 0}});
    // Created and then removed, which gives a handle that was once valid, unlike the null handle
    // tested separately.
    const BodyId dead = world.CreateBody({});
    world.RemoveBody(dead);
    // Discards what was logged up to here, so the lines taken after the call belong to the call.
    Log::TakeRecent();
    c.call(world, live, dead);
    const auto lines = Log::TakeRecent();
    // The loop below would pass on an empty list, so silence has to fail here.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      EXPECT_NE(line.find("[physics] error"), std::string::npos) << line;
      EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
    // Nothing changed: the live body is untouched and the world still runs.
    EXPECT_EQ(world.Position(live), (Vec3{0, 1, 0}));
    EXPECT_EQ(world.LinearVelocity(live), Vec3{});
    world.Step(kDt);
    // Gravity must still pull the body down from 1. A NaN that had slipped into its height would
    // fail too, since comparisons with NaN are false.
    EXPECT_LT(world.Position(live).y, 1.0f);
  }
}

}  // namespace
}  // namespace engine
