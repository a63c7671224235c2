// Components the interface tests attach: a pointer handler that records what it gets, and a
// target for event bindings.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui::testing {

// Appends one word per callback, so a test can compare the exact order of events, not just their
// number.
class Probe : public Component, public PointerHandler {
 public:
  // Returned by PointerKinds(), so a test can change what the probe declares without a subclass.
  // The callbacks record whatever arrives and do not check it.
  unsigned kinds = kPointerDrag;
  std::vector<std::string> log;

  unsigned PointerKinds() const override { return kinds; }
  void OnPointerDown(PointerData&) override { log.push_back("down"); }
  void OnPointerUp(PointerData&) override { log.push_back("up"); }
  void OnPointerClick(PointerData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerData&) override { log.push_back("begin"); }
  void OnDrag(PointerData&) override { log.push_back("drag"); }
  void OnEndDrag(PointerData&) override { log.push_back("end"); }
  // Nothing is exposed by name; tests read the fields directly.
  static void Reflect(TypeBuilder<Probe>&) {}
};

// Its methods take no argument, a float and a string, one for each shape of bound call, and each
// leaves a visible trace.
class Counter : public Component {
 public:
  int bumps = 0;
  float sum = 0;
  std::string said;

  void Bump() { ++bumps; }
  void Add(float v) { sum += v; }
  void Say(std::string s) { said = std::move(s); }
  // Bindings find methods by these strings, so renaming one breaks them without a compile error.
  // Only bumps is registered as state.
  static void Reflect(TypeBuilder<Counter>& t) {
    t.State("bumps", &Counter::bumps)
        .Method("Bump", &Counter::Bump)
        .Method("Add", &Counter::Add)
        .Method("Say", &Counter::Say);
  }
};

// Must run before anything looks the two types up by name.
inline void RegisterTestTypes() {
  TypeRegistry::Get().Add<Probe>("UiTestProbe");
  TypeRegistry::Get().Add<Counter>("UiTestCounter");
}

}  // namespace engine::ui::testing
