#include "platform/image/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>

#include "platform/core/durable_sync.h"
#include "platform/core/regular_file.h"
#include "platform/image/image_codec.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

bool Fail(std::string* error, const fs::path& file, const std::string& what, int err = 0) {
  if (error) *error = file.string() + ": " + what + (err ? ": " + ErrnoText(err) : "");
  return false;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // should not happen for regular files; do not spin
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// ".<target name>.tmp-": hidden and unmistakable, so the game never loads a leftover from a crash
// as the real file.
std::string TempPrefix(const fs::path& target) {
  std::string base = target.filename().string();
  if (base.size() > 180) base.resize(180);  // stay under the file name limit
  return "." + base + ".tmp-";
}

fs::path TempPathBeside(const fs::path& folder, const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return folder / (TempPrefix(target) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1)));
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& file, std::string* error) {
  // Never waits on a FIFO nor reads a device that has no end.
  constexpr size_t kMaxBytes = size_t{1} << 30;
  try {
    std::optional<std::string> text = ReadRegularFile(file, kMaxBytes, error);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
  } catch (const std::bad_alloc&) {
    Fail(error, file, "file too large to load");
    return std::nullopt;
  }
}

bool WriteFileAtomic(const fs::path& target, std::span<const uint8_t> header,
                     std::span<const uint8_t> data, std::string* error) {
  if (!target.has_filename()) return Fail(error, target, "not a file path");
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  struct stat old {};
  const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempPathBeside(folder, target);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int err = errno;
    return Fail(error, target, "cannot create a temporary file in its folder", err);
  }
  if (keepMode) ::fchmod(fd, old.st_mode & 07777);  // best effort: a fresh mode is still usable

  // Call straight after the failing call: it reads errno first.
  auto abandon = [&](const char* what) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, target, what, err);
  };
  if (!WriteAll(fd, header) || !WriteAll(fd, data)) return abandon("write failed");
  if (::fsync(fd) != 0) return abandon("flush to disk failed");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0 && errno != EINTR) return abandon("close failed");
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace file");

  // Makes the rename itself durable. Failing here is not fatal: the target holds either the old
  // or the new contents, both complete.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  // Where the durable copy lags (the browser), the new contents go to the journal first: the
  // page puts them back at the next start if the copy did not land (it says so if they did not
  // fit in the journal).
  if (DurableJournal* journal = CurrentDurableJournal()) {
    std::vector<uint8_t> contents(header.begin(), header.end());
    contents.insert(contents.end(), data.begin(), data.end());
    std::error_code ec;
    const fs::path absolute = fs::absolute(target, ec);
    journal->Append(std::string(kJournalFile) + (ec ? target : absolute).string(), contents);
  }
  SyncDurableFiles();
  return true;
}

int RemoveLeftoverTempFiles(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = TempPrefix(target);
  const std::string ours = prefix + std::to_string(::getpid()) + "-";
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.rfind(ours, 0) == 0) continue;
    std::error_code removeError;
    if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

bool WritePng(const fs::path& target, const Image& image, std::string* error) {
  std::string encodeError;
  const std::vector<uint8_t> bytes = EncodePng(image, &encodeError);
  if (bytes.empty()) return Fail(error, target, encodeError);
  return WriteFileAtomic(target, {}, bytes, error);
}

bool WriteJpeg(const fs::path& target, const Image& image, int quality, std::string* error) {
  std::string encodeError;
  const std::vector<uint8_t> bytes = EncodeJpeg(image, quality, &encodeError);
  if (bytes.empty()) return Fail(error, target, encodeError);
  return WriteFileAtomic(target, {}, bytes, error);
}

}  // namespace engine
