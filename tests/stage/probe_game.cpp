/*
 * Turns each row of the probe policy table into a playable mini-game: reflected types, a module to
 * install, and a generated level scene. InstallProbes installs the modules and loads the animator
 * controllers, and WriteProbeLevel then writes a JSON scene whose components carry the row's type
 * names. The scene holds a row's optional fields only where its policies call for them, so the
 * data and the reflected types have to agree. Objects refer to each other by path, which ties the
 * field values at the top of the scene builder to the node names further down.
 */
#include "tests/stage/probe_game.h"

#include <fstream>
#include <utility>

#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "stage/performance_reflect.h"
#include "stage/performer_reflect.h"

namespace probe {

template <int Row>
void Character<Row>::Reflect(engine::TypeBuilder<Character>& t) {
  // walksDone is the probe's own addition, so it is registered here on top of what
  // ReflectPerformer handles for the performer.
  Character::ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.State("walksDone", &Character::walksDone);
  });
}

template <int Row>
void GameManager<Row>::Reflect(engine::TypeBuilder<GameManager>& t) {
  // The empty callback means the probe adds no fields of its own; log is filled by the hooks and
  // read directly by the tests.
  GameManager::ReflectPerformance(t, [](engine::TypeBuilder<GameManager>&) {});
}

namespace {

// Gives each row a plain function with the row fixed at compile time, so its address can be stored
// in a module's registerTypes.
template <int Row>
void RegisterRow(engine::TypeRegistry& types) {
  stage::RegisterPerformance<GameManager<Row>>(types);
}

// Expands to one module per row, in table order. The row has to come from an index sequence
// because it is a template argument, which a run-time loop could not supply.
template <size_t... Rows>
constexpr auto MakeModules(std::index_sequence<Rows...>) {
  return std::array<stage::MiniGameModule, sizeof...(Rows)>{
      stage::MiniGameModule{.name = kRows[Rows].name, .registerTypes = &RegisterRow<static_cast<int>(Rows)>}...};
}
const auto kModules = MakeModules(std::make_index_sequence<kRowCount>{});

using engine::Json;

Json Rect(Json anchorMin, Json anchorMax, Json pos, Json size) {
  return {{"type", "RectTransform"},
          {"fields",
           {{"anchorMin", std::move(anchorMin)},
            {"anchorMax", std::move(anchorMax)},
            {"anchoredPosition", std::move(pos)},
            {"sizeDelta", std::move(size)},
            {"pivot", {0.5, 0.5}}}}};
}
// Anchors at opposite corners with a zero size delta make the rectangle fill its parent.
Json Stretch() { return Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}); }
Json Comp(const char* type, Json fields = Json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}
// Builds one scene object. Empty children are left out, and the keys of extra (position, rotation,
// tag, active) are merged in at the top level, replacing a key of the same name. The default extra
// is null, not an object, so nothing is merged.
Json Node(const std::string& name, Json components, Json children = Json::array(), Json extra = {}) {
  Json o = {{"name", name}, {"components", std::move(components)}};
  if (!children.empty()) o["children"] = std::move(children);
  if (extra.is_object())
    for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

}  // namespace

void InstallProbes(engine::Engine& game) {
  for (const stage::MiniGameModule& m : kModules) stage::InstallMiniGame(m);
  std::vector<std::string> errors;
  engine::LoadAnimatorControllers(std::filesystem::path(ENCORE_TEST_SOURCE_DIR) / "stage" / "data",
                                  game.assets(), &errors);
}

std::filesystem::path WriteProbeLevel(int row, const std::filesystem::path& folder) {
  const PerformanceDefaults& d = kRows[row];
  // The row's name prefixes the component types below, as in "Probe2.GameManager", and must match
  // the names the types are registered under.
  const std::string ns = d.name;

  Json manager = {{"sceneBg", "/Backdrop"},
                  {"sceneBgColor", {0.5, 0.8, 1, 1}},
                  {"juryConfig",
                   {{"Settings",
                     {{"clickArmPos", {-0.14, -0.005, 0}},
                      {"clickArmRot", {-20, 0, -150}},
                      {"_JuryName", {"Jury1", "Jury2", "Jury3"}},
                      {"_JuryTexture", {"jury_look1", "jury_look2", "jury_look3"}}}}}},
                  {"canvas", "/JuryCanvas"},
                  {"juryTable", "/JuryTable"},
                  {"starSprite", "/Stars"},
                  {"sceneConfig", {{"ground", {0.8, 0.9, 1, 1}}, {"backGround", {0.1, 0.1, 0.3, 1}}}},
                  {"ground", "/Floor"},
                  {"Camera", "/Main Camera"},
                  {"character", "/Performer"},
                  {"juries", {"/JuryTable/Jury1", "/JuryTable/Jury2", "/JuryTable/Jury3"}},
                  {"juryCrosseds", {"/JuryCanvas/Cross1", "/JuryCanvas/Cross2", "/JuryCanvas/Cross3"}},
                  {"juryNames", {"/JuryCanvas/Name1", "/JuryCanvas/Name2", "/JuryCanvas/Name3"}}};
  if (d.startDelay < 0) manager[d.startDelayName] = 0.5;  // else the row's code default
  // With ten seconds, a row with fireworks at 0.7 of the length fires them at 7 s, which the
  // tests' timings rely on.
  if (d.playSecond != PlaySecond::kNone) manager["playSecond"] = 10;
  if (d.musicStart == MusicStart::kScheduled) manager["musicDelay"] = 0.2;
  // Points at the AudioSource on the controller's own object. A row whose performer plays the song
  // gets no such field.
  if (d.musicPlayer == MusicPlayer::kOwn) manager["audioSource"] = "/GameManager";
  // This is the name of an entry under the scene's templates, not a path to a placed object, hence
  // no leading slash.
  if (d.tutorial != Tutorial::kNone) manager["tutorialCanvas"] = "Tutorial";

  // pos is where the walk-in ends. The performer is placed at x = -8 with the same y and z, so it
  // walks 8 units along x.
  Json performer = {{"animator", "./"}, {"pos", {0, 0, 13}}};
  if (d.performer.hasAudioSource) performer["audioSource"] = "./";
  Json performerComponents = {Comp((ns + ".Character").c_str(), performer),
                              Comp("Animator", {{"controller", "probe_performer"}})};
  // Goes together with the audioSource field set above: "./" refers to the performer's own object,
  // which therefore needs the component.
  if (d.performer.hasAudioSource)
    performerComponents.push_back(Comp("AudioSource", {{"clip", "music_stage1"}, {"loop", true}}));

  Json members = Json::array(), crosses = Json::array(), names = Json::array();
  // i - 2 centres the three seats: members stand at x = -1.4, 0 and 1.4, and crosses and name
  // plates sit at -300, 0 and 300. The numbered names must stay in step with the paths in the
  // manager's juries, juryCrosseds and juryNames.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    members.push_back(Node("Jury" + n,
                           {Comp((ns + ".Jury").c_str(),
                                 {{"rightArm", "./RightArm"}, {"animator", "./"}, {"meshRenderer", "./Body"}}),
                            Comp("Animator", {{"controller", "jury"}})},
                           {Node("Body", {Comp("SkinnedMeshRenderer",
                                               {{"mesh", "jury_member"},
                                                {"material", {{"mainTexture", "jury_look" + n}}}})}),
                            Node("RightArm", Json::array(), Json::array(),
                                 {{"position", {-0.14, -0.005, 0}}})},
                           {{"position", {(i - 2) * 1.4, 0, -0.72}}}));
    crosses.push_back(Node("Cross" + n,
                           {Rect({0.5, 0}, {0.5, 0}, {(i - 2) * 300, 700}, {170, 170}),
                            Comp("Image", {{"sprite", "cross"}, {"color", {1, 1, 1, 0.5}}}),
                            Comp("JuryCrossed", {{"Image", "/JuryCanvas/Cross" + n}})}));
    names.push_back(Node("Name" + n, {Rect({0.5, 0}, {0.5, 0}, {(i - 2) * 300, 500}, {300, 72}),
                                      Comp("Text", {{"text", ""}, {"fontSize", 34}})}));
  }
  Json canvasChildren = crosses;
  for (auto& n : names) canvasChildren.push_back(n);
  // The alert covers the whole canvas but starts with zero alpha, so it is invisible until a cross
  // makes it flash.
  canvasChildren.push_back(Node("Alert", {Stretch(), Comp("Image", {{"sprite", "white"}, {"color", {1, 0, 0, 0}}}),
                                          Comp("AlertImage")}));

  // Two lamps at x = -3 and 3, each with its own Beam child as the sprite to colour.
  Json lights = Json::array();
  for (int i = 1; i <= 2; ++i)
    lights.push_back(Node("Light" + std::to_string(i),
                          {Comp("SceneLightObject", {{"rot", {0, 0, 24}}, {"Light", "./Beam"},
                                                     {"lightColors", {{1, 0, 0, 1}, {0, 0, 1, 1}}}})},
                          {Node("Beam", {Comp("SpriteRenderer", {{"sprite", "light_cone"}})})},
                          {{"position", {i == 1 ? -3 : 3, 9, 14}}}));

  // The object names here are the targets of the paths used above, so renaming one means changing
  // both places.
  Json scene = {
      {"name", ns + "Level"},
      {"objects",
       {Node("Main Camera", {Comp("Camera", {{"fieldOfView", 40}})}, Json::array(),
             {{"position", {0, 13, -7}}, {"rotation", {30, 0, 0}}, {"tag", "MainCamera"}}),
        Node("GameManager", {Comp((ns + ".GameManager").c_str(), manager), Comp("AudioSource", {{"clip", "music_stage1"}, {"loop", true}})}),
        Node("Floor", {Comp("MeshRenderer", {{"mesh", "stage_floor"}})}),
        Node("Backdrop", Json::array(), Json::array(), {{"active", false}}),
        Node("Stars", Json::array()),
        Node("Lights", Json::array(), lights),
        Node("Performer", performerComponents,
             {Node("Body", {Comp("SkinnedMeshRenderer",
                                 {{"mesh", "performer"}, {"material", {{"mainTexture", "performer_look"}}}})})},
             {{"position", {-8, 0, 13}}, {"rotation", {0, 90, 0}}}),
        Node("JuryTable", {Comp("MeshRenderer", {{"mesh", "jury_desk"}})}, members,
             {{"position", {0, -0.4, 9}}}),
        Node("JuryCanvas", {Comp("Canvas", {{"sortingOrder", 1}}), Stretch()}, canvasChildren)}},
      {"templates",
       {{"Tutorial", Node("Tutorial", {Comp("Canvas", {{"sortingOrder", 5}}), Stretch()})}}}};

  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / ("probe" + std::to_string(row) + ".json");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the caller gets the path. Writing the same row again replaces its file.
  std::ofstream(file) << scene.dump(1);
  return file;
}

}  // namespace probe
