// Network requests one after another from a bounded queue, so that no request ever holds up a
// frame: on a background thread with libcurl (http_worker.cpp), or with the browser's fetch on
// the main thread where there are no threads (http_worker_web.cpp). The answer goes to a callback
// that sees a stop flag, turned true when the worker is stopped; callbacks report back through
// the main-thread queue (cloud_app.h), never directly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/cloud/http_client.h"

namespace engine::cloud {

class HttpWorker {
 public:
  // Polled before and during the request: true ends it as Canceled.
  using Cancel = std::function<bool()>;
  // Gets the answer (Canceled included, unless the worker was stopped first).
  using Answer = std::function<void(const HttpResponse& response, const std::atomic<bool>& stop)>;

  explicit HttpWorker(std::size_t capacity) : capacity_(capacity) {}
  ~HttpWorker() { Stop(); }
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Queues a request (the thread starts on first use). False, and the request is dropped, when
  // the queue already holds `capacity` requests.
  bool Submit(HttpRequest request, Cancel cancel, Answer answer);
  // Tells the running request to stop, drops the queued ones and waits for the thread.
  void Stop();
  std::size_t queued() const;
  void SetCapacity(std::size_t capacity);

  // The browser's: the fetch begun in `generation` was answered.
  void Answered(std::uint64_t generation, const HttpResponse& response);

  struct Job {
    HttpRequest request;
    Cancel cancel;
    Answer answer;
  };

 private:
  void Run();
  void StartNext();  // the browser's: starts the next fetch when none is under way

  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  bool fetching_ = false;         // the browser's: a fetch is under way
  std::uint64_t generation_ = 0;  // the browser's: answers of fetches begun before a Stop are dropped
};

}  // namespace engine::cloud
