#include "platform/core/event.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine {

void Event::Invoke() const { Invoke(Json()); }

void Event::Invoke(const Json& value) const {
  // Copy: a handler may destroy the object holding this event.
  std::vector<EventBinding> copy = bindings;
  auto listeners = listeners_;
  for (const EventBinding& b : copy) {
    if (b.alive.expired() || !b.target || b.target->destroyed()) continue;
    Component* c = b.component->create ? b.target->GetComponent(*b.component) : nullptr;
    if (b.component->create && !c) continue;
    Json args = b.args ? *b.args : Json::array();
    const MethodInfo* m = b.component->FindMethod(b.method, b.args ? static_cast<int>(args.size()) : -1);
    if (!b.args && m && m->arity == 1 && !value.is_null()) args.push_back(value);
    if (!b.args) m = b.component->FindMethod(b.method, static_cast<int>(args.size()));
    if (!m) continue;
    struct Ctx : NullContext {
      explicit Ctx(GameObject* self) : self_(self) {}
      GameObject* FindObject(std::string_view path, std::string* e) override {
        GameObject* o = nullptr;
        self_->engine().ForEachObject([&](GameObject& g) {
          if (!o && g.Path() == path) o = &g;
        });
        if (!o && e) *e = "no object " + std::string(path);
        return o;
      }
      GameObject* self_;
    } ctx(b.target);
    CallResult r = m->invoke(m->isStatic ? nullptr : c, args, ctx);
    if (!r.error.empty()) Log::Error("events", b.component->name + "." + b.method + ": " + r.error);
  }
  for (auto& fn : listeners) fn(value);
}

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
    bool isStatic = !eb.component->create;
    if (!isStatic && !eb.target->GetComponent(*eb.component))
      return "object " + eb.target->Path() + " has no " + eb.component->name + " for operation '" + eb.method + "'";
    if (b.contains("args")) {
      if (!b["args"].is_array()) return "binding args must be an array";
      eb.args = std::make_shared<const Json>(b["args"]);
      if (!eb.component->FindMethod(eb.method, static_cast<int>(eb.args->size())))
        return "unknown operation '" + eb.method + "' with " + std::to_string(eb.args->size()) + " argument(s) on " +
               eb.component->name;
    } else if (!eb.component->FindMethod(eb.method, 0) && !eb.component->FindMethod(eb.method, 1)) {
      return "unknown operation '" + eb.method + "' on " + eb.component->name;
    }
    eb.alive = eb.target->LifeToken();
    v.bindings.push_back(std::move(eb));
  }
  return {};
}

Json Codec<Event>::Save(const Event& v) {
  Json out = Json::array();
  for (const EventBinding& b : v.bindings) {
    Json e{{"target", b.target && !b.alive.expired() ? Json(b.target->Path()) : Json(nullptr)},
           {"component", b.component->name},
           {"method", b.method}};
    if (b.args) e["args"] = *b.args;
    out.push_back(e);
  }
  return out;
}

}  // namespace engine
