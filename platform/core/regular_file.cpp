/*
 * Opens, reads and appends to files while turning away folders, pipes, sockets and devices. The
 * reader and the appender both go through OpenRegularFile, own the descriptor it returns and close
 * it on each way out. Failure is told by the return value, with a message in *error if the caller
 * passed one.
 */
#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

void Describe(std::string* error, const std::filesystem::path& file, const std::string& what,
              int err = 0) {
  if (!error) return;
  *error = file.string() + ": " + what;
  if (err) *error += ": " + std::error_code(err, std::generic_category()).message();
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode, std::string* error) {
  // O_NONBLOCK: opening a FIFO for reading would wait for a writer, and for writing fail with
  // ENXIO instead of waiting for a reader. O_NOCTTY: a terminal never becomes ours.
  const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  if (fd < 0) {
    // errno is copied first because building the message may overwrite it. ENXIO is what a FIFO
    // opened for writing without a reader gives, so it is told as a wrong kind of file, with no
    // system text.
    const int err = errno;
    Describe(error, file, err == ENXIO ? "not a regular file" : "cannot open", err == ENXIO ? 0 : err);
    return -1;
  }
  struct stat st {};
  // Asks the open descriptor, not the path, so a file swapped in after the open cannot change the
  // answer.
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    Describe(error, file, "cannot inspect", err);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    Describe(error, file, S_ISDIR(st.st_mode) ? "is a folder, not a file" : "not a regular file");
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  // Clears one flag and keeps the rest, such as O_APPEND.
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error) {
  const int fd = OpenRegularFile(file, O_RDONLY, 0, error);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      Describe(error, file, "read failed", err);
      return std::nullopt;
    }
    if (n == 0) break;
    // Tested before appending: exactly maxBytes passes, one byte more fails.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      Describe(error, file, "larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool AppendToRegularFile(const std::filesystem::path& file, std::string_view text,
                         std::string* error) {
  const int fd = OpenRegularFile(file, O_WRONLY | O_CREAT | O_APPEND, 0666, error);
  if (fd < 0) return false;
  bool ok = true;
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so EIO stands in; stopping here keeps the loop from
      // spinning.
      Describe(error, file, "write failed", n < 0 ? errno : EIO);
      ok = false;
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

}  // namespace engine
