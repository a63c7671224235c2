// Reading the advert and cloud settings: overrides from the player folder, and bad files or
// values refused by name without quoting what they hold.
#include "services/service_config.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_network.h"
#include "platform/cloud/cloud_app.h"
#include "services_test_util.h"

namespace {

// Writes pairs of settings files, one in a game data folder and one in the player folder, and
// loads them with ConfigureServices. The results are read back from the global advert and cloud
// settings, and the log is checked for what was refused. Since those settings are global, a test
// calls Configure before it reads them.
class ServiceConfigTest : public test::ServicesTest {
 protected:
  // A game data folder of the test's own.
  std::filesystem::path GameData(const std::string& ads, const std::string& cloud) {
    auto dir = player / "game";
    std::filesystem::create_directories(dir / "config");
    // An empty text means the file is not created, which differs from a file with bad content.
    if (!ads.empty()) std::ofstream(dir / "config" / "ads.json") << ads;
    if (!cloud.empty()) std::ofstream(dir / "config" / "cloud.json") << cloud;
    return dir;
  }
  void Configure(const std::filesystem::path& gameData) {
    // Discards earlier log lines so that the checks see just those of this load.
    engine::Log::TakeRecent();
    ConfigureServices(gameData, player);
  }
};

// The key contains "secret-key", the text the tests search the log for to prove that key contents
// are not quoted.
const char* kAds = R"({"sdkKey": "secret-key_1",
  "android": {"interstitial": "unit-i", "rewarded": "unit-r", "banner": "unit-b"},
  "network": {"loadDelay": 2.5, "failLoads": false}, "houseAdvert": {"title": "Visit the Shop!"}})";

TEST_F(ServiceConfigTest, PlayerFileOverridesKeyByKey) {
  WritePlayerFile(
      "ads.json",
      R"({"android": {"banner": "mine"}, "network": {"failLoads": true}, "clock": "game"})");
  WritePlayerFile("cloud.json", R"({"analyticsUrl": "http://127.0.0.1:9/e"})");
  Configure(
      GameData(kAds, R"({"remoteConfigUrl": "https://example.invalid/c", "timeoutSeconds": 3})"));
  const AdConfig& c = AdConfig::Current();
  EXPECT_EQ(c.sdkKey, "secret-key_1");
  EXPECT_EQ(c.android.interstitial, "unit-i");
  EXPECT_EQ(c.android.banner, "mine");
  EXPECT_TRUE(c.gameClock);
  // The player's "network" object sets just failLoads, and loadDelay keeps the build's 2.5, so
  // nested objects are merged rather than replaced.
  EXPECT_FLOAT_EQ(engine::ads::AdNetwork::settings().loadDelay, 2.5f);
  EXPECT_TRUE(engine::ads::AdNetwork::settings().failLoads);
  EXPECT_EQ(engine::ads::AdNetwork::houseAdvert().title, "Visit the Shop!");
  const auto& o = engine::cloud::CloudApp::options();
  EXPECT_EQ(o.config, engine::cloud::ConfigState::Ok);
  EXPECT_EQ(o.remoteConfigUrl, "https://example.invalid/c");
  EXPECT_EQ(o.analyticsUrl, "http://127.0.0.1:9/e");
  EXPECT_DOUBLE_EQ(o.timeoutSeconds, 3);
  // A valid pair of files must load without a single log line.
  EXPECT_TRUE(Log().empty());
}

TEST_F(ServiceConfigTest, BadValuesAreSkippedByNameWithoutTheirContent) {
  // Every value here is of the wrong type, out of range or malformed, and each is judged by
  // itself: loadDelay -1 is refused and the build's 2.5 stays.
  WritePlayerFile("ads.json",
                  R"({"sdkKey": "has spaces and secret-key_2", "android": {"rewarded": 5},
      "network": {"loadDelay": -1, "initDelay": 1e9, "failDisplays": "yes"}, "clock": "sundial",
      "houseAdvert": {"rewardAmount": -3}})");
  WritePlayerFile("cloud.json",
                  R"({"remoteConfigUrl": "ftp://x", "timeoutSeconds": 0, "eventQueueLimit": 2.5})");
  Configure(GameData(kAds, "{}"));
  const AdConfig& c = AdConfig::Current();
  EXPECT_EQ(c.sdkKey, "secret-key_1") << "the bad override leaves the build's key";
  EXPECT_EQ(c.android.rewarded, "unit-r");
  EXPECT_FALSE(c.gameClock);
  EXPECT_FLOAT_EQ(engine::ads::AdNetwork::settings().loadDelay, 2.5f);
  // The build's cloud.json is an empty object here, so there is no earlier address to fall back
  // on.
  EXPECT_EQ(engine::cloud::CloudApp::options().remoteConfigUrl, "");
  for (const char* key :
       {"sdkKey", "android.rewarded", "loadDelay", "initDelay", "failDisplays", "clock",
        "rewardAmount", "remoteConfigUrl", "timeoutSeconds", "eventQueueLimit"})
    EXPECT_TRUE(LogContains(key)) << key;
  // This prefix is shared by the refused key and the build's key, so one search covers both.
  EXPECT_FALSE(LogContains("secret-key"));
}

TEST_F(ServiceConfigTest, UnreadableFilesAreLeftOut) {
  // The text breaks off after a comma, so the whole override is ignored and the build's key
  // remains.
  WritePlayerFile("ads.json", R"({"sdkKey": "secret-key_3", )");
  auto data = GameData(kAds, "not json");
  Configure(data);
  EXPECT_EQ(AdConfig::Current().sdkKey, "secret-key_1");
  EXPECT_TRUE(LogContains("ads.json: not a JSON object"));
  EXPECT_FALSE(LogContains("secret-key"));
  EXPECT_EQ(engine::cloud::CloudApp::options().config, engine::cloud::ConfigState::Invalid);

  // A file that is absent must be told apart from one that cannot be parsed: Missing here, Invalid
  // above.
  std::filesystem::remove(data / "config" / "cloud.json");
  Configure(data);
  EXPECT_EQ(engine::cloud::CloudApp::options().config, engine::cloud::ConfigState::Missing);
}

}  // namespace
