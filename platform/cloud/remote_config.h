// Remote configuration: the game registers default values, fetches the remote ones over HTTP on
// a worker thread and activates them when the fetch completes. The remote answer is untrusted:
// it must be a JSON object no longer than the configured limit; only scalar values (text,
// integer, number, true/false) of keys up to 128 bytes and values up to 4096 bytes are kept.
//
// Fetch information follows the latest fetch: while a newer fetch is running its status reads
// Pending. An HTTP 429 answer throttles fetching until its Retry-After (60 s without one);
// fetches during that time fail at once as Throttled.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/cloud/cloud_app.h"

namespace engine::cloud {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::int64_t fetchTime = 0;         // unix seconds of the last successful fetch
  std::int64_t throttledEndTime = 0;  // unix seconds
};

enum class ValueSource { Static, Default, Remote };
enum class ValueKind { Text, Integer, Number, Boolean };

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;
  ValueKind kind = ValueKind::Text;
};

using DefaultValue = std::variant<std::string, std::int64_t>;

class RemoteConfig {
 public:
  static constexpr std::size_t kMaxKeyBytes = 128;
  static constexpr std::size_t kMaxValueBytes = 4096;
  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::int64_t kDefaultThrottleSeconds = 60;

  static void SetDefaults(const std::map<std::string, DefaultValue>& defaults);
  // Fetches unless a successful fetch is younger than `cacheExpirationSeconds`; `done` runs on
  // the main thread on a later frame while `owner` lives.
  static void FetchAsync(double cacheExpirationSeconds, std::weak_ptr<const void> owner,
                         std::function<void(TaskStatus)> done);
  // Makes the last fetched values the active ones; false when there was nothing new.
  static bool ActivateFetched();
  // The active remote value, else the default, else an empty static value.
  static ConfigValue GetValue(const std::string& key);
  static const FetchInfo& Info();
  // Ends running and queued fetches; their continuations see Canceled.
  static void CancelFetches();

  // Parses a remote answer (exposed for tests): the kept entries, or false with a reason.
  static bool ParseAnswer(const std::string& body, std::map<std::string, ConfigValue>& out,
                          std::string* error);
  static void ResetState();
};

}  // namespace engine::cloud

namespace engine {
template <>
struct EnumNames<cloud::LastFetchStatus> {
  static constexpr const char* kNames[] = {"Success", "Failure", "Pending"};
};
template <>
struct EnumNames<cloud::FetchFailureReason> {
  static constexpr const char* kNames[] = {"Invalid", "Throttled", "Error"};
};
}  // namespace engine
