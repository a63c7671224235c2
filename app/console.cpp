/*
 * Turns console lines into actions on one engine instance and answers with text and an exit code.
 * Run hands lines to Execute, which splits a line into words, treats some commands before a game
 * exists, then has EnsureGame create one and dispatches the rest. Targets named on a line go
 * through ResolveTarget, and fields are read through the engine's reflection tables as JSON, which
 * Get, Dump and the expect command share. kGoOn means carry on with the next line; another result
 * ends the script. The helpers that use game_ rely on EnsureGame having succeeded first, while
 * options_ carries the seed and the bot choice over to the next launch.
 */
#include "app/console.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/window_loop.h"
#include "platform/core/charconv.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/image/file_io.h"
#include "platform/store/settings_store.h"
#include "platform/audio/audio_backend.h"
#include "platform/tween/tween.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_actions.h"
#include "platform/ui/utf8.h"
#include "stage/auto_player.h"

namespace {

using engine::Json;

// Splits a console line into words; "double quoted" words keep their spaces and \" \\ escapes, and
// remember that they were quoted (a quoted word is always a string).
struct Word {
  std::string text;
  bool quoted = false;
};

// A quote opens a quoted word only at the start of a word, so a"b c" splits at the blank into a"b
// and c". The closing quote ends the word at once: "a"b gives two words, a and b. On failure the
// words read so far stay in the vector.
bool SplitWords(const std::string& line, std::vector<Word>& words, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Without this check, blanks at the end of the line would add an empty word and change the
    // argument count.
    if (i >= line.size()) break;
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // Backslash n becomes a line break, and a backslash before another character yields that
        // character itself. A backslash that ends the line has nothing to escape and is kept as
        // text, after which the word counts as unterminated.
        if (c == '\\' && i < line.size()) {
          char n = line[i++];
          w.text += n == 'n' ? '\n' : n;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w.text += c;
        }
      }
      if (!closed) {
        *error = "unterminated string";
        return false;
      }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w.text += line[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

// Numbers on a console line are whole words: "1abc", "1e5" for a count, "" or "0x10" are refused,
// never read as far as they go.
template <class T>
bool WholeNumber(const std::string& text, T* out) {
  // An empty word has no first character to look at, so it is refused before text[0] is read. A
  // leading plus sign is refused too, which leaves one spelling for a positive number.
  if (text.empty() || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = engine::FromChars(text.data(), end, *out);
  // The parser must stop exactly at the end of the word: "12abc" parses as 12 but leaves ptr
  // before the letters, so it fails.
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(*out);
  return true;
}

// A console argument as JSON: true/false, null, numbers, [arrays] and {objects} as JSON, quoted
// words as strings, anything else as a bare string (an object path, a sprite name). JSON nested
// deeper than any value of the game is refused (*error set).
Json ArgToJson(const Word& w, std::string* error) {
  // Must come before the other tests, so that "true" or "12" in quotes stays text.
  if (w.quoted) return w.text;
  if (w.text == "true") return true;
  if (w.text == "false") return false;
  if (w.text == "null") return nullptr;
  // The first character alone decides that a word claims to be JSON. An object path starts with a
  // slash and so passes as a bare string, while a word such as -abc is held to be a number and
  // fails below.
  if (!w.text.empty() && (w.text[0] == '[' || w.text[0] == '{' || w.text[0] == '-' ||
                          std::isdigit(static_cast<unsigned char>(w.text[0])))) {
    // The depth is measured on the raw text, before the parser builds a value from it.
    if (engine::JsonNestingDepth(w.text) > engine::kMaxJsonDepth) {
      *error = "argument nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
      return nullptr;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value to test
    // for.
    Json parsed = Json::parse(w.text, nullptr, false);
    if (!parsed.is_discarded()) return parsed;
    // "1abc", "[1,": a number or a list gone wrong, not a name. Quoted, it passes as text.
    *error = w.text + " is not a number or a JSON value (quote it to pass it as text)";
    return nullptr;
  }
  return w.text;
}

// What a key of the game's store reads as before it was ever written.
Json StoreDefault(const std::string& key) {
  // Exact keys are tried first, then the prefixes; a key that matches neither reads as null. The
  // mix of numbers and strings matters, since a default prints as JSON: level gives 0, but
  // active_MarketItem gives "1" in quotes.
  static const std::pair<const char*, Json> kDefaults[] = {
      {"level", 0},           {"point", 0},           {"follower", 0},
      {"username", "username"}, {"isLocationCompleted", 0}, {"musicOn", 1},
      {"active_MarketItem", "1"}, {"active_MarketItemPose", "1"}, {"active_Background", "0"}};
  for (auto& [k, v] : kDefaults)
    if (key == k) return v;
  // rfind with position 0 is a starts-with test. The underscore keeps the families apart:
  // MarketItemPose_3 does not match MarketItem_, only its own prefix.
  for (const char* prefix : {"MarketItem_", "MarketItemPose_", "MarketBackground_"})
    if (key.rfind(prefix, 0) == 0) return 0;
  return nullptr;
}

std::vector<std::string> Texts(const std::vector<Word>& words) {
  std::vector<std::string> out;
  for (auto& w : words) out.push_back(w.text);
  return out;
}

// Resolves references on console lines: object paths from the scene roots.
class ConsoleContext : public engine::NullContext {
 public:
  explicit ConsoleContext(engine::Engine& e) : e_(e) {}
  // Like the other lookups here, it returns null on a miss and writes the message only when the
  // caller passed somewhere to put it. A successful lookup leaves *error untouched.
  engine::GameObject* FindObject(std::string_view path, std::string* error) override {
    engine::GameObject* o = e_.Find(path);
    if (!o && error) *error = "no object at path \"" + std::string(path) + "\"";
    return o;
  }
  std::shared_ptr<engine::Sprite> FindSprite(std::string_view name, std::string* error) override {
    auto s = e_.assets().FindSprite(name);
    if (!s && error) *error = "unknown sprite \"" + std::string(name) + "\"";
    return s;
  }
  std::shared_ptr<engine::SoundClip> FindSound(std::string_view name, std::string* error) override {
    auto s = e_.assets().FindSound(name);
    if (!s && error) *error = "unknown sound \"" + std::string(name) + "\"";
    return s;
  }

 private:
  // Borrowed, not owned: the context is built on the stack for a single call and must not outlive
  // the engine.
  engine::Engine& e_;
};

// The keys are also the field names that get accepts on an object path. Get looks here before it
// looks at the components, so adding a key hides a component field of the same name from such
// paths.
Json ObjectFields(engine::GameObject& o) {
  return Json{{"name", o.name},
              {"path", o.Path()},
              {"tag", o.tag},
              {"activeSelf", o.activeSelf()},
              {"active", o.activeInHierarchy()},
              {"position", engine::Codec<engine::Vec3>::Save(o.transform().position())},
              {"localPosition", engine::Codec<engine::Vec3>::Save(o.transform().localPosition)},
              {"rotation", engine::Codec<engine::Vec3>::Save(o.transform().eulerAngles())},
              {"localRotation", engine::Codec<engine::Vec3>::Save(o.transform().localEulerAngles())},
              {"scale", engine::Codec<engine::Vec3>::Save(o.transform().localScale)},
              {"childCount", o.children().size()}};
}

// The reflected fields are written after type and enabled, so a field with one of those names
// would replace the entry.
Json ComponentFields(const engine::Component& c) {
  Json out = Json::object();
  out["type"] = c.type().name;
  out["enabled"] = c.enabled();
  for (const engine::FieldInfo& f : c.type().fields) out[f.name] = f.save(c);
  return out;
}

// Recurses through the children. An empty tag, a false persistent flag and empty lists are left
// out to keep the dump short, so a missing key means the plain default. The active entry is the
// object's own flag, not the state it gets from its parents.
Json DumpTree(engine::GameObject& o) {
  Json node{{"name", o.name}, {"active", o.activeSelf()}};
  if (!o.tag.empty()) node["tag"] = o.tag;
  if (o.persistent()) node["persistent"] = true;
  Json comps = Json::array();
  for (auto& c : o.components()) comps.push_back(c->type().name);
  if (!comps.empty()) node["components"] = comps;
  Json children = Json::array();
  for (auto& child : o.children())
    if (!child->destroyed()) children.push_back(DumpTree(*child));
  if (!children.empty()) node["children"] = children;
  return node;
}

// Reads "a.b.2" out of a JSON value.
bool Drill(Json& value, const std::string& path) {
  // An empty path yields no parts and leaves the value as it is. With {"a":{"b":[5,6,7]}}, the
  // path a.b.2 narrows the value to the object under a, then to the array, then to 7. After a
  // failure the value may already be narrowed part of the way, so callers drop it.
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '.')) {
    if (value.is_object() && value.contains(part)) {
      // The part lives inside value, so it is copied out before the assignment replaces its
      // container.
      value = Json(value[part]);
    } else if (size_t i = 0; value.is_array() && WholeNumber(part, &i)) {
      // An index parses as an unsigned whole number, so only the upper bound needs a check.
      if (i >= value.size()) return false;
      value = Json(value[i]);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// What ResolveTarget found. Either object is set, for a path, or type is set, for a class name;
// component comes only with type and may stay null even when the lookup succeeded.
struct Console::Target {
  const engine::TypeInfo* type = nullptr;   // a class target
  engine::Component* component = nullptr;   // its live component (null for class-wide operations)
  engine::GameObject* object = nullptr;     // an object path target
};

Console::Console(GameOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Console::~Console() {
  // The game's objects go before the GL context that drew them.
  game_.reset();
  gl_.reset();
}

void Console::SetScreenshotSize(int width, int height) {
  shotWidth_ = width;
  shotHeight_ = height;
}

// The off-screen context is made once and kept for later pictures, also across a restart. No Tick
// is called here, so taking a picture does not advance the game clock.
int Console::Screenshot(const std::vector<std::string>& a) {
  if (a.size() != 1) return Fail("usage: screenshot FILE.png");
  std::string error;
  if (!gl_) {
    gl_ = OffscreenGl::Create(&error);
    if (!gl_) return Fail("screenshot: no GL ES 3 context could be made (" + error + ")");
  }
  engine::Image picture;
  if (!gl_->scene->CaptureFrame(*game_, shotWidth_, shotHeight_, &picture, &error))
    return Fail("screenshot: " + error);
  if (!engine::WritePng(a[0], picture, &error)) return Fail("screenshot: " + error);
  return kGoOn;
}

// Returns the exit code so that a caller can report and leave in one statement. The number printed
// counts every line given to Execute, blank and comment lines included, so it matches the script.
int Console::Fail(const std::string& message) {
  err_ << "error (line " << line_ << "): " << message << std::endl;
  return kBadCommand;
}

// Does nothing when a game is already there. Creation waits for the first command that needs it,
// which lets an earlier seed line reach CreateGame through options_.
bool Console::EnsureGame() {
  if (game_) return true;
  std::string error;
  game_ = CreateGame(options_, &error);
  if (!game_) {
    err_ << "error: " << error << std::endl;
    return false;
  }
  return true;
}

// True means that the name is known, not that something live stands behind it: a class without a
// live component resolves with component null. Callers that need an instance must test for that
// themselves.
bool Console::ResolveTarget(const std::string& text, Target& t) {
  if (text.empty()) return false;
  if (text[0] == '/') {
    t.object = game_->Find(text);
    return t.object != nullptr && !t.object->destroyed();
  }
  std::string name = text;
  int nth = 0;
  // The suffix counts from 1 and nth from 0: Name#2 gives nth 1, and plain Name is the same as
  // Name#1. Name#0, Name#-1 and Name# are refused.
  if (auto hash = text.find('#'); hash != std::string::npos) {
    name = text.substr(0, hash);
    if (!WholeNumber(text.substr(hash + 1), &nth) || nth < 1) return false;
    --nth;
  }
  t.type = engine::TypeRegistry::Get().Find(name);
  if (!t.type) return false;
  if (!t.type->create) return true;  // a class with class-wide operations only
  // The type's own instance hook is a shortcut for the first one only. A result that is no longer
  // alive is dropped, and the search through the objects below takes over.
  if (nth == 0 && t.type->instance) t.component = t.type->instance();
  if (t.component && !t.component->alive()) t.component = nullptr;
  if (!t.component) {
    // Counts matches across all objects, not per object. For Name#2, nth is 1: the first match
    // compares 0 with 1 and moves on, the second compares 1 with 1 and is taken. Types are
    // compared by address, so a component of a derived type does not count. Destroyed objects are
    // passed over.
    int seen = 0;
    game_->ForEachObject([&](engine::GameObject& o) {
      if (t.component || o.destroyed()) return;
      for (auto& c : o.components())
        if (&c->type() == t.type && seen++ == nth) {
          t.component = c.get();
          return;
        }
    });
  }
  return true;
}

// *value is written only on success; on failure the error is already printed and the result is the
// exit code to hand on.
int Console::Get(const std::vector<std::string>& a, Json* value) {
  if (a.size() < 2) return Fail("usage: get TARGET FIELD");
  // Tested before ResolveTarget, so this word always means the engine, even if a component class
  // had the same name.
  if (a[0] == "Game") {
    Json game{{"scene", game_->activeSceneName()},
              {"sceneIndex", game_->activeScene()},
              {"time", game_->time()},
              {"frame", game_->frameCount()},
              {"liveObjects", game_->LiveObjectCount()},
              {"tweens", game_->tweens().Count()},
              {"scheduledCalls", game_->scheduler().PendingCount()},
              {"routines", game_->RoutineCount()},
              {"targetFrameRate", game_->targetFrameRate()},
              {"audioPaused", game_->audio().paused()},
              {"paused", game_->paused()}};
    Json v = game;
    if (!Drill(v, a[1])) return Fail("Game has no field " + a[1]);
    *value = v;
    return kGoOn;
  }
  Target t;
  if (!ResolveTarget(a[0], t)) return Fail("unknown target " + a[0]);
  // Only the head is looked up as a field; the rest is followed inside its JSON value. For a.b.2
  // the head is a and the rest is b.2.
  std::string head = a[1].substr(0, a[1].find('.'));
  std::string rest = a[1].find('.') == std::string::npos ? "" : a[1].substr(a[1].find('.') + 1);
  Json v;
  bool found = false;
  if (t.object) {
    Json fields = ObjectFields(*t.object);
    if (fields.contains(head)) {
      v = fields[head];
      found = true;
    }
    // When several components have a field of this name, the first in the object's component list
    // answers.
    for (auto& c : t.object->components()) {
      if (found) break;
      if (const engine::FieldInfo* f = c->type().FindField(head)) {
        v = f->save(*c);
        found = true;
      }
    }
  } else {
    const engine::FieldInfo* f = t.type->FindField(head);
    if (!f) return Fail(t.type->name + " has no field " + head);
    // A class-wide value is tried before the component, so it can be read while no instance is
    // live.
    if (f->saveStatic) {
      v = f->saveStatic();
      found = true;
    } else if (!t.component) {
      return Fail("no live " + t.type->name);
    } else {
      v = f->save(*t.component);
      found = true;
    }
  }
  if (!found) return Fail(a[0] + " has no field " + head);
  if (!rest.empty() && !Drill(v, rest)) return Fail(a[0] + " has no field " + a[1]);
  *value = v;
  return kGoOn;
}

// Without a target it prints the whole object tree; an object path gives the object with its
// components in full, and a class name gives its live component.
int Console::Dump(const std::vector<std::string>& a) {
  if (a.empty()) {
    Json roots = Json::array();
    for (auto& r : game_->roots())
      if (!r->destroyed()) roots.push_back(DumpTree(*r));
    out_ << engine::DumpJson(Json{{"scene", game_->activeSceneName()}, {"objects", roots}}) << std::endl;
    return kGoOn;
  }
  Target t;
  if (!ResolveTarget(a[0], t)) return Fail("unknown target " + a[0]);
  if (t.object) {
    Json j = ObjectFields(*t.object);
    Json comps = Json::array();
    for (auto& c : t.object->components()) comps.push_back(ComponentFields(*c));
    j["components"] = comps;
    out_ << engine::DumpJson(j) << std::endl;
  } else if (t.component) {
    out_ << engine::DumpJson(ComponentFields(*t.component)) << std::endl;
  } else {
    // With no live component there are no field values to show, so the names of the operations are
    // listed instead.
    Json j{{"type", t.type->name}};
    Json methods = Json::array();
    for (auto& m : t.type->methods) methods.push_back(m.name);
    j["methods"] = methods;
    out_ << engine::DumpJson(j) << std::endl;
  }
  return kGoOn;
}

namespace {
// *ok tells whether the comparison makes sense at all, and the result counts only when it is true.
bool Compare(const Json& a, const std::string& op, const Json& b, bool* ok) {
  *ok = true;
  // Numbers are compared as doubles, so 3 equals 3.0. There is no tolerance here: a float field
  // holding 0.1f is not equal to a written 0.1, because widening keeps the float's rounding.
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    if (op == "==") return x == y;
    if (op == "!=") return x != y;
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
  } else if (op == "==" || op == "!=") {
    // Values of different kinds can still be tested for equality and simply differ: the number 5
    // is not equal to the text "5".
    bool eq = a == b;
    // An array of floats compared with a written array: allow for float noise.
    if (!eq && a.is_array() && b.is_array() && a.size() == b.size()) {
      // Each pair must be two numbers less than 1e-4 apart or else be exactly equal. So [1,
      // 0.30000001] matches [1, 0.3], while [1, 0.31] does not. Nested arrays get no tolerance.
      eq = true;
      for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].is_number() && b[i].is_number() && std::fabs(a[i].get<double>() - b[i].get<double>()) < 1e-4))
          eq = eq && a[i] == b[i];
    }
    return op == "==" ? eq : !eq;
  } else if (a.is_string() && b.is_string()) {
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
  }
  *ok = false;
  // Reached by ordering tests on booleans, null, arrays, objects or mixed kinds, which have no
  // order here.
  return false;
}
}  // namespace

int Console::Advance(double seconds) {
  // Written as a negated test so that NaN, which fails every comparison, is refused as well.
  if (!(seconds >= 0) || seconds > kMaxAdvanceSeconds)
    return Fail("advance takes 0 to " + std::to_string(static_cast<int>(kMaxAdvanceSeconds)) + " seconds");
  const double step = 1.0 / 60.0;
  // Time passes in whole frames of 1/60 second, rounded to the nearest: 0.5 gives 30 frames, 0.01
  // gives one, and 0.008 gives none.
  long frames = std::lround(seconds / step);
  for (long i = 0; i < frames; ++i) game_->Tick(step);
  return kGoOn;
}

// Running out of lines counts as success, just like quit.
int Console::Run(std::istream& script) {
  std::string line;
  while (std::getline(script, line)) {
    int r = Execute(line);
    if (r != kGoOn) return r;
  }
  return kOk;
}

int Console::Execute(const std::string& raw) {
  ++line_;
  std::string line = raw;
  if (auto c = line.find_first_not_of(" \t\r"); c == std::string::npos || line[c] == '#') return kGoOn;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  std::vector<Word> words;
  std::string error;
  if (!SplitWords(line, words, &error)) return Fail(error + ": " + line);
  if (words.empty()) return kGoOn;  // only blanks the first check does not know (\v, \f)
  std::string cmd = words[0].text;
  // argw and args run in parallel by index. args holds the bare text; argw still knows which words
  // were quoted, so values that become JSON must be taken from there.
  std::vector<Word> argw(words.begin() + 1, words.end());
  std::vector<std::string> args = Texts(argw);

  // This and seed are handled before EnsureGame, so neither of them launches a game.
  if (cmd == "quit") return kOk;
  if (cmd == "seed") {
    if (args.size() != 1) return Fail("usage: seed N");
    std::uint64_t seed = 0;
    if (!WholeNumber(args[0], &seed)) return Fail("seed needs a whole number from 0 up");
    // Kept for the next launch as well as applied to the running game, so a restart begins from
    // the same seed.
    options_.seed = seed;
    if (game_) game_->random().Seed(*options_.seed);
    return kGoOn;
  }
  if (cmd == "restart") {
    // Quits the game and launches it again on the same data folder, as a player would.
    game_.reset();
    // EnsureGame creates a game only when there is none, which is why the old one is dropped
    // first. That also ends it before the new one opens the same data.
    return EnsureGame() ? kGoOn : kBadCommand;
  }
  if (!EnsureGame()) return kBadCommand;
  engine::Engine& g = *game_;

  if (cmd == "bot") {
    // The automatic player, at a skill from 0 to 1 (full skill unless given); it stays on across
    // `restart`.
    const bool known = !args.empty() && (args[0] == "on" || args[0] == "off" || args[0] == "lose");
    // A skill makes sense only for a bot that plays, so off takes no second word.
    if (!known || args.size() > 2 || (args[0] == "off" && args.size() > 1))
      return Fail("usage: bot on|lose [SKILL] | bot off (SKILL from 0, a slow careless player, to 1, full)");
    float skill = 1;
    if (args.size() == 2 && (!WholeNumber(args[1], &skill) || skill < 0 || skill > 1))
      return Fail("bot: the skill is a number from 0 to 1, got " + args[1]);
    // The next CreateGame gets its bot from here; an empty string stands for none.
    options_.autoplay = args[0] == "off" ? "" : args[0];
    options_.autoplaySkill = skill;
    if (args[0] == "off") stage::SetAutoPlay(g, std::nullopt);
    else
      stage::SetAutoPlay(g, args[0] == "on" ? stage::BotStyle::kWin : stage::BotStyle::kLose,
                         stage::BotSkill::Level(skill, options_.seed.value_or(0)));
    return kGoOn;
  }
  if (cmd == "store") {
    if (args.size() == 3 && args[0] == "set") {
      std::string argError;
      Json v = ArgToJson(argw[2], &argError);
      if (!argError.empty()) return Fail("store set: " + argError);
      if (v.is_number_integer()) {
        // An unsigned value above the 64-bit signed range would wrap when converted:
        // 18446744073709551615 would become -1 and pass the check below. Replacing large unsigned
        // values with INT64_MAX makes them fail it.
        long long n = v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX ? INT64_MAX : v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) return Fail("store values are 32-bit integers");
        g.settings().SetInt(args[1], static_cast<int>(n));
      } else if (argw[2].quoted || v.is_string()) {
        // A quoted "3" lands here as text, whereas a bare 3 was stored as an integer above.
        // Fractions, booleans, null, arrays and objects are refused.
        g.settings().SetString(args[1], argw[2].text);
      } else {
        return Fail("store set takes an integer or a \"string\"");
      }
      return kGoOn;
    }
    if (args.size() == 2 && args[0] == "get") {
      using Kind = engine::SettingsStore::Kind;
      // The stored kind decides how the value is printed. A key that holds neither kind prints its
      // default, and nothing is written to the store by asking.
      Kind k = g.settings().KindOf(args[1]);
      if (k == Kind::Int) out_ << g.settings().GetInt(args[1]) << std::endl;
      else if (k == Kind::String) out_ << engine::DumpJson(g.settings().GetString(args[1])) << std::endl;
      else out_ << engine::DumpJson(StoreDefault(args[1])) << std::endl;
      return kGoOn;
    }
    return Fail("usage: store set KEY VALUE | store get KEY");
  }
  if (cmd == "start") {
    std::string e;
    if (!g.LoadSceneNow(0, &e)) return Fail(e);
    return kGoOn;
  }
  if (cmd == "load") {
    if (args.size() != 1) return Fail("usage: load POS|NAME");
    std::string e;
    int pos = -1;
    // A leading digit means a position, so a scene whose name begins with a digit can be loaded
    // only by position. Otherwise pos stays -1 unless a name matches; with duplicate names the
    // last one wins.
    if (!args[0].empty() && std::isdigit(static_cast<unsigned char>(args[0][0]))) {
      if (!WholeNumber(args[0], &pos)) return Fail("load needs a scene position or name, not " + args[0]);
    } else {
      for (size_t i = 0; i < g.sceneList().size(); ++i)
        if (g.sceneList()[i].name == args[0]) pos = static_cast<int>(i);
    }
    if (pos < 0) return Fail("no scene " + args[0]);
    if (!g.LoadSceneNow(pos, &e)) return Fail(e);
    return kGoOn;
  }
  if (cmd == "advance") {
    if (args.size() != 1) return Fail("usage: advance SECONDS");
    double seconds = 0;
    if (!WholeNumber(args[0], &seconds)) return Fail("advance needs a number of seconds");
    return Advance(seconds);
  }
  if (cmd == "sleep") {
    // Wall-clock time for answers from outside (the network's worker) to arrive; the game clock
    // stands still, and the next frame delivers what came.
    if (args.size() != 1) return Fail("usage: sleep SECONDS");
    double seconds = 0;
    if (!WholeNumber(args[0], &seconds) || !(seconds >= 0 && seconds <= kMaxSleepSeconds))
      return Fail("sleep takes 0 to " + std::to_string(static_cast<int>(kMaxSleepSeconds)) + " seconds");
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return kGoOn;
  }
  if (cmd == "press" || cmd == "move" || cmd == "release") {
    if (args.size() != 2) return Fail("usage: " + cmd + " X Y");
    engine::PointerEvent e;
    e.type = cmd == "press" ? engine::PointerEvent::Type::Down
                            : cmd == "move" ? engine::PointerEvent::Type::Move : engine::PointerEvent::Type::Up;
    if (!WholeNumber(args[0], &e.position.x) || !WholeNumber(args[1], &e.position.y))
      return Fail(cmd + " needs two numbers");
    // The event is only queued and no frame runs, unlike tap. Several can be queued in a row, and
    // a later command that ticks the game lets them take effect.
    g.input().Push(e);
    return kGoOn;
  }
  if (cmd == "keys") {
    // The keyboard: text goes to whatever field the pointer focused, as a player types it.
    if (argw.size() != 1) return Fail("usage: keys TEXT");
    if (!engine::ui::IsValidUtf8(args[0])) return Fail("keys: the text is not valid UTF-8");
    g.input().PushText({args[0], false, false});
    // Runs one frame so that the text is delivered before the next line of the script.
    g.Tick(1.0 / 60.0);
    return kGoOn;
  }
  if (cmd == "where") {
    // Where a finger would land on an interface object: the centre of its screen rect, in
    // reference pixels, ready for press/release.
    if (args.size() != 1) return Fail("usage: where TARGET");
    Target t;
    if (!ResolveTarget(args[0], t)) return Fail("unknown target " + args[0]);
    // A path names the object directly; a class name stands for the object that carries its live
    // component. The result is null when the class has no live component.
    engine::GameObject* object = t.object ? t.object : t.component ? t.component->gameObject() : nullptr;
    if (!object) return Fail("no live " + args[0]);
    if (!object->GetComponent<engine::ui::RectTransform>()) return Fail(args[0] + " is not an interface object");
    const engine::Rect r = engine::ui::ScreenRectOf(object);
    // Halves round away from zero: x 10 with width 25 has its centre at 22.5 and prints 23.
    out_ << std::lround(r.x + r.width * 0.5f) << " " << std::lround(r.y + r.height * 0.5f) << std::endl;
    return kGoOn;
  }
  if (cmd == "tap" || cmd == "slider" || cmd == "type") {
    if (args.empty()) return Fail("usage: " + cmd + " TARGET ...");
    Target t;
    if (!ResolveTarget(args[0], t)) return Fail("unknown target " + args[0]);
    engine::GameObject* object = t.object ? t.object : t.component ? t.component->gameObject() : nullptr;
    if (!object) return Fail("no live " + args[0]);
    std::string e;
    bool ok = false;
    if (cmd == "tap") {
      ok = engine::ui::Tap(g, object, &e);
    } else if (cmd == "slider") {
      if (args.size() != 2) return Fail("usage: slider TARGET VALUE");
      auto* slider = object->GetComponent<engine::ui::Slider>();
      if (!slider) return Fail(args[0] + " is not a slider");
      float value = 0;
      if (!WholeNumber(args[1], &value)) return Fail("slider needs a number");
      ok = engine::ui::DragSlider(g, slider, value, &e);
    } else {
      if (args.size() != 2) return Fail("usage: type TARGET TEXT");
      auto* field = object->GetComponent<engine::ui::InputField>();
      if (!field) return Fail(args[0] + " is not a text field");
      ok = engine::ui::TypeText(g, field, args[1], &e);
    }
    // A refused action leaves before the tick, so it costs no game time.
    if (!ok) return Fail(e);
    // The events are delivered on the next frame.
    g.Tick(1.0 / 60.0);
    return kGoOn;
  }
  if (cmd == "call") {
    if (args.size() < 2) return Fail("usage: call TARGET METHOD [ARG...]");
    Target t;
    if (!ResolveTarget(args[0], t)) return Fail("unknown target " + args[0]);
    Json callArgs = Json::array();
    // Words 0 and 1 are the target and the operation, so the arguments start at 2; i - 1 in the
    // message numbers them from 1.
    for (size_t i = 2; i < argw.size(); ++i) {
      // Game operations take text as JSON strings, which are UTF-8 (and quoted so in messages).
      if (!engine::ui::IsValidUtf8(argw[i].text))
        return Fail("call: argument " + std::to_string(i - 1) + " is not valid UTF-8");
      std::string argError;
      callArgs.push_back(ArgToJson(argw[i], &argError));
      if (!argError.empty()) return Fail("call: " + argError);
    }
    // Operations are looked up by name and argument count together, so the same name may exist
    // with different counts.
    int arity = static_cast<int>(callArgs.size());
    engine::Component* self = t.component;
    const engine::MethodInfo* m = nullptr;
    // On an object path the first component with a matching operation takes the call and becomes
    // self. If none matches, m ends up null and the check below reports it.
    if (t.object) {
      for (auto& c : t.object->components())
        if ((m = c->type().FindMethod(args[1], arity))) {
          self = c.get();
          break;
        }
    } else {
      m = t.type->FindMethod(args[1], arity);
    }
    if (!m) return Fail(args[0] + " has no operation " + args[1] + " taking " + std::to_string(arity) + " argument(s)");
    // A static operation runs without an instance, so a missing component is an error only for the
    // others.
    if (!m->isStatic && !self) return Fail("no live " + args[0]);
    ConsoleContext ctx(g);
    engine::CallResult r = m->invoke(m->isStatic ? nullptr : self, callArgs, ctx);
    if (!r.error.empty()) return Fail(args[1] + ": " + r.error);
    // An operation that returns nothing prints nothing, so a script reading the output must not
    // expect a line for it.
    if (r.returns) out_ << engine::DumpJson(r.value) << std::endl;
    return kGoOn;
  }
  if (cmd == "get") {
    Json v;
    int r = Get(args, &v);
    if (r != kGoOn) return r;
    out_ << engine::DumpJson(v) << std::endl;
    return kGoOn;
  }
  if (cmd == "dump") return Dump(args);
  if (cmd == "screenshot") return Screenshot(args);
  if (cmd == "log") {
    for (const std::string& l : engine::Log::TakeRecent()) out_ << l << std::endl;
    return kGoOn;
  }
  if (cmd == "expect") {
    if (argw.size() != 4) return Fail("usage: expect TARGET FIELD OP VALUE");
    Json v;
    // A target or field that cannot be read ends with the bad-command code, which keeps a broken
    // script apart from an expectation that did not hold.
    int r = Get({args[0], args[1]}, &v);
    if (r != kGoOn) return r;
    static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">="};
    // Checked before comparing, so a mistyped operator gets its own message instead of being
    // reported as values that cannot be compared.
    if (std::none_of(std::begin(kOps), std::end(kOps), [&](const char* o) { return args[2] == o; }))
      return Fail("unknown comparison " + args[2]);
    std::string argError;
    // The way the value is written sets its kind: 5 is a number, "5" is text, and a bare word such
    // as a scene name is text too.
    Json want = ArgToJson(argw[3], &argError);
    if (!argError.empty()) return Fail("expect: " + argError);
    bool comparable = false;
    bool holds = Compare(v, args[2], want, &comparable);
    if (!comparable)
      return Fail("cannot compare " + engine::DumpJson(v) + " " + args[2] + " " + engine::DumpJson(want));
    if (!holds) {
      err_ << "expectation failed (line " << line_ << "): " << args[0] << " " << args[1] << " is "
           << engine::DumpJson(v) << ", expected " << args[2] << " " << engine::DumpJson(want) << std::endl;
      return kExpectationFailed;
    }
    return kGoOn;
  }
  return Fail("unknown command " + cmd);
}
