/*
 * Sends log lines to the terminal, the log file and an in-memory buffer, all held in one shared
 * state. The public writers pass their text to Emit, which does the three writes under the state's
 * mutex, so lines from several threads do not mix. That mutex is not recursive: code holding it
 * must not call the writers. CatchStderr points standard error at a temporary file while a
 * function runs, then logs what it collected.
 */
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
  LogLevel terminal = LogLevel::kWarning;
  int terminalFd = -1;  // while standard error is caught: where the terminal went
};

LogState& State() {
  static LogState state;
  return state;
}

void Emit(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo && level >= s.terminal) {
    std::string out(line);
    out += '\n';
    if (s.terminalFd >= 0) {
      // Standard error is the catcher's file just now, so the line goes straight to the saved
      // terminal descriptor.
      ssize_t ignored = ::write(s.terminalFd, out.data(), out.size());
      (void)ignored;
    } else {
      std::fwrite(out.data(), 1, out.size(), stderr);
    }
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  // Keep the buffer bounded when nobody reads it (a long autoplay run).
  if (s.recent.size() > 10000) s.recent.erase(s.recent.begin(), s.recent.begin() + 5000);
  // Trimming comes first: 10001 stored lines drop to 5001, and this one makes 5002.
  s.recent.emplace_back(line);
}

std::string Tagged(std::string_view area, std::string_view label, std::string_view message) {
  std::string out = "[" + std::string(area) + "] ";
  if (!label.empty()) out += std::string(label) + ": ";
  return out + std::string(message);
}

}  // namespace

void Log::Write(std::string_view line) { Emit(LogLevel::kDebug, line); }

void Log::Error(std::string_view area, std::string_view message) {
  Emit(LogLevel::kError, Tagged(area, "error", message));
}

void Log::Warning(std::string_view area, std::string_view message) {
  Emit(LogLevel::kWarning, Tagged(area, "", message));
}

void Log::Info(std::string_view area, std::string_view message) {
  Emit(LogLevel::kInfo, Tagged(area, "", message));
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
    // On success the FILE owns the descriptor and fclose closes it; on failure it must be closed
    // here.
    s.file = ::fdopen(fd, "a");
    if (!s.file) ::close(fd);
  } else {
    // Stored by hand because Emit would lock the mutex already held here.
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

void Log::SetTerminalLevel(LogLevel lowest) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.terminal = lowest;
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::CatchStderr(std::string_view area, const std::function<void()>& fn) {
  LogState& s = State();
  std::FILE* catcher = std::tmpfile();
  int saved = -1;
  {
    std::lock_guard lock(s.mutex);
    // A nested call finds terminalFd set and leaves the outer catch alone.
    if (catcher && s.terminalFd < 0) {
      std::fflush(stderr);
      saved = ::dup(STDERR_FILENO);
      if (saved >= 0 && ::dup2(::fileno(catcher), STDERR_FILENO) >= 0) {
        s.terminalFd = saved;
      } else if (saved >= 0) {
        ::close(saved);
        saved = -1;
      }
    }
  }
  // Runs without the mutex, so fn may log.
  fn();
  if (saved < 0) {  // nothing was caught (no temporary file, or already catching)
    if (catcher) std::fclose(catcher);
    return;
  }
  {
    std::lock_guard lock(s.mutex);
    // Flushed while still redirected, or buffered text would reach the terminal.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    s.terminalFd = -1;
  }
  // The duplicate descriptor shared the file position, so writing left it at the end.
  std::rewind(catcher);
  std::string line;
  for (int c; (c = std::fgetc(catcher)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty()) Info(area, line);
    line.clear();
  }
  // Text after the last newline still counts as a line.
  if (!line.empty()) Info(area, line);
  std::fclose(catcher);
}

}  // namespace engine
