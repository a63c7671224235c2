/*
 * Calls the operations bound to an event, then its code listeners, and converts the bindings to
 * and from Json. Reading goes one of two ways: Load checks and resolves a list in one pass, while
 * Decode does the part that needs no objects and Bind later finds the targets for a particular
 * load. Both ways yield bindings holding a raw target pointer and a life token, and Invoke and
 * Save test that token before they follow the pointer. Load, Decode and Bind return an empty
 * string on success and a message otherwise.
 */
#include "platform/core/event.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine {

// A null value means "nothing to pass": bindings without fixed args are then called with no
// argument.
void Event::Invoke() const { Invoke(Json()); }

void Event::Invoke(const Json& value) const {
  // Copy: a handler may destroy the object holding this event.
  std::vector<EventBinding> copy = bindings;
  // Copied before any binding runs because they are called last; a listener added by a handler
  // first runs at the next Invoke.
  auto listeners = listeners_;
  for (const EventBinding& b : copy) {
    // Tested anew for each binding, since an earlier one may have destroyed this target. The token
    // comes first because the pointer may dangle once it has expired.
    if (b.alive.expired() || !b.target || b.target->destroyed()) continue;
    Component* c = b.component->create ? b.target->GetComponent(*b.component) : nullptr;
    if (b.component->create && !c) continue;
    Json args = b.args ? *b.args : Json::array();
    const MethodInfo* m = b.component->FindMethod(b.method, b.args ? static_cast<int>(args.size()) : -1);
    // Without fixed args the operation decides whether it gets the value: for value 5, a
    // one-argument operation receives [5], while one without arguments keeps []. The lookup below
    // then repeats with the final count, 1 or 0.
    if (!b.args && m && m->arity == 1 && !value.is_null()) args.push_back(value);
    if (!b.args) m = b.component->FindMethod(b.method, static_cast<int>(args.size()));
    if (!m) continue;
    struct Ctx : NullContext {
      explicit Ctx(GameObject* self) : self_(self) {}
      GameObject* FindObject(std::string_view path, std::string* e) override {
        GameObject* o = nullptr;
        // ForEachObject cannot be stopped early, so the test on o keeps the first match when
        // several objects share a path.
        self_->engine().ForEachObject([&](GameObject& g) {
          if (!o && g.Path() == path) o = &g;
        });
        if (!o && e) *e = "no object " + std::string(path);
        return o;
      }
      GameObject* self_;
    } ctx(b.target);
    // A failed call is logged and the remaining bindings still run.
    CallResult r = m->invoke(m->isStatic ? nullptr : c, args, ctx);
    if (!r.error.empty()) Log::Error("events", b.component->name + "." + b.method + ": " + r.error);
  }
  for (auto& fn : listeners) fn(value);
}

namespace {

// The one check of a binding that depends on its target: the target has the component whose
// operation it names (class-wide operations need none).
std::string CheckTarget(const EventBinding& eb) {
  if (eb.component->create && !eb.target->GetComponent(*eb.component))
    return "object " + eb.target->Path() + " has no " + eb.component->name + " for operation '" + eb.method + "'";
  return {};
}

}  // namespace

// Bindings read before a refused one stay in v, so the caller must look at the returned message.
std::string Codec<Event>::Load(Event& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) return "expected a list of bindings, got " + j.dump();
  v.bindings.clear();
  for (const Json& b : j) {
    if (!b.is_object()) return "a binding must be an object";
    for (auto it = b.begin(); it != b.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "args")
        return "unknown binding field '" + it.key() + "'";
    if (!b.contains("target") || !b.contains("component") || !b.contains("method"))
      return "a binding needs target, component and method";
    EventBinding eb;
    std::string error;
    if (!b["target"].is_string() || !b["component"].is_string() || !b["method"].is_string())
      return "binding target, component and method must be strings";
    eb.target = ctx.FindObject(b["target"].get<std::string>(), &error);
    if (!eb.target) return error;
    eb.component = TypeRegistry::Get().Find(b["component"].get<std::string>());
    if (!eb.component) return "unknown component '" + b["component"].get<std::string>() + "'";
    eb.method = b["method"].get<std::string>();
    if (std::string e = CheckTarget(eb); !e.empty()) return e;
    if (b.contains("args")) {
      if (!b["args"].is_array()) return "binding args must be an array";
      // Fixed args fix the argument count too: [3, "x"] needs an operation that takes two. They
      // are shared and const, so copies of the binding in Invoke do not duplicate them.
      eb.args = std::make_shared<const Json>(b["args"]);
      if (!eb.component->FindMethod(eb.method, static_cast<int>(eb.args->size())))
        return "unknown operation '" + eb.method + "' with " + std::to_string(eb.args->size()) + " argument(s) on " +
               eb.component->name;
    } else if (!eb.component->FindMethod(eb.method, 0) && !eb.component->FindMethod(eb.method, 1)) {
      // Either count will do here, because the value given to Invoke settles which one is used.
      return "unknown operation '" + eb.method + "' on " + eb.component->name;
    }
    eb.alive = eb.target->LifeToken();
    v.bindings.push_back(std::move(eb));
  }
  return {};
}

std::string Codec<Event>::Decode(Decoded& d, const Json& j) {
  // Read from text a load has accepted: what Load would refuse is left to Load.
  if (!j.is_array()) return "not a list of bindings";
  d.bindings.clear();
  for (const Json& b : j) {
    // Gives null when the field is missing or not a string, or b is not an object; otherwise a
    // pointer into j, without a copy.
    auto text = [&](const char* key) -> const std::string* {
      auto it = b.is_object() ? b.find(key) : b.end();
      return it != b.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    const std::string *target = text("target"), *component = text("component"), *method = text("method");
    // The size check catches unknown fields without naming them: three required fields plus a
    // stray one make 4 where 3 are expected.
    if (!target || !component || !method || b.size() != (b.contains("args") ? 4u : 3u)) return "not a plain binding";
    Decoded::Binding one{*target, TypeRegistry::Get().Find(*component), *method, nullptr};
    if (!one.component) return "unknown component";
    if (b.contains("args")) {
      if (!b["args"].is_array()) return "binding args must be an array";
      one.args = std::make_shared<const Json>(b["args"]);
      if (!one.component->FindMethod(one.method, static_cast<int>(one.args->size()))) return "unknown operation";
    } else if (!one.component->FindMethod(one.method, 0) && !one.component->FindMethod(one.method, 1)) {
      return "unknown operation";
    }
    d.bindings.push_back(std::move(one));
  }
  return {};
}

// Operations are not looked up again, as Decode has matched them to the component; only what
// depends on the target is checked.
std::string Codec<Event>::Bind(Event& v, const Decoded& d, LoadContext& ctx) {
  v.bindings.clear();
  for (const Decoded::Binding& b : d.bindings) {
    EventBinding eb;
    std::string error;
    eb.target = ctx.FindObject(b.target, &error);
    if (!eb.target) return error;
    eb.component = b.component;
    eb.method = b.method;
    // Must follow the component and method assignments, which CheckTarget reads.
    if (std::string e = CheckTarget(eb); !e.empty()) return e;
    eb.args = b.args;
    eb.alive = eb.target->LifeToken();
    v.bindings.push_back(std::move(eb));
  }
  return {};
}

// Only bindings are written; listeners are code and have no Json form.
Json Codec<Event>::Save(const Event& v) {
  Json out = Json::array();
  for (const EventBinding& b : v.bindings) {
    Json e{{"target", b.target && !b.alive.expired() ? Json(b.target->Path()) : Json(nullptr)},
           {"component", b.component->name},
           {"method", b.method}};
    // Left out when there are no fixed args, so that the binding still takes the value of Invoke
    // after reloading.
    if (b.args) e["args"] = *b.args;
    out.push_back(e);
  }
  return out;
}

}  // namespace engine
