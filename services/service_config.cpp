/*
 * Reads the advert and cloud settings, checks them value by value and hands the result to
 * AdConfig, the advert network and the cloud service. ReadConfigFiles returns the parsed files
 * with the build's first, and the helpers write to their target only when a value passes its
 * check. That is how a later file overrides single keys while a bad value leaves the earlier one
 * standing. Problems are gathered as text along the way, and ConfigureServices logs them per
 * service.
 */
#include "services/service_config.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/ads/ad_network.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/regular_file.h"

namespace {

using engine::Json;

constexpr std::size_t kMaxConfigBytes = 1 << 20;

// Reads one JSON object file. Missing: null without a problem.
Json ReadObject(const std::filesystem::path& file, std::vector<std::string>& problems) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to nowhere is not taken for a missing file;
  // it goes on to ReadRegularFile, and the failure is reported.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return nullptr;
  std::string why;
  std::optional<std::string> text = engine::ReadRegularFile(file, kMaxConfigBytes, &why);
  if (!text) {
    problems.push_back(why + ", left out");
    return nullptr;
  }
  // No parser message: it would quote the file, and the file holds the SDK key.
  std::optional<Json> j = engine::ParseJsonText(*text, &why, engine::kMaxJsonDepth, false);
  if (!j || !j->is_object()) {
    // Of the parser's reasons only the one starting with "nested" is passed on; the rest become a
    // fixed text.
    const bool tooDeep = !j && why.rfind("nested", 0) == 0;
    problems.push_back(file.string() + ": " + (tooDeep ? why : "not a JSON object") + ", left out");
    return nullptr;
  }
  return std::move(*j);
}

// An empty text fails, so an override cannot clear an identifier with "". The ranges are spelled
// out because isalnum depends on the locale and is undefined for negative chars.
bool TokenText(const std::string& s, size_t maxBytes) {
  return !s.empty() && s.size() <= maxBytes && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// A secret or identifier: checked for shape, never quoted in a message.
void Secret(const Json& j, const char* key, std::string& out, std::vector<std::string>& problems,
            const std::string& where) {
  // Reading a missing key of a const JSON object with [] is undefined, so contains has to come
  // first; an absent key is no problem and keeps the earlier value.
  if (!j.contains(key)) return;
  if (!j[key].is_string() || !TokenText(j[key].get<std::string>(), 256)) {
    problems.push_back(where + key + ": expected letters, digits, '-' and '_'");
    return;
  }
  out = j[key].get<std::string>();
}

void Units(const Json& j, const char* platform, AdUnitIds& ids,
           std::vector<std::string>& problems) {
  if (!j.contains(platform)) return;
  if (!j[platform].is_object()) {
    problems.push_back(std::string(platform) + ": expected an object");
    return;
  }
  // Puts the platform before the key, so a bad value is reported as "android.rewarded: expected
  // ...".
  const std::string where = std::string(platform) + ".";
  Secret(j[platform], "interstitial", ids.interstitial, problems, where);
  Secret(j[platform], "rewarded", ids.rewarded, problems, where);
  Secret(j[platform], "banner", ids.banner, problems, where);
}

// Each file in turn: the build's, then the player's; a bad key in the later one leaves the
// earlier value.
void ConfigureAds(const std::vector<Json>& files, std::vector<std::string>& problems) {
  // Starts from fresh defaults on each call and is published after the loop, so readers get the
  // merged result and nothing lingers from an earlier call.
  AdConfig config;
  engine::ads::NetworkSettings settings;
  engine::ads::HouseAdvert house;
  for (const Json& j : files) {
    Secret(j, "sdkKey", config.sdkKey, problems, "");
    Units(j, "android", config.android, problems);
    Units(j, "ios", config.ios, problems);
    if (j.contains("clock")) {
      // A value of another type, such as 5, equals neither text and ends in the error branch, so
      // no type check is needed.
      if (j["clock"] == "game")
        config.gameClock = true;
      else if (j["clock"] == "local")
        config.gameClock = false;
      else
        problems.push_back("clock: expected \"local\" or \"game\"");
    }
    if (j.contains("network")) engine::ads::ApplySettingsJson(j["network"], settings, problems);
    if (j.contains("houseAdvert"))
      engine::ads::ApplyHouseAdvertJson(j["houseAdvert"], house, problems);
  }
  AdConfig::Current() = config;
  engine::ads::AdNetwork::Configure(settings, house);
}

void Address(const Json& j, const char* key, std::string& out, std::vector<std::string>& problems) {
  if (!j.contains(key)) return;
  if (!j[key].is_string()) {
    problems.push_back(std::string(key) + ": expected a text");
    return;
  }
  std::string url = j[key].get<std::string>();
  if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    problems.push_back(std::string(key) + ": expected an http:// or https:// address");
    return;
  }
  out = url;
}

// Both bounds are allowed values. For an integral T a JSON 5.0 is refused, while a floating T
// takes 5 as well. A timeoutSeconds of 0.05 lies below 0.1, so it is reported and the earlier
// value stays.
template <class T>
void Ranged(const Json& j, const char* key, T& out, double lo, double hi,
            std::vector<std::string>& problems) {
  if (!j.contains(key)) return;
  const Json& v = j[key];
  bool ok = std::is_integral_v<T> ? v.is_number_integer() : v.is_number();
  // `ok` is tested first because get<double> throws on a text or an object.
  if (!ok || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
    std::ostringstream why;
    why << key << ": expected a number from " << lo << " to " << hi;
    problems.push_back(why.str());
    return;
  }
  out = v.get<T>();
}

void ConfigureCloud(const std::vector<Json>& files, engine::cloud::ConfigState state,
                    std::vector<std::string>& problems) {
  engine::cloud::CloudOptions o;
  o.config = state;
  for (const Json& j : files) {
    Address(j, "remoteConfigUrl", o.remoteConfigUrl, problems);
    Address(j, "analyticsUrl", o.analyticsUrl, problems);
    Ranged(j, "timeoutSeconds", o.timeoutSeconds, 0.1, 60, problems);
    Ranged(j, "maxAnswerBytes", o.maxAnswerBytes, 1024, 1 << 20, problems);
    Ranged(j, "eventQueueLimit", o.eventQueueLimit, 1, 1024, problems);
  }
  engine::cloud::CloudApp::Configure(o);
}

}  // namespace

// One object for the whole run. ConfigureAds assigns over it, so references held elsewhere stay
// valid and see the new values.
AdConfig& AdConfig::Current() {
  static AdConfig config;
  return config;
}

std::vector<Json> ReadConfigFiles(const std::filesystem::path& defaults,
                                  const std::filesystem::path& override,
                                  std::vector<std::string>& problems) {
  std::vector<Json> files;
  for (const auto& file : {defaults, override}) {
    if (file.empty()) continue;
    Json j = ReadObject(file, problems);
    // Missing and broken files come back as null and are dropped here, so the helpers can rely on
    // getting objects.
    if (j.is_object()) files.push_back(std::move(j));
  }
  return files;
}

void ConfigureServices(const std::filesystem::path& gameData,
                       const std::filesystem::path& playerData) {
  std::vector<std::string> problems;
  // With an empty folder, playerData / name would be plain "ads.json", looked up in the working
  // directory; the empty path makes ReadConfigFiles skip the entry.
  auto overrideOf = [&](const char* name) {
    return playerData.empty() ? std::filesystem::path() : playerData / name;
  };
  ConfigureAds(ReadConfigFiles(gameData / "config" / "ads.json", overrideOf("ads.json"), problems),
               problems);
  for (const std::string& p : problems) engine::Log::Error("config", "ads: " + p);
  // Cleared so that advert problems are not logged again under "cloud: ".
  problems.clear();

  const auto cloudDefaults = gameData / "config" / "cloud.json";
  const auto cloudOverride = overrideOf("cloud.json");
  std::error_code ec;
  // An empty list from ReadConfigFiles cannot tell absent files from broken ones, so existence is
  // asked separately: no file at all gives Missing, a single unparsable one gives Invalid.
  const bool anyFile = std::filesystem::exists(cloudDefaults, ec) ||
                       (!cloudOverride.empty() && std::filesystem::exists(cloudOverride, ec));
  std::vector<Json> cloud = ReadConfigFiles(cloudDefaults, cloudOverride, problems);
  // Broken files are left out; the service is unusable only when none could be read.
  using engine::cloud::ConfigState;
  const ConfigState state = !anyFile        ? ConfigState::Missing
                            : cloud.empty() ? ConfigState::Invalid
                                            : ConfigState::Ok;
  ConfigureCloud(cloud, state, problems);
  for (const std::string& p : problems) engine::Log::Error("config", "cloud: " + p);
}
