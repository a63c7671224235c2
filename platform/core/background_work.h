// A list of independent pieces of work run on a few worker threads while the main thread goes on
// drawing frames (the start-up screen's loading bar reads done() / size()). Pieces are taken in
// order; each must be safe on any thread. The destructor stops handing out pieces and waits for
// the ones running, so quitting mid-way never leaves a worker behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWork {
 public:
  // `threads` < 1: one less than the machine's cores, at most 4, at least 1.
  explicit BackgroundWork(std::vector<std::function<void()>> work, int threads = 0);
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  std::size_t size() const { return work_.size(); }
  std::size_t done() const { return done_.load(); }
  bool finished() const { return done() == size(); }

 private:
  void Run();

  std::vector<std::function<void()>> work_;
  std::atomic<std::size_t> next_{0}, done_{0};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace engine
