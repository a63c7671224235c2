/*
 * Guards a folder for one process by opening a lock file in it and holding flock on the descriptor
 * for the life of the returned object.
 */
#include "platform/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/regular_file.h"

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder,
                                                Outcome* outcome, std::string* error) {
  const std::filesystem::path file = folder / kFileName;
  std::string why;
  const int fd = OpenRegularFile(file, O_RDWR | O_CREAT, 0644, &why);
  if (fd < 0) {
    *outcome = Outcome::kUnlockable;
    *error = why;
    return nullptr;
  }
  int rc;
  do {
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; a signal's EINTR is no answer, so
    // it tries again.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Kept before close, which may change errno, since both the outcome and the message depend on
    // it.
    const int err = errno;
    ::close(fd);
    *outcome = err == EWOULDBLOCK ? Outcome::kBusy : Outcome::kUnlockable;
    *error = err == EWOULDBLOCK
                 ? folder.string() + " is in use by another running copy of the game"
                 : file.string() + ": cannot lock: " +
                       std::error_code(err, std::generic_category()).message();
    return nullptr;
  }
  *outcome = Outcome::kLocked;
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  ::close(fd_);  // closing the only descriptor lets go of the lock
}

}  // namespace engine
