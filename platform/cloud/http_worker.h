// A background thread running network jobs one after another from a bounded queue, so that no
// request ever holds up a frame. Jobs see a stop flag that turns true when the worker is
// stopped; they report back through the main-thread queue (cloud_app.h), never directly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::cloud {

class HttpWorker {
 public:
  using Job = std::function<void(const std::atomic<bool>& stop)>;

  explicit HttpWorker(std::size_t capacity) : capacity_(capacity) {}
  ~HttpWorker() { Stop(); }
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Queues a job (the thread starts on first use). False, and the job is dropped, when the queue
  // already holds `capacity` jobs.
  bool Submit(Job job);
  // Tells the running job to stop, drops the queued ones and waits for the thread.
  void Stop();
  std::size_t queued() const;
  void SetCapacity(std::size_t capacity);

 private:
  void Run();

  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace engine::cloud
