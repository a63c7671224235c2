#include "platform/cloud/http_worker.h"

namespace engine::cloud {

bool HttpWorker::Submit(Job job) {
  std::lock_guard lock(mutex_);
  if (jobs_.size() >= capacity_) return false;
  jobs_.push_back(std::move(job));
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
    job(stop_);
  }
}

}  // namespace engine::cloud
