/*
 * Spreads a list of callables over worker threads that share one atomic index, each worker
 * claiming the next entry until the list runs out or the destructor raises the stop flag.
 */
#include "platform/core/background_work.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

BackgroundWork::BackgroundWork(std::vector<std::function<void()>> work, int threads)
    : work_(std::move(work)) {
  if (threads < 1) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which gives -1 here and is raised to 1.
    threads = std::clamp(cores - 1, 1, 4);
  }
  threads = std::min<int>(threads, static_cast<int>(work_.size()));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

BackgroundWork::~BackgroundWork() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

void BackgroundWork::Run() {
  while (!stop_) {
    const std::size_t i = next_++;
    if (i >= work_.size()) return;
    try {
      if (work_[i]) work_[i]();
    } catch (const std::exception& e) {
      Log::Error("work", std::string("a background piece of work failed: ") + e.what());
    } catch (...) {
      Log::Error("work", "a background piece of work failed");
    }
    // Failed and empty pieces count too, or finished() would never turn true.
    ++done_;
  }
}

}  // namespace engine
