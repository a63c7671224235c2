// Scene files: every file of the project loads, a bad one is refused with a message that names the
// file, the object and the field, and the first level composed of the stage's parts builds the same
// stage as the flat file it replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "tests/core/scene_test_util.h"

namespace {

using SceneFileTest = scene_test::GameTest;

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
      // Values of the wrong type where the loader reads them itself.
      {R"({"name":"S","objects":[{"name":"A","persistent":"yes"}]})", {"/A", "persistent"}},
      {R"({"name":"S","fixedTimestep":"fast","objects":[]})", {"fixedTimestep"}},
      {R"({"name":"S","objects":{"name":"A"}})", {"\"objects\" must be a list"}},
      {R"({"name":"S","objects":[{"name":"A","persistent":[1]}]})", {"/A", "persistent", "true or false"}},
      {R"({"name":"S","fixedTimestep":0,"objects":[]})", {"fixedTimestep", "above 0"}},
      {R"({"name":"S","fixedTimestep":2,"objects":[]})", {"fixedTimestep", "at most 1"}},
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

// tests/core/data/level_01_flat.json is the first level as it was written before the levels were
// composed of parts: every object, component and field, and each template, must come out the same.
// The first level, composed of the shared parts and its own objects, builds exactly the stage
// recorded in tests/core/data/level_01_tree.json (when the composition first replaced the flat
// files, the tree was the flat file's). A change to the parts or to Balance's builder that is
// meant is recorded with ENCORE_UPDATE_FIXTURES=1, and shows in review as a diff of that tree.
TEST_F(SceneFileTest, TheComposedFirstLevelBuildsTheRecordedStage) {
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  auto composed = engine::Engine::ComposeSceneFile(*game, ENCORE_TEST_DATA_DIR "/scenes/level_01.json", &error);
  ASSERT_TRUE(composed) << error;
  const engine::Json a = scene_test::Describe(*composed);
  ASSERT_GT(a["objects"].size(), 5u);
  const std::filesystem::path recorded = ENCORE_TEST_FIXTURES "/level_01_tree.json";
  if (const char* update = std::getenv("ENCORE_UPDATE_FIXTURES"); update && *update == '1') {
    std::filesystem::create_directories(recorded.parent_path());
    std::ofstream(recorded) << a.dump(1) << "\n";
    GTEST_SKIP() << "recorded " << recorded;
  }
  std::ifstream in(recorded);
  ASSERT_TRUE(in) << "no recorded tree at " << recorded;
  const engine::Json b = engine::Json::parse(in);
  EXPECT_TRUE(a == b) << "the composed level differs from the recorded one: " << engine::Json::diff(b, a).dump(1);
}

}  // namespace
