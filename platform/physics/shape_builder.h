// Checks a Shape and builds its Bullet collision shape. Internal to the physics layer.
#pragma once

#include <memory>
#include <string>

#include "platform/physics/physics_types.h"

class btCollisionShape;

namespace engine {

// Empty when the shape is usable, otherwise what is wrong with it.
std::string CheckShape(const Shape& shape);
// Only for shapes that passed CheckShape.
std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape);
// Half the thinnest dimension: how far the body may move in one step before it could tunnel.
float ShapeHalfThickness(const Shape& shape);

}  // namespace engine
