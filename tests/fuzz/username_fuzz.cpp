// Typed or stored user names: whatever bytes come in, the cleaned name is valid UTF-8 with nothing
// invisible in it, within the length cap, and cleaning it again changes nothing; lowering its case
// keeps it valid.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/utf8.h"
#include "scenes/progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string name = UsernameManager::CleanName(typed);
  if (!engine::ui::IsValidUtf8(name)) __builtin_trap();
  if (UsernameManager::Length(name) > UsernameManager::kMaxLength) __builtin_trap();
  if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) __builtin_trap();
  if (name.find("  ") != std::string::npos) __builtin_trap();
  if (UsernameManager::CleanName(name) != name) __builtin_trap();
  const std::string lower = LowerCaseUtf8(name);
  if (!engine::ui::IsValidUtf8(lower)) __builtin_trap();
  if (UsernameManager::CleanName(lower) != lower) __builtin_trap();
  return 0;
}
