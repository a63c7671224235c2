// The cloud service the game reports to: remote configuration (remote_config.h), analytics
// events (analytics.h) and push-message tokens (messaging.h). Requests run on worker threads;
// every answer, continuation and notification is delivered on the main thread from a later
// frame of the engine (by the CloudDispatcher component the service adds to the running game).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect_fwd.h"

namespace engine::cloud {

// Whether the service's configuration was found and readable when the game started.
enum class ConfigState { Missing, Invalid, Ok };

struct CloudOptions {
  ConfigState config = ConfigState::Missing;
  std::string remoteConfigUrl;  // GET: a JSON object of key -> value; empty: fetches fail
  std::string analyticsUrl;     // POST: one event per request; empty: events stay on the device
  double timeoutSeconds = 5;
  std::size_t maxAnswerBytes = 64 * 1024;
  std::size_t eventQueueLimit = 64;  // events waiting to be posted; more are dropped
  // The events file; empty: "analytics.jsonl" in the running engine's player data folder.
  std::filesystem::path analyticsFile;
};

enum class DependencyStatus {
  Available,
  UnavailableMissing,  // no configuration was found
  UnavailableInvalid,  // the configuration could not be read
  UnavailableDisabled,
  UnavailableOther,
};

// The outcome of an asynchronous operation.
enum class TaskStatus { Completed, Faulted, Canceled };

class CloudApp {
 public:
  static void Configure(const CloudOptions& options);
  static const CloudOptions& options();

  // Reports whether the service can be used, on a later frame.
  static void CheckAndFixDependenciesAsync(std::weak_ptr<const void> owner,
                                           std::function<void(DependencyStatus)> done);

  // Runs `fn` on the main thread on a later frame. Safe from any thread. Main-thread callers get
  // a frame after the current one; worker threads the next frame that runs.
  static void PostToMain(std::function<void()> fn);
  // Delivers what was posted (the dispatcher calls it once a frame).
  static void Pump();
  // Stops every worker, forgets every handler and pending answer (a new game).
  static void Reset();

  // Makes sure the running engine has a dispatcher. Main thread only.
  static void EnsureDispatcher();
};

// Drains the main-thread queue once a frame.
class CloudDispatcher : public Component {
 public:
  void Update(float dt) override;
  static void Reflect(TypeBuilder<CloudDispatcher>& t);
};

// Registers the dispatcher and installs the reset for new games.
void RegisterCloudTypes();

// Wall-clock times as the log shows them: "2024-05-01 13:45:10" in local time.
std::string FormatLocalTime(std::int64_t unixSeconds);

}  // namespace engine::cloud

namespace engine {
template <>
struct EnumNames<cloud::DependencyStatus> {
  static constexpr const char* kNames[] = {"Available", "UnavailableMissing", "UnavailableInvalid",
                                           "UnavailableDisabled", "UnavailableOther"};
};
}  // namespace engine
