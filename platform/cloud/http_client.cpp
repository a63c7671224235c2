#include "platform/cloud/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine::cloud {
namespace {

struct Transfer {
  const HttpRequest* request = nullptr;
  const std::function<bool()>* abort = nullptr;
  HttpResponse* response = nullptr;
  bool tooLarge = false;
  bool aborted = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->response->body.size() + n > t->request->maxBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  t->response->body.append(data, n);
  return n;
}

// Picks "Retry-After: <seconds>" out of the answer's headers.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string line(data, n);
  static constexpr char kName[] = "retry-after:";
  if (line.size() > sizeof kName - 1) {
    std::string head = line.substr(0, sizeof kName - 1);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head == kName) {
      if (auto seconds = ParseRetryAfterSeconds(line.substr(sizeof kName - 1)))
        t->response->retryAfterSeconds = seconds;
    }
  }
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (*t->abort && (*t->abort)()) {
    t->aborted = true;
    return 1;
  }
  return 0;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, const std::function<bool()>& abort) {
  HttpResponse response;
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  Transfer t{&request, &abort, &response};
  long timeoutMs = static_cast<long>(std::clamp(request.timeoutSeconds, 0.1, 120.0) * 1000);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_slist* headers = nullptr;
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    std::string type = "Content-Type: " + request.contentType;
    headers = curl_slist_append(headers, type.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  }
  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  if (t.aborted) {
    response = CanceledResponse();
  } else if (t.tooLarge) {
    response.outcome = HttpResponse::Outcome::TooLarge;
    response.error = "the answer is longer than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.outcome = HttpResponse::Outcome::TimedOut;
    response.error = "no answer within the time limit";
  } else if (code != CURLE_OK) {
    response.outcome = HttpResponse::Outcome::Failed;
    response.error = curl_easy_strerror(code);
  } else {
    response.outcome = HttpResponse::Outcome::Ok;
  }
  if (response.outcome != HttpResponse::Outcome::Ok) response.body.clear();
  return response;
}

}  // namespace engine::cloud
