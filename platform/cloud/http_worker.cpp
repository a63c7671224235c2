/*
 * Runs queued requests one at a time on a single background thread. Submit adds a job and starts
 * the thread if there is none; Run takes jobs from the front and calls their answer callbacks on
 * that thread. The mutex guards the queue and its capacity, while stop_ is atomic because a
 * running transfer polls it without the lock.
 */
#include "platform/cloud/http_worker.h"

namespace engine::cloud {

bool HttpWorker::Submit(HttpRequest request, Cancel cancel, Answer answer) {
  std::lock_guard lock(mutex_);
  if (jobs_.size() >= capacity_) return false;
  jobs_.push_back({std::move(request), std::move(cancel), std::move(answer)});
  if (!thread_.joinable()) {
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return true;
}

void HttpWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // The lock has to be released by now: Run needs it to wake up and see the flag.
  if (thread_.joinable()) thread_.join();
  stop_ = false;
}

std::size_t HttpWorker::queued() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void HttpWorker::SetCapacity(std::size_t capacity) {
  std::lock_guard lock(mutex_);
  capacity_ = capacity;
}

void HttpWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // From here on the lock isn't held, so Submit doesn't wait for the network.
    auto canceled = [&] { return stop_.load() || (job.cancel && job.cancel()); };
    const HttpResponse response =
        canceled() ? CanceledResponse() : PerformHttp(job.request, canceled);
    job.answer(response, stop_);
  }
}

// The thread runs the queue; these belong to the browser build.
void HttpWorker::StartNext() {}
void HttpWorker::Answered(std::uint64_t, const HttpResponse&) {}

}  // namespace engine::cloud
