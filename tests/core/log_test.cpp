// The debug log's sinks: the terminal shows warnings and errors (every line when asked), the
// buffer and file get everything, and library noise on standard error is caught into the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// What reached file descriptor 2 while `fn` ran.
template <class Fn>
std::string Terminal(Fn fn) {
  std::fflush(stderr);
  std::FILE* f = std::tmpfile();
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(f), STDERR_FILENO);
  fn();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string out;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  std::fclose(f);
  return out;
}

void OneOfEach() {
  Log::Write("Fetching data...");
  Log::Info("cloud", "fetch failed: no address");
  Log::Warning("audio", "playing silently");
  Log::Error("scene", "no scene named X");
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::TakeRecent(); }
  void TearDown() override { Log::SetTerminalLevel(LogLevel::kWarning); }
};

TEST_F(LogTest, TheTerminalShowsWarningsAndErrorsUnlessAskedForAll) {
  const std::vector<std::string> all = {"Fetching data...", "[cloud] fetch failed: no address",
                                        "[audio] playing silently",
                                        "[scene] error: no scene named X"};
  EXPECT_EQ(Terminal(OneOfEach), all[2] + "\n" + all[3] + "\n");
  EXPECT_EQ(Log::TakeRecent(), all) << "the log keeps every line";
  Log::SetTerminalLevel(LogLevel::kDebug);
  EXPECT_EQ(Terminal(OneOfEach), all[0] + "\n" + all[1] + "\n" + all[2] + "\n" + all[3] + "\n");
}

TEST_F(LogTest, NoiseOnStandardErrorIsCaughtIntoTheLog) {
  const std::string terminal = Terminal([] {
    Log::CatchStderr("audio", [] {
      std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
      ssize_t n = ::write(STDERR_FILENO, "AL lib: (EE) no device\npartial", 30);
      (void)n;
      Log::Warning("audio", "said while catching");  // the game's own lines still get through
    });
  });
  EXPECT_EQ(terminal, "[audio] said while catching\n");
  EXPECT_EQ(Log::TakeRecent(),
            (std::vector<std::string>{"[audio] said while catching",
                                      "[audio] ALSA lib pcm.c: Unknown PCM default",
                                      "[audio] AL lib: (EE) no device", "[audio] partial"}));
  EXPECT_EQ(Terminal([] { std::fprintf(stderr, "after\n"); }), "after\n")
      << "standard error is back where it was";
}

}  // namespace
