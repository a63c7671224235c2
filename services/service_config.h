// Per-build settings of the advert network and the cloud service, read at start-up from
//   <game data>/config/ads.json     and  <game data>/config/cloud.json    (this build's values)
//   <player data>/ads.json          and  <player data>/cloud.json         (optional overrides)
// An override file holds any subset of the keys and is read over the build's file key by key
// (inside "android", "network", ... too). A missing file is
// fine, an unreadable one is logged (by name, never by content) and left out; a key of the wrong
// type is logged and skipped.
//
// ads.json:
//   "sdkKey"        the advert SDK key (letters, digits, "-", "_")
//   "android"       {"interstitial", "rewarded", "banner"}: the unit identifiers this build uses
//   "ios"           the same keys; kept for the other build, read by no code path here
//   "clock"         "local" (default): the gap between full-screen adverts runs on local time;
//                   "game": on the game clock, so headless runs and tests can step it
//   "network"       test and debug settings of the advert network (platform/ads/ad_settings.h):
//                   initDelay, loadDelay, failLoads, failDisplays, interstitialSeconds,
//                   rewardedSeconds
//   "houseAdvert"   texts and sprite names of the house advert (same header)
// cloud.json:
//   "remoteConfigUrl"  GET address answering a JSON object of remote values; "" leaves defaults
//   "analyticsUrl"     POST address for analytics events; "" keeps them on the device only
//   "timeoutSeconds" (0.1 to 60), "maxAnswerBytes" (1024 to 1048576), "eventQueueLimit" (1 to 1024)
//
// The SDK key and unit identifiers are never written to the log, by this code or by the
// advert network.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/reflect_fwd.h"

struct AdUnitIds {
  std::string interstitial;
  std::string rewarded;
  std::string banner;
};

struct AdConfig {
  std::string sdkKey;
  AdUnitIds android;
  AdUnitIds ios;
  bool gameClock = false;

  // What the running game read at start-up.
  static AdConfig& Current();
};

// The readable files of one kind, the build's first; problems name the file.
std::vector<engine::Json> ReadConfigFiles(const std::filesystem::path& defaults,
                                          const std::filesystem::path& override,
                                          std::vector<std::string>& problems);

// Reads the configuration and hands it to the advert network, the cloud service and AdConfig.
// Call after the engine is made (a new engine resets them). An empty player folder reads no
// overrides.
void ConfigureServices(const std::filesystem::path& gameData,
                       const std::filesystem::path& playerData);
