// An animator controller: the named states a performer, dancer or jury member can be in, the clips
// they play, the parameters game code sets, and the transitions those parameters drive.
//
// One JSON file per controller (registered under its file stem):
//   {
//     "defaultState": "Idle1",
//     "parameters": [{"name": "Idle", "type": "int", "default": 0},
//                    {"name": "cheer", "type": "trigger"}],
//     "states": [{"name": "Cheer", "clip": "cheer", "speed": 1, "loop": false, "next": "Idle1"},
//                {"name": "Lean", "clip": "lean", "timeParameter": "Blend", "timeRange": [-1, 1]}],
//     "clips": [{"name": "cheer", "length": 1.2, "loop": false,
//                "events": [{"time": 0.6, "function": "PlayWhoo"}],
//                "bones": {"Hips": [{"time": 0, "position": [0, 1, 0], "rotation": [0, 0, 0],
//                                    "scale": [1, 1, 1]}]}}],
//     "transitions": [{"from": "any", "to": "Cheer",
//                      "conditions": [{"parameter": "cheer", "op": "set"}],
//                      "exitTime": 0.9, "duration": 0.25, "canTransitionToSelf": false}],
//     "comment": "..."
//   }
// defaultState: optional, the first state otherwise. Parameter types: int, float, bool, trigger
// (a trigger has no default). A state's clip is optional (the state just holds); speed >= 0; loop
// is the clip's unless given; next is taken when a non-looping clip ends. A state with a
// timeParameter (a float parameter) shows its clip where that parameter places it, from the
// clip's start at timeRange[0] to its end at timeRange[1] (a reversed range runs backwards); it
// never ends and calls no clip events. A bone key sets one to
// three channels; rotations are Euler degrees. "from": "any" leaves every state (to itself only
// with canTransitionToSelf).
// Condition ops: int/float "greater" | "less" | "equals" | "notEquals" with a "value";
// bool "true" | "false"; trigger "set" (the default op for a trigger). Every condition must hold.
// exitTime is normalized state time (loops counted: 2.0 is the end of the second loop).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/reflect_fwd.h"

namespace engine {

class Assets;

enum class AnimatorParamType { kInt, kFloat, kBool, kTrigger };

// The value of one parameter; only the member of its type is meaningful (triggers use `b`).
struct AnimatorValue {
  int i = 0;
  float f = 0;
  bool b = false;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParamType type = AnimatorParamType::kFloat;
  AnimatorValue defaultValue;
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips, -1: a state that only holds
  float speed = 1;
  bool loop = false;
  int next = -1;  // state taken when a non-looping clip ends, -1: hold the last frame
  // A float parameter that places the clip instead of time (a lean by a slider): its value from
  // timeRange[0] to timeRange[1] is the clip from its start to its end. -1: the clip plays.
  int timeParameter = -1;
  float timeRange[2] = {0, 1};
};

enum class ConditionOp { kGreater, kLess, kEquals, kNotEquals, kTrue, kFalse, kTriggerSet };

struct AnimatorCondition {
  int parameter = -1;
  ConditionOp op = ConditionOp::kTriggerSet;
  AnimatorValue threshold;  // i for int parameters, f for float ones
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  float duration = 0;  // crossfade seconds, kept for the renderer; state logic switches at once
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::string name;
  std::string sourceFile;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in file order
  int defaultState = 0;

  // -1 when there is none of that name.
  int FindState(std::string_view state) const;
  int FindParameter(std::string_view parameter) const;
  int FindClip(std::string_view clip) const;
  // The clip a state plays, or null for a state without one.
  const AnimationClip* ClipOf(int state) const;
};

// Builds a controller from parsed JSON; `source` names it in messages. Null with `error` set when
// the data is refused.
std::shared_ptr<AnimatorController> ParseAnimatorController(const Json& doc,
                                                            std::string_view source,
                                                            std::string* error);
// Reads one controller file; its name is the file stem.
std::shared_ptr<AnimatorController> LoadAnimatorController(const std::filesystem::path& file,
                                                           std::string* error);
// Registers every *.json file of `folder` into `assets` under its file stem. Refused files are
// skipped, each with a message in `errors`. Returns how many were registered.
int LoadAnimatorControllers(const std::filesystem::path& folder, Assets& assets,
                            std::vector<std::string>* errors);

}  // namespace engine
