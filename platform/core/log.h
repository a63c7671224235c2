// The debug log: every line goes to a log file in the data folder and to a buffer the test
// console reads back with `log`; the terminal (stderr) shows warnings and errors only, unless
// SetTerminalLevel asks for more (`encore --verbose` shows every line).
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a line matters to someone reading the terminal.
enum class LogLevel { kDebug, kInfo, kWarning, kError };

class Log {
 public:
  // The game's own debug lines (the texts its services write). Safe to call from any thread
  // (the photo writer logs from its own thread).
  static void Write(std::string_view line);
  // Engine diagnostics (not part of the game's own log texts), prefixed with the area.
  static void Error(std::string_view area, std::string_view message);
  static void Warning(std::string_view area, std::string_view message);
  static void Info(std::string_view area, std::string_view message);

  // Appends every later line to this file as well (created if missing).
  static void OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  // Lines written since the last call.
  static std::vector<std::string> TakeRecent();
  // Lines of `lowest` and above go to the terminal (default: warnings).
  static void SetTerminalLevel(LogLevel lowest);
  // Off: nothing goes to the terminal (tests that read the log themselves).
  static void SetEchoToStderr(bool echo);

  // Runs `fn` with the process's standard error caught, then writes what was caught as info
  // lines of `area`: the messages system libraries print while they look for a device that is
  // not there (the game says in one line what it does instead).
  static void CatchStderr(std::string_view area, const std::function<void()>& fn);
};

}  // namespace engine
