/*
 * Checks that an animation controller in JSON loads into the right clips, states and transitions,
 * and that bad input gives a null result plus an error text naming the file. The good path reads
 * the sample controller from the data folder, while the refusal tests write their own files into a
 * scratch folder. One small valid document is the base for most of them: a table of edits breaks a
 * fresh copy, which is written out, loaded and matched against a fragment of the expected message.
 * The last test loads a whole folder into an asset registry.
 */
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/core/assets.h"
#include "platform/core/reflect.h"
#include "tests/anim/anim_test_util.h"

namespace engine::anim_test {
namespace {

using ::testing::HasSubstr;

// A scratch folder of controller files, gone after the test.
class ControllerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("anim_loader_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run never reaches TearDown, and process ids get reused, so leftovers are cleared
    // first. Removing a folder that does not exist is not an error.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path file = dir_ / name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Writing to a name again replaces the old content.
    std::ofstream(file) << text;
    return file;
  }

  std::filesystem::path dir_;
};

TEST(ControllerLoader, ReadsTheSampleController) {
  std::string error;
  auto c = LoadAnimatorController(kDataDir / "performer.json", &error);
  // An assertion rather than an expectation, because everything after it dereferences the
  // controller.
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->name, "performer");
  // States refer to each other by index into the states array, so the default is looked up there
  // to get its name.
  EXPECT_EQ(c->states[static_cast<size_t>(c->defaultState)].name, "Idle1");
  // Events are kept in time order whatever the file order.
  const AnimationClip& cheer = c->clips[static_cast<size_t>(c->FindClip("cheer"))];
  // The size is asserted before indexing, so a lost event ends the test instead of reading past
  // the array.
  ASSERT_EQ(cheer.events.size(), 2u);
  EXPECT_EQ(cheer.events[0].function, "Whoo");
  EXPECT_EQ(cheer.events[1].time, 1.0f);
  // A state loops as its clip does; Sulk has no clip and holds.
  EXPECT_TRUE(c->states[static_cast<size_t>(c->FindState("Clap"))].loop);
  EXPECT_FALSE(c->states[static_cast<size_t>(c->FindState("Cheer"))].loop);
  EXPECT_EQ(c->ClipOf(c->FindState("Sulk")), nullptr);
  // The name given as "next" is resolved to a state index while loading.
  EXPECT_EQ(c->states[static_cast<size_t>(c->FindState("Cheer"))].next, c->FindState("Idle1"));
  // Transitions keep file order (it decides which wins), "any" ones included.
  ASSERT_EQ(c->transitions.size(), 15u);
  EXPECT_EQ(c->transitions[0].from, AnimatorTransition::kAnyState);
  EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
  // Two "any" transitions with different values show that the flag is kept for each transition,
  // not fixed for the whole controller.
  EXPECT_TRUE(c->transitions[1].canTransitionToSelf);
  EXPECT_EQ(c->transitions[0].conditions[0].op,
            ConditionOp::kTriggerSet);  // a trigger's default op
  EXPECT_FLOAT_EQ(c->transitions[12].exitTime, 1.0f);
  // Whether an exit time was given is a flag of its own, so the number need not double as a marker
  // for "none".
  EXPECT_TRUE(c->transitions[12].hasExitTime);
  EXPECT_FALSE(c->transitions[11].hasExitTime);
  EXPECT_FLOAT_EQ(c->transitions[11].duration, 0.1f);
  // Bone keys split into channels.
  const AnimationClip& dance = c->clips[static_cast<size_t>(c->FindClip("dance"))];
  ASSERT_EQ(dance.bones.size(), 2u);
  EXPECT_EQ(dance.bones[1].bone, "Hips");  // JSON objects come back in name order
  // The counts differ by channel because a key adds only to the channels it names: the other bone
  // has scale keys and no position list at all.
  EXPECT_EQ(dance.bones[1].positions.size(), 3u);
  EXPECT_EQ(dance.bones[0].scales.size(), 2u);
  EXPECT_TRUE(dance.bones[0].positions.empty());
}

// One row of the refusal table: a label printed when the row fails, a change made in place to a
// copy of the valid document, and a fragment the error must contain.
struct BadCase {
  const char* name;
  std::function<void(Json&)> edit;
  const char* message;
};

// Small but complete: every case below breaks exactly one thing of it.
Json ValidController() {
  // The edits address entries by position, so order matters here. Parameters 0, 1 and 2 are an
  // int, a bool and a trigger; state 0 plays the looping clip, state 1 the one-shot clip with a
  // "next". Reordering or adding entries in front would make edits hit the wrong thing.
  return Json::parse(R"({
    "parameters": [{"name": "n", "type": "int"}, {"name": "on", "type": "bool"},
                   {"name": "go", "type": "trigger"}],
    "clips": [{"name": "a", "length": 1, "loop": true,
               "events": [{"time": 0.5, "function": "Step"}],
               "bones": {"Hips": [{"time": 0, "position": [0, 0, 0]},
                                  {"time": 1, "rotation": [0, 90, 0]}]}},
              {"name": "b", "length": 1}],
    "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b", "next": "A"}],
    "transitions": [{"from": "A", "to": "B",
                     "conditions": [{"parameter": "n", "op": "equals", "value": 1}]}]
  })");
}

// Rows are independent, since each edit gets its own copy. Messages that include an index, such as
// states[1], also check that the loader points at the right entry.
const BadCase kBadCases[] = {
    {"not an object", [](Json& j) { j = Json::array(); },
     "a controller file holds one JSON object"},
    {"unknown top key", [](Json& j) { j["transiton"] = Json::array(); }, "unknown key 'transiton'"},
    {"no states", [](Json& j) { j.erase("states"); }, "missing \"states\""},
    {"empty states", [](Json& j) { j["states"] = Json::array(); }, "at least one state"},
    {"unknown state key", [](Json& j) { j["states"][0]["lop"] = true; },
     "states[0] \"A\": unknown key 'lop'"},
    {"state of a missing clip", [](Json& j) { j["states"][0]["clip"] = "nope"; },
     "clip: no clip named \"nope\""},
    {"two states of a name", [](Json& j) { j["states"][1]["name"] = "A"; },
     "states[1] \"A\": a second state"},
    {"state named any", [](Json& j) { j["states"][1]["name"] = "any"; }, "reserved"},
    {"next after a loop", [](Json& j) { j["states"][0]["next"] = "B"; },
     "only a state with a non-looping clip"},
    {"next to nowhere", [](Json& j) { j["states"][1]["next"] = "C"; },
     "next: no state named \"C\""},
    {"negative speed", [](Json& j) { j["states"][0]["speed"] = -1; },
     "speed: expected a number >= 0, got -1"},
    {"bad default state", [](Json& j) { j["defaultState"] = "Z"; },
     "defaultState: no state named \"Z\""},
    {"parameter type", [](Json& j) { j["parameters"][0]["type"] = "string"; },
     "unknown type \"string\""},
    {"fractional int default", [](Json& j) { j["parameters"][0]["default"] = 1.5; },
     "parameters[0] \"n\": default: expected an integer, got 1.5"},
    {"trigger default", [](Json& j) { j["parameters"][2]["default"] = true; }, "takes no default"},
    {"zero length clip", [](Json& j) { j["clips"][1]["length"] = 0; },
     "clips[1] \"b\": length: must be more"},
    {"event after the end", [](Json& j) { j["clips"][0]["events"][0]["time"] = 1.5; },
     "events[0]: time: 1.5 is after the clip's end (1)"},
    {"event without function", [](Json& j) { j["clips"][0]["events"][0].erase("function"); },
     "missing \"function\""},
    {"keys out of order", [](Json& j) { j["clips"][0]["bones"]["Hips"][1]["time"] = 0; },
     "bones.Hips[1]: time: keys must be in increasing time order"},
    {"key without a channel", [](Json& j) { j["clips"][0]["bones"]["Hips"][1].erase("rotation"); },
     "needs a position, a rotation or a scale"},
    {"short rotation",
     [](Json& j) {
       // A braced list of plain numbers becomes a JSON array, here one number short of the three
       // angles.
       j["clips"][0]["bones"]["Hips"][1]["rotation"] = {0, 90};
     },
     "rotation: expected an array of 3 numbers"},
    {"transition to nowhere", [](Json& j) { j["transitions"][0]["to"] = "Nowhere"; },
     "transitions[0] (A -> Nowhere): to: no state named \"Nowhere\""},
    {"unknown condition parameter",
     [](Json& j) { j["transitions"][0]["conditions"][0]["parameter"] = "m"; },
     "conditions[0]: parameter: no parameter named \"m\""},
    {"int compared with a fraction",
     [](Json& j) { j["transitions"][0]["conditions"][0]["value"] = 0.5; },
     "value: expected an integer, got 0.5"},
    {"op of another type",
     [](Json& j) {
       // Nested name and value pairs build an object that replaces the whole condition. The old
       // "value" goes with it, so the operator is the only thing wrong.
       j["transitions"][0]["conditions"][0] = {{"parameter", "on"}, {"op", "greater"}};
     },
     "op: \"greater\" does not apply to \"on\" (use true or false)"},
    {"bool with a value",
     [](Json& j) {
       // The operator is valid for a bool this time, which leaves the extra value as the sole
       // mistake.
       j["transitions"][0]["conditions"][0] = {{"parameter", "on"}, {"op", "true"}, {"value", 1}};
     },
     "only int and float conditions compare with a value"},
    {"int without an op", [](Json& j) { j["transitions"][0]["conditions"][0].erase("op"); },
     "missing \"op\""},
    {"always-true transition", [](Json& j) { j["transitions"][0].erase("conditions"); },
     "needs \"conditions\" or an \"exitTime\""},
    {"self flag off any", [](Json& j) { j["transitions"][0]["canTransitionToSelf"] = true; },
     "canTransitionToSelf: only for transitions from \"any\""},
    {"placed by a parameter of no such name",
     [](Json& j) { j["states"][0]["timeParameter"] = "lean"; },
     "timeParameter: no parameter named \"lean\""},
    {"placed by a parameter that is not a float",
     [](Json& j) { j["states"][0]["timeParameter"] = "n"; },
     "timeParameter: \"n\" is not a float parameter"},
    {"placed with a range of one value",
     [](Json& j) {
       // The base document has no float parameter, so one is added first; without it the parameter
       // itself would be refused and the range never blamed.
       j["parameters"].push_back({{"name", "lean"}, {"type", "float"}});
       j["states"][0]["timeParameter"] = "lean";
       j["states"][0]["timeRange"] = {2, 2};
     },
     "timeRange: expected two different numbers, got [2,2]"},
    {"placed and ending",
     [](Json& j) {
       j["parameters"].push_back({{"name", "lean"}, {"type", "float"}});
       // State 1 already has a "next", and that is what clashes with being placed by a parameter.
       j["states"][1]["timeParameter"] = "lean";
     },
     "timeParameter: a placed clip never ends, so no next"},
    {"a range without a parameter", [](Json& j) { j["states"][0]["timeRange"] = {0, 1}; },
     "timeRange: only with a timeParameter"},
    {"exit time a one-shot never reaches",
     [](Json& j) {
       // State B plays a non-looping clip of length 1, so playback stops before 1.5. The new
       // transition is appended, leaving the valid one at index 0.
       j["transitions"].push_back({{"from", "B"}, {"to", "A"}, {"exitTime", 1.5}});
     },
     "exitTime: 1.5 is never reached by the non-looping state \"B\""},
};

TEST_F(ControllerFiles, BadFilesAreRefusedNamingTheFileAndTheKey) {
  std::string error;
  // The untouched document must load first; otherwise the rows below could be refused for a fault
  // in the base rather than for their edit.
  ASSERT_TRUE(LoadAnimatorController(Write("valid.json", ValidController().dump()), &error))
      << error;
  for (const BadCase& c : kBadCases) {
    Json doc = ValidController();
    c.edit(doc);
    std::filesystem::path file = Write("bad.json", doc.dump());
    // Expectations let the loop go on after a failure, so one run reports all failing rows by
    // label.
    EXPECT_EQ(LoadAnimatorController(file, &error), nullptr) << c.name;
    EXPECT_THAT(error, HasSubstr(file.string() + ": ")) << c.name;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.name;
  }
}

TEST_F(ControllerFiles, UnreadableFilesAreRefused) {
  std::string error;
  EXPECT_EQ(LoadAnimatorController(dir_ / "missing.json", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("missing.json: cannot open"));
  // The text stops inside an array, so parsing fails before any key can be checked.
  EXPECT_EQ(LoadAnimatorController(Write("broken.json", "{\"states\": ["), &error), nullptr);
  EXPECT_THAT(error, HasSubstr("broken.json: not valid JSON"));
  // A named pipe where a controller should be: refused at once, not waited on.
  ASSERT_EQ(mkfifo((dir_ / "pipe.json").c_str(), 0600), 0);
  // A plain open for reading would block here, as nothing ever opens the pipe for writing, and the
  // test would hang instead of failing.
  EXPECT_EQ(LoadAnimatorController(dir_ / "pipe.json", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("pipe.json: not a regular file"));
}

// Thousands of nested brackets would overflow the stack where the loader walks the document or
// quotes a bad value in its message: such files are refused with the usual message naming them.
TEST_F(ControllerFiles, DeeplyNestedFilesAreRefused) {
  // The brackets balance, so the text is valid JSON and only its depth of 100000 can be the reason
  // for refusal.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The nesting sits under an unknown key, in place of the states, and as a value that the unknown
  // type message would quote. All three must give the same depth message, so depth has to be
  // noticed before those other faults are reported.
  for (const std::string& text : {"{\"comment\": " + deep + "}", "{\"states\": " + deep + "}",
                                  "{\"parameters\": [{\"name\": \"n\", \"type\": " + deep + "}]}"}) {
    // Declared inside the loop so that a message from the previous round cannot satisfy the check.
    std::string error;
    const std::filesystem::path file = Write("deep.json", text);
    EXPECT_EQ(LoadAnimatorController(file, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(file.string() + ": nested deeper than 64 levels"));
  }
}

TEST_F(ControllerFiles, FolderRegistersEachGoodFileUnderItsStem) {
  Write("jury.json", ValidController().dump());
  Write("dancer.json", ValidController().dump());
  Write("broken.json", "{");
  // This file is neither counted nor reported: four files give two controllers and one error, and
  // that error is for the broken JSON.
  Write("notes.txt", "not a controller");
  Assets assets;
  std::vector<std::string> errors;
  // The return value counts the controllers registered. A bad file adds an error but does not stop
  // the others from loading.
  EXPECT_EQ(LoadAnimatorControllers(dir_, assets, &errors), 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("broken.json"));
  ASSERT_NE(assets.FindAnimator("jury"), nullptr);
  // The document written above has no name of its own, so "jury" can only come from the file name
  // without its extension.
  EXPECT_EQ(assets.FindAnimator("jury")->name, "jury");
  EXPECT_NE(assets.FindAnimator("dancer"), nullptr);
  EXPECT_EQ(assets.FindAnimator("broken"), nullptr);

  // Emptied so that the count below covers the second call alone.
  errors.clear();
  // A folder that does not exist is reported through the same error list, with a count of zero.
  EXPECT_EQ(LoadAnimatorControllers(dir_ / "nowhere", assets, &errors), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("nowhere: cannot read the controller folder"));
}

}  // namespace
}  // namespace engine::anim_test
