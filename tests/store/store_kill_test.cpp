// A player's progress must survive the game being killed at any moment: a child process writes
// values and reports each one after its Set returned; we SIGKILL it at random moments and check
// that every reported value is in the store when it is opened again.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/store/settings_store.h"
#include "tests/store/kill_payload.h"
#include "tests/store/store_test_util.h"

extern char** environ;

namespace engine {
namespace {

using namespace store_test;

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the child's stdout
};

Child Spawn(const fs::path& file, long first) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string program = STORE_KILL_CHILD, path = file.string(), index = std::to_string(first);
  char* argv[] = {program.data(), path.data(), index.data(), nullptr};
  Child child;
  if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  child.out = fds[0];
  return child;
}

// Reads until `out` holds a full line or the child is silent for too long.
bool ReadFirstLine(int fd, std::string* out) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (out->find('\n') == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    out->append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void ReadToEnd(int fd, std::string* out) {
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    out->append(buffer, static_cast<std::size_t>(n));
}

TEST(StoreKillTest, EveryReportedWriteSurvivesSigkill) {
  TempDir dir;
  const fs::path file = dir.path() / "settings.db";
  constexpr unsigned kSeed = 20240611;
  constexpr int kRounds = 24;
  std::mt19937 rng(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));

  long next = 0;  // the index the next child starts at
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Child child = Spawn(file, next);
    ASSERT_GT(child.pid, 0) << "cannot start " << STORE_KILL_CHILD;
    std::string out;
    // Most rounds kill mid-write; every fourth may also hit the child while it opens the store.
    if (round % 4 != 0) {
      EXPECT_TRUE(ReadFirstLine(child.out, &out)) << "the child never reported a write";
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
    }
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ReadToEnd(child.out, &out);
    close(child.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped on its own, exit code " << WEXITSTATUS(status);

    // Only complete lines count: a partial one was cut off by the kill.
    long reported = next - 1;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
         start = end + 1) {
      const long index = std::stol(out.substr(start, end - start));
      ASSERT_EQ(index, reported + 1);
      reported = index;
    }

    Log::TakeRecent();
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(store->persistent());
    ASSERT_TRUE(StoreErrors().empty()) << "a killed writer must leave a healthy store";
    for (long i = 0; i <= reported; ++i) {
      ASSERT_EQ(store->GetInt(KillKey('k', i), -1), i) << "lost k" << i;
      ASSERT_TRUE(store->GetString(KillKey('s', i)) == KillPayload(i)) << "lost s" << i;
    }
    if (reported >= 0) {
      // The child may have got one Set further than its last report.
      const int last = store->GetInt("last", -1);
      EXPECT_TRUE(last == reported || last == reported + 1)
          << "last " << last << " reported " << reported;
    }
    next = reported + 1;
  }
  EXPECT_GE(next, kRounds) << "too few writes happened to mean anything";
  EXPECT_EQ(IntegrityCheck(file), "ok");
  for (const fs::path& f : FilesIn(dir.path())) {
    EXPECT_EQ(f.filename().string().find(".corrupt-"), std::string::npos) << f;
  }
}

}  // namespace
}  // namespace engine
