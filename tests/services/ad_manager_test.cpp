// The advert controller over the house-advert network, on the game clock: the gap between
// full-screen adverts, rewarded callbacks, reloading, and keeping the SDK settings out of sight.
#include "platform/core/reflect.h"
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_network.h"
#include "platform/core/assets.h"
#include "services/service_config.h"
#include "services_test_util.h"

namespace {

using engine::ads::AdKind;
using engine::ads::AdNetwork;

// Builds an AdManager from a prefab in a running test game and checks it against the counters and
// on-screen state that the static AdNetwork exposes. Time moves only when a test advances it, so
// each wait is chosen against the delays set in SetUp: 0.5 s to initialise, 1.5 s to load. Network
// events arrive with frames, so a test that closes an advert must run at least one more frame
// before it looks at callbacks or counts. The network's settings are shared static state, which
// tests change in mid-run to make loads or displays fail and then recover.
class AdManagerTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    StartGame();
    // The gap between adverts is then measured in advanced game time, so a wait of 30 s costs no
    // real time.
    AdManager::UseGameClock();
    auto& s = AdNetwork::settings();
    s.initDelay = 0.5f;
    s.loadDelay = 1.5f;
    s.interstitialSeconds = 5;
    s.rewardedSeconds = 15;
  }

  // The controller as the start-up scene makes it: fields from scene data, then Awake.
  AdManager* MakeController(engine::Json fields = engine::Json::object(),
                            const char* name = "AdManager") {
    // Going through a prefab sets the fields from JSON before Awake runs, so values such as noAds
    // already hold when the controller starts up.
    engine::Prefab prefab;
    prefab.name = name;
    prefab.object = {{"name", name}, {"components", {{{"type", "AdManager"}, {"fields", fields}}}}};
    engine::GameObject* o = game->Instantiate(prefab);
    return o ? o->GetComponent<AdManager>() : nullptr;
  }

  // Init (0.5 s) and the first loads (1.5 s) are over.
  AdManager* ReadyController(engine::Json fields = engine::Json::object()) {
    AdManager* m = MakeController(std::move(fields));
    // 0.5 s plus 1.5 s makes 2.0 s; the extra 0.2 s absorbs frame rounding.
    Advance(2.2);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady(m->interstitialAdUnitId));
    EXPECT_TRUE(m->isRewardedVideoReady());
    return m;
  }

  // Closes the advert on screen as the player would once it may be closed.
  void WatchAndClose() {
    // A failed ASSERT here leaves this helper but not the test that called it.
    ASSERT_NE(AdNetwork::showing(), nullptr);
    // Ends the countdown without waiting for it. The frame after it delivers the reward event, and
    // the frame after CloseAdvert delivers the hidden event, so callers find the callbacks already
    // run.
    AdNetwork::FinishAdvert();
    Frames(1);
    ASSERT_TRUE(AdNetwork::CloseAdvert());
    Frames(1);
  }
};

TEST_F(AdManagerTest, NoAdsShowsNothingAndRewardsAtOnce) {
  AdManager* m = MakeController({{"noAds", true}});
  ASSERT_NE(m, nullptr);
  Advance(3);
  int rewards = 0, closes = 0;
  // With adverts off, the reward action runs inside the call and the close action does not run, so
  // the player gets the reward without watching.
  m->ShowRewardedVideo([&] { ++rewards; }, [&] { ++closes; });
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 0);
  m->ShowRewardedVideo(nullptr, [&] { ++closes; });  // no reward action: nothing to run
  m->ShowInterstitial();
  m->StartBanner();
  m->RequestInterstitial();
  m->RequestRewardedVideo();
  Advance(3);
  EXPECT_EQ(closes, 0);
  // The network is not even initialised, which is why no load request is counted after 6 s in all.
  EXPECT_FALSE(AdNetwork::IsInitialized());
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), 0);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Rewarded), 0);
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial) + AdNetwork::Shows(AdKind::Rewarded), 0);
  EXPECT_FALSE(AdNetwork::banner().visible);
  EXPECT_FALSE(Logged("1"));
}

TEST_F(AdManagerTest, SetNoAdsStopsALiveController) {
  AdManager* m = ReadyController();
  // Adverts are already loaded here, so the flag has to be checked when showing and not just at
  // start-up.
  m->SetNoAds();
  m->ShowInterstitial();
  int rewards = 0;
  m->ShowRewardedVideo([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AdNetwork::showing(), nullptr);
}

TEST_F(AdManagerTest, FirstInterstitialShowsAsSoonAsReady) {
  AdManager* m = MakeController();
  // A refused show must not start the gap: the same call succeeds about 2 s later, far sooner than
  // the default gap would allow.
  m->ShowInterstitial();  // nothing loaded yet
  EXPECT_EQ(AdNetwork::showing(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return AdNetwork::IsInterstitialReady(m->interstitialAdUnitId); }));
  EXPECT_LT(game->time(), 2.2);
  m->ShowInterstitial();
  ASSERT_NE(AdNetwork::showing(), nullptr);
  EXPECT_EQ(AdNetwork::showing()->kind, AdKind::Interstitial);
  EXPECT_NEAR(AdManager::SecondsSinceAdShown(), 0.0, 1e-6);
}

TEST_F(AdManagerTest, FullScreenAdvertsKeepTheirGap) {
  AdManager* m = ReadyController();
  m->ShowInterstitial();
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial), 1);
  WatchAndClose();  // hidden: a new interstitial loads and the gap restarts
  Advance(10);
  ASSERT_TRUE(AdNetwork::IsInterstitialReady(m->interstitialAdUnitId));
  m->ShowInterstitial();
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial), 1) << "10 s after the last one";
  // 10 + 19 = 29 s is still too soon, and the further 1.1 s makes 30.1 s, which puts the default
  // gap between those two.
  Advance(19);
  m->ShowInterstitial();
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial), 1) << "29 s after the last one";
  Advance(1.1);
  m->ShowInterstitial();
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial), 2);

  // A rewarded advert restarts the gap as well.
  WatchAndClose();
  // 31 s is enough for an interstitial to be due again, so the refusal further down can only come
  // from the rewarded advert shown in between.
  Advance(31);
  int rewards = 0;
  m->ShowRewardedVideo([&] { ++rewards; }, nullptr);
  WatchAndClose();
  EXPECT_EQ(rewards, 1);
  Advance(5);
  m->ShowInterstitial();
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial), 2);

  // SetAdDelay shortens it.
  m->SetAdDelay(3);
  // About 5 s have passed since the rewarded advert closed, more than the new 3 s, so the shorter
  // delay applies at once to a gap already running.
  m->ShowInterstitial();
  EXPECT_EQ(AdNetwork::Shows(AdKind::Interstitial), 3);
}

TEST_F(AdManagerTest, RewardedAdvertEndsInExactlyOneCallback) {
  struct Case {
    const char* name;
    bool watchToEnd;
    int rewards, closes;
  } cases[] = {{"closed early", false, 0, 1}, {"watched to the end", true, 1, 0}};
  // One controller serves both cases, so the second also shows that nothing is left over from the
  // first.
  AdManager* m = ReadyController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RunUntil([&] { return m->isRewardedVideoReady(); }));
    int rewards = 0, closes = 0;
    m->ShowRewardedVideo([&] { ++rewards; }, [&] { ++closes; });
    ASSERT_NE(AdNetwork::showing(), nullptr);
    Advance(1);
    if (c.watchToEnd) {
      // With the second before it this makes 16 s, past the 15 s countdown.
      Advance(15);  // the countdown runs out: the reward is earned...
      EXPECT_TRUE(m->reward);
      EXPECT_EQ(rewards, 0) << "...but never paid while the advert is on screen";
    }
    ASSERT_TRUE(AdNetwork::CloseAdvert());
    // CloseAdvert only takes the advert down; the controller picks the reward or the close action
    // when the event arrives with a later frame.
    EXPECT_EQ(rewards + closes, 0) << "callbacks wait for the hidden event";
    Frames(3);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(closes, c.closes);
    EXPECT_FALSE(m->reward);
    // The clock restarts on hiding, not on showing, which was 16 s earlier in the second case.
    // Three frames are 0.05 s, and the tolerance of 0.02 s lets the event land one frame (0.017 s)
    // later.
    EXPECT_NEAR(AdManager::SecondsSinceAdShown(), 3.0 / 60.0, 0.02);
    Advance(2);  // the next one loads
  }
}

TEST_F(AdManagerTest, RewardedWithoutAdvertClosesAtOnce) {
  AdManager* m = MakeController();
  int rewards = 0, closes = 0;
  m->ShowRewardedVideo([&] { ++rewards; }, [&] { ++closes; });
  EXPECT_EQ(closes, 1) << "before ShowRewardedVideo returns";
  // Long enough for initialisation and loading to finish: an advert that becomes ready later must
  // not revive the request already answered.
  Advance(20);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdManagerTest, SecondRewardedRequestWhileOneIsOnScreenKeepsTheFirstCallbacks) {
  AdManager* m = ReadyController();
  int first = 0, second = 0;
  // Weights of 10 and 1 put both outcomes in one number: 10 is one reward and no close, 1 is one
  // close, and 11 would mean that both ran.
  m->ShowRewardedVideo([&] { first += 10; }, [&] { first += 1; });
  m->ShowRewardedVideo([&] { second += 10; }, [&] { second += 1; });
  EXPECT_EQ(second, 1);
  WatchAndClose();
  EXPECT_EQ(first, 10);
  EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, FailedLoadsRetryAfterThreeSeconds) {
  AdNetwork::settings().failLoads = true;
  AdManager* m = MakeController();
  // Init at 0.5 s, the first loads fail at 2.0 s.
  ASSERT_TRUE(RunUntil([&] { return m->IsInvoking("LoadInterstitial"); }));
  EXPECT_TRUE(m->IsInvoking("LoadRewardedAd"));
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), 1);
  // 2.0 + 2.9 = 4.9 s, just short of the retry due at 5.0 s; the next step reaches 5.1 s.
  Advance(2.9);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), 1);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Rewarded), 1);
  Advance(0.2);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), 2);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Rewarded), 2);
  // Indefinitely (a load and a wait each time), until the network serves again.
  Advance(9.5);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), 4);
  AdNetwork::settings().failLoads = false;
  // The fourth load is still under way and finishes at about 15.5 s. Had it failed as well, the
  // next would not be ready until 20.0 s, after this wait ends at 19.6 s.
  Advance(5);
  EXPECT_TRUE(AdNetwork::IsInterstitialReady(m->interstitialAdUnitId));
  EXPECT_TRUE(m->isRewardedVideoReady());
}

TEST_F(AdManagerTest, FailedDisplaysReloadAtOnce) {
  AdManager* m = ReadyController();
  AdNetwork::settings().failDisplays = true;
  m->ShowInterstitial();
  // Read after the call, so the one extra request counted next must come from the failure event of
  // the following frame.
  int loads = AdNetwork::LoadRequests(AdKind::Interstitial);
  Frames(1);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), loads + 1);

  // A rewarded advert that never appears answers with the close action rather than never.
  int rewards = 0, closes = 0;
  loads = AdNetwork::LoadRequests(AdKind::Rewarded);
  m->ShowRewardedVideo([&] { ++rewards; }, [&] { ++closes; });
  EXPECT_EQ(closes, 0);
  Frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Rewarded), loads + 1);
  AdNetwork::settings().failDisplays = false;
  // Covers the 1.5 s reload that the failure started; the advert shown next is that new one, and
  // the earlier close action must not run again.
  Advance(2);
  m->ShowRewardedVideo([&] { ++rewards; }, [&] { ++closes; });
  WatchAndClose();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdManagerTest, BannerStartsTwoSecondsAfterTheSceneStarts) {
  MakeController();
  // Initialisation ended at 0.5 s, so the banner already exists but stays hidden until its own
  // delay is over.
  Advance(1.9);
  EXPECT_TRUE(AdNetwork::banner().created);
  EXPECT_FALSE(AdNetwork::banner().visible);
  Advance(0.3);
  EXPECT_TRUE(AdNetwork::banner().visible);
  EXPECT_EQ(AdNetwork::banner().background, (engine::Color{0, 0, 0, 1}));
  AdManager::instance->HideBanner();
  EXPECT_FALSE(AdNetwork::banner().visible);
}

TEST_F(AdManagerTest, SecondControllerGoesWithoutDoublingLoads) {
  AdManager* first = MakeController();
  // The returned pointer is ignored because this object does not outlast the next frame.
  MakeController({}, "Copy");
  Frames(1);
  EXPECT_EQ(AdManager::instance, first);
  EXPECT_EQ(game->FindAll<AdManager>().size(), 1u);
  EXPECT_TRUE(first->gameObject()->persistent());
  // Both controllers were made before the network was ready, so a duplicate still listening would
  // show up here as two requests of a kind.
  Advance(2.2);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Interstitial), 1);
  EXPECT_EQ(AdNetwork::LoadRequests(AdKind::Rewarded), 1);
}

TEST_F(AdManagerTest, DebugLinesAndRequests) {
  AdManager* m = ReadyController({{"debug", true}});
  m->RequestInterstitial();
  EXPECT_TRUE(Logged("Request Interstitial"));
  m->RequestRewardedVideo();
  EXPECT_TRUE(Logged("Showing Rewarded"));
  WatchAndClose();
  // This line must be absent when adverts are off, as the no-adverts test checks; here it is
  // looked for once the reward has been paid.
  EXPECT_TRUE(Logged("1"));
}

TEST_F(AdManagerTest, SdkKeyAndUnitsNeverReachTheLogOrTheConsole) {
  const AdConfig config = AdConfig::Current();
  ASSERT_FALSE(config.sdkKey.empty()) << "data/config/ads.json holds this build's key";
  // Seven strings, for both platforms. Each has to be filled in, since searching for an empty
  // string succeeds at position 0 and would fail the checks below.
  const std::vector<std::string> secrets = {config.sdkKey,           config.android.interstitial,
                                            config.android.rewarded, config.android.banner,
                                            config.ios.interstitial, config.ios.rewarded,
                                            config.ios.banner};
  AdManager* m = MakeController({{"debug", true}});
  EXPECT_EQ(m->maxKey, config.sdkKey);
  EXPECT_EQ(m->interstitialAdUnitId, config.android.interstitial);
  EXPECT_EQ(m->bannerAdUnitId, config.android.banner);
  // A session that goes through every path that writes lines.
  AdNetwork::settings().failLoads = true;
  // Covers a failed load at 2.0 s and its retry at 5.0 s; the 4 s after it let that retry succeed,
  // so both kinds can be shown.
  Advance(6);
  AdNetwork::settings().failLoads = false;
  Advance(4);
  m->RequestInterstitial();
  m->ShowInterstitial();
  WatchAndClose();
  // This request puts the advert on screen itself, so there is one to watch without a separate
  // show call.
  m->RequestRewardedVideo();
  WatchAndClose();
  AdNetwork::settings().failDisplays = true;
  Advance(2);
  m->ShowRewardedVideo(nullptr, nullptr);
  Frames(2);
  // Calls straight to the network with units that are not the configured ones.
  AdNetwork::ShowBanner("");
  AdNetwork::CreateBanner("not a unit!", engine::ads::BannerPosition::TopCenter);
  // Without any lines the search below would pass while checking nothing.
  ASSERT_FALSE(Log().empty());
  for (const std::string& line : Log())
    for (const std::string& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
  // Everything the console can print of the controller.
  for (const engine::FieldInfo& f : m->type().fields) {
    // Saves the field as the reflection system does, so a secret nested inside a value would be
    // found too.
    std::string shown = f.save(*m).dump();
    for (const std::string& s : secrets) EXPECT_EQ(shown.find(s), std::string::npos) << f.name;
  }
  // The state of the configuration can still be read as a plain yes or no.
  EXPECT_TRUE(m->type().FindField("configured")->save(*m).get<bool>());
}

}  // namespace
