// Shared by the stage physics tests: components that write every contact call, and every physics
// step, into one log, so a test reads the order in which things happened.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace contact_test {

using Lines = std::vector<std::string>;

// The calls of one step come in the engine's pair order; tests compare them as a set.
inline Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct Log {
  std::vector<std::string> lines;

  int IndexOf(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // The contact lines only, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (!l.starts_with("step ")) out.push_back(l);
    return out;
  }
};

// "Zone trigger enter Box", with " (tag)" when the other object has a tag.
class Listener : public engine::Component {
 public:
  Log* log = nullptr;

  void OnTriggerEnter(engine::GameObject& o) override { Write("trigger enter", o); }
  void OnTriggerExit(engine::GameObject& o) override { Write("trigger exit", o); }
  void OnCollisionEnter(engine::GameObject& o) override { Write("collision enter", o); }
  void OnCollisionExit(engine::GameObject& o) override { Write("collision exit", o); }
  static void Reflect(engine::TypeBuilder<Listener>&) {}

 private:
  void Write(const char* what, const engine::GameObject& o) {
    if (!log) return;
    std::string line = gameObject()->name + " " + what + " " + o.name;
    if (!o.tag.empty()) line += " (" + o.tag + ")";
    log->lines.push_back(line);
  }
};

// "step 1", "step 2", ... from its FixedUpdate. It should be the first live component of the
// engine, so its line opens each step.
class StepMarker : public engine::Component {
 public:
  Log* log = nullptr;
  int steps = 0;
  void FixedUpdate(float) override {
    if (log) log->lines.push_back("step " + std::to_string(++steps));
  }
  static void Reflect(engine::TypeBuilder<StepMarker>&) {}
};

inline void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  if (!r.Find("ContactTestListener")) r.Add<Listener>("ContactTestListener");
  if (!r.Find("ContactTestStepMarker")) r.Add<StepMarker>("ContactTestStepMarker");
}

}  // namespace contact_test
