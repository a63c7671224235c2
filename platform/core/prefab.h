// A template: an object tree kept in scene-file form, copied by Engine::Instantiate. Holds Json, so
// only the files that build or edit a template's tree include it (platform/core/reflect.h does);
// headers that only pass templates around name engine::Prefab from platform/core/reflect_fwd.h.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/reflect_fwd.h"

namespace engine {

struct Prefab {
  std::string name;
  std::string sourceFile;
  Json object;             // the object tree, in scene-file form (an object or an instance of a part)
  std::string partFolder;  // where the parts its instances name are found
};

}  // namespace engine
