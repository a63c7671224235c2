// Cameras (and the object to hide) are handed to the photo service by level scenes and the pose
// studio, which may have unloaded since. Internal to the photo service.
#pragma once

#include "platform/components/camera.h"
#include "platform/core/engine.h"

// `camera` if it is still a live camera of the engine, else null. Never dereferences a stale one.
inline engine::Camera* LiveCamera(engine::Engine& e, engine::Camera* camera) {
  if (!camera) return nullptr;
  for (engine::Camera* c : e.FindAll<engine::Camera>())
    if (c == camera && !c->gameObject()->destroyed()) return c;
  return nullptr;
}

// `object` if it is still a live object of the engine, else null.
inline engine::GameObject* LiveObject(engine::Engine& e, engine::GameObject* object) {
  if (!object) return nullptr;
  engine::GameObject* found = nullptr;
  e.ForEachObject([&](engine::GameObject& o) {
    if (&o == object && !o.destroyed()) found = &o;
  });
  return found;
}
