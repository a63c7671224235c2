// Explosions: linear fall-off to the radius, direction from the centre, the upward lift, the
// self-centred case the glasses use, and the force mode spreading over one step.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.h"
#include "tests/physics/physics_test_helpers.h"

namespace engine {
namespace {

constexpr float kStrength = 150.0f;
constexpr float kRadius = 20.0f;
constexpr float kMass = 2.0f;

// The expected magnitude is momentum, mass times speed. Where it is zero the direction stays
// unset, because the test skips the direction check.
struct BlastCase {
  Vec3 offset;  // body centre minus explosion centre
  float upwards;
  float expectedMagnitude;
  Vec3 expectedDirection;
};

class Blast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(Blast, PushesAwayFadingLinearlyToTheRadius) {
  const BlastCase& c = GetParam();
  PhysicsWorld world;
  world.SetGravity({});
  // The centre is away from the origin, so code that measured from the origin instead of the
  // centre would fail.
  const Vec3 centre{1, 2, 3};
  const BodyId body =
      world.CreateBody({.shape = SphereShape{0.25f}, .position = centre + c.offset, .mass = kMass});

  world.AddExplosionForce(body, kStrength, centre, kRadius, c.upwards, ForceMode::kImpulse);

  // No step runs before this read, so an impulse has to change the velocity at once. Multiplying
  // by the mass turns that velocity back into the impulse applied.
  const Vec3 momentum = world.LinearVelocity(body) * kMass;
  EXPECT_NEAR(momentum.Length(), c.expectedMagnitude, 1e-3f);
  if (c.expectedMagnitude > 0) {
    const Vec3 direction = momentum.Normalized();
    EXPECT_NEAR(direction.x, c.expectedDirection.x, 1e-4f);
    EXPECT_NEAR(direction.y, c.expectedDirection.y, 1e-4f);
    EXPECT_NEAR(direction.z, c.expectedDirection.z, 1e-4f);
  }
}

// Each component of a unit vector at 45 degrees: an offset of 5 sideways with a lift of 5 pushes
// equally along x and y.
const float kDiag = 1.0f / std::sqrt(2.0f);

// The magnitude is strength * (1 - distance / radius). The offset {6, -8, 0} is 10 long, so 150 *
// (1 - 10 / 20) = 75. At exactly 20 the push is already zero, and beyond it stays zero rather than
// turning negative.
INSTANTIATE_TEST_SUITE_P(
    Distances, Blast,
    ::testing::Values(BlastCase{{2.5f, 0, 0}, 0, 150.0f * 0.875f, {1, 0, 0}},
                      BlastCase{{0, 0, -5}, 0, 150.0f * 0.75f, {0, 0, -1}},
                      BlastCase{{6, -8, 0}, 0, 150.0f * 0.5f, {0.6f, -0.8f, 0}},
                      BlastCase{{19.8f, 0, 0}, 0, 150.0f * 0.01f, {1, 0, 0}},
                      BlastCase{{20, 0, 0}, 0, 0, {}}, BlastCase{{0, 25, 0}, 0, 0, {}},
                      // The lift tilts the push but the fall-off keeps the true distance.
                      BlastCase{{5, 0, 0}, 5, 150.0f * 0.75f, {kDiag, kDiag, 0}},
                      BlastCase{{0, 0, 0}, 2, 150.0f, {0, 1, 0}}));

TEST(Blast, CentredOnTheBodyItselfThrowsItUp) {
  // The tray throws a glass with strength 150 at its own position, radius 20.
  PhysicsWorld world;
  const Vec3 start{0.3f, 1.2f, -0.4f};
  const BodyId glass =
      world.CreateBody({.shape = CylinderShape{0.04f, 0.15f}, .position = start, .mass = 0.5f});

  world.AddExplosionForce(glass, kStrength, world.Position(glass), kRadius, 0, ForceMode::kImpulse);

  const Vec3 v = world.LinearVelocity(glass);
  // Centre and body coincide and the lift is zero, so there is no offset to normalise; dividing by
  // its length would give NaN here.
  ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_NEAR(v.y * 0.5f, kStrength, 1e-3f);
  EXPECT_FLOAT_EQ(v.x, 0.0f);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
  world.Step(physics_test::kDt);
  EXPECT_GT(world.Position(glass).y, start.y);
}

TEST(Blast, ForceModeActsOverOneStepOnly) {
  PhysicsWorld world;
  world.SetGravity({});
  const BodyId body =
      world.CreateBody({.shape = SphereShape{0.25f}, .position = {5, 0, 0}, .mass = kMass});

  world.AddExplosionForce(body, kStrength, {}, kRadius, 0, ForceMode::kForce);
  EXPECT_EQ(world.LinearVelocity(body), Vec3{});  // nothing until the step runs
  world.Step(physics_test::kDt);
  // At distance 5 the fall-off is 1 - 5 / 20 = 0.75, and a force held for one step adds force *
  // kDt of momentum.
  const float expected = kStrength * 0.75f * physics_test::kDt;
  EXPECT_NEAR(world.LinearVelocity(body).x * kMass, expected, 1e-4f);
  // A force that was not cleared after the first step would double the momentum here.
  world.Step(physics_test::kDt);
  EXPECT_NEAR(world.LinearVelocity(body).x * kMass, expected, 1e-4f);
}

TEST(Blast, LeavesStaticAndKinematicBodiesAlone) {
  PhysicsWorld world;
  for (BodyType type : {BodyType::kStatic, BodyType::kKinematic}) {
    const BodyId body = world.CreateBody({.type = type, .position = {1, 0, 0}});
    world.AddExplosionForce(body, kStrength, {}, kRadius, 0, ForceMode::kImpulse);
    // The step lets any velocity the blast gave show up as a change of position.
    world.Step(physics_test::kDt);
    EXPECT_EQ(world.Position(body), (Vec3{1, 0, 0}));
  }
}

}  // namespace
}  // namespace engine
