/*
 * Performs one blocking HTTP request through a libcurl that is loaded at run time. PerformHttp
 * keeps a Transfer on its stack, and curl passes it to OnBody, OnHeader and OnProgress while
 * easy_perform runs; they fill the response and note why they stopped the transfer. Those notes
 * are read before curl's own result code, which can't tell that an answer was too long. The
 * function table from OpenCurl is shared by all requests and doesn't change once filled.
 */
#include "platform/cloud/http_client.h"

// The calls go through pointers looked up at run time (below), not through curl's checking macros.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::cloud {
namespace {

struct Transfer {
  const HttpRequest* request = nullptr;
  const std::function<bool()>* abort = nullptr;
  HttpResponse* response = nullptr;
  bool tooLarge = false;
  bool aborted = false;
};

// Called for one piece of the body at a time, so the limit is checked against the running total
// before anything is added. With maxBytes 65536 and 65000 bytes held, a piece of 536 still fits
// and one of 537 ends the transfer.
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
  // The name with its colon is 12 characters, and a line must be longer to hold a value. Servers
  // may send the name in any case, so the head is lowered before it is compared.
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

// Curl calls this during the transfer, also while no data arrives. A non-zero return makes it give
// up, which is how a stop or a cancel cuts a running request short.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (*t->abort && (*t->abort)()) {
    t->aborted = true;
    return 1;
  }
  return 0;
}

// libcurl is opened when the first request goes out (on a worker thread), not at launch: it and
// the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH, ...) would otherwise be loaded and
// relocated before the game's first frame, which never needs them.
struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  std::string error;  // why it could not be opened
};

template <class F>
bool Find(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

// The static is filled once, even when two workers come here together, so global_init runs a
// single time. A failure is kept as well: later requests get the same error without another try.
const Curl& OpenCurl() {
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      c.error = std::string("no HTTP library (libcurl.so.4: ") + (why ? why : "not found") + ")";
      return c;
    }
    if (!Find(library, "curl_global_init", &c.global_init) ||
        !Find(library, "curl_easy_init", &c.easy_init) ||
        !Find(library, "curl_easy_setopt", &c.easy_setopt) ||
        !Find(library, "curl_easy_perform", &c.easy_perform) ||
        !Find(library, "curl_easy_getinfo", &c.easy_getinfo) ||
        !Find(library, "curl_easy_cleanup", &c.easy_cleanup) ||
        !Find(library, "curl_easy_strerror", &c.easy_strerror) ||
        !Find(library, "curl_slist_append", &c.slist_append) ||
        !Find(library, "curl_slist_free_all", &c.slist_free_all)) {
      // Clears the pointers already found, since PerformHttp takes a set easy_init as proof that
      // the whole table is usable.
      c = Curl{};
      c.error = "the HTTP library libcurl.so.4 lacks a function the game needs";
      return c;
    }
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return curl;
}

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, const std::function<bool()>& abort) {
  HttpResponse response;
  const Curl& api = OpenCurl();
  if (!api.easy_init) {
    response.outcome = HttpResponse::Outcome::Failed;
    response.error = api.error;
    return response;
  }
  CURL* curl = api.easy_init();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  Transfer t{&request, &abort, &response};
  // 5 seconds become 5000 ms and 0 becomes 100 ms; curl would take a total timeout of 0 as no
  // limit.
  long timeoutMs = static_cast<long>(std::clamp(request.timeoutSeconds, 0.1, 120.0) * 1000);
  api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  api.easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Curl calls OnProgress only when progress reporting is switched on.
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_slist* headers = nullptr;
  if (request.method == "POST") {
    api.easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl keeps this pointer and doesn't copy the bytes, so the request must outlive
    // easy_perform. The size is given apart, which lets a body hold zero bytes.
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    std::string type = "Content-Type: " + request.contentType;
    headers = api.slist_append(headers, type.c_str());
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  }
  CURLcode code = api.easy_perform(curl);
  // The status must be read before the handle is cleaned up, and the header list may be freed only
  // after the transfer.
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  api.slist_free_all(headers);
  api.easy_cleanup(curl);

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
    response.error = api.easy_strerror(code);
  } else {
    response.outcome = HttpResponse::Outcome::Ok;
  }
  // Part of an answer may have arrived before the failure; callers don't get to see it.
  if (response.outcome != HttpResponse::Outcome::Ok) response.body.clear();
  return response;
}

}  // namespace engine::cloud
