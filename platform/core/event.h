// Interface and animation events bound by name in scene data:
//   "onClick": [{"target": "/Canvas/Popup", "component": "GameStatePopup", "method": "Button"}]
// A binding without "args" passes the event's own value (a slider's value, a field's text) to an
// operation that takes one argument, and nothing to one that takes none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect_fwd.h"

namespace engine {

struct EventBinding {
  GameObject* target = nullptr;
  std::weak_ptr<const void> alive;
  const TypeInfo* component = nullptr;
  std::string method;
  std::shared_ptr<const Json> args;  // the binding's own "args"; null when it has none
};

class Event {
 public:
  // Without a value (a click).
  void Invoke() const;
  void Invoke(const Json& value) const;
  void AddListener(std::function<void(const Json&)> fn) { listeners_.push_back(std::move(fn)); }
  std::vector<EventBinding> bindings;

 private:
  std::vector<std::function<void(const Json&)>> listeners_;
};

template <>
struct Codec<Event> {
  static std::string Load(Event& v, const Json& j, LoadContext& ctx);
  static Json Save(const Event& v);

  // A binding list read once for many copies of what holds it (the names and arguments it gives);
  // Bind finds each target and checks it has the component, as Load does.
  struct Decoded {
    struct Binding {
      std::string target;
      const TypeInfo* component = nullptr;
      std::string method;
      std::shared_ptr<const Json> args;
    };
    std::vector<Binding> bindings;
  };
  static std::string Decode(Decoded& d, const Json& j);
  static std::string Bind(Event& v, const Decoded& d, LoadContext& ctx);
};

}  // namespace engine
