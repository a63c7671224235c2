// The browser's HttpWorker: no threads, so one request at a time goes out through the page's
// fetch() and its answer comes back on the main thread, between frames.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/cloud/http_worker.h"

namespace engine::cloud {
namespace {

// Ties a fetch to the worker that began it and to that worker's generation at the time, so that an
// answer from before a Stop can be told apart.
struct InFlight {
  HttpWorker* worker;
  std::uint64_t generation;
};

// Fetches not answered yet, by id. The page's code gets just the number and hands it back;
// StartNext adds the entry and encore_http_answered removes it.
std::map<int, InFlight>& Flights() {
  static std::map<int, InFlight> flights;
  return flights;
}

// Sends the request; the answer arrives in encore_http_answered(id, kind, status, body, size,
// retryAfter, error). kind: 0 answered, 1 timed out, 2 too large, 3 failed.
EM_JS(void, StartFetch,
      (int id, const char* method, const char* url, const char* contentType, const char* body,
       int bodySize, int timeoutMs, int maxBytes),
      {
        const answer = (kind, status, bytes, retryAfter, error) => {
          const size = bytes ? bytes.length : 0;
          const bodyPtr = size ? _malloc(size) : 0;
          if (size) HEAPU8.set(bytes, bodyPtr);
          const errorLength = lengthBytesUTF8(error) + 1;
          const errorPtr = _malloc(errorLength);
          stringToUTF8(error, errorPtr, errorLength);
          _encore_http_answered(id, kind, status, bodyPtr, size, retryAfter, errorPtr);
        };
        const init = {method : UTF8ToString(method), cache : 'no-store', redirect : 'manual'};
        if (init.method === 'POST') {
          // slice copies the bytes out of the program's memory, so the request's buffer needs to
          // live only until StartFetch returns.
          init.body = HEAPU8.slice(body, body + bodySize);
          init.headers = {'Content-Type' : UTF8ToString(contentType)};
        }
        const controller = new AbortController();
        init.signal = controller.signal;
        let timedOut = false;
        const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
        fetch(UTF8ToString(url), init)
            .then((response) => {
              const declared = Number(response.headers.get('Content-Length') || 0);
              if (declared > maxBytes) {
                // A declared length that is too long settles the matter before the body is read.
                // The header may also be absent, which counts as 0, so the real length is checked
                // again below.
                controller.abort();
                return [ response, null ];
              }
              return response.arrayBuffer().then((buffer) => [response, new Uint8Array(buffer)]);
            })
            .then(([ response, bytes ]) => {
              clearTimeout(timer);
              if (!bytes || bytes.length > maxBytes) {
                answer(2, response.status, null, -1, 'the answer is longer than ' + maxBytes + ' bytes');
                return;
              }
              const retry = (response.headers.get('Retry-After') || "").trim();
              const seconds = /^[0-9]{1,9}$/.test(retry) ? Number(retry) : -1;
              answer(0, response.status, bytes, seconds, "");
            })
            .catch((e) => {
              clearTimeout(timer);
              if (timedOut) answer(1, 0, null, -1, 'no answer within the time limit');
              else answer(3, 0, null, -1, 'the request failed (' + (e && e.name || 'network') + ')');
            });
      });

}  // namespace

// The job under way stays at the front of jobs_ until it is answered and so counts towards the
// capacity: with 8, one can be under way while 7 wait.
bool HttpWorker::Submit(HttpRequest request, Cancel cancel, Answer answer) {
  if (jobs_.size() >= capacity_) return false;
  jobs_.push_back({std::move(request), std::move(cancel), std::move(answer)});
  StartNext();
  return true;
}

void HttpWorker::Stop() {
  // A fetch under way cannot be taken back; its answer is dropped when it comes.
  jobs_.clear();
  // Answered compares this number: after a step from 4 to 5, a late answer marked 4 is ignored and
  // can't be taken for that of a newer job.
  ++generation_;
  fetching_ = false;
}

std::size_t HttpWorker::queued() const {
  return jobs_.size() - (fetching_ ? 1 : 0);  // the front job is the one under way
}

void HttpWorker::SetCapacity(std::size_t capacity) {
  capacity_ = capacity;
}

void HttpWorker::Run() {}

void HttpWorker::Answered(std::uint64_t generation, const HttpResponse& response) {
  if (generation != generation_ || !fetching_ || jobs_.empty()) return;  // stopped since
  // The job leaves the queue and fetching_ is cleared before the callback runs, since the callback
  // may call Submit, which can then start the next fetch itself. The StartNext at the end finds
  // fetching_ set in that case and does nothing.
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  fetching_ = false;
  // Cancel isn't polled while the page fetches, so it is asked once more here, and a canceled job
  // doesn't get the answer that came.
  job.answer(job.cancel && job.cancel() ? CanceledResponse() : response, stop_);
  StartNext();
}

void HttpWorker::StartNext() {
  while (!fetching_ && !jobs_.empty()) {
    Job& job = jobs_.front();
    if (job.cancel && job.cancel()) {
      // Moved out before its callback runs, because job refers into the queue and the callback may
      // change it.
      Job done = std::move(job);
      jobs_.pop_front();
      done.answer(CanceledResponse(), stop_);
      continue;
    }
    static int nextId = 0;
    const int id = ++nextId;
    Flights()[id] = {this, generation_};
    fetching_ = true;
    const HttpRequest& r = job.request;
    StartFetch(id, r.method.c_str(), r.url.c_str(), r.contentType.c_str(), r.body.data(),
               static_cast<int>(r.body.size()), static_cast<int>(r.timeoutSeconds * 1000),
               static_cast<int>(r.maxBytes));
  }
}

}  // namespace engine::cloud

// Entry point for the page's code. The id is removed at once, so a second answer to the same fetch
// finds no worker. The body and error buffers were allocated on the page's side and are freed here
// in either case.
extern "C" EMSCRIPTEN_KEEPALIVE void encore_http_answered(int id, int kind, int status,
                                                          char* body, int size, int retryAfter,
                                                          char* error) {
  using engine::cloud::HttpResponse;
  auto& flights = engine::cloud::Flights();
  const auto it = flights.find(id);
  const engine::cloud::InFlight flight =
      it != flights.end() ? it->second : engine::cloud::InFlight{nullptr, 0};
  if (it != flights.end()) flights.erase(it);
  HttpResponse response;
  response.status = status;
  response.error = error;
  static constexpr HttpResponse::Outcome kOutcomes[] = {
      HttpResponse::Outcome::Ok, HttpResponse::Outcome::TimedOut, HttpResponse::Outcome::TooLarge,
      HttpResponse::Outcome::Failed};
  // Kinds 0 to 3 index the table in order, such as 1 for TimedOut; any other number becomes
  // Failed.
  response.outcome = kOutcomes[kind >= 0 && kind < 4 ? kind : 3];
  if (response.outcome == HttpResponse::Outcome::Ok && size > 0) response.body.assign(body, size);
  // A negative number means there was no usable Retry-After, while 0 is a valid wait.
  if (retryAfter >= 0) response.retryAfterSeconds = retryAfter;
  std::free(body);
  std::free(error);
  engine::cloud::HttpWorker* worker = flight.worker;
  if (worker) worker->Answered(flight.generation, response);
}
