// What the game finds in its data folder is not always a file: named pipes, devices and folders
// are refused at once instead of being waited on or read for ever; and the folder lock lets only
// one process hold the folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/folder_lock.h"
#include "platform/core/regular_file.h"

namespace {

namespace fs = std::filesystem;

class PlayerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(30);  // an open that waits would otherwise stall the suite: SIGALRM fails it
    std::string pattern = (fs::temp_directory_path() / "encore-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    alarm(0);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(PlayerFilesTest, OnlyRegularFilesOpenAndNothingWaits) {
  std::ofstream(dir / "photo.jpg") << "bytes";
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const struct {
    fs::path file;
    int flags;
    const char* error;  // null: opens
  } cases[] = {
      {dir / "photo.jpg", O_RDONLY, nullptr},
      {dir / "new.log", O_WRONLY | O_CREAT | O_APPEND, nullptr},
      {dir / "pipe", O_RDONLY, "not a regular file"},
      {dir / "pipe", O_WRONLY | O_CREAT | O_APPEND, "not a regular file"},  // no reader: no wait
      {dir / "pipe", O_RDWR, "not a regular file"},
      {dir / "folder", O_RDONLY, "is a folder"},
      {"/dev/zero", O_RDONLY, "not a regular file"},  // a read that never ends
      {dir / "missing", O_RDONLY, "cannot open: No such file"},
  };
  for (const auto& c : cases) {
    std::string error;
    const int fd = engine::OpenRegularFile(c.file, c.flags, 0644, &error);
    if (!c.error) {
      EXPECT_GE(fd, 0) << c.file << ": " << error;
      // Back in blocking mode: a short write or read is not an EAGAIN surprise later.
      EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      close(fd);
    } else {
      EXPECT_EQ(fd, -1) << c.file;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
      EXPECT_NE(error.find(c.file.filename().string()), std::string::npos) << error;
    }
  }
}

TEST_F(PlayerFilesTest, WholeFileReadsAndAppendsStopAtWhatIsNotAFile) {
  ASSERT_TRUE(engine::AppendToRegularFile(dir / "events", "one\n"));
  ASSERT_TRUE(engine::AppendToRegularFile(dir / "events", "two\n"));
  EXPECT_EQ(engine::ReadRegularFile(dir / "events", 100).value_or("?"), "one\ntwo\n");
  std::string error;
  EXPECT_FALSE(engine::ReadRegularFile(dir / "events", 7, &error));
  EXPECT_NE(error.find("larger than 7 bytes"), std::string::npos) << error;
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(engine::AppendToRegularFile(dir / "pipe", "line\n", &error));
  EXPECT_FALSE(engine::ReadRegularFile(dir / "pipe", 100, &error));
  EXPECT_FALSE(engine::ReadRegularFile("/dev/urandom", 1 << 20, &error));
}

TEST_F(PlayerFilesTest, OneHolderOfTheFolderAtATime) {
  using Outcome = engine::FolderLock::Outcome;
  Outcome outcome;
  std::string error;
  auto first = engine::FolderLock::Acquire(dir, &outcome, &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(outcome, Outcome::kLocked);

  // Another open of the lock file stands for another process: flock locks belong to the open.
  EXPECT_EQ(engine::FolderLock::Acquire(dir, &outcome, &error), nullptr);
  EXPECT_EQ(outcome, Outcome::kBusy);
  EXPECT_NE(error.find("in use by another running copy"), std::string::npos) << error;

  first.reset();
  EXPECT_NE(engine::FolderLock::Acquire(dir, &outcome, &error), nullptr) << "let go with its holder";
  EXPECT_EQ(outcome, Outcome::kLocked);

  // A "folder" that is a file: nothing can be locked there, and nobody else can lock it either.
  std::ofstream(dir / "plain") << "x";
  EXPECT_EQ(engine::FolderLock::Acquire(dir / "plain", &outcome, &error), nullptr);
  EXPECT_EQ(outcome, Outcome::kUnlockable);
}

}  // namespace
