// The store against bad files and bad disks: damaged files are moved aside, unusable folders fall
// back to memory, failed writes are saved later, and none of it crashes the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <thread>

#include "platform/store/settings_store.h"
#include "tests/store/store_test_util.h"

namespace engine {
namespace {

using namespace store_test;

// Enough rows to span several pages; closing the store folds the log into the file.
void WriteHealthyStore(const fs::path& file) {
  auto store = SettingsStore::Open(file);
  // 400 values of 90 bytes are 36,000 bytes, so the file has more than the four 4096-byte pages
  // that the broken-page case needs.
  for (int i = 0; i < 400; ++i) store->SetString("level" + std::to_string(i), std::string(90, 'a'));
  store.reset();
  // SQLite deletes the -wal file when the last connection closes cleanly. Tests that damage or
  // compare the main file rely on that, since a leftover log could bring changes of its own.
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
}

bool RunningAsRoot() {
  return geteuid() == 0;
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::TakeRecent(); }

  // Files the store moved aside ("settings.db.corrupt-<seconds>[-n]"), journals not counted.
  std::vector<fs::path> MovedAside() const {
    static const std::regex kAside(R"(settings\.db\.corrupt-\d+(-\d+)?)");
    std::vector<fs::path> out;
    for (const fs::path& f : FilesIn(dir_.path())) {
      if (std::regex_match(f.filename().string(), kAside)) out.push_back(f);
    }
    return out;
  }

  TempDir dir_;
  const fs::path file_ = dir_.path() / "settings.db";
};

struct DamageCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; everything they need
  // comes through file.
  void (*damage)(const fs::path& file);
};

const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
       std::string garbage;
       for (int i = 0; i < 10000; ++i) garbage += static_cast<char>(i * 31 + 7);
       WriteBytes(file, garbage);
     }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "coins=5\n"); }},
    {"TruncatedStore",
     [](const fs::path& file) {
       WriteHealthyStore(file);
       // The first half survives with its header, so the file still starts like a SQLite database
       // but lacks pages it refers to.
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"BrokenPageHeader",
     [](const fs::path& file) {
       WriteHealthyStore(file);
       std::string bytes = ReadBytes(file);
       constexpr std::size_t kPage = 4096;
       ASSERT_GT(bytes.size(), 4 * kPage);
       // Overwrites the start of the fourth page, bytes 12288 to 12299, where SQLite keeps a
       // b-tree page's header. Page one stays intact, so looking at the file's header alone does
       // not reveal the damage.
       for (std::size_t i = 0; i < 12; ++i) bytes[3 * kPage + i] = '\xa5';
       WriteBytes(file, bytes);
     }},
    {"OtherProgramsDatabase",
     [](const fs::path& file) {
       Sql(file,
           "CREATE TABLE settings(name TEXT, value TEXT); INSERT INTO settings VALUES('a','b');");
     }},
    {"OurFileWithNewerSchema",
     [](const fs::path& file) {
       WriteHealthyStore(file);
       // The rows are intact here; the schema version alone makes the store refuse the file.
       Sql(file, "PRAGMA user_version=2;");
     }},
    {"Directory",
     [](const fs::path& file) {
       fs::create_directories(file);
       WriteBytes(file / "inside.txt", "keep me");
     }},
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedFileTest : public StoreFileTest, public ::testing::WithParamInterface<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedFileTest, IsMovedAsideAndTheGameStartsWithDefaults) {
  // An ASSERT inside the damage function only returns from that function; this wrapper ends the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(GetParam().damage(file_));
  const bool wasDirectory = fs::is_directory(file_);
  const std::string before = wasDirectory ? "" : ReadBytes(file_);
  Log::TakeRecent();

  auto store = SettingsStore::Open(file_);
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(store->Keys().empty());
  const auto errors = StoreErrors();
  const auto aside = MovedAside();
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(aside.size(), 1u);
  // The moved file's name starts with the original path, so the trailing space makes sure the
  // original itself is named and not just the longer one.
  EXPECT_NE(errors[0].find(file_.string() + " "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line: " << errors[0];
  if (wasDirectory) {
    EXPECT_EQ(ReadBytes(aside[0] / "inside.txt"), "keep me");
  } else {
    EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the old file must be kept as it was";
  }

  store->SetInt("coins", 5);
  store.reset();
  store = SettingsStore::Open(file_);
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_TRUE(StoreErrors().empty());
  EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_F(StoreFileTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
  const auto now = static_cast<long>(std::time(nullptr));
  std::vector<fs::path> earlier;
  // The second used in the new name is read inside Open, a little after now. Occupying now to now
  // + 2 means the plain name is taken even if the clock ticks over in between.
  for (long t = now; t <= now + 2; ++t) {
    earlier.push_back(file_.string() + ".corrupt-" + std::to_string(t));
    WriteBytes(earlier.back(), "earlier " + std::to_string(t));
  }
  WriteBytes(file_, "garbage");

  auto store = SettingsStore::Open(file_);
  ASSERT_TRUE(store->persistent());
  const auto aside = MovedAside();
  ASSERT_EQ(aside.size(), earlier.size() + 1);
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    EXPECT_EQ(ReadBytes(earlier[i]), "earlier " + std::to_string(now + static_cast<long>(i)));
  }
  // Found by content, because which second went into its name is not known. The expected suffix is
  // -2: the plain name counts as the first.
  const auto fresh = std::find_if(aside.begin(), aside.end(),
                                  [](const fs::path& p) { return ReadBytes(p) == "garbage"; });
  ASSERT_NE(fresh, aside.end());
  EXPECT_TRUE(
      std::regex_match(fresh->filename().string(), std::regex(R"(settings\.db\.corrupt-\d+-2)")))
      << *fresh;
}

TEST_F(StoreFileTest, JournalLeftWithoutItsDatabaseIsNotReplayedIntoAFreshStore) {
  // Someone deleted the store but not its log: the old pages must not come back half-way.
  std::string wal;
  {
    auto store = SettingsStore::Open(file_);
    for (int i = 0; i < 50; ++i) store->SetInt("old" + std::to_string(i), i);
    // Read while the store is open, since closing it folds the log into the database and removes
    // it.
    wal = ReadBytes(file_.string() + "-wal");
  }
  ASSERT_GT(wal.size(), 4096u);
  fs::remove(file_);
  WriteBytes(file_.string() + "-wal", wal);
  Log::TakeRecent();

  auto store = SettingsStore::Open(file_);
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_EQ(StoreErrors().size(), 1u);
  store->SetInt("coins", 1);
  store.reset();
  EXPECT_EQ(IntegrityCheck(file_), "ok");
  EXPECT_EQ(SettingsStore::Open(file_)->Keys(), std::vector<std::string>{"coins"});
}

// A FIFO, a socket-like special file or a folder where SQLite keeps its journals: SQLite would
// wait on the pipe for ever, or fail every write. The store clears the special file away and keeps
// the player's values. Each open runs in a child so that a hang fails the test instead of stalling
// the suite.
TEST_F(StoreFileTest, SpecialFilesAtJournalNamesAreClearedAndTheValuesKept) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    for (const bool folder : {false, true}) {
      SCOPED_TRACE(std::string(suffix) + (folder ? " as a folder" : " as a FIFO"));
      fs::remove_all(dir_.path());
      fs::create_directories(dir_.path());
      // The temporary store closes at the end of this statement, which removes its -wal and -shm
      // files and frees those names for the FIFO or folder.
      SettingsStore::Open(file_)->SetInt("level", 41);
      const fs::path companion = file_.string() + suffix;
      ASSERT_TRUE(folder ? fs::create_directory(companion) : mkfifo(companion.c_str(), 0600) == 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        alarm(20);  // a hang ends the child with SIGALRM
        auto store = SettingsStore::Open(file_);
        const bool kept = store->persistent() && store->GetInt("level") == 41;
        store->SetInt("level", 42);
        // _exit skips destructors, so the child neither tears down the parent's dir_ nor closes
        // the store. The parent therefore finds 42 only if SetInt had already committed it.
        _exit(kept ? 0 : 3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << "the store hung or crashed (signal " << WTERMSIG(status) << ")";
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the stored level was not kept";
      EXPECT_EQ(SettingsStore::Open(file_)->GetInt("level"), 42);
      EXPECT_TRUE(MovedAside().empty());
    }
  }
}

TEST_F(StoreFileTest, UnreadableFileIsMovedAside) {
  if (RunningAsRoot()) GTEST_SKIP() << "root can read any file";
  WriteHealthyStore(file_);
  // Opening the file now fails, but renaming it needs write permission on the folder only, so it
  // can still be moved aside.
  fs::permissions(file_, fs::perms::none);
  Log::TakeRecent();
  auto store = SettingsStore::Open(file_);
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_EQ(StoreErrors().size(), 1u);
  EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_F(StoreFileTest, RowsOfUnknownKindAreSkippedWithOneLogLine) {
  {
    auto store = SettingsStore::Open(file_);
    store->SetInt("coins", 5);
    store->SetString("name", "Mia");
  }
  // The columns are key, kind, number and text. Kind 9 is unknown, 99999999999 does not fit an
  // int, and kind 2 (text) has no text; the three bad rows share one log line and the good rows
  // stay.
  Sql(file_,
      "INSERT INTO settings VALUES('odd', 9, 1, NULL);"
      "INSERT INTO settings VALUES('huge', 1, 99999999999, NULL);"
      "INSERT INTO settings VALUES('no text', 2, NULL, NULL);");
  Log::TakeRecent();
  auto store = SettingsStore::Open(file_);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "name"}));
  EXPECT_EQ(store->GetString("name"), "Mia");
  EXPECT_EQ(StoreErrors().size(), 1u);
  EXPECT_TRUE(MovedAside().empty());
}

struct UnusableCase {
  const char* name;
  fs::path (*place)(const fs::path& dir);  // the store file to open
  bool permissionBased;                    // root ignores file permissions
};

const UnusableCase kUnusableCases[] = {
    {"ParentIsAFile",
     [](const fs::path& dir) {
       WriteBytes(dir / "save", "not a folder");
       return dir / "save" / "settings.db";
     },
     false},
    {"ReadOnlyFolder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "ro");
       // Without the write bit the folder can be listed and entered, but no file can be created in
       // it.
       fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
       return dir / "ro" / "settings.db";
     },
     true},
    {"MissingFolderUnderReadOnlyFolder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "ro");
       fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
       return dir / "ro" / "save" / "settings.db";
     },
     true},
    {"DamagedFileInReadOnlyFolder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "ro");
       // Written before the folder loses its write bit; after that the damaged file cannot be
       // renamed, so moving it aside is not possible either.
       WriteBytes(dir / "ro" / "settings.db", "garbage");
       fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
       return dir / "ro" / "settings.db";
     },
     true},
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnusableLocationTest : public StoreFileTest,
                             public ::testing::WithParamInterface<UnusableCase> {};

INSTANTIATE_TEST_SUITE_P(Locations, UnusableLocationTest, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnusableLocationTest, FallsBackToMemoryWithALogLine) {
  if (GetParam().permissionBased && RunningAsRoot()) GTEST_SKIP() << "root ignores permissions";
  const fs::path file = GetParam().place(dir_.path());
  auto store = SettingsStore::Open(file);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->file(), file);
  const auto errors = StoreErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];

  store->SetInt("coins", 3);
  store->SetString("name", "Mia");
  EXPECT_EQ(store->GetInt("coins"), 3);
  EXPECT_EQ(store->GetString("name"), "Mia");
  EXPECT_TRUE(StoreErrors().empty()) << "one line at open, not one per write";
}

TEST_F(StoreFileTest, ReadOnlyStoreKeepsItsValuesForTheSession) {
  if (RunningAsRoot()) GTEST_SKIP() << "root ignores permissions";
  WriteHealthyStore(file_);
  const std::string before = ReadBytes(file_);
  // Only the file is read-only; its folder would still allow a rename, so the last check shows
  // that the store left it in place by choice.
  fs::permissions(file_, fs::perms::owner_read);
  Log::TakeRecent();

  auto store = SettingsStore::Open(file_);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->GetString("level7"), std::string(90, 'a'));
  EXPECT_EQ(StoreErrors().size(), 1u);
  store->SetInt("coins", 1);
  EXPECT_EQ(store->GetInt("coins"), 1);
  store.reset();
  EXPECT_TRUE(ReadBytes(file_) == before);
  EXPECT_TRUE(MovedAside().empty()) << "a read-only store is healthy, not damaged";
}

// Makes every file write of this process past `bytes` fail, like a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error instead. Hence it is set before the limit.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit drops. An unprivileged process can raise it again up to the hard limit,
    // which the destructor depends on.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes first, so that no write can meet it once the old handler is back.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(StoreFileTest, FailedWritesStayInTheSessionAndAreSavedByTheNextWrite) {
  auto store = SettingsStore::Open(file_);
  store->SetInt("coins", 1);
  const std::string photo(1 << 20, 'p');
  {
    // The 1 MiB photo cannot fit under 64 KiB. The small coins write fails too, because unsaved
    // changes go along with the next write; that gives the two errors counted below. Both values
    // are still readable meanwhile.
    const FileSizeLimit diskFull(64 << 10);
    store->SetString("photo", photo);
    store->SetInt("coins", 2);
    EXPECT_EQ(store->GetString("photo"), photo);
    EXPECT_EQ(store->GetInt("coins"), 2);
  }
  const auto errors = StoreErrors();
  ASSERT_EQ(errors.size(), 2u) << "one line per failed write";
  EXPECT_NE(errors[0].find("\"photo\""), std::string::npos) << errors[0];

  store->SetInt("stars", 3);  // the disk has room again
  store.reset();
  store = SettingsStore::Open(file_);
  EXPECT_TRUE(store->GetString("photo") == photo);
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_EQ(store->GetInt("stars"), 3);
  EXPECT_TRUE(StoreErrors().empty());
}

TEST_F(StoreFileTest, DeleteThatFailedIsRepeatedByTheNextWrite) {
  auto store = SettingsStore::Open(file_);
  store->SetString("photo", std::string(1 << 20, 'p'));
  store->SetInt("coins", 1);
  {
    // The limit equals the log's present size, so nothing can be appended to it and the delete
    // fails on disk while the session already hides the key.
    const FileSizeLimit diskFull(fs::file_size(file_.string() + "-wal"));
    store->DeleteKey("photo");
    EXPECT_FALSE(store->HasKey("photo"));
  }
  EXPECT_EQ(StoreErrors().size(), 1u);
  // Writing coins also repeats the delete; without that, photo would be back after the reopen.
  store->SetInt("coins", 2);
  store.reset();
  store = SettingsStore::Open(file_);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"coins"});
  EXPECT_EQ(store->GetInt("coins"), 2);
}

TEST_F(StoreFileTest, WaitsForAnotherWriterInsteadOfFailing) {
  auto store = SettingsStore::Open(file_);
  store->SetInt("coins", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Holds the lock for about 150 ms, so SetInt below passes only if the store waits longer than
  // that for a busy database.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  store->SetInt("coins", 2);  // blocks until the other writer is done
  // The thread uses other until its COMMIT returns, so it must end before the connection is
  // closed.
  release.join();
  sqlite3_close(other);
  EXPECT_TRUE(StoreErrors().empty());
  store.reset();
  EXPECT_EQ(SettingsStore::Open(file_)->GetInt("coins"), 2);
}

}  // namespace
}  // namespace engine
