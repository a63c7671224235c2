// Animator controller files: any text is parsed and checked (parameters, clips and their events
// and bone keys, states, transitions and conditions), and refused naming the item or accepted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/anim/animator_controller.h"
#include "platform/core/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<engine::Json> doc = engine::ParseJsonText(text, &error);
  if (!doc) return 0;
  auto controller = engine::ParseAnimatorController(*doc, "fuzz.json", &error);
  if (!controller && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
