// Writes progress as fast as it can until the kill test shoots it down:
//   store_kill_child <store file> <first index>
// For each index i: k<i> := i, s<i> := KillPayload(i), last := i, then "i\n" on stdout. A line on
// stdout therefore promises that all three Sets of that index had returned.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/settings_store.h"
#include "tests/store/kill_payload.h"

using engine::store_test::KillKey;
using engine::store_test::KillPayload;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_kill_child <store file> <first index>\n");
    return 2;
  }
  const auto store = engine::SettingsStore::Open(argv[1]);
  if (!store->persistent()) return 3;
  const long first = std::strtol(argv[2], nullptr, 10);
  for (long i = first; i < first + 1000000; ++i) {
    store->SetInt(KillKey('k', i), static_cast<int>(i));
    store->SetString(KillKey('s', i), KillPayload(i));
    store->SetInt("last", static_cast<int>(i));
    const std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return 4;
  }
  return 0;
}
