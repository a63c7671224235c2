// What the kill-test child writes for index i, so the parent can check every byte came back.
#pragma once

#include <string>

namespace engine::store_test {

// "k12", "s12": built by appending (g++ 12 warns falsely on "k" + std::to_string(i) at -O3).
inline std::string KillKey(char prefix, long i) {
  std::string key(1, prefix);
  key += std::to_string(i);
  return key;
}

// Lengths up to a few pages, so some writes spill into overflow pages.
inline std::string KillPayload(long i) {
  std::string out(static_cast<std::size_t>((i * 733) % 9000), '\0');
  for (std::size_t j = 0; j < out.size(); ++j) out[j] = static_cast<char>(i * 31 + j * 7);
  return out;
}

}  // namespace engine::store_test
