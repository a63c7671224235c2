// Scene files: every file of the project loads, and a bad one is refused with a message that names
// the file, the object and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_setup.h"
#include "platform/core/engine.h"

namespace {

class SceneFileTest : public ::testing::Test {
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

TEST_F(SceneFileTest, EveryProjectSceneFileIsAccepted) {
  ASSERT_EQ(game->sceneList().size(), 67u);
  EXPECT_EQ(game->sceneList()[0].name, "Startup");
  EXPECT_EQ(game->sceneList()[64].name, "MainScene");
  // Scenes may refer to the start-up scene's persistent objects, which live through every load.
  std::string startError;
  ASSERT_TRUE(game->LoadSceneNow(0, &startError)) << startError;
  for (const engine::SceneEntry& s : game->sceneList()) {
    std::string error;
    EXPECT_TRUE(engine::Engine::ValidateSceneFile(*game, s.file, &error)) << error;
  }
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithTheirPlace) {
  struct Case {
    const char* json;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {R"({"name":"S","objects":[{"name":"A","components":[{"type":"NoSuchThing"}]}]})", {"/A", "NoSuchThing"}},
      {R"({"name":"S","objects":[{"name":"A","components":[{"type":"Camera","fields":{"fieldOfVeiw":3}}]}]})",
       {"/A", "Camera.fieldOfVeiw", "unknown field"}},
      {R"({"name":"S","objects":[{"name":"A","components":[{"type":"Camera","fields":{"fieldOfView":"wide"}}]}]})",
       {"/A", "Camera.fieldOfView", "number"}},
      {R"({"name":"S","objects":[{"name":"A","children":[{"name":"B","components":[{"type":"AudioSource","fields":{"clip":"nope"}}]}]}]})",
       {"/A/B", "AudioSource.clip", "nope"}},
      {R"({"name":"S","objects":[{"name":"A","components":[{"type":"Button","fields":{"onClick":[{"target":"/A","component":"SceneLink","method":"Load","args":[1]}]}}]}]})",
       {"/A", "Button.onClick", "SceneLink"}},
      {R"({"name":"S","objects":[{"name":"A","colour":[1,2,3]}]})", {"/A", "colour"}},
      {R"({"name":"S","objects":[{"name":"A","components":[{"type":"SceneControl","fields":{"Fader":"/Missing"}}]}]})",
       {"/A", "SceneControl.Fader", "/Missing"}},
      {R"({"name":"S", "objects": [)", {"not valid JSON"}},
      // A key of the wrong type is refused like any other bad value, not thrown.
      {R"({"name":"S","objects":[{"name":"A","persistent":[1]}]})", {"/A", "persistent", "true or false"}},
      {R"({"name":"S","fixedTimestep":"fast"})", {"fixedTimestep", "above 0"}},
      {R"({"name":"S","fixedTimestep":0})", {"fixedTimestep", "above 0"}},
  };
  auto dir = std::filesystem::temp_directory_path() / ("encore-scene-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const Case& c : cases) {
    auto file = dir / ("bad" + std::to_string(n++) + ".json");
    std::ofstream(file) << c.json;
    std::string error;
    EXPECT_FALSE(engine::Engine::ValidateSceneFile(*game, file, &error)) << c.json;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << " / " << m;
  }
  // A refused scene leaves the loaded one in place.
  game->SetSceneList({{"Good", ENCORE_TEST_DATA_DIR "/scenes/shop.json"}, {"Bad", dir / "bad0.json"}});
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  EXPECT_FALSE(game->LoadSceneNow(1, &error));
  EXPECT_EQ(game->activeSceneName(), "Good");
  EXPECT_NE(game->Find("/Canvas"), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
