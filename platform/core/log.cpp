#include "platform/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/core/regular_file.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::vector<std::string> recent;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  // Keep the buffer bounded when nobody reads it (a long autoplay run).
  if (s.recent.size() > 10000) s.recent.erase(s.recent.begin(), s.recent.begin() + 5000);
  s.recent.emplace_back(line);
}

void Log::Error(std::string_view area, std::string_view message) {
  Write(std::string("[") + std::string(area) + "] error: " + std::string(message));
}

void Log::Info(std::string_view area, std::string_view message) {
  Write(std::string("[") + std::string(area) + "] " + std::string(message));
}

void Log::OpenFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  // A FIFO or a device in place of the log must not hold the game up: then there is no log file.
  std::string error;
  const int fd = OpenRegularFile(file, O_WRONLY | O_CREAT | O_APPEND, 0666, &error);
  if (fd >= 0) {
    s.file = ::fdopen(fd, "a");
    if (!s.file) ::close(fd);
  } else {
    const std::string line = "[log] error: no log file (" + error + ")";
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.recent.push_back(line);
  }
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

std::vector<std::string> Log::TakeRecent() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  out.swap(s.recent);
  return out;
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace engine
