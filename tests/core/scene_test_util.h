// For scene-file tests: a game on the project's data with nothing loaded, and a built scene
// described whole so two builds can be compared.
#pragma once

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace scene_test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
  }
  std::unique_ptr<engine::Engine> game;
};

// Every object's name, tag, active flag, persistence and local placement, and every component
// with its enabled flag and each of its fields as the console reads them (references by the path
// they resolved to).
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

}  // namespace scene_test
