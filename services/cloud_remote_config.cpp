/*
 * Fills class-wide settings from remote configuration and reports how levels end. Awake copies the
 * current values into static_variables and starts a fetch; Start checks the cloud dependencies,
 * and when they are available that copy becomes the service's defaults. A successful fetch is
 * activated, then written through kConfigurables into the statics. The copy's names decide what is
 * looked up, so it has to be filled before a fetch can complete.
 */
#include "services/cloud_remote_config.h"

#include <charconv>

#include "platform/cloud/analytics.h"
#include "platform/cloud/remote_config.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "scenes/progress_store.h"

using engine::Log;
namespace cloud = engine::cloud;

std::string CloudRemoteConfig::music = "0";

namespace {

// Built at first use, so it does not depend on the order in which files initialise their statics.
std::vector<std::string>& Sent() {
  static std::vector<std::string> sent;
  return sent;
}

// The class-wide values that remote configuration may set, by name.
struct Configurable {
  const char* name;
  // The pointer's type decides how a remote value is stored: text is copied, an int goes through
  // ParseDecimal.
  std::variant<std::string*, int*> slot;
};
// The snapshot, the service's defaults and the applying of remote values all work from this table.
// Reflect and the reset in RegisterCloudRemoteConfigType name their values themselves and need
// their own line for a new entry.
const Configurable kConfigurables[] = {{"music", &CloudRemoteConfig::music}};

// Takes the whole text or nothing, and leaves `out` untouched on failure. "12" gives 12; "12a"
// stops before the end, "" and "+5" hold no number for from_chars, and a value too large for int
// sets an error.
bool ParseDecimal(const std::string& text, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || text.empty()) return false;
  out = value;
  return true;
}

template <class E>
std::string NameOf(E value) {
  // Works for enums whose codec saves them as text; get<std::string> throws on other JSON kinds.
  return engine::Codec<E>::Save(value).template get<std::string>();
}

}  // namespace

void CloudRemoteConfig::Awake() {
  static_variables = GetFieldValues(this);
  FetchDataAsync();
}

void CloudRemoteConfig::Start() {
  // The callback holds a bare `this`, which does not keep the component alive; the token passed
  // beside it is what tells whether the component still exists.
  std::weak_ptr<const void> life = LifeToken();
  cloud::CloudApp::CheckAndFixDependenciesAsync(
      life, [this](cloud::DependencyStatus status) { OnDependenciesChecked(status); });
  ShowData();
}

void CloudRemoteConfig::OnDependenciesChecked(cloud::DependencyStatus status) {
  // Runs before the status is looked at, so collection is switched on for a failed check too.
  cloud::Analytics::SetAnalyticsCollectionEnabled(true);
  dependencyStatus = status;
  if (status == cloud::DependencyStatus::Available) {
    InitializeCloud();
  } else {
    Log::Write("Could not resolve all cloud dependencies: " + NameOf(status));
  }
}

void CloudRemoteConfig::InitializeCloud() {
  std::map<std::string, cloud::DefaultValue> defaults;
  for (const auto& [name, value] : static_variables) {
    // Value has two alternatives, so once the text test fails std::get<int> cannot throw.
    if (const auto* text = std::get_if<std::string>(&value))
      defaults[name] = *text;
    else
      defaults[name] = static_cast<std::int64_t>(std::get<int>(value));
  }
  cloud::RemoteConfig::SetDefaults(defaults);
  Log::Write("Remote config ready!");
}

void CloudRemoteConfig::FetchCloud() {
  FetchDataAsync();
}

void CloudRemoteConfig::FetchDataAsync() {
  Log::Write("Fetching data...");
  cloud::RemoteConfig::FetchAsync(0, LifeToken(),
                                  [this](cloud::TaskStatus status) { FetchComplete(status); });
}

void CloudRemoteConfig::FetchComplete(cloud::TaskStatus status) {
  // The task's status is only logged; what happens next depends on the service's own record in
  // Info().
  switch (status) {
    case cloud::TaskStatus::Canceled:
      Log::Write("Fetch canceled.");
      break;
    case cloud::TaskStatus::Faulted:
      Log::Write("Fetch encountered an error.");
      break;
    case cloud::TaskStatus::Completed:
      Log::Write("Fetch completed successfully!");
      break;
  }
  const cloud::FetchInfo info = cloud::RemoteConfig::Info();
  Log::Write(NameOf(info.lastFetchStatus));
  switch (info.lastFetchStatus) {
    case cloud::LastFetchStatus::Success:
      // Activation precedes ApplyRemoteValues, which reads the values back through GetValue.
      cloud::RemoteConfig::ActivateFetched();
      Log::Write("Remote data loaded and ready (last fetch time " +
                 cloud::FormatLocalTime(info.fetchTime) + ").");
      ApplyRemoteValues();
      break;
    case cloud::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == cloud::FetchFailureReason::Throttled)
        Log::Write("Fetch throttled until " + cloud::FormatLocalTime(info.throttledEndTime));
      else if (info.lastFetchFailureReason == cloud::FetchFailureReason::Error)
        Log::Write("Fetch failed for unknown reason");
      break;
    case cloud::LastFetchStatus::Pending:
      Log::Write("Latest Fetch call still pending.");
      break;
  }
}

void CloudRemoteConfig::ApplyRemoteValues() {
  for (const auto& entry : static_variables) {
    const cloud::ConfigValue v = cloud::RemoteConfig::GetValue(entry.first);
    if (v.source != cloud::ValueSource::Remote) continue;  // no remote value: keep ours
    for (const Configurable& c : kConfigurables) {
      if (entry.first != c.name) continue;
      // The service reads every value as text: a number or true/false sent for a text value
      // is its text ("1", "true"), as the service's own console would show it.
      if (auto* text = std::get_if<std::string*>(&c.slot))
        **text = v.text;
      else
        ParseDecimal(v.text, *std::get<int*>(c.slot));
    }
  }
}

void CloudRemoteConfig::ShowData() {
  Log::Write("music: " + cloud::RemoteConfig::GetValue("music").text);
}

// The values are class-wide, so no instance is read. The map holds copies: a remote value written
// to a static later does not change a snapshot taken earlier.
std::map<std::string, CloudRemoteConfig::Value> CloudRemoteConfig::GetFieldValues(
    const CloudRemoteConfig*) {
  std::map<std::string, Value> values;
  for (const Configurable& c : kConfigurables) {
    if (auto* text = std::get_if<std::string*>(&c.slot))
      values[c.name] = **text;
    else
      values[c.name] = *std::get<int*>(c.slot);
  }
  return values;
}

void CloudRemoteConfig::SendEventCloud(bool isLevelUp) {
  const char* name = isLevelUp ? "level_win" : "level_fail";
  const int level = LevelManager::GetLevel();
  // Recorded before the send, so the list has the event whatever becomes of the sending. A win at
  // index 4 is stored as {"event":"level_win","level":4}.
  Sent().push_back(engine::Json{{"event", name}, {"level", level}}.dump());
  cloud::Analytics::LogEvent(name, "level", level);
}

const std::vector<std::string>& CloudRemoteConfig::SentEvents() {
  return Sent();
}

void CloudRemoteConfig::Reflect(engine::TypeBuilder<CloudRemoteConfig>& t) {
  t.StaticState("music", &music)
      .State("dependencyStatus", &CloudRemoteConfig::dependencyStatus)
      .Getter("static_variables",
              [](const CloudRemoteConfig& c) {
                // Starting from an object makes an empty map come out as {} and not as null.
                engine::Json j = engine::Json::object();
                for (const auto& entry : c.static_variables)
                  std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
                return j;
              })
      .StaticGetter("sentEvents", [] { return Sent(); })
      .StaticGetter("lastFetchStatus",
                    [] { return NameOf(cloud::RemoteConfig::Info().lastFetchStatus); })
      .StaticMethod("SendEventCloud", &CloudRemoteConfig::SendEventCloud)
      .Method("FetchCloud", &CloudRemoteConfig::FetchCloud)
      .Method("ShowData", &CloudRemoteConfig::ShowData);
}

void RegisterCloudRemoteConfigType() {
  engine::TypeRegistry::Get().Add<CloudRemoteConfig>("CloudRemoteConfig");
  engine::RegisterStaticReset([] {
    // Must match the initial value at the definition. Without the reset, the next game's Awake
    // would take the last remote value for the built-in default.
    CloudRemoteConfig::music = "0";
    Sent().clear();
  });
}
