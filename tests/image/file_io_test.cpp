/*
 * Checks that saving a file either puts the complete new content under its name or leaves what was
 * there untouched, and that reading gives back the bytes or a reason. Each test gets its own
 * folder, made before it and removed after it, and works only inside it. The write tests prepare a
 * target, call WriteFileAtomic, then compare the target's content and look for stray names beside
 * it. Failures come from unusable paths, a read-only folder, a file size limit, and a child
 * process killed while writing. The last test sends encoded images through the same folder and
 * decodes them again.
 */
#include "platform/image/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/image/image_codec.h"
#include "tests/image/test_images.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

std::string Contents(const fs::path& file) {
  // A file that cannot be opened reads as an empty string, so a missing file and an empty one look
  // alike here.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests running in parallel out of each other's folders. Ids
    // get reused, so SetUp first removes whatever an earlier run left under the same name.
    folder_ = fs::temp_directory_path() /
              ("encore_image_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    // Deleting entries needs write permission on the folder, which the read-only case takes away.
    // The error_code overloads keep clean-up from throwing.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }

  // Everything in the folder except the given names: stray temp files show up here.
  std::vector<std::string> Others(std::initializer_list<std::string> expected) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end())
        found.push_back(name);
    }
    return found;
  }

  fs::path folder_;
};

TEST_F(FileIoTest, WritesHeaderThenDataAndLeavesNothingElse) {
  const fs::path target = folder_ / "photo.ppm";
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(target, B("P6\n1 1\n255\n"), B("abc"), &error)) << error;
  // The two buffers land back to back: 11 bytes of header, then 3 of data.
  EXPECT_EQ(Contents(target), "P6\n1 1\n255\nabc");
  EXPECT_TRUE(Others({"photo.ppm"}).empty());
}

TEST_F(FileIoTest, OverwriteReplacesLongerFileAndKeepsItsMode) {
  const fs::path target = folder_ / "photo.jpg";
  // The old file is far longer than the new one: overwriting in place without truncating would
  // leave 4997 bytes of x after "new".
  Put(target, std::string(5000, 'x'));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(target, {}, B("new"), &error)) << error;
  EXPECT_EQ(Contents(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(Others({"photo.jpg"}).empty());
}

TEST_F(FileIoTest, FailedWritesKeepTheOldFileAndLeaveNoTemp) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& folder)> setUp;  // returns the target to write
    const char* reason;                                     // expected in the error text
  };
  const Case cases[] = {
      {"folder does not exist",
       [](const fs::path& folder) { return folder / "missing" / "photo.jpg"; }, "No such file"},
      {"folder is a file",
       [](const fs::path& folder) {
         Put(folder / "plain", "x");
         return folder / "plain" / "photo.jpg";
       },
       "Not a directory"},
      {"target is a folder",  // fails only at the rename, after the temp file is written
       [](const fs::path& folder) {
         // A plain file cannot be renamed over a folder; the system's text for that, "Is a
         // directory", contains the expected reason.
         fs::create_directory(folder / "photo.jpg");
         Put(folder / "photo.jpg" / "inside", "old");
         return folder / "photo.jpg";
       },
       "directory"},
      {"folder is read-only",
       [](const fs::path& folder) {
         Put(folder / "photo.jpg", "old");
         // Read and execute stay, so photo.jpg can still be looked up and read, but no new entry
         // can be created beside it.
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return folder / "photo.jpg";
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture runs SetUp once per test, not per case, so each case rebuilds the folder itself.
    // TearDown goes first because it restores the write permission that removing the folder needs.
    TearDown();
    SetUp();
    const fs::path target = c.setUp(folder_);
    if (std::string(c.name) == "folder is read-only" && ::geteuid() == 0) {
      // root writes into read-only folders anyway; the other cases still run
      continue;
    }
    // Taken before the write, to compare with afterwards. The first two targets do not exist; the
    // other two do, one as a folder and one as a file holding "old".
    const bool existed = fs::exists(target);
    const std::string before = fs::is_regular_file(target) ? Contents(target) : "";
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, B("head"), B("new data"), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find("photo.jpg"), std::string::npos) << error;
    EXPECT_EQ(fs::exists(target), existed);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(Contents(target), before);
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    // "plain" belongs to the second case. "missing" is not listed, so a writer that created the
    // absent parent folder would be reported.
    const std::vector<std::string> left = Others({"photo.jpg", "plain"});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(left.empty()) << left.front();
  }
}

// A full disk: the write fails part way. RLIMIT_FSIZE makes the kernel refuse bytes past a size,
// which stands in for ENOSPC without needing a small filesystem.
TEST_F(FileIoTest, WriteFailingPartWayKeepsTheOldFile) {
  const fs::path target = folder_ / "photo.jpg";
  Put(target, "old photo");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit drops. An unprivileged process may raise it again up to the hard limit,
  // but could not restore a lowered hard limit.
  small.rlim_cur = 4096;
  // By default SIGXFSZ kills the process. Ignored, it lets the write past the limit return an
  // error that WriteFileAtomic can report.
  auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The result is checked only after the limit is restored, since the limit covers every file this
  // process writes, including test output sent to a file.
  const bool ok = WriteFileAtomic(target, B("head"), Bytes(100000, 7), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("write failed: File too large"), std::string::npos) << error;
  EXPECT_EQ(Contents(target), "old photo");
  EXPECT_TRUE(Others({"photo.jpg"}).empty());
}

// The process dies in the middle of the write (the kernel kills it at the size limit). The next
// start must still find the complete old file under the real name.
TEST_F(FileIoTest, CrashMidWriteLeavesTheOldFileInPlace) {
  const fs::path target = folder_ / "photo.jpg";
  Put(target, "old photo");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ also dumps core; a zero limit avoids that file.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::signal(SIGXFSZ, SIG_DFL);
    WriteFileAtomic(target, {}, Bytes(100000, 7));
    ::_exit(0);  // not reached: SIGXFSZ ends the process mid-write
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child was not killed mid-write";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Contents(target), "old photo");
  // A killed writer cannot clean up, so a leftover is accepted but not required; it must start
  // with the hidden temp prefix.
  for (const std::string& name : Others({"photo.jpg"})) {
    EXPECT_EQ(name.rfind(".photo.jpg.tmp-", 0), 0u) << name;  // hidden leftover, never loaded
  }
}

TEST_F(FileIoTest, ReadFileBytesReturnsContentsOrSaysWhy) {
  // The length is given because a plain C string would end at the zero byte.
  Put(folder_ / "photo.jpg", std::string("a\0b", 3));
  Put(folder_ / "empty.jpg", "");
  EXPECT_EQ(ReadFileBytes(folder_ / "photo.jpg"), (Bytes{'a', 0, 'b'}));
  // An empty file is a successful read of no bytes, distinct from the failures below.
  EXPECT_EQ(ReadFileBytes(folder_ / "empty.jpg"), Bytes{});

  std::string error;
  EXPECT_FALSE(ReadFileBytes(folder_ / "missing.jpg", &error));
  EXPECT_NE(error.find("missing.jpg: cannot open: No such file or directory"), std::string::npos)
      << error;
  EXPECT_FALSE(ReadFileBytes(folder_, &error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST_F(FileIoTest, WrittenImagesLoadBack) {
  // Neither 33 nor 17 is a multiple of 8, so the JPEG has partly filled blocks at its edges.
  const Image shot = testing::MakeNoise(33, 17, 4);
  std::string error;
  ASSERT_TRUE(WritePng(folder_ / "shot.png", shot, &error)) << error;
  ASSERT_TRUE(WriteJpeg(folder_ / "photo.jpg", shot, 75, &error)) << error;
  for (const char* name : {"shot.png", "photo.jpg"}) {
    SCOPED_TRACE(name);
    const auto bytes = ReadFileBytes(folder_ / name, &error);
    ASSERT_TRUE(bytes) << error;
    const DecodeResult r = DecodeImage(*bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image->width, 33);
    // PNG is lossless, so every byte must match, alpha included. JPEG changes pixel values, so
    // only its width is compared.
    if (std::string(name) == "shot.png") {
      EXPECT_EQ(r.image->pixels, shot.pixels);
    }
  }
  EXPECT_FALSE(WritePng(folder_ / "bad.png", Image(), &error));
  EXPECT_NE(error.find("nothing to encode"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder_ / "bad.png"));
}

}  // namespace
}  // namespace engine
