// One HTTP request with libcurl, run on the calling (worker) thread (the browser build uses its
// fetch instead: http_worker_web.cpp). Bounded in time and size;
// only http and https, no redirects. The URL is never put into an error text, since it may
// carry a project key.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::cloud {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::string body;
  std::string contentType = "application/json";
  double timeoutSeconds = 5;
  std::size_t maxBytes = 64 * 1024;  // a longer answer fails as TooLarge
};

struct HttpResponse {
  enum class Outcome { Ok, TimedOut, TooLarge, Canceled, Failed };
  Outcome outcome = Outcome::Failed;
  long status = 0;  // the HTTP status when the server answered
  std::string body;
  std::optional<long> retryAfterSeconds;  // a well-formed Retry-After in seconds
  std::string error;                      // what went wrong, for the log
};

// The seconds of a Retry-After header's value ("120", spaces allowed); nothing for a date or junk.
std::optional<long> ParseRetryAfterSeconds(std::string_view value);
// What a request ends with when it is canceled before it is sent or cut short.
HttpResponse CanceledResponse();

// `abort` is polled during the transfer; returning true ends it as Canceled.
HttpResponse PerformHttp(const HttpRequest& request, const std::function<bool()>& abort);

}  // namespace engine::cloud
