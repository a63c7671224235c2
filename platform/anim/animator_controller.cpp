/*
 * Turns controller JSON into an AnimatorController whose cross-references are plain indexes, and
 * looks up its parts by name. Loading narrows step by step: a folder scan picks files, each file
 * is read and parsed as JSON, and a one-use parser checks the document while filling the
 * controller. Parameters are read first, then clips, states, the default state and transitions,
 * because later sections resolve names against the lists filled before them. The first refusal
 * ends the parse and drops the half-built controller, so callers get a complete controller or null
 * with a message.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>

#include "platform/core/assets.h"
#include "platform/core/json_text.h"
#include "platform/core/reflect.h"
#include "platform/core/regular_file.h"

namespace engine {

// The console and scene dumps show a controller by its asset name.
Json Codec<std::shared_ptr<AnimatorController>>::Save(
    const std::shared_ptr<AnimatorController>& v) {
  // A null pointer is saved as JSON null, which keeps it distinct from a controller whose name is
  // empty.
  return v ? Json(v->name) : Json(nullptr);
}

// A linear scan that returns the first match. The parser refuses duplicate names, so a parsed
// controller has at most one. The index is a position in the vector, so reordering or erasing
// states breaks the indexes held by transitions and "next".
int AnimatorController::FindState(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view clip) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clip) return static_cast<int>(i);
  return -1;
}

// A state index out of range, including the -1 of a failed lookup, gives null. The clip index is
// tested only for being negative, because the parser stores nothing there but results of FindClip.
// The pointer refers into the clips vector and goes stale if that vector grows.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int c = states[static_cast<size_t>(state)].clip;
  return c < 0 ? nullptr : &clips[static_cast<size_t>(c)];
}

namespace {

// The spelling used in the JSON. Inside the parser the bare name means this string, while
// AnimatorTransition::kAnyState is the integer stored in a transition.
constexpr std::string_view kAnyState = "any";

// Adds the quotes without escaping the text, so the result suits messages, not JSON output.
std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// Builds the location used in messages, such as states[2] "Cheer". It runs before the name has
// been validated, so a missing or non-string name just leaves the bare index.
std::string Item(std::string_view list, size_t index, const Json& item) {
  std::string where = std::string(list) + "[" + std::to_string(index) + "]";
  if (item.is_object() && item.contains("name") && item["name"].is_string())
    where += " " + Quoted(item["name"].get<std::string>());
  return where;
}

// Reads one controller document; the first refusal wins and names the file, the item and the key.
class Parser {
 public:
  // The parser keeps a view of the source name and the raw error pointer, so both must outlive it.
  // The error string has to be empty at the start, since Fail writes only into an empty one.
  Parser(std::string_view source, std::string* error) : source_(source), error_(error) {}

  // c owns the controller while c_ is a plain pointer that lets the Read methods fill it. Each
  // early return destroys c and everything read so far.
  std::shared_ptr<AnimatorController> Run(const Json& doc) {
    auto c = std::make_shared<AnimatorController>();
    c_ = c.get();
    if (!doc.is_object()) return Fail("", "a controller file holds one JSON object"), nullptr;
    // "comment" is accepted at this level only, and its content is never read.
    if (!Keys(doc, "", {"defaultState", "parameters", "states", "clips", "transitions", "comment"}))
      return nullptr;
    // The || chain stops at the first reader that fails. Its order matters: states look up clips
    // and parameters, and transitions look up states and parameters.
    if (!ReadParameters(doc) || !ReadClips(doc) || !ReadStates(doc) || !ReadDefault(doc) ||
        !ReadTransitions(doc))
      return nullptr;
    return c;
  }

 private:
  // Returns false in every case, so a caller can report and leave with a single return statement.
  // With the source a.json and the place states[0], the text starts "a.json: states[0]: "; an
  // empty place is left out together with its colon.
  bool Fail(const std::string& where, const std::string& message) {
    if (error_ && error_->empty())
      *error_ = std::string(source_) + ": " + (where.empty() ? "" : where + ": ") + message;
    return false;
  }

  // Refusing unlisted keys turns a misspelling such as "sped" into an error instead of a silently
  // used default. Callers make sure first that obj is an object.
  bool Keys(const Json& obj, const std::string& where,
            std::initializer_list<std::string_view> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
        return Fail(where, "unknown key '" + it.key() + "'");
    return true;
  }

  // True also covers an optional list that is absent, so callers test for the key again before
  // indexing it. After success with the key present, each element is known to be an object.
  bool List(const Json& doc, const char* key, bool required) {
    if (!doc.contains(key)) return required ? Fail("", "missing " + Quoted(key)) : true;
    if (!doc[key].is_array()) return Fail(key, "expected a list, got " + doc[key].dump());
    for (size_t i = 0; i < doc[key].size(); ++i)
      if (!doc[key][i].is_object())
        return Fail(std::string(key) + "[" + std::to_string(i) + "]",
                    "expected an object, got " + doc[key][i].dump());
    return true;
  }

  // Covers required strings, so a missing key and an empty string are both refused. *out is
  // written only on success.
  bool Name(const Json& obj, const char* key, const std::string& where, std::string* out) {
    if (!obj.contains(key)) return Fail(where, "missing " + Quoted(key));
    if (!obj[key].is_string() || obj[key].get<std::string>().empty())
      return Fail(where,
                  std::string(key) + ": expected a non-empty string, got " + obj[key].dump());
    *out = obj[key].get<std::string>();
    return true;
  }

  // The caller checks that the key is present. The minimum is inclusive, so a field that must be
  // above 0 needs a further test. The comparison is done on the double, before narrowing to float.
  bool Number(const Json& obj, const char* key, const std::string& where, float min, float* out) {
    const Json& j = obj[key];
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < min)
      return Fail(where,
                  std::string(key) + ": expected a number >= " + Format(min) + ", got " + j.dump());
    *out = static_cast<float>(j.get<double>());
    return true;
  }

  bool Bool(const Json& obj, const char* key, const std::string& where, bool* out) {
    if (!obj[key].is_boolean())
      return Fail(where, std::string(key) + ": expected true or false, got " + obj[key].dump());
    *out = obj[key].get<bool>();
    return true;
  }

  // A number written as 3.0 is refused because it is not an integer in the JSON. The range test
  // goes through double, which holds both int limits exactly, so 2147483648 is refused rather than
  // converted to a wrong int. The key serves only the message.
  bool Int(const Json& j, const std::string& where, const char* key, int* out) {
    if (!j.is_number_integer() || j.get<double>() > std::numeric_limits<int>::max() ||
        j.get<double>() < std::numeric_limits<int>::min())
      return Fail(where, std::string(key) + ": expected an integer, got " + j.dump());
    *out = j.get<int>();
    return true;
  }

  // std::to_string prints six decimals, so 1.5 arrives as "1.500000" and is cut to "1.5". For 10
  // the zeros go first, leaving "10.", and the loop stops at the point, so the zero of the whole
  // part survives; the point is removed next.
  static std::string Format(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  // Fills the list that states and conditions later refer to by index. Without the section the
  // list stays empty, and a later reference to a parameter is refused by its own reader.
  bool ReadParameters(const Json& doc) {
    if (!List(doc, "parameters", false)) return false;
    if (!doc.contains("parameters")) return true;
    for (size_t i = 0; i < doc["parameters"].size(); ++i) {
      const Json& p = doc["parameters"][i];
      std::string where = Item("parameters", i, p);
      if (!Keys(p, where, {"name", "type", "default"})) return false;
      AnimatorParameter param;
      if (!Name(p, "name", where, &param.name)) return false;
      // The new parameter is stored at the end of the loop body, so this compares it with the
      // earlier ones only and never with itself.
      if (c_->FindParameter(param.name) >= 0) return Fail(where, "a second parameter of that name");
      std::string type;
      if (!Name(p, "type", where, &type)) return false;
      if (type == "int")
        param.type = AnimatorParamType::kInt;
      else if (type == "float")
        param.type = AnimatorParamType::kFloat;
      else if (type == "bool")
        param.type = AnimatorParamType::kBool;
      else if (type == "trigger")
        param.type = AnimatorParamType::kTrigger;
      else
        return Fail(where, "type: unknown type " + Quoted(type) + " (int, float, bool or trigger)");
      // The type has to be known by now, because it decides which member of defaultValue is
      // written and which JSON type is accepted. Without a default the members keep their initial
      // zero or false.
      if (p.contains("default")) {
        const Json& d = p["default"];
        switch (param.type) {
          case AnimatorParamType::kInt:
            if (!Int(d, where, "default", &param.defaultValue.i)) return false;
            break;
          case AnimatorParamType::kFloat:
            if (!d.is_number()) return Fail(where, "default: expected a number, got " + d.dump());
            param.defaultValue.f = d.get<float>();
            break;
          case AnimatorParamType::kBool:
            if (!Bool(p, "default", where, &param.defaultValue.b)) return false;
            break;
          case AnimatorParamType::kTrigger:
            return Fail(where, "default: a trigger starts unset and takes no default");
        }
      }
      c_->parameters.push_back(std::move(param));
    }
    return true;
  }

  // Clips are stored before any state is read, so a state can turn its clip name into an index at
  // once.
  bool ReadClips(const Json& doc) {
    if (!List(doc, "clips", false)) return false;
    if (!doc.contains("clips")) return true;
    for (size_t i = 0; i < doc["clips"].size(); ++i) {
      const Json& j = doc["clips"][i];
      std::string where = Item("clips", i, j);
      if (!Keys(j, where, {"name", "length", "loop", "events", "bones"})) return false;
      AnimationClip clip;
      if (!Name(j, "name", where, &clip.name)) return false;
      if (c_->FindClip(clip.name) >= 0) return Fail(where, "a second clip of that name");
      if (!j.contains("length")) return Fail(where, "missing \"length\"");
      if (!Number(j, "length", where, 0, &clip.length)) return false;
      // Number lets 0 through, hence this second test. It looks at the stored float, so a value
      // like 1e-60, which is positive as a double but becomes 0 as a float, is refused as well.
      if (clip.length <= 0) return Fail(where, "length: must be more than 0 seconds");
      if (j.contains("loop") && !Bool(j, "loop", where, &clip.loop)) return false;
      // Events and bones are read after the length because both compare their times with
      // clip.length.
      if (j.contains("events") && !ReadEvents(j["events"], where, &clip)) return false;
      if (j.contains("bones") && !ReadBones(j["bones"], where, &clip)) return false;
      c_->clips.push_back(std::move(clip));
    }
    return true;
  }

  // Events may be listed in any order in the file. A time equal to the clip length is accepted;
  // only a later one is refused.
  bool ReadEvents(const Json& list, const std::string& clipWhere, AnimationClip* clip) {
    if (!list.is_array()) return Fail(clipWhere, "events: expected a list, got " + list.dump());
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      std::string where = clipWhere + ": events[" + std::to_string(i) + "]";
      if (!e.is_object()) return Fail(where, "expected {\"time\": ..., \"function\": ...}");
      if (!Keys(e, where, {"time", "function"})) return false;
      AnimationEvent ev;
      if (!e.contains("time")) return Fail(where, "missing \"time\"");
      if (!Number(e, "time", where, 0, &ev.time)) return false;
      if (ev.time > clip->length)
        return Fail(where, "time: " + Format(ev.time) + " is after the clip's end (" +
                               Format(clip->length) + ")");
      if (!Name(e, "function", where, &ev.function)) return false;
      clip->events.push_back(std::move(ev));
    }
    // Puts the events in time order. The stable sort keeps events that share a time in the order
    // the file lists them.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
  }

  // Builds one track per bone. Unlike events, keys are not sorted here: a list out of order is
  // refused.
  bool ReadBones(const Json& bones, const std::string& clipWhere, AnimationClip* clip) {
    if (!bones.is_object())
      return Fail(clipWhere, "bones: expected an object of bone name -> keys, got " + bones.dump());
    for (auto it = bones.begin(); it != bones.end(); ++it) {
      std::string boneWhere = clipWhere + ": bones." + it.key();
      if (it.key().empty()) return Fail(clipWhere, "bones: a bone needs a name");
      if (!it.value().is_array() || it.value().empty())
        return Fail(boneWhere, "expected a non-empty list of keys, got " + it.value().dump());
      BoneTrack track;
      track.bone = it.key();
      // Starts below the lowest allowed time, so a first key at 0 passes the strict comparison.
      // With times 0, 0.5, 0.5 the third key is refused, which leaves no two keys of a bone at the
      // same time.
      float last = -1;
      for (size_t k = 0; k < it.value().size(); ++k) {
        const Json& key = it.value()[k];
        std::string where = boneWhere + "[" + std::to_string(k) + "]";
        if (!key.is_object()) return Fail(where, "expected a key object, got " + key.dump());
        if (!Keys(key, where, {"time", "position", "rotation", "scale"})) return false;
        float time;
        if (!key.contains("time")) return Fail(where, "missing \"time\"");
        if (!Number(key, "time", where, 0, &time)) return false;
        if (time > clip->length)
          return Fail(where, "time: " + Format(time) + " is after the clip's end (" +
                                 Format(clip->length) + ")");
        if (time <= last) return Fail(where, "time: keys must be in increasing time order");
        last = time;
        // Each channel has its own list with its own times, so the lists can differ in length. A
        // key at 0 with position and rotation, then one at 0.5 with position alone, gives two
        // positions and one rotation. A key with no channel would add nothing to the track.
        if (!key.contains("position") && !key.contains("rotation") && !key.contains("scale"))
          return Fail(where, "a key needs a position, a rotation or a scale");
        Vec3 v;
        if (key.contains("position")) {
          if (!Vec(key, "position", where, &v)) return false;
          track.positions.push_back({time, v});
        }
        if (key.contains("rotation")) {
          if (!Vec(key, "rotation", where, &v)) return false;
          // Rotations are converted to quaternions at load time, so the track holds no Euler
          // angles.
          track.rotations.push_back({time, Quat::Euler(v)});
        }
        if (key.contains("scale")) {
          if (!Vec(key, "scale", where, &v)) return false;
          track.scales.push_back({time, v});
        }
      }
      clip->bones.push_back(std::move(track));
    }
    return true;
  }

  // Passing the address of x with a count of 3 relies on x, y and z lying one after another in
  // Vec3. The finite check follows the load because it examines the stored floats.
  bool Vec(const Json& key, const char* channel, const std::string& where, Vec3* out) {
    std::string e = LoadFloats(&out->x, 3, key[channel]);
    if (e.empty() && !(std::isfinite(out->x) && std::isfinite(out->y) && std::isfinite(out->z)))
      e = "expected finite numbers";
    return e.empty() ? true : Fail(where, std::string(channel) + ": " + e);
  }

  // Runs in two passes: the first creates each state with just its name, the second fills in the
  // rest. By the second pass each name has an index, whichever way "next" points.
  bool ReadStates(const Json& doc) {
    if (!List(doc, "states", true)) return false;
    const Json& list = doc["states"];
    if (list.empty()) return Fail("states", "a controller needs at least one state");
    // Names first: "next" may point forwards.
    for (size_t i = 0; i < list.size(); ++i) {
      std::string where = Item("states", i, list[i]);
      AnimatorState s;
      if (!Name(list[i], "name", where, &s.name)) return false;
      if (s.name == kAnyState)
        return Fail(where,
                    "name: " + Quoted(kAnyState) + " is reserved for transitions from every state");
      if (c_->FindState(s.name) >= 0) return Fail(where, "a second state of that name");
      c_->states.push_back(std::move(s));
    }
    // The first pass added exactly one state per list item, so index i means the same state in
    // both lists. Nothing is added to states in this pass, which keeps the reference s valid.
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string where = Item("states", i, j);
      AnimatorState& s = c_->states[i];
      if (!Keys(j, where, {"name", "clip", "speed", "loop", "next", "timeParameter", "timeRange"}))
        return false;
      if (j.contains("clip")) {
        std::string clip;
        if (!Name(j, "clip", where, &clip)) return false;
        s.clip = c_->FindClip(clip);
        if (s.clip < 0) return Fail(where, "clip: no clip named " + Quoted(clip));
        // Takes the clip's setting as the starting value; an explicit "loop" on the state replaces
        // it below.
        s.loop = c_->clips[static_cast<size_t>(s.clip)].loop;
      }
      if (j.contains("speed") && !Number(j, "speed", where, 0, &s.speed)) return false;
      if (j.contains("loop")) {
        if (s.clip < 0) return Fail(where, "loop: a state without a clip has nothing to loop");
        if (!Bool(j, "loop", where, &s.loop)) return false;
      }
      if (j.contains("next")) {
        std::string next;
        if (!Name(j, "next", where, &next)) return false;
        s.next = c_->FindState(next);
        if (s.next < 0) return Fail(where, "next: no state named " + Quoted(next));
        // Tests the final loop value, so "loop" has to be handled before "next". A state that sets
        // loop to false over a looping clip may have a next; one that inherits looping may not.
        if (s.clip < 0 || s.loop)
          return Fail(where, "next: only a state with a non-looping clip ever ends");
      }
      // Comes last because it checks the clip and next values already stored in s.
      if (!ReadTimeParameter(j, where, &s)) return false;
    }
    return true;
  }

  // Resolves the float parameter that places the clip. A range without a parameter is refused,
  // since nothing would use it.
  bool ReadTimeParameter(const Json& j, const std::string& where, AnimatorState* s) {
    if (!j.contains("timeParameter")) {
      if (j.contains("timeRange")) return Fail(where, "timeRange: only with a timeParameter");
      return true;
    }
    std::string name;
    if (!Name(j, "timeParameter", where, &name)) return false;
    s->timeParameter = c_->FindParameter(name);
    if (s->timeParameter < 0) return Fail(where, "timeParameter: no parameter named " + Quoted(name));
    if (c_->parameters[static_cast<size_t>(s->timeParameter)].type != AnimatorParamType::kFloat)
      return Fail(where, "timeParameter: " + Quoted(name) + " is not a float parameter");
    if (s->clip < 0) return Fail(where, "timeParameter: a state without a clip has nothing to place");
    if (s->next >= 0) return Fail(where, "timeParameter: a placed clip never ends, so no next");
    // Without a range the state keeps its initial 0 to 1.
    if (j.contains("timeRange")) {
      const Json& r = j["timeRange"];
      // The array and size tests come first so that r[0] and r[1] are read only when they exist.
      // Either order is accepted, so [1, -1] passes, but [0, 0] does not: one value would stand
      // for both the start and the end of the clip.
      const bool ok = r.is_array() && r.size() == 2 && r[0].is_number() && r[1].is_number() &&
                      std::isfinite(r[0].get<double>()) && std::isfinite(r[1].get<double>()) &&
                      r[0].get<double>() != r[1].get<double>();
      if (!ok) return Fail(where, "timeRange: expected two different numbers, got " + r.dump());
      s->timeRange[0] = r[0].get<float>();
      s->timeRange[1] = r[1].get<float>();
    }
    return true;
  }

  // Without the key the index stays 0, which is valid because ReadStates refuses an empty list.
  bool ReadDefault(const Json& doc) {
    if (!doc.contains("defaultState")) return true;
    std::string name;
    if (!Name(doc, "defaultState", "", &name)) return false;
    c_->defaultState = c_->FindState(name);
    if (c_->defaultState < 0) return Fail("defaultState", "no state named " + Quoted(name));
    return true;
  }

  // Transitions have no names, so messages locate them by index and, once both ends are read, by
  // the pair, as in transitions[3] (Idle1 -> Cheer).
  bool ReadTransitions(const Json& doc) {
    if (!List(doc, "transitions", false)) return false;
    if (!doc.contains("transitions")) return true;
    for (size_t i = 0; i < doc["transitions"].size(); ++i) {
      const Json& j = doc["transitions"][i];
      AnimatorTransition t;
      std::string where = "transitions[" + std::to_string(i) + "]";
      if (!Keys(j, where,
                {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}))
        return false;
      std::string from, to;
      if (!Name(j, "from", where, &from) || !Name(j, "to", where, &to)) return false;
      where += " (" + from + " -> " + to + ")";
      // For "any", t.from keeps its initial -1. FindState returns the same -1 for an unknown name,
      // so the word must be tested before the lookup and a miss must be refused; otherwise a
      // misspelled source would turn into a transition from every state.
      if (from != kAnyState) {
        t.from = c_->FindState(from);
        if (t.from < 0) return Fail(where, "from: no state named " + Quoted(from));
      }
      t.to = c_->FindState(to);
      if (t.to < 0) return Fail(where, "to: no state named " + Quoted(to));
      if (j.contains("exitTime")) {
        if (!Number(j, "exitTime", where, 0, &t.exitTime)) return false;
        t.hasExitTime = true;
        // A transition from "any" has no single source to check, so s stays null. For a
        // non-looping source an exit time of 1 is the end of the clip and passes, while 1.5 is
        // refused; for a looping one 1.5 is halfway through the second loop.
        const AnimatorState* s = t.from >= 0 ? &c_->states[static_cast<size_t>(t.from)] : nullptr;
        if (s && s->clip >= 0 && !s->loop && t.exitTime > 1)
          return Fail(where, "exitTime: " + Format(t.exitTime) +
                                 " is never reached by the non-looping state " + Quoted(s->name));
      }
      if (j.contains("duration") && !Number(j, "duration", where, 0, &t.duration)) return false;
      if (j.contains("canTransitionToSelf")) {
        // Compares with the integer constant of the transition, not with the JSON word. A named
        // source reaches this point with an index of 0 or more.
        if (t.from != AnimatorTransition::kAnyState)
          return Fail(where, "canTransitionToSelf: only for transitions from " + Quoted(kAnyState));
        if (!Bool(j, "canTransitionToSelf", where, &t.canTransitionToSelf)) return false;
      }
      // An empty list passes here but counts as no conditions in the check that follows, so such a
      // transition still needs an exitTime.
      if (j.contains("conditions")) {
        const Json& list = j["conditions"];
        if (!list.is_array()) return Fail(where, "conditions: expected a list, got " + list.dump());
        for (size_t k = 0; k < list.size(); ++k) {
          AnimatorCondition cond;
          if (!ReadCondition(list[k], where + ": conditions[" + std::to_string(k) + "]", &cond))
            return false;
          t.conditions.push_back(cond);
        }
      }
      // Without either the transition would fire every frame and its source state would never play.
      if (t.conditions.empty() && !t.hasExitTime)
        return Fail(where, "needs \"conditions\" or an \"exitTime\"");
      c_->transitions.push_back(std::move(t));
    }
    return true;
  }

  // The type of the named parameter decides which ops are allowed and whether a value is required,
  // so the parameter is resolved before anything else is interpreted.
  bool ReadCondition(const Json& j, const std::string& where, AnimatorCondition* cond) {
    if (!j.is_object())
      return Fail(where, "expected {\"parameter\": ..., \"op\": ...}, got " + j.dump());
    if (!Keys(j, where, {"parameter", "op", "value"})) return false;
    std::string name;
    if (!Name(j, "parameter", where, &name)) return false;
    cond->parameter = c_->FindParameter(name);
    if (cond->parameter < 0) return Fail(where, "parameter: no parameter named " + Quoted(name));
    AnimatorParamType type = c_->parameters[static_cast<size_t>(cond->parameter)].type;
    // Only a trigger gets a default op. For other types the string stays empty when "op" is
    // absent, which the check below reports; an op written as an empty string is already refused
    // by Name.
    std::string op = type == AnimatorParamType::kTrigger ? "set" : "";
    if (j.contains("op") && !Name(j, "op", where, &op)) return false;
    if (op.empty()) return Fail(where, "missing \"op\"");

    // Each branch tests the type together with the word, so "true" on an int parameter, or
    // "greater" on a bool, falls through to the refusal, which lists the ops that do fit.
    bool numeric = type == AnimatorParamType::kInt || type == AnimatorParamType::kFloat;
    if (numeric && op == "greater")
      cond->op = ConditionOp::kGreater;
    else if (numeric && op == "less")
      cond->op = ConditionOp::kLess;
    else if (numeric && op == "equals")
      cond->op = ConditionOp::kEquals;
    else if (numeric && op == "notEquals")
      cond->op = ConditionOp::kNotEquals;
    else if (type == AnimatorParamType::kBool && op == "true")
      cond->op = ConditionOp::kTrue;
    else if (type == AnimatorParamType::kBool && op == "false")
      cond->op = ConditionOp::kFalse;
    else if (type == AnimatorParamType::kTrigger && op == "set")
      cond->op = ConditionOp::kTriggerSet;
    else {
      const char* allowed = numeric ? "greater, less, equals or notEquals"
                            : type == AnimatorParamType::kBool ? "true or false"
                                                               : "set";
      return Fail(where, "op: " + Quoted(op) + " does not apply to " + Quoted(name) + " (use " +
                             allowed + ")");
    }

    // Bool and trigger conditions finish here and leave the threshold at its initial values.
    if (!numeric) {
      if (j.contains("value"))
        return Fail(where, "value: only int and float conditions compare with a value");
      return true;
    }
    if (!j.contains("value")) return Fail(where, "missing \"value\"");
    // An int parameter needs an integer threshold, so 2.0 is refused here, while a float parameter
    // accepts both 2 and 2.0.
    if (type == AnimatorParamType::kInt) return Int(j["value"], where, "value", &cond->threshold.i);
    if (!j["value"].is_number())
      return Fail(where, "value: expected a number, got " + j["value"].dump());
    cond->threshold.f = j["value"].get<float>();
    return true;
  }

  std::string_view source_;
  std::string* error_;
  // Does not own the controller; it is set by Run, which holds the owning pointer for the length
  // of the parse.
  AnimatorController* c_ = nullptr;
};

}  // namespace

std::shared_ptr<AnimatorController> ParseAnimatorController(const Json& doc,
                                                            std::string_view source,
                                                            std::string* error) {
  std::string local;
  std::string* e = error ? error : &local;
  // Clearing is required, not just tidy: a message left from an earlier call would keep Fail from
  // recording the new one. The local string stands in when the caller passes no error pointer.
  e->clear();
  auto c = Parser(source, e).Run(doc);
  // The source is recorded only on success. The name is left empty here; LoadAnimatorController
  // fills it in.
  if (c) c->sourceFile = std::string(source);
  return c;
}

std::shared_ptr<AnimatorController> LoadAnimatorController(const std::filesystem::path& file,
                                                           std::string* error) {
  std::string local;
  std::string* e = error ? error : &local;
  e->clear();
  // 16 shifted left by 20 is 16,777,216 bytes, the limit handed to the file read.
  constexpr std::size_t kMaxControllerBytes = std::size_t{16} << 20;
  std::string why;
  std::optional<std::string> text = ReadRegularFile(file, kMaxControllerBytes, &why);
  // rfind with position 0 is a prefix test. A reason that starts with the path and mentions
  // "cannot open" is replaced by a fixed message about the controller file; other reasons pass
  // through unchanged.
  if (!text) {
    *e = why.rfind(file.string(), 0) == 0 && why.find("cannot open") != std::string::npos
             ? file.string() + ": cannot open the controller file"
             : why;
    return nullptr;
  }
  // Nesting is refused before anything walks or quotes the document.
  std::optional<Json> doc = ParseJsonText(*text, &why);
  if (!doc) {
    *e = file.string() + ": " + why;
    return nullptr;
  }
  auto c = ParseAnimatorController(*doc, file.string(), e);
  // The stem drops the folder and the last extension, so a path ending in dancer.json gives the
  // name "dancer".
  if (c) c->name = file.stem().string();
  return c;
}

int LoadAnimatorControllers(const std::filesystem::path& folder, Assets& assets,
                            std::vector<std::string>* errors) {
  // Scanning with an error code avoids exceptions from the iterator. A failure on opening or
  // advancing ends the loop and is reported after it, so a scan that breaks off halfway registers
  // nothing.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // A separate code for the file check means that one entry whose status cannot be read is
    // skipped without ending the scan. The extension comparison is case-sensitive, and subfolders
    // are not entered.
    std::error_code statError;
    if (it->is_regular_file(statError) && it->path().extension() == ".json")
      files.push_back(it->path());
  }
  if (ec) {
    if (errors)
      errors->push_back(folder.string() + ": cannot read the controller folder: " + ec.message());
    return 0;
  }
  // Directory order is unspecified, so sorting gives a repeatable order for both registration and
  // messages.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& file : files) {
    std::string error;
    auto c = LoadAnimatorController(file, &error);
    if (!c) {
      if (errors) errors->push_back(error);
      continue;
    }
    // The name is copied out first because c is moved in the next call; reading c->name among the
    // same arguments could find c already emptied.
    std::string name = c->name;
    assets.Add(std::move(c), name);
    ++loaded;
  }
  return loaded;
}

}  // namespace engine
