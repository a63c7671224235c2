/*
 * Checks each analytics event, appends it to a local file as a JSON line and hands the same line
 * to an HTTP worker. LogEvent drives both steps, and either is skipped when it has no destination.
 * The worker's callback sends its result back through PostToMain, so the posted and failed
 * counters change there and not in the callback itself.
 */
#include "platform/cloud/analytics.h"

#include <algorithm>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/http_client.h"
#include "platform/cloud/http_worker.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/regular_file.h"

namespace engine::cloud {
namespace {

struct State {
  bool enabled = true;
  int posted = 0;
  int failed = 0;
  int dropped = 0;
};

State& S() {
  static State s;
  return s;
}

// Built on first use; Post sets the capacity from the options before each submit, replacing the
// 64.
HttpWorker& Worker() {
  static HttpWorker worker(64);
  return worker;
}

// Accepts "level_2" but refuses "Level", "a-b" and the empty string.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// A configured path wins over the engine's persistent data folder. An empty result means there is
// nowhere to write, and LogEvent then skips the file.
std::filesystem::path EventsFile() {
  const CloudOptions& o = CloudApp::options();
  if (!o.analyticsFile.empty()) return o.analyticsFile;
  Engine* e = Engine::CurrentOrNull();
  if (!e || e->persistentDataPath().empty()) return {};
  return e->persistentDataPath() / "analytics.jsonl";
}

void Post(const std::string& line) {
  const CloudOptions& o = CloudApp::options();
  if (o.analyticsUrl.empty()) return;
  CloudApp::EnsureDispatcher();
  HttpRequest request;
  request.method = "POST";
  request.url = o.analyticsUrl;
  request.body = line;
  request.timeoutSeconds = o.timeoutSeconds;
  request.maxBytes = 16 * 1024;  // the answer is not read; a short one is plenty
  // A configured limit of 0 is raised to 1.
  Worker().SetCapacity(std::max<std::size_t>(1, o.eventQueueLimit));
  bool queued = Worker().Submit(request, nullptr, [](const HttpResponse& r,
                                                     const std::atomic<bool>& stop) {
    // Once stop is set the result is discarded, counted neither as posted nor as failed.
    if (stop.load()) return;
    // A completed exchange is not enough: status 204 counts as posted, while 404 counts as failed
    // with the reason "HTTP 404".
    bool ok = r.outcome == HttpResponse::Outcome::Ok && r.status >= 200 && r.status < 300;
    std::string why =
        r.outcome == HttpResponse::Outcome::Ok ? "HTTP " + std::to_string(r.status) : r.error;
    // Captures copies, because the response is only a reference parameter of the callback and this
    // lambda may run after it has returned.
    CloudApp::PostToMain([ok, why] {
      if (ok) {
        S().posted++;
        return;
      }
      S().failed++;
      Log::Info("cloud", "analytics event not delivered: " + why);
    });
  });
  if (!queued) {
    S().dropped++;
    Log::Info("cloud", "analytics queue full: event dropped");
  }
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  S().enabled = enabled;
}
bool Analytics::collectionEnabled() {
  return S().enabled;
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
  // While collection is off an event leaves no trace: no file line, no post, no counter.
  if (!S().enabled) return;
  if (!ValidName(name) || !ValidName(parameter)) {
    Log::Error("cloud", "analytics event refused: malformed name");
    return;
  }
  const std::string line = Json{{"event", name}, {parameter, value}}.dump();
  if (std::filesystem::path file = EventsFile(); !file.empty()) {
    std::string error;
    // A failed append is only logged; the event still goes on to Post.
    if (!AppendToRegularFile(file, line + '\n', &error))
      Log::Info("cloud", "analytics event not written to the events file (" + error + ")");
  }
  Post(line);
}

int Analytics::posted() {
  return S().posted;
}
int Analytics::failedPosts() {
  return S().failed;
}
int Analytics::dropped() {
  return S().dropped;
}

// Stops the worker before clearing the counters. The fresh State also turns collection back on,
// since enabled defaults to true.
void Analytics::ResetState() {
  Worker().Stop();
  S() = State{};
}

}  // namespace engine::cloud
