// A template: an object tree kept in scene-file form, copied by Engine::Instantiate. Holds Json, so
// only the files that build or edit a template's tree include it (platform/core/reflect.h does);
// headers that only pass templates around name engine::Prefab from platform/core/reflect_fwd.h.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/core/reflect_fwd.h"

namespace engine {

struct BuildPlan;

// A template's object tree, in scene-file form (an object or an instance of a part). Read it as a
// Json; replace it by assignment or change it in place through Edit(). Either drops what the
// engine kept of the old tree for its copies (Engine::Instantiate composes the tree once and keeps
// it ready to build), so the next copy is made from the tree as it stands.
class PrefabTree {
 public:
  PrefabTree() = default;
  PrefabTree& operator=(Json tree) {
    tree_ = std::move(tree);
    plan_.reset();
    return *this;
  }
  const Json& json() const { return tree_; }
  operator const Json&() const { return tree_; }
  Json& Edit() {
    plan_.reset();
    return tree_;
  }

 private:
  friend class Engine;
  Json tree_;
  mutable std::shared_ptr<const BuildPlan> plan_;
};

struct Prefab {
  std::string name;
  std::string sourceFile;
  PrefabTree object;
  std::string partFolder;  // where the parts its instances name are found
};

}  // namespace engine
