// Mesh descriptions: the primitive props face outwards and bad data is refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/primitives.h"

namespace engine::gfx {
namespace {

// Checks mesh data on the CPU, before any of it reaches GL. The parameterised test builds each
// primitive, validates it, then walks its vertices and triangles to confirm the bounds and the
// outward winding. The MeshData tests start from a good cube and either spoil one aspect of it,
// expecting Validate to refuse with a fitting message, or append a bare mesh and expect the result
// to remain valid.
struct PrimitiveCase {
  const char* name;
  std::function<MeshData()> make;
  Vec3 half_extent;
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidClosedToTheBoundsAndWoundOutwards) {
  const MeshData m = GetParam().make();
  std::string error;
  // Must come first and stop the test: the loops below use the indices without checking them.
  ASSERT_TRUE(m.Validate(&error)) << error;
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  // The shapes are centred on the origin, so one half extent bounds both the positive and negative
  // side of each axis.
  const Vec3 e = GetParam().half_extent;
  for (const Vec3& p : m.positions) {
    EXPECT_LE(std::fabs(p.x), e.x + 1e-4f);
    EXPECT_LE(std::fabs(p.y), e.y + 1e-4f);
    EXPECT_LE(std::fabs(p.z), e.z + 1e-4f);
  }
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               c = m.positions[m.indices[i + 2]];
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area.
    const Vec3 face = (b - a).Cross(c - a);
    // A triangle with no area, such as one whose corners coincide at a sphere's pole, has no
    // direction to compare.
    if (face.Length() < 1e-9f) continue;
    // Counter-clockwise seen from outside: the winding agrees with the stored normals, and for
    // these convex shapes the face points away from the centre.
    const Vec3 n =
        m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    // The sum of the three corner normals is enough, since only its side matters and not its
    // length.
    EXPECT_GT(face.Dot(n), 0) << GetParam().name << " triangle " << i / 3;
    // The plane and the quad pass through the origin, so their product is 0. The small negative
    // limit lets them pass while a face turned inwards on a solid shape still fails.
    EXPECT_GT(face.Dot((a + b + c) / 3), -1e-6f) << GetParam().name << " triangle " << i / 3;
  }
}

// The half extents follow from the arguments: a cube of 2 reaches 1 each way, a 1 by 2 by 3 box
// reaches 0.5, 1 and 1.5, and a cylinder of radius 1 and height 4 reaches 2 along Y.
INSTANTIATE_TEST_SUITE_P(
    Props, PrimitiveTest,
    testing::Values(PrimitiveCase{"cube", [] { return MakeCube(2); }, {1, 1, 1}},
                    PrimitiveCase{"box",
                                  [] {
                                    return MakeBox({1, 2, 3});
                                  },
                                  {0.5f, 1, 1.5f}},
                    PrimitiveCase{
                        "sphere", [] { return MakeSphere(0.5f, 12, 6); }, {0.5f, 0.5f, 0.5f}},
                    PrimitiveCase{"cylinder", [] { return MakeCylinder(1, 4, 10); }, {1, 2, 1}},
                    PrimitiveCase{"plane", [] { return MakePlane(2, 2); }, {1, 0, 1}},
                    PrimitiveCase{"quad", [] { return MakeQuad(2, 2); }, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshDataTest, RefusesInconsistentData) {
  struct Case {
    const char* what;
    std::function<void(MeshData*)> spoil;
    // Only part of the message, enough to show that the refusal came from the intended check and
    // not from another one.
    const char* reason;
  };
  const Case cases[] = {
      {"no vertices",
       [](MeshData* m) {
         // Every array is emptied so that the lengths still agree and the missing vertices are the
         // only thing to complain about.
         m->positions.clear();
         m->indices.clear();
         m->normals.clear();
         m->uvs.clear();
       },
       "no vertices"},
      {"index past end", [](MeshData* m) { m->indices[0] = 999; }, "index 999"},
      {"short normals", [](MeshData* m) { m->normals.pop_back(); }, "normal"},
      {"bad bone",
       [](MeshData* m) {
         // The index 40 sits in a slot whose weight is 0, so bone indices are checked even where
         // they would have no effect.
         m->bone_indices.assign(m->positions.size(), {0, 0, 0, 40});
         m->bone_weights.assign(m->positions.size(), {1, 0, 0, 0});
       },
       "bone index 40"},
      {"weights missing", [](MeshData* m) { m->bone_indices.assign(m->positions.size(), {}); },
       "bone"},
      {"partial triangle", [](MeshData* m) { m->indices.pop_back(); }, "multiple of 3"},
      {"not a number", [](MeshData* m) { m->positions[1].y = std::nanf(""); }, "finite"},
  };
  for (const Case& c : cases) {
    // A new cube for each case, so only one thing is wrong at a time.
    MeshData m = MakeCube();
    c.spoil(&m);
    std::string error;
    EXPECT_FALSE(m.Validate(&error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(MeshDataTest, AppendKeepsAttributesAligned) {
  MeshData a = MakeCube();
  MeshData b;
  // Append has to fill in normals and uvs for these three vertices, or the arrays would no longer
  // match the positions, and has to make up indices for the triangle.
  b.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};  // no normals, uvs or indices
  a.Append(b, {5, 0, 0});
  std::string error;
  ASSERT_TRUE(a.Validate(&error)) << error;
  EXPECT_EQ(a.normals.size(), a.positions.size());
  EXPECT_EQ(a.uvs.size(), a.positions.size());
  // The cube has 6 faces of 2 triangles, which is 36 indices, and the appended triangle adds 3.
  EXPECT_EQ(a.indices.size(), 36u + 3u);
  // The last index must lead to the last appended vertex, (0, 1, 0) moved by 5 along X. Without
  // being shifted past the cube's vertices it would point back into the cube.
  EXPECT_EQ(a.positions[a.indices.back()].x, 5);
}

}  // namespace
}  // namespace engine::gfx
