// The debug log: every line goes to stderr, to a log file in the data folder, and to a buffer the
// test console reads back with `log`.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // Writes one line. Safe to call from any thread (the photo writer logs from its own thread).
  static void Write(std::string_view line);
  // Engine diagnostics (not part of the game's own log texts); same sinks, prefixed with the area.
  static void Error(std::string_view area, std::string_view message);
  static void Info(std::string_view area, std::string_view message);

  // Appends every later line to this file as well (created if missing).
  static void OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  // Lines written since the last call.
  static std::vector<std::string> TakeRecent();
  static void SetEchoToStderr(bool echo);
};

}  // namespace engine
