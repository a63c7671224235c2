/*
 * Fetches a JSON object of settings in the background and keeps it apart until ActivateFetched
 * makes it the set GetValue reads first. FetchAsync gives every fetch a number and a pending
 * entry, then settles it from what is known or queues a request. The worker turns the response
 * into a FetchResult with Classify and posts it, and Finish applies it on the main thread. The
 * worker doesn't touch State, which therefore has no lock; g_cancelGeneration, which it does read,
 * is atomic.
 */
#include "platform/cloud/remote_config.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/cloud/http_client.h"
#include "platform/cloud/http_worker.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine::cloud {
namespace {

std::int64_t NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// What a fetch came back with, made on the worker thread.
struct FetchResult {
  enum class Kind { Success, Error, Throttled, Canceled } kind = Kind::Error;
  std::map<std::string, ConfigValue> entries;
  std::int64_t throttleSeconds = 0;
  std::string error;  // for the log
};

struct PendingFetch {
  std::weak_ptr<const void> owner;
  std::function<void(TaskStatus)> done;
};

struct State {
  std::map<std::string, DefaultValue> defaults;
  std::map<std::string, ConfigValue> fetched;
  bool fetchedUnread = false;
  std::map<std::string, ConfigValue> active;
  FetchInfo info;
  std::uint64_t nextSeq = 1;
  // Only the newest fetch reports its status in info; an older one that succeeds still stores its
  // entries.
  std::uint64_t latestSeq = 0;
  std::int64_t lastSuccess = 0;  // unix seconds; 0: never
  std::map<std::uint64_t, PendingFetch> pending;
};

State& S() {
  static State s;
  return s;
}

HttpWorker& Worker() {
  static HttpWorker worker(8);
  return worker;
}

// Bumped by CancelFetches: jobs made before it give up.
std::atomic<std::uint64_t> g_cancelGeneration{0};

// A body nested deeper than this is refused before it is parsed.
constexpr int kMaxDepth = 32;

// Ends a fetch and applies its result. The pending entry is the claim: the first Finish for a
// number takes it, and a second one, such as the late answer of a canceled request, finds nothing
// and changes nothing.
void Finish(std::uint64_t seq, const FetchResult& r) {
  State& s = S();
  auto it = s.pending.find(seq);
  if (it == s.pending.end()) return;  // cancelled: its continuation has run already
  // Taken out before the continuation runs, since that may start another fetch and change the map.
  PendingFetch p = std::move(it->second);
  s.pending.erase(it);
  const bool latest = seq == s.latestSeq;
  TaskStatus status = TaskStatus::Faulted;
  switch (r.kind) {
    case FetchResult::Kind::Success:
      status = TaskStatus::Completed;
      s.fetched = r.entries;
      s.fetchedUnread = true;
      s.lastSuccess = NowSeconds();
      if (latest) {
        s.info.lastFetchStatus = LastFetchStatus::Success;
        s.info.fetchTime = s.lastSuccess;
      }
      break;
    case FetchResult::Kind::Throttled:
      // Set whichever fetch was refused, since FetchAsync checks it for later ones. The status
      // stays Faulted.
      s.info.throttledEndTime = NowSeconds() + r.throttleSeconds;
      if (latest) {
        s.info.lastFetchStatus = LastFetchStatus::Failure;
        s.info.lastFetchFailureReason = FetchFailureReason::Throttled;
      }
      break;
    case FetchResult::Kind::Error:
    case FetchResult::Kind::Canceled:
      if (latest) {
        s.info.lastFetchStatus = LastFetchStatus::Failure;
        s.info.lastFetchFailureReason = FetchFailureReason::Error;
      }
      if (r.kind == FetchResult::Kind::Canceled) status = TaskStatus::Canceled;
      break;
  }
  if (!r.error.empty()) Log::Info("cloud", "remote config fetch failed: " + r.error);
  // The state above is updated even when the owner is gone; just the continuation is dropped.
  if (!p.owner.expired() && p.done) p.done(status);
}

FetchResult Classify(const HttpResponse& response, std::uint64_t generation) {
  FetchResult r;
  using Outcome = HttpResponse::Outcome;
  // A cancel counts even if the answer has already arrived: a fetch begun at generation 3 sees 4
  // after one CancelFetches.
  if (response.outcome == Outcome::Canceled || g_cancelGeneration.load() > generation) {
    r.kind = FetchResult::Kind::Canceled;
    return r;
  }
  if (response.outcome != Outcome::Ok) {
    r.error = response.error;
    return r;
  }
  if (response.status == 429) {
    r.kind = FetchResult::Kind::Throttled;
    // A Retry-After of 120 gives 120 seconds, none gives the default, and anything above a day is
    // cut to 86400.
    long wait = response.retryAfterSeconds.value_or(RemoteConfig::kDefaultThrottleSeconds);
    r.throttleSeconds = std::min<long>(wait, 24 * 3600);
    r.error = "throttled by the server";
    return r;
  }
  if (response.status != 200) {
    r.error = "HTTP " + std::to_string(response.status);
    return r;
  }
  if (!RemoteConfig::ParseAnswer(response.body, r.entries, &r.error)) return r;
  r.kind = FetchResult::Kind::Success;
  return r;
}

// Settles a fetch without the network, on a later frame.
void SettleLater(std::uint64_t seq, FetchResult r) {
  // Even a result known at once goes through the queue, so the caller's continuation doesn't run
  // inside FetchAsync.
  CloudApp::PostToMain([seq, r] { Finish(seq, r); });
}

}  // namespace

void RemoteConfig::SetDefaults(const std::map<std::string, DefaultValue>& defaults) {
  S().defaults = defaults;
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::weak_ptr<const void> owner,
                              std::function<void(TaskStatus)> done) {
  State& s = S();
  CloudApp::EnsureDispatcher();
  std::uint64_t seq = s.nextSeq++;
  s.latestSeq = seq;
  s.info.lastFetchStatus = LastFetchStatus::Pending;
  // Stored before any of the ways out below, because Finish ignores a number without an entry.
  s.pending[seq] = {std::move(owner), std::move(done)};

  const std::int64_t now = NowSeconds();
  // With a success at 1000 and an expiration of 3600, a call at 1500 finds it 500 seconds old and
  // gets the kept entries. An expiration of 0 skips this.
  if (s.lastSuccess != 0 && cacheExpirationSeconds > 0 &&
      static_cast<double>(now - s.lastSuccess) < cacheExpirationSeconds) {
    FetchResult cached;
    cached.kind = FetchResult::Kind::Success;
    cached.entries = s.fetched.empty() ? s.active : s.fetched;
    return SettleLater(seq, cached);
  }
  if (now < s.info.throttledEndTime) {
    FetchResult throttled;
    throttled.kind = FetchResult::Kind::Throttled;
    // What is left of the wait, as Finish adds it to the clock again: an end of 1060 seen at 1020
    // gives 40.
    throttled.throttleSeconds = s.info.throttledEndTime - now;
    return SettleLater(seq, throttled);
  }
  const CloudOptions& o = CloudApp::options();
  if (o.remoteConfigUrl.empty()) {
    FetchResult offline;
    offline.error = "no remote configuration address is set";
    return SettleLater(seq, offline);
  }
  HttpRequest request;
  request.url = o.remoteConfigUrl;
  request.timeoutSeconds = o.timeoutSeconds;
  request.maxBytes = o.maxAnswerBytes;
  const std::uint64_t generation = g_cancelGeneration.load();
  bool queued = Worker().Submit(
      request, [generation] { return g_cancelGeneration.load() > generation; },
      [seq, generation](const HttpResponse& response, const std::atomic<bool>& stop) {
        const FetchResult r = Classify(response, generation);
        // A stopped worker posts nothing, since the state this answer belongs to is being cleared.
        if (!stop.load()) CloudApp::PostToMain([seq, r] { Finish(seq, r); });
      });
  if (!queued) {
    FetchResult busy;
    busy.error = "too many fetches are waiting";
    // A refused request never calls its answer callback, so the fetch has to be settled here.
    SettleLater(seq, busy);
  }
}

bool RemoteConfig::ActivateFetched() {
  State& s = S();
  if (!s.fetchedUnread) return false;
  s.active = s.fetched;
  s.fetchedUnread = false;
  return true;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
  State& s = S();
  // An activated value wins over a default, and a key found in neither gives a default-made
  // ConfigValue.
  if (auto it = s.active.find(key); it != s.active.end()) return it->second;
  if (auto it = s.defaults.find(key); it != s.defaults.end()) {
    ConfigValue v;
    v.source = ValueSource::Default;
    if (const auto* text = std::get_if<std::string>(&it->second)) {
      v.text = *text;
    } else {
      v.text = std::to_string(std::get<std::int64_t>(it->second));
      v.kind = ValueKind::Integer;
    }
    return v;
  }
  return {};
}

const FetchInfo& RemoteConfig::Info() {
  return S().info;
}

void RemoteConfig::CancelFetches() {
  State& s = S();
  // Makes queued and running requests give up on the worker. The continuations don't wait for
  // that: the loop below settles them on a later frame.
  g_cancelGeneration++;
  FetchResult canceled;
  canceled.kind = FetchResult::Kind::Canceled;
  std::vector<std::uint64_t> seqs;
  for (auto& [seq, p] : s.pending) seqs.push_back(seq);
  for (std::uint64_t seq : seqs) SettleLater(seq, canceled);
}

bool RemoteConfig::ParseAnswer(const std::string& body, std::map<std::string, ConfigValue>& out,
                               std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (JsonNestingDepth(body, kMaxDepth) > kMaxDepth) return fail("the answer is nested too deeply");
  Json doc = Json::parse(body, nullptr, false);
  if (doc.is_discarded()) return fail("the answer is not valid JSON");
  if (!doc.is_object()) return fail("the answer is not a JSON object");
  if (doc.size() > kMaxEntries) return fail("the answer has too many entries");
  // The map is touched only from here on, so a refused answer leaves it as it was.
  out.clear();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (key.empty() || key.size() > kMaxKeyBytes) continue;
    ConfigValue v;
    v.source = ValueSource::Remote;
    const Json& j = it.value();
    if (j.is_string()) {
      v.text = j.get<std::string>();
      // An overlong text, like an empty or overlong key, costs just its own entry and not the
      // whole answer.
      if (v.text.size() > kMaxValueBytes) continue;
    } else if (j.is_boolean()) {
      v.kind = ValueKind::Boolean;
      v.text = j.get<bool>() ? "true" : "false";
    } else if (j.is_number_integer()) {
      v.kind = ValueKind::Integer;
      v.text = j.dump();
    } else if (j.is_number()) {
      v.kind = ValueKind::Number;
      v.text = j.dump();
    } else {
      continue;  // lists, objects and null carry no setting
    }
    out[key] = std::move(v);
  }
  return true;
}

void RemoteConfig::ResetState() {
  Worker().Stop();
  // Numbers start at 1 again, so a Finish still queued from before could settle the wrong fetch;
  // CloudApp::Reset clears the queue after this call.
  S() = State{};
}

}  // namespace engine::cloud
