// Where the stage is seen from. Scene data is authored with cameras looking along their object's
// +Z, +Y up and +X to the right of the picture; GL's view space looks down -Z, so the view
// mirrors z. A mirrored view turns front faces clockwise on screen: the world pass draws with
// glFrontFace(GL_CW) (kWorldFrontFace).
#pragma once

#include "platform/components/camera.h"
#include "platform/core/game_object.h"
#include "platform/render/gl.h"
#include "platform/render/mat4.h"

namespace engine::present {

inline constexpr GLenum kWorldFrontFace = GL_CW;

// Local to world of a stage object: the product of the local poses up its parents.
Mat4 WorldMatrix(const GameObject& object);
Mat4 LocalMatrix(const Transform& transform);

// The view of a camera placed at `position` with `rotation` (world).
Mat4 CameraView(Vec3 position, Quat rotation);
Mat4 CameraView(const Camera& camera);
// Perspective with the camera's vertical field of view and clip planes; `aspect` is width/height
// of the picture (the renderer keeps the portrait reference aspect).
Mat4 CameraProjection(const Camera& camera, float aspect);
// The direction the camera looks, in world space.
Vec3 CameraForward(const Camera& camera);

}  // namespace engine::present
