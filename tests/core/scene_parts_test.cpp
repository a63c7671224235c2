// Scenes composed of parts: an instance with its overrides builds the same objects as the scene
// written out flat, parts nest, templates come from parts, and a bad instance, override or nesting
// is refused with a message that names the file, the object and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "minigames/balance/glass.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "stage/jury_crossed.h"
#include "tests/core/scene_test_util.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A panel with a picture, a spare picture, and a button that colours the picture's cross; a
// template that refers to its own child.
constexpr const char* kPanelPart = R"({"objects": [
  {"name": "Panel", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}], "children": [
    {"name": "Box", "tag": "box", "components": [
      {"type": "Image", "fields": {"sprite": "white", "color": [1, 0, 0, 1]}},
      {"type": "JuryCrossed", "fields": {"Image": "./"}}]},
    {"name": "Spare", "components": [{"type": "Image"}]},
    {"name": "Button", "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "/Panel/Box", "component": "JuryCrossed", "method": "SetColor", "args": [[0, 0, 1, 1]]}]}}]}]}],
 "templates": {"Pop": {"name": "Pop", "components": [{"type": "JuryCrossed", "fields": {"Image": "^/Face"}}],
                        "children": [{"name": "Face", "components": [{"type": "Image"}]}]}}})";

// A frame round the panel: a part that instances a part.
constexpr const char* kFramePart = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Image", "fields": {"sprite": "panel_round"}}]},
  {"instance": "panel", "overrides": {"/Panel": {"fields": {"Canvas": {"sortingOrder": 4}}}}}]})";

// The smallest part: one root with one Text child. Tests override its text, instance it inside
// templates and children, and delete or rewrite its file to see whether a part is read again.
constexpr const char* kTipPart = R"({"objects": [
  {"name": "Tip", "children": [{"name": "Text", "components": [{"type": "Text", "fields": {"text": "hint"}}]}]}]})";

// Adds to the engine of GameTest a scratch folder laid out as the loader expects: scene files at
// the top, and a parts folder whose file names, without .json, are the names an "instance" uses.
// Each test starts with panel, frame and tip in place and may write more.
class ScenePartsTest : public scene_test::GameTest {
 protected:
  void SetUp() override {
    scene_test::GameTest::SetUp();
    // A fatal assertion inside the base SetUp returns only from that function, so without this
    // check the rest would run with an engine that did not start.
    if (HasFatalFailure()) return;
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Ids are reused and a killed run leaves its files behind, so the folder is emptied before it
    // is filled.
    dir = fs::temp_directory_path() / ("encore-parts-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "parts");
    Write("parts/panel.json", kPanelPart);
    Write("parts/frame.json", kFramePart);
    Write("parts/tip.json", kTipPart);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces a file of the same name, which lets a test reuse scene.json for case after case. The
  // stream is a temporary that closes at the end of its statement, so the text is on disk before
  // the path is returned. The folder in the name must exist already, since ofstream creates none.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // Composes the file without making it the active scene and returns its description for
  // comparing. A failure is recorded with the loader's message and gives a null Json, so the test
  // runs on and has to look for null itself.
  Json Compose(const fs::path& file) {
    std::string error;
    auto scene = engine::Engine::ComposeSceneFile(*game, file, &error);
    EXPECT_TRUE(scene) << error;
    return scene ? scene_test::Describe(*scene) : Json();
  }

  fs::path dir;
};

// Uses each kind of override once, through two levels of parts: the paths under /Panel reach
// objects that frame itself takes from panel. Frame's own override of the Canvas still holds
// there, so that sortingOrder is 4, while the panel instanced directly under Holder keeps 2. Glass
// names Pop, a template that only panel.json declares.
TEST_F(ScenePartsTest, AnInstanceWithOverridesBuildsWhatTheFlatSceneBuilds) {
  // An override changes just the fields it names: Box gets a new color and keeps the sprite
  // "white". On the button, Image is removed and AudioSource is put before Button, which leaves
  // AudioSource, Button in that order. The added children mix a plain object with another
  // instance.
  const fs::path composed = Write("composed.json", R"({"name": "S", "objects": [
    {"instance": "frame", "overrides": {
      "/Frame": {"remove": true},
      "/Panel/Box": {"fields": {"Image": {"color": [0, 1, 0, 1]}}, "active": false, "tag": "green",
                     "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "/Panel/Spare": {"remove": true},
      "/Panel/Button": {"removeComponents": ["Image"],
                        "addComponents": [{"type": "AudioSource", "before": "Button", "fields": {"loop": true}}],
                        "addChildren": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "Go"}}]},
                                        {"instance": "tip"}]}}},
    {"name": "Holder", "children": [{"instance": "panel"}]},
    {"name": "Glass", "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Pop"}}]}],
   "templates": {"Tip": {"instance": "tip", "overrides": {"/Tip/Text": {"fields": {"Text": {"text": "Slide!"}}}}}}})");
  // The same written out: the nested panel's references are absolute, so they find the first Panel.
  const fs::path flat = Write("flat.json", R"({"name": "S", "objects": [
    {"name": "Panel", "components": [{"type": "Canvas", "fields": {"sortingOrder": 4}}], "children": [
      {"name": "Box", "tag": "green", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Image", "fields": {"sprite": "white", "color": [0, 1, 0, 1]}},
                      {"type": "JuryCrossed", "fields": {"Image": "./"}}]},
      {"name": "Button", "components": [
        {"type": "AudioSource", "fields": {"loop": true}},
        {"type": "Button", "fields": {"onClick": [
          {"target": "/Panel/Box", "component": "JuryCrossed", "method": "SetColor", "args": [[0, 0, 1, 1]]}]}}],
       "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "Go"}}]},
                    {"name": "Tip", "children": [{"name": "Text", "components": [{"type": "Text", "fields": {"text": "hint"}}]}]}]}]},
    {"name": "Holder", "children": [
      {"name": "Panel", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}], "children": [
        {"name": "Box", "tag": "box", "components": [{"type": "Image", "fields": {"sprite": "white", "color": [1, 0, 0, 1]}},
                                                       {"type": "JuryCrossed", "fields": {"Image": "./"}}]},
        {"name": "Spare", "components": [{"type": "Image"}]},
        {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
          {"target": "/Panel/Box", "component": "JuryCrossed", "method": "SetColor", "args": [[0, 0, 1, 1]]}]}}]}]}]},
    {"name": "Glass", "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Pop"}}]}],
   "templates": {
     "Tip": {"name": "Tip", "children": [{"name": "Text", "components": [{"type": "Text", "fields": {"text": "Slide!"}}]}]},
     "Pop": {"name": "Pop", "components": [{"type": "JuryCrossed", "fields": {"Image": "^/Face"}}],
             "children": [{"name": "Face", "components": [{"type": "Image"}]}]}}})");
  const Json a = Compose(composed), b = Compose(flat);
  // Two failed compositions would both be null and compare equal, so the comparison means
  // something only after this.
  ASSERT_FALSE(a.is_null());
  // The diff runs from the flat scene to the composed one, so a failure prints the changes that
  // would turn the expected tree into the one that was built.
  EXPECT_TRUE(a == b) << "the composed scene differs from the flat one: " << Json::diff(b, a).dump(1);
}

// The Prefab is put together by hand, so its instance and overrides are composed when a copy is
// asked for and not while a scene loads.
TEST_F(ScenePartsTest, ATemplateThatInstancesAPartIsCopiedWithItsOverrides) {
  const fs::path scene = Write("scene.json", R"({"name": "S", "objects": [{"instance": "panel"}]})");
  game->SetSceneList({{"S", scene}});
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  engine::Prefab tip;
  tip.name = "Tip";
  tip.sourceFile = scene.string();
  // The folder in which the name "tip" is looked up; an object that contains an instance needs it.
  tip.partFolder = (dir / "parts").string();
  tip.object = Json::parse(R"({"instance": "tip", "overrides": {"/Tip/Text": {"fields": {"Text": {"text": "Slide!"}}}}})");
  // The copy's root takes its name from the part, so under /Panel it becomes /Panel/Tip. The
  // second copy has no parent and has the same name, so its text is read through the returned
  // pointer and not by path.
  engine::GameObject* a = game->Instantiate(tip, game->Find("/Panel"), &error);
  engine::GameObject* b = game->Instantiate(tip, nullptr, &error);
  ASSERT_TRUE(a && b) << error;
  EXPECT_EQ(a->Path(), "/Panel/Tip");
  EXPECT_EQ(game->Find("/Panel/Tip/Text")->GetComponent<engine::ui::Text>()->text, "Slide!");
  EXPECT_EQ(b->FindChild("Text")->GetComponent<engine::ui::Text>()->text, "Slide!");
  // The part is read once; later copies come from the cache even when the file is gone.
  fs::remove(dir / "parts/tip.json");
  EXPECT_NE(game->Instantiate(tip, nullptr, &error), nullptr) << error;
}

TEST_F(ScenePartsTest, ACopiedTemplateNamesTheOtherTemplatesOfItsFile) {
  // A template copied at run time refers to its file's other templates as the file's objects do:
  // the scene's "Glass" to the scene's "Pop", the part's "Cup" to the part's "Shard".
  Write("parts/shelf.json", R"({"objects": [{"name": "Shelf", "components": [
      {"type": "Balance.Glass", "fields": {"particleBroke": "Cup"}}]}],
    "templates": {"Shard": {"name": "Shard", "components": []},
                  "Cup": {"name": "Cup", "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Shard"}}]}}})");
  const fs::path scene = Write("scene.json", R"({"name": "S", "objects": [
      {"instance": "shelf"},
      {"name": "Table", "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Glass"}}]}],
    "templates": {"Pop": {"name": "Pop", "components": []},
                  "Glass": {"name": "Glass", "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Pop"}}]}}})");
  game->SetSceneList({{"S", scene}});
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  // Follows two steps for each holder: /Table leads to Glass and then Pop, /Shelf to Cup and then
  // Shard. Shard is declared in shelf.json alone, so the copied Cup finds it only if names are
  // looked up in the file the template came from.
  for (const char* holder : {"/Table", "/Shelf"}) {
    const auto* glass = game->Find(holder)->GetComponent<Balance::Glass>();
    ASSERT_TRUE(glass && glass->particleBroke) << holder;
    engine::GameObject* copy = game->Instantiate(*glass->particleBroke, nullptr, &error);
    ASSERT_NE(copy, nullptr) << holder << ": " << error;
    const auto* copied = copy->GetComponent<Balance::Glass>();
    ASSERT_TRUE(copied && copied->particleBroke) << holder;
    EXPECT_EQ(copied->particleBroke->name, std::string(holder) == "/Table" ? "Pop" : "Shard");
  }
}

TEST_F(ScenePartsTest, BadInstancesAreRefusedWithTheirPlace) {
  // Every string in mentions must occur somewhere in the error. The entries of parts are written
  // as extra part files before the scene is checked, keyed by part name without .json; rows that
  // need only the fixture's parts leave it empty.
  struct Case {
    std::string scene;
    std::vector<std::string> mentions;
    std::map<std::string, std::string> parts = {};
  };
  // Supplies the scene around a set of overrides: a single root instance of panel. The argument
  // has to be the text of a whole JSON object.
  auto with = [](const std::string& overrides) {
    return R"({"name": "S", "objects": [{"instance": "panel", "overrides": )" + overrides + "}]}";
  };
  // The expected place is where the mistake is written. A bad override is reported in scene.json
  // with the path it uses, while a mistake inside a part is reported in the part's file, together
  // with the scene that was loading it. A part that reaches itself is shown as the whole chain, "a
  // -> b -> a". The last row fails because frame has two roots, Frame and Panel, and a template
  // must be one object.
  const std::vector<Case> cases = {
      {R"({"name": "S", "objects": [{"instance": "stagee"}]})", {"scene.json", "no part \"stagee\"", "stagee.json"}},
      {R"({"name": "S", "objects": [{"instance": "../panel"}]})", {"scene.json", "../panel"}},
      {R"({"name": "S", "objects": [{"instance": "panel", "override": {}}]})", {"scene.json", "override"}},
      {with(R"({"/Panel/Cross9": {"active": false}})"),
       {"scene.json", "/Panel/Cross9", "no such object in part \"panel\""}},
      {with(R"({"Panel/Box": {"active": false}})"), {"scene.json", "Panel/Box", "/Root/Child"}},
      {with(R"({"/Panel/Box": {"fields": {"Imag": {"color": [1, 1, 1, 1]}}}})"),
       {"scene.json", "/Panel/Box", "unknown component 'Imag'"}},
      {with(R"({"/Panel/Box": {"fields": {"Camera": {"fieldOfView": 3}}}})"),
       {"scene.json", "/Panel/Box", "no component 'Camera'", "part \"panel\""}},
      {with(R"({"/Panel/Box": {"fields": {"Image": {"colour": [1, 1, 1, 1]}}}})"),
       {"scene.json", "/Panel/Box", "unknown field 'Image.colour'"}},
      {with(R"({"/Panel/Box": {"fields": {"Image": {"color": "red"}}}})"),
       {"scene.json", "/Panel/Box", "Image.color", "red"}},
      {with(R"({"/Panel/Box": {"position": "up"}})"), {"scene.json", "/Panel/Box", "position"}},
      {with(R"({"/Panel/Box": {"colour": [1, 1, 1, 1]}})"), {"scene.json", "/Panel/Box", "'colour'"}},
      {with(R"({"/Panel/Box": {"addComponents": [{"type": "Text", "before": "Camera"}]}})"),
       {"scene.json", "/Panel/Box", "Camera"}},
      {with(R"({"/Panel": {"remove": true}, "/Panel/Box": {"active": false}})"),
       {"scene.json", "/Panel/Box", "/Panel, which this instance removes"}},
      // The button's binding still names the removed picture: the part's own reference fails.
      {with(R"({"/Panel/Box": {"remove": true}})"),
       {"panel.json", "/Panel/Button", "Button.onClick", "/Panel/Box", "loading", "scene.json"}},
      {R"({"name": "S", "objects": [{"instance": "a"}]})", {"scene.json", "a -> b -> a"},
       {{"a", R"({"objects": [{"name": "A", "children": [{"instance": "b"}]}]})"},
        {"b", R"({"objects": [{"instance": "a"}]})"}}},
      {R"({"name": "S", "objects": [{"instance": "named"}]})", {"named.json", "'name'", "named by its file"},
       {{"named", R"({"name": "Named", "objects": []})"}}},
      {R"({"name": "S", "objects": [{"instance": "broken"}]})",
       {"broken.json", "/B", "Image.color", "loading", "scene.json"},
       {{"broken", R"({"objects": [{"name": "B", "components": [{"type": "Image", "fields": {"color": 3}}]}]})"}}},
      {R"({"name": "S", "templates": {"Two": {"instance": "frame"}}})", {"scene.json", "Two", "one object, not 2"}},
  };
  for (const Case& c : cases) {
    // Part files stay in the folder for the cases that follow, so the rows that bring their own
    // use names no other row relies on: a, b, named and broken.
    for (const auto& [name, text] : c.parts) Write("parts/" + name + ".json", text);
    const fs::path file = Write("scene.json", c.scene);
    std::string error;
    EXPECT_FALSE(engine::Engine::ValidateSceneFile(*game, file, &error)) << c.scene;
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << " / " << m;
  }
  // A refused scene leaves the loaded one in place.
  const fs::path good = Write("good.json", R"({"name": "Good", "objects": [{"instance": "panel"}]})");
  const fs::path bad = Write("bad.json", with(R"({"/Panel/Cross9": {"active": false}})"));
  game->SetSceneList({{"Good", good}, {"Bad", bad}});
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  EXPECT_FALSE(game->LoadSceneNow(1, &error));
  EXPECT_EQ(game->activeSceneName(), "Good");
  // Spare comes from the panel part, so finding it shows that the first scene's objects are still
  // there and not just its name.
  EXPECT_NE(game->Find("/Panel/Spare"), nullptr);
}

// Thousands of levels of children are refused before anything walks them, in a scene or in a part;
// parts that nest within limits each but too deep together are refused by the builder.
TEST_F(ScenePartsTest, AbsurdNestingIsRefusedWithoutOverflowingTheStack) {
  // Wraps innermost in the given number of objects named N: chain(2, X) gives N holding N holding
  // X. The text is put together with loops, so thousands of levels cost the test itself no stack.
  auto chain = [](int levels, const std::string& innermost) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += innermost;
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
  };
  // A part that is not empty is written as parts/deep.json, the name the scenes instance; the
  // first case nests in the scene alone and needs none.
  struct Case {
    std::string scene, part;
    std::vector<std::string> mentions;
  };
  // The first two rows put 5000 levels into one file, first the scene and then the part. In the
  // third, 60 levels in the scene, 60 in the part and the Leaf make 121, over the 100 the builder
  // accepts, though neither file is refused for its own depth.
  const Case cases[] = {
      {R"({"name": "S", "objects": [)" + chain(5000, R"({"name": "Leaf"})") + "]}", "",
       {"scene.json", "/N/N/N", "nests deeper than"}},
      {R"({"name": "S", "objects": [{"instance": "deep"}]})", R"({"objects": [)" + chain(5000, "{}") + "]}",
       {"deep.json", "nests deeper than"}},
      {R"({"name": "S", "objects": [)" + chain(60, R"({"instance": "deep"})") + "]}",
       R"({"objects": [)" + chain(60, R"({"name": "Leaf"})") + "]}", {"deep.json", "/N/N", "more than 100 levels"}},
  };
  for (const Case& c : cases) {
    if (!c.part.empty()) Write("parts/deep.json", c.part);
    const fs::path file = Write("scene.json", c.scene);
    std::string error;
    EXPECT_FALSE(engine::Engine::ValidateSceneFile(*game, file, &error));
    // The message can hold a path thousands of names long, so a failure prints only its first 300
    // characters. The search still covers the whole message.
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error.substr(0, 300) << " / " << m;
  }
}


// ---- building the same tree again ----------------------------------------------------------

// A scene whose "Card" template has everything a copy carries: placement, a switched-off child and
// component, a part instanced with overrides, references into the copy ("^/", "./") and out of it
// ("/Outside", and the panel's own "/Panel/Box", which finds the scene's panel), another template.
constexpr const char* kCardScene = R"({"name": "S", "objects": [
  {"name": "Outside", "components": [{"type": "Image"}]},
  {"instance": "panel"},
  {"name": "Shelf", "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Card"}}]}],
 "templates": {
  "Pop": {"name": "Pop", "components": []},
  "Card": {"name": "Card", "tag": "card", "position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [2, 2, 2],
           "components": [{"type": "Balance.Glass", "fields": {"particleBroke": "Pop"}},
                          {"type": "JuryCrossed", "enabled": false, "fields": {"Image": "^/Face"}}],
           "children": [
             {"name": "Face", "active": false, "components": [{"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]},
             {"instance": "panel", "overrides": {
               "/Panel/Spare": {"remove": true},
               "/Panel/Box": {"fields": {"Image": {"color": [0, 0, 1, 1]}},
                              "addComponents": [{"type": "AudioSource", "before": "JuryCrossed",
                                                 "fields": {"loop": true}}]}}},
             {"name": "Pointer", "components": [{"type": "JuryCrossed", "fields": {"Image": "/Outside"}}]}]}}})";

// The object must have a JuryCrossed, as the result is used without a check. Tests compare the
// returned pointer and not a name or a colour, because copies of one template look alike and only
// the address tells which copy a reference leads into.
engine::ui::Image* CrossedImage(const engine::GameObject* o) { return o->GetComponent<JuryCrossed>()->Image; }

// Values of every kind a scene writes: those that stand alone, a record whose text names only
// some of its fields (the rest keep what the member starts with), and a reference.
struct Spot {
  // These defaults differ on purpose from the 3, 4 that Values gives its spot. When the text
  // writes only y, x must come out as 3; a 7 would mean that the record was built anew instead of
  // starting from the component's member.
  float x = 7, y = 8;
  static void Reflect(engine::RecordBuilder<Spot>& b) { b.Field("x", &Spot::x).Field("y", &Spot::y); }
};
// A component with fields of many kinds, used to check how values reach a copy. Each member starts
// with something other than what the test's text writes, so a field that was skipped shows up. The
// list starts with one element, so a list that was appended to instead of replaced would show as
// well.
class Values : public engine::Component {
 public:
  float speed = 1;
  std::string label = "none";
  engine::Color tint{1, 1, 1, 1};
  std::vector<int> steps{9};
  int wide = 0;  // written as one byte
  Spot spot{3, 4};
  engine::GameObject* other = nullptr;
  // Binds the names a scene file uses to the members. FieldAs passes wide through an unsigned byte
  // although the member is an int, so the written type and the stored type differ in size.
  static void Reflect(engine::TypeBuilder<Values>& t) {
    t.Field("speed", &Values::speed)
        .Field("label", &Values::label)
        .Field("tint", &Values::tint)
        .Field("steps", &Values::steps)
        .FieldAs<std::uint8_t>("wide", &Values::wide)
        .Field("spot", &Values::spot)
        .Field("other", &Values::other);
  }
};

// Card is instantiated three times and each copy is checked in two ways: its description must
// equal the first one's, and its references must point to the right objects by address.
TEST_F(ScenePartsTest, LaterCopiesOfATemplateAreWhatItsFirstCopyWas) {
  game->SetSceneList({{"S", Write("scene.json", kCardScene)}});
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  const engine::Prefab& card = *game->Find("/Shelf")->GetComponent<Balance::Glass>()->particleBroke;
  std::vector<engine::GameObject*> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(game->Instantiate(card, nullptr, &error));
    ASSERT_NE(copies.back(), nullptr) << error;
  }
  const Json first = scene_test::Describe(*copies[0]);
  // Comparing the copies with each other would also pass if all were wrong in the same way, so one
  // known value of the first is fixed here.
  ASSERT_EQ(first["components"][0]["fields"]["particleBroke"], "Pop");
  for (engine::GameObject* copy : copies) {
    const Json described = scene_test::Describe(*copy);
    EXPECT_TRUE(described == first) << Json::diff(first, described).dump(1);
    // References into the copy lead into this copy, and those out of it out.
    const engine::GameObject* box = copy->FindChild("Panel")->FindChild("Box");
    // "^/Face" starts at the root of the copy and "./" is the object that holds the component, so
    // both differ from copy to copy. "/Outside" is absolute and gives all three copies the same
    // Image. Face is switched off in the template, so FindChild has to reach inactive children
    // too.
    EXPECT_EQ(CrossedImage(copy), copy->FindChild("Face")->GetComponent<engine::ui::Image>());
    EXPECT_EQ(CrossedImage(box), box->GetComponent<engine::ui::Image>());
    EXPECT_EQ(CrossedImage(copy->FindChild("Pointer")), game->Find("/Outside")->GetComponent<engine::ui::Image>());
  }
}

TEST_F(ScenePartsTest, EveryCopyHasItsOwnValuesAsTheFileWritesThem) {
  // The registry is shared by the whole process and outlives the test, so the type is added only
  // once even when the tests are repeated in one run.
  if (!engine::TypeRegistry::Get().Find("Test.Values")) engine::TypeRegistry::Get().Add<Values>("Test.Values");
  // No part folder or source file is set: the object instances no part and names no other
  // template.
  engine::Prefab tile;
  tile.name = "Tile";
  tile.object = Json::parse(R"({"name": "Tile", "components": [{"type": "Test.Values", "fields": {
    "speed": 2.5, "label": "go", "tint": "#ff000080", "steps": [1, 2, 3], "wide": 200, "spot": {"y": 1},
    "other": "^/Mark"}}], "children": [{"name": "Mark"}]})");
  std::string error;
  // The first copy composes the template; the later ones are made from what it kept. Each copy
  // is changed after it is made: nothing it holds may reach the next.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("copy " + std::to_string(i + 1));
    engine::GameObject* copy = game->Instantiate(tile, nullptr, &error);
    ASSERT_NE(copy, nullptr) << error;
    Values& v = *copy->GetComponent<Values>();
    EXPECT_EQ(v.speed, 2.5f);
    EXPECT_EQ(v.label, "go");
    // The colour text holds red, green, blue and alpha at two hex digits each. In "#ff000080" red
    // is ff, 255 of 255, which gives 1, and alpha is 80, which is 128 of 255.
    EXPECT_EQ(v.tint.r, 1.0f);
    EXPECT_EQ(v.tint.a, 128 / 255.0f);
    EXPECT_EQ(v.steps, (std::vector<int>{1, 2, 3}));
    // 200 fits an unsigned byte but not a signed one, where it would come back as -56.
    EXPECT_EQ(v.wide, 200);
    EXPECT_EQ(v.spot.x, 3.0f);  // not in the text: what the component starts with
    EXPECT_EQ(v.spot.y, 1.0f);
    // The pointer must lead to this copy's own Mark. One kept from the first copy would have the
    // right name but the wrong address.
    EXPECT_EQ(v.other, copy->FindChild("Mark"));
    v.speed = 0;
    v.label = "changed";
    // If copies shared one list, the next would start with 1, 2, 3, 4.
    v.steps.push_back(4);
    v.spot = {0, 0};
  }
}

// The button's target is written as "^/Face", relative to the root of the copy, so the bound call
// has to be tied to a different object in each copy.
TEST_F(ScenePartsTest, AButtonOfACopyCallsIntoThatCopy) {
  engine::Prefab tile;
  tile.name = "Tile";
  tile.object = Json::parse(R"({"name": "Tile", "children": [
    {"name": "Face", "components": [{"type": "Image"}, {"type": "JuryCrossed", "fields": {"Image": "./"}}]},
    {"name": "Press", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
      {"target": "^/Face", "component": "JuryCrossed", "method": "SetColor", "args": [[0, 0, 1, 1]]}]}}]}]})");
  std::string error;
  std::vector<engine::GameObject*> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(game->Instantiate(tile, nullptr, &error));
    ASSERT_NE(copies.back(), nullptr) << error;
  }
  // The middle copy is clicked because it is a later copy, not the one that composed the template,
  // and has a neighbour on either side that a wrongly tied call could colour instead.
  copies[1]->FindChild("Press")->GetComponent<engine::ui::Button>()->Click();
  // SetColor passes blue as 1 to the clicked copy. The text writes no colour for Face, so the
  // others are compared with a newly made Image.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(copies[static_cast<size_t>(i)]->FindChild("Face")->GetComponent<engine::ui::Image>()->color.b,
              i == 1 ? 1.0f : engine::ui::Image().color.b)
        << "copy " << i + 1;
}

TEST_F(ScenePartsTest, ACopyAfterAnEditIsMadeFromTheEditedTree) {
  // A row with an error expects the copy to be refused with that text in the message. Otherwise
  // text is what the copy's Text component must show.
  struct Case {
    const char* what;
    std::function<void(engine::Prefab&)> edit;
    std::string text, error;
  };
  const Case cases[] = {
      {"changed in place", [](engine::Prefab& p) { p.object.Edit()["components"][0]["fields"]["text"] = "two"; }, "two"},
      {"replaced",
       [](engine::Prefab& p) {
         // The new tree has no Text of its own. It takes one from the tip part, hence the expected
         // "hint", and this is the case that needs the part folder set below.
         p.object = Json::parse(R"({"name": "Tip", "children": [{"instance": "tip"}]})");
       },
       "hint"},
      {"broken in place",
       [](engine::Prefab& p) { p.object.Edit()["components"][0]["fields"]["colour"] = 1; },
       "", "unknown field 'Text.colour'"},
  };
  for (const Case& c : cases) {
    engine::Prefab tip;
    tip.name = "Tip";
    tip.partFolder = (dir / "parts").string();
    tip.object = Json::parse(R"({"name": "Tip", "components": [{"type": "Text", "fields": {"text": "one"}}]})");
    std::string error;
    // Two copies are made before the edit: the first composes the template and the second already
    // comes from what was kept. Only then can the edit show that the kept tree is dropped.
    for (int i = 0; i < 2; ++i) ASSERT_NE(game->Instantiate(tip, nullptr, &error), nullptr) << c.what << ": " << error;
    c.edit(tip);
    engine::GameObject* copy = game->Instantiate(tip, nullptr, &error);
    if (!c.error.empty()) {
      EXPECT_EQ(copy, nullptr) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
      continue;
    }
    ASSERT_NE(copy, nullptr) << c.what << ": " << error;
    // The search takes in the object itself as well as its children: after the edit in place the
    // Text is on the root, after the replacement it is two levels down, at Tip/Tip/Text.
    EXPECT_EQ(copy->GetComponentInChildren<engine::ui::Text>()->text, c.text) << c.what;
  }
}

// Destroys, step by step, the scene objects that Card refers to. A copy made from the kept
// template must then fail with exactly the message that composing the same text afresh gives.
TEST_F(ScenePartsTest, ACopyWhoseReferenceIsGoneIsRefusedAsAFreshOneWouldBe) {
  game->SetSceneList({{"S", Write("scene.json", kCardScene)}});
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  const engine::Prefab& card = *game->Find("/Shelf")->GetComponent<Balance::Glass>()->particleBroke;
  struct Case {
    const char* gone;
    std::vector<std::string> mentions;
    bool componentOnly = false;  // the object stays; its JuryCrossed goes
  };
  // The card's own reference, then also one its panel part writes (the part's file is named): the
  // button's target losing the component it calls, then the target itself.
  ASSERT_NE(game->Instantiate(card, nullptr, &error), nullptr) << error;
  const Case cases[] = {{"/Outside", {"scene.json (template Card)", "/Card/Pointer", "JuryCrossed.Image", "/Outside"}},
                        {"/Panel/Box", {"panel.json", "Button.onClick", "has no JuryCrossed for operation"}, true},
                        {"/Panel", {"panel.json", "/Card/Panel/Button", "Button.onClick", "loading"}}};
  // The cases build on each other and their order matters: /Panel goes last because /Panel/Box
  // could not be found after it. The card has a Panel of its own, yet its button breaks as well,
  // since the part writes the absolute "/Panel/Box" and that is the scene's object. From the
  // second case on Pointer's reference is still broken too, but the button's is the one reported;
  // Panel stands before Pointer in the card.
  for (const Case& c : cases) {
    if (c.componentOnly) game->Destroy(game->Find(c.gone)->GetComponent<JuryCrossed>());
    else game->Destroy(game->Find(c.gone));
    // A frame is run so that the removal has been carried out before the next copy looks up its
    // references.
    game->Tick(1.0 / 60.0);
    // Both start empty for each case, so a message left from the case before cannot make them
    // match.
    std::string kept, fresh;
    // The same template with nothing kept. Its object is built from the plain JSON and not copied
    // from the card's, so that its first copy is composed from the text.
    const engine::Prefab unkept = [&] {
      engine::Prefab p;
      p.name = card.name;
      p.sourceFile = card.sourceFile;
      p.partFolder = card.partFolder;
      p.object = card.object.json();
      return p;
    }();
    EXPECT_EQ(game->Instantiate(card, nullptr, &kept), nullptr) << c.gone;
    EXPECT_EQ(game->Instantiate(unkept, nullptr, &fresh), nullptr) << c.gone;
    EXPECT_EQ(kept, fresh) << c.gone;
    for (const std::string& m : c.mentions) EXPECT_NE(kept.find(m), std::string::npos) << kept << " / " << m;
  }
}

// One Prefab is used with two engines in turn. What it kept under the first must not serve the
// second, which has to read the part from disk.
TEST_F(ScenePartsTest, AnotherEngineReadsTheTemplatesPartsAgain) {
  engine::Prefab tip;
  tip.name = "Tip";
  tip.partFolder = (dir / "parts").string();
  tip.object = Json::parse(R"({"instance": "tip"})");
  // Captures the fixture by reference, so after the engine is replaced the same call goes to the
  // new one.
  auto text = [&] {
    std::string error;
    engine::GameObject* copy = game->Instantiate(tip, nullptr, &error);
    EXPECT_NE(copy, nullptr) << error;
    return copy ? copy->GetComponentInChildren<engine::ui::Text>()->text : std::string();
  };
  EXPECT_EQ(text(), "hint");
  EXPECT_EQ(text(), "hint");
  Write("parts/tip.json", R"({"objects": [
    {"name": "Tip", "children": [{"name": "Text", "components": [{"type": "Text", "fields": {"text": "new"}}]}]}]})");
  EXPECT_EQ(text(), "hint");  // one engine reads a part once
  game.reset();
  // The base version is called by name because this fixture's own SetUp would empty the folder and
  // write the original tip.json back, and the text "new" would be lost. The old engine is gone by
  // then, released just above.
  scene_test::GameTest::SetUp();
  EXPECT_EQ(text(), "new");
}

// References cross every border here: Box, inside a part within a part, is overridden to point at
// the persistent Keeper, and Outside points back at Box. Each load has to tie them again, whether
// Keeper was just made or has been standing since an earlier load.
TEST_F(ScenePartsTest, ASceneLoadedAgainIsBuiltAsItsFirstLoadWas) {
  game->SetSceneList({{"S", Write("scene.json", R"({"name": "S", "objects": [
    {"name": "Keeper", "persistent": true, "components": [{"type": "Image"}]},
    {"instance": "frame", "overrides": {"/Panel/Box": {"tag": "kept", "fields": {"JuryCrossed": {"Image": "/Keeper"}}}}},
    {"name": "Outside", "components": [{"type": "JuryCrossed", "fields": {"Image": "/Panel/Box"}}]}]})")}});
  auto load = [&] {
    std::string error;
    EXPECT_TRUE(game->LoadSceneNow(0, &error)) << error;
    // The array keeps the order of the roots, so the later comparison also requires Keeper to have
    // the same place among them whether it was made again or stayed.
    Json roots = Json::array();
    for (const auto& r : game->roots()) roots.push_back(scene_test::Describe(*r));
    const engine::GameObject* box = game->Find("/Panel/Box");
    // Checked by address, because a reference to an object of the previous load could look right
    // in a description.
    EXPECT_EQ(CrossedImage(box), game->Find("/Keeper")->GetComponent<engine::ui::Image>());
    EXPECT_EQ(CrossedImage(game->Find("/Outside")), box->GetComponent<engine::ui::Image>());
    return roots;
  };
  const Json first = load();
  // Loads with the persistent root gone (it is made again) and standing (it stays as it is).
  for (const bool keeperStays : {false, false, true, false, true}) {
    // The sequence makes Keeper again after it was just made again, then leaves it standing, then
    // removes it after it stood, so each load also follows a different history.
    engine::GameObject* keeper = game->Find("/Keeper");
    if (!keeperStays) {
      game->Destroy(keeper);
      game->Tick(1.0 / 60.0);
    }
    const Json again = load();
    EXPECT_TRUE(again == first) << Json::diff(first, again).dump(1);
    if (keeperStays) {
      // An equal description could belong to a new object with the same contents; the address
      // shows that the load left the old one alone. Nothing is compared when Keeper was destroyed,
      // since a new object may be given the same address.
      EXPECT_EQ(game->Find("/Keeper"), keeper);
    }
  }
}

}  // namespace
