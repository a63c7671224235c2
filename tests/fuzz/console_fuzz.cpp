// Console lines as a script (or a person at `--script -`) types them: split, quoted, resolved and
// checked, and either run or refused with exit code 2; never an abort. Commands that run the
// clock, load scenes or draw are left out so that each input stays quick; what they parse is
// shared with the commands that stay (numbers, targets, JSON arguments).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/console.h"
#include "platform/core/log.h"

namespace {

bool Slow(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  for (const char* slow : {"advance", "sleep", "restart", "screenshot", "start", "load", "quit",
                           "keys", "tap", "type", "slider"})
    if (command == slow) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::ostringstream out, err;
  static Console* console = [] {
    engine::Log::SetEchoToStderr(false);
    GameOptions options;
    options.gameData = ENCORE_FUZZ_DATA_DIR;
    auto* c = new Console(options, out, err);
    c->Execute("start");
    c->Execute("advance 3");  // the menu, with the start-up scene's objects
    return c;
  }();
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) {
    if (Slow(line)) continue;
    if (console->Execute(line) != Console::kGoOn) break;
  }
  out.str("");
  err.str("");
  engine::Log::TakeRecent();
  return 0;
}
