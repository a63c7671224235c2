// A built scene described whole, so two builds can be compared: every object's name, tag, active
// flag, persistence and local placement, and every component with its enabled flag and each of its
// fields as the console reads them (references by the path they resolved to).
#pragma once

#include "platform/core/engine.h"

namespace scene_tree {

inline engine::Json Describe(const engine::GameObject& o) {
  using engine::Codec;
  using engine::Vec3;
  engine::Json components = engine::Json::array();
  for (const auto& c : o.components()) {
    engine::Json fields = engine::Json::object();
    for (const engine::FieldInfo& f : c->type().fields) fields[f.name] = f.save(*c);
    components.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  engine::Json children = engine::Json::array();
  for (const auto& child : o.children()) children.push_back(Describe(*child));
  return {{"name", o.name},
          {"tag", o.tag},
          {"active", o.activeSelf()},
          {"persistent", o.persistent()},
          {"position", Codec<Vec3>::Save(o.transform().localPosition)},
          {"rotation", Codec<Vec3>::Save(o.transform().localEulerAngles())},
          {"scale", Codec<Vec3>::Save(o.transform().localScale)},
          {"components", components},
          {"children", children}};
}

inline engine::Json Describe(const engine::ComposedScene& scene) {
  engine::Json objects = engine::Json::array();
  for (const auto& o : scene.objects) objects.push_back(Describe(*o));
  engine::Json templates = engine::Json::object();
  for (const auto& [name, root] : scene.templates) templates[name] = Describe(*root);
  return {{"objects", objects}, {"templates", templates}};
}

}  // namespace scene_tree
