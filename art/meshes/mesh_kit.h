// Building blocks for the game's low-poly props and figures: rounded shapes with smooth normals
// and one vertex colour each, which the pieces of a prop are moved into place and merged from.
// All triangles wind counter-clockwise seen from outside.
#pragma once

#include <span>

#include "platform/core/math.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh.h"

namespace art::meshes {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::gfx::MeshData;

// A profile of (radius, height) points from bottom to top turned round the Y axis. Give a point
// twice for a sharp crease there. A first or last point with radius > 0 gets a flat cap.
// The seam (u = 0 and 1) is at the back (-Z); u = 0.5 faces +Z.
MeshData Lathe(std::span<const Vec2> profile, int segments, Color colour, bool caps = true);
MeshData Sphere(float radius, int segments, int rings, Color colour);
MeshData Ellipsoid(Vec3 radii, int segments, int rings, Color colour);
// Part of a sphere: the cap within `degrees` of the +Y pole (180 is the whole sphere).
MeshData SphereCap(float radius, float degrees, int segments, int rings, Color colour);
// A rounded capsule from a to b with radii ra (at a) and rb (at b).
MeshData Capsule(Vec3 a, Vec3 b, float ra, float rb, int segments, Color colour);
// A box with every edge rounded by `radius` (0 < radius <= half the smallest side).
MeshData RoundedBox(Vec3 size, float radius, int steps, Color colour);
// Along Y, centred, capped; `bevel` rounds the rims.
MeshData Cylinder(float radius, float height, int segments, Color colour, float bevel = 0);
// A flat ring (or a disc with inner = 0) at y = 0 facing +Y.
MeshData Disc(float inner, float outer, int segments, Color colour);
// In the XZ plane round the Y axis.
MeshData Torus(float radius, float tube, int segments, int sides, Color colour);
// A flat outline (XY, counter-clockwise) given thickness along Z, centred on z = 0. The outline
// must see its own centre from every edge (convex shapes, stars).
MeshData Extrude(std::span<const Vec2> outline, float depth, Color colour);

// In place: moves positions and turns normals.
void Transform(MeshData& mesh, const Mat4& m);
MeshData Moved(MeshData mesh, Vec3 position, Quat rotation = {}, Vec3 scale = Vec3::One());
void Paint(MeshData& mesh, Color colour);
// Appends `part` (its colours, uvs and skinning too when both have them).
void Merge(MeshData& into, const MeshData& part);
// A colour from 0xRRGGBB.
Color Rgb(unsigned hex);

}  // namespace art::meshes
