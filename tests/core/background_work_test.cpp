// Work on worker threads: every piece runs exactly once, a failing piece still counts as done, and
// stopping mid-way waits for the pieces running and starts no others.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/background_work.h"

namespace {

TEST(BackgroundWork, RunsEveryPieceOnceEvenWhenOneThrows) {
  constexpr int kPieces = 200;
  std::vector<std::atomic<int>> runs(kPieces);
  std::vector<std::function<void()>> work;
  for (int i = 0; i < kPieces; ++i) {
    work.push_back([&runs, i] {
      ++runs[i];
      if (i == 17) throw std::runtime_error("a broken painter");
    });
  }
  engine::BackgroundWork job(std::move(work), 3);
  EXPECT_EQ(job.size(), static_cast<size_t>(kPieces));
  for (int i = 0; i < 2000 && !job.finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(job.finished());
  for (int i = 0; i < kPieces; ++i) EXPECT_EQ(runs[i].load(), 1) << "piece " << i;
}

TEST(BackgroundWork, StoppingWaitsForRunningPiecesAndStartsNoMore) {
  std::atomic<int> started{0}, ended{0};
  {
    std::vector<std::function<void()>> work(50, [&] {
      ++started;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ++ended;
    });
    engine::BackgroundWork job(std::move(work), 2);
    while (started == 0) std::this_thread::yield();
  }
  EXPECT_EQ(started.load(), ended.load()) << "no piece is left running";
  EXPECT_LT(started.load(), 50);
}

TEST(BackgroundWork, NothingToDoIsFinishedAtOnce) {
  engine::BackgroundWork job({});
  EXPECT_TRUE(job.finished());
}

}  // namespace
