// One process at a time on a folder: two copies of the game on the same player data would each
// keep their own idea of the progress and overwrite the other's. The lock is an advisory flock on
// a file in the folder, taken without waiting and let go when the holder ends, however it ends (a
// killed process holds nothing).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  enum class Outcome {
    kLocked,     // this process holds the folder
    kBusy,       // another process holds it
    kUnlockable  // no lock file can be made there (a read-only folder): nobody can hold it
  };

  // Takes the lock on `folder` (which must exist). *error says why when it is not kLocked; the
  // lock is null then.
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, Outcome* outcome,
                                             std::string* error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
