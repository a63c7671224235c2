// World poses of stage objects under turned and scaled parents. What the physics hands to its
// bodies and what a replay repeats depend on each world value coming out bit for bit the same
// however it is asked for, so the one-walk pose is held to the single views, and those to the
// order a parent's pose has always been composed with its child's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace engine {
namespace {

template <class T>
bool Bits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world views as each level composes them from its parent's (the definition the stage has
// always used), written out level by level.
Quat ComposedRotation(const Transform& t) {
  const Transform* p = t.parent();
  return p ? (ComposedRotation(*p) * t.localRotation).Normalized() : t.localRotation;
}
Vec3 ComposedScale(const Transform& t) {
  const Transform* p = t.parent();
  return p ? ComposedScale(*p).Scale(t.localScale) : t.localScale;
}
Vec3 ComposedPoint(const Transform& t, Vec3 local) {
  const Vec3 v = t.localRotation * local.Scale(t.localScale) + t.localPosition;
  const Transform* p = t.parent();
  return p ? ComposedPoint(*p, v) : v;
}
Vec3 ComposedInverse(const Transform& t, Vec3 world) {
  const Transform* p = t.parent();
  const Vec3 in = p ? ComposedInverse(*p, world) : world;
  const Vec3 v = t.localRotation.Inverse() * (in - t.localPosition);
  auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {v.x * safe(t.localScale.x), v.y * safe(t.localScale.y), v.z * safe(t.localScale.z)};
}

class TransformTest : public ::testing::Test {
 protected:
  // A chain `depth` objects long, each turned, scaled and moved a little differently (a zero
  // scale on one axis at `flatAt`, if in range), the deepest returned.
  GameObject* Chain(int depth, int flatAt = -1) {
    GameObject* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
      GameObject* o = game.CreateObject("L" + std::to_string(i), parent);
      Transform& t = o->transform();
      const float f = static_cast<float>(i);
      t.localPosition = {0.3f + f, -1.7f * f, 0.11f * f * f};
      t.SetLocalEulerAngles({13.7f * f, 200.3f - 7.1f * f, 33.3f + f});
      t.localScale = {1.1f + 0.05f * f, 0.9f, i == flatAt ? 0.0f : 1.3f - 0.02f * f};
      parent = o;
    }
    return parent;
  }
  Engine game{EngineOptions{}};
};

TEST_F(TransformTest, WorldViewsMatchTheLevelByLevelCompositionBitForBit) {
  const Vec3 local{0.25f, -0.5f, 1.75f};
  const Vec3 world{3.5f, -2.25f, 9.0f};
  // A root alone, a usual stage depth, chains longer than the walk keeps on the stack, and a
  // flattened parent (its inverse maps to 0 on that axis rather than dividing by zero).
  const struct {
    int depth, flatAt;
  } cases[] = {{1, -1}, {4, -1}, {16, -1}, {17, -1}, {40, -1}, {5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth) + ", flat at " + std::to_string(c.flatAt));
    const Transform& t = Chain(c.depth, c.flatAt)->transform();
    EXPECT_TRUE(Bits(t.rotation(), ComposedRotation(t)));
    EXPECT_TRUE(Bits(t.lossyScale(), ComposedScale(t)));
    EXPECT_TRUE(Bits(t.TransformPoint(local), ComposedPoint(t, local)));
    EXPECT_TRUE(Bits(t.InverseTransformPoint(world), ComposedInverse(t, world)));
    const Transform* p = t.parent();
    EXPECT_TRUE(Bits(t.position(), p ? ComposedPoint(*p, t.localPosition) : t.localPosition));

    const WorldPose pose = t.World(local);
    EXPECT_TRUE(Bits(pose.position, t.TransformPoint(local)));
    EXPECT_TRUE(Bits(pose.rotation, t.rotation()));
    EXPECT_TRUE(Bits(pose.scale, t.lossyScale()));
  }
}

TEST_F(TransformTest, SettingAWorldPoseWritesWhatTheParentsComposeBack) {
  for (int depth : {1, 3, 20}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    Transform& t = Chain(depth)->transform();
    const Transform* p = t.parent();
    const Quat turn = Quat::Euler({10, 20, 30});
    t.SetRotation(turn);
    EXPECT_TRUE(Bits(t.localRotation, p ? (ComposedRotation(*p).Inverse() * turn).Normalized() : turn));
    const Vec3 spot{1, 2, 3};
    t.SetPosition(spot);
    EXPECT_TRUE(Bits(t.localPosition, p ? ComposedInverse(*p, spot) : spot));
    const Vec3 back = t.position();
    EXPECT_NEAR(back.x, spot.x, 1e-3f);
    EXPECT_NEAR(back.y, spot.y, 1e-3f);
    EXPECT_NEAR(back.z, spot.z, 1e-3f);
  }
}

}  // namespace
}  // namespace engine
