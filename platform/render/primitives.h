// Simple props made in code: boxes, balls, cylinders, floors. Unit sized and centred on the
// origin unless said otherwise; uv 0..1 on each face (v = 0 at the top), normals outwards.
#pragma once

#include "platform/render/mesh.h"

namespace engine::gfx {

MeshData MakeCube(float size = 1.0f);
MeshData MakeBox(Vec3 size);
MeshData MakeSphere(float radius = 0.5f, int segments = 32, int rings = 16);
// Along Y, with caps.
MeshData MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
// Flat on XZ, facing +Y.
MeshData MakePlane(float width = 1.0f, float depth = 1.0f);
// A unit quad in the XY plane facing +Z.
MeshData MakeQuad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::gfx
