// The house-advert network: events only from frames, load and display errors, the full-screen
// overlay over the game's interface, and the countdown rules of both kinds of advert.
#include "platform/ads/ad_network.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_actions.h"
#include "services_test_util.h"

namespace {

using engine::ads::AdKind;
using engine::ads::AdNetwork;

// Records every event of both kinds as "kind event [code]".
class AdNetworkTest : public test::ServicesTest {
 protected:
  // Connects a recorder to the events of both kinds, after the game has started and the network
  // has its short delays: 0.5 s to initialise, 1 s to load, countdowns of 3 s and 6 s. Tests
  // compare the recorded strings, so their wording and order matter.
  void SetUp() override {
    ServicesTest::SetUp();
    StartGame();
    engine::ads::NetworkSettings s;
    s.initDelay = 0.5f;
    s.loadDelay = 1.0f;
    s.interstitialSeconds = 3;
    s.rewardedSeconds = 6;
    engine::ads::HouseAdvert house;
    house.title = "Visit the Shop!";
    house.iconSprite = "star";
    // Appears in the record as "r reward likes 7".
    house.reward = {"likes", 7};
    AdNetwork::Configure(s, house);
    auto& i = AdNetwork::interstitial();
    auto& r = AdNetwork::rewarded();
    // The handlers below capture this by value, because they run long after SetUp has returned and
    // a reference to the local would dangle.
    auto note = [this](std::string what) { events.push_back(std::move(what)); };
    // The network is static and outlives the fixture; tying each handler to the owner cuts the
    // connection when the fixture goes, so none of them writes into a destroyed event list.
    i.loaded.Connect(owner, [=](const std::string&) { note("i loaded"); });
    i.loadFailed.Connect(
        owner, [=](const std::string&, int c) { note("i loadFailed " + std::to_string(c)); });
    i.displayFailed.Connect(
        owner, [=](const std::string&, int c) { note("i displayFailed " + std::to_string(c)); });
    i.displayed.Connect(owner, [=](const std::string&) { note("i displayed"); });
    i.hidden.Connect(owner, [=](const std::string&) { note("i hidden"); });
    r.loaded.Connect(owner, [=](const std::string&) { note("r loaded"); });
    r.loadFailed.Connect(
        owner, [=](const std::string&, int c) { note("r loadFailed " + std::to_string(c)); });
    r.displayFailed.Connect(
        owner, [=](const std::string&, int c) { note("r displayFailed " + std::to_string(c)); });
    r.displayed.Connect(owner, [=](const std::string&) { note("r displayed"); });
    r.clicked.Connect(owner, [=](const std::string&) { note("r clicked"); });
    r.hidden.Connect(owner, [=](const std::string&) { note("r hidden"); });
    r.receivedReward.Connect(owner, [=](const std::string&, const engine::ads::Reward& w) {
      note("r reward " + w.label + " " + std::to_string(w.amount));
    });
  }

  // The key has to be set before Initialize, which does not start the network without one. 0.6 s
  // passes the 0.5 s delay.
  void InitNetwork() {
    AdNetwork::SetSdkKey("key-for-tests");
    AdNetwork::Initialize();
    Advance(0.6);
    ASSERT_TRUE(AdNetwork::IsInitialized());
  }
  // Leaves a loaded event in the record, so tests that compare the whole list clear it afterwards.
  // The 1.1 s also counts against any advert already on screen.
  void Loaded(AdKind kind) {
    if (kind == AdKind::Interstitial)
      AdNetwork::LoadInterstitial("inter");
    else
      AdNetwork::LoadRewardedAd("rewarded");
    Advance(1.1);
  }
  // A game button in the middle of the screen, under any advert.
  engine::GameObject* GameButton() {
    engine::GameObject* canvas = game->CreateObject("GameCanvas");
    // The advert overlay has to sort above this order for the covering test to hold.
    canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
    engine::GameObject* b = game->CreateObject("Play", canvas);
    b->AddComponent<engine::ui::RectTransform>()->sizeDelta = {400, 200};
    b->AddComponent<engine::ui::Image>();
    b->AddComponent<engine::ui::Button>()->onClick.AddListener(
        [this](const engine::Json&) { ++gameTaps; });
    return b;
  }
  // Taps through the interface as a player would, so a covered or missing object gives false. A
  // frame runs in either case, which delivers events caused by the tap and also moves a countdown
  // on by one frame.
  bool Tap(const char* path, std::string* error = nullptr) {
    std::string e;
    engine::GameObject* o = game->Find(path);
    bool ok = o && engine::ui::Tap(*game, o, &e);
    if (error) *error = o ? e : std::string("no object ") + path;
    Frames(1);
    return ok;
  }
  // Ignores order and repeats, for tests where other events may be in the record as well.
  bool Saw(const std::string& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
  }

  std::shared_ptr<int> owner = std::make_shared<int>(0);
  std::vector<std::string> events;
  int gameTaps = 0;
};

TEST_F(AdNetworkTest, EventsComeFromLaterFramesOnly) {
  bool initialised = false;
  AdNetwork::onInitialized().Connect(owner, [&] { initialised = true; });
  AdNetwork::SetSdkKey("key-for-tests");
  AdNetwork::Initialize();
  // 0.4 s falls short of the 0.5 s delay and the next 0.2 s passes it; the load below is bracketed
  // in the same way around 1 s.
  Advance(0.4);
  EXPECT_FALSE(initialised);
  Advance(0.2);
  EXPECT_TRUE(initialised);

  AdNetwork::LoadInterstitial("inter");
  Advance(0.9);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(AdNetwork::IsInterstitialReady("inter"));
  Advance(0.2);
  EXPECT_EQ(events, std::vector<std::string>{"i loaded"});

  AdNetwork::ShowInterstitial("inter");
  // The single entry is still the loaded event.
  EXPECT_EQ(events.size(), 1u) << "displayed arrives with the next frame, not inside Show";
  Frames(1);
  EXPECT_TRUE(Saw("i displayed"));
}

TEST_F(AdNetworkTest, LoadAndDisplayErrorsCarryTheirCodes) {
  AdNetwork::LoadInterstitial("inter");  // before initialisation
  // One frame is enough, since this refusal does not wait for the load delay.
  Frames(1);
  EXPECT_TRUE(Saw("i loadFailed " + std::to_string(engine::ads::kErrorNotInitialized)));
  InitNetwork();
  // The first two units are refused for their form although loads would succeed; the third is well
  // formed and fails because the network is told to have nothing to serve.
  const struct {
    const char* unit;
    bool failLoads;
    int code;
  } loads[] = {{"", false, engine::ads::kErrorInvalidUnit},
               {"bad unit\n", false, engine::ads::kErrorInvalidUnit},
               {"rewarded", true, engine::ads::kErrorNoFill}};
  for (auto c : loads) {
    // Starting from an empty record lets the comparison also prove that no second event came.
    events.clear();
    AdNetwork::settings().failLoads = c.failLoads;
    AdNetwork::LoadRewardedAd(c.unit);
    Advance(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"r loadFailed " + std::to_string(c.code)}) << c.unit;
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady(c.unit));
  }
  AdNetwork::settings().failLoads = false;

  events.clear();
  AdNetwork::ShowRewardedAd("rewarded");  // nothing loaded
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"r displayFailed " +
                                             std::to_string(engine::ads::kErrorNotReady)});

  Loaded(AdKind::Rewarded);
  // This one stays loaded through the rewarded failure below and is shown at the end of the test.
  Loaded(AdKind::Interstitial);
  AdNetwork::settings().failDisplays = true;
  events.clear();
  AdNetwork::ShowRewardedAd("rewarded");
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"r displayFailed " +
                                             std::to_string(engine::ads::kErrorDisplay)});
  // A failed display consumes the advert, so a new load is needed before the next attempt.
  EXPECT_FALSE(AdNetwork::IsRewardedAdReady("rewarded")) << "the failed advert is used up";
  AdNetwork::settings().failDisplays = false;

  // One full-screen advert at a time.
  AdNetwork::ShowInterstitial("inter");
  // Loading works while an advert is on screen. The 1.1 s it takes is less than the 3 s countdown,
  // so the interstitial is still up and the refusal cannot be put down to a missing rewarded
  // advert.
  Loaded(AdKind::Rewarded);
  events.clear();
  AdNetwork::ShowRewardedAd("rewarded");
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"r displayFailed " +
                                             std::to_string(engine::ads::kErrorAlreadyShowing)});
}

TEST_F(AdNetworkTest, InterstitialCoversTheGameAndClosesAfterItsCountdown) {
  GameButton();
  InitNetwork();
  Loaded(AdKind::Interstitial);
  // Proves that the button can be tapped at all, so the refusal below must come from the advert.
  ASSERT_TRUE(Tap("/GameCanvas/Play"));
  EXPECT_EQ(gameTaps, 1);

  AdNetwork::ShowInterstitial("inter");
  Frames(1);
  std::string error;
  EXPECT_FALSE(Tap("/GameCanvas/Play", &error));
  // The reason matters: a missing button would also make the tap fail.
  EXPECT_NE(error.find("covered"), std::string::npos) << error;
  EXPECT_EQ(gameTaps, 1);
  EXPECT_EQ(game->Find("/AdsOverlay/Advert/Panel/Title")->GetComponent<engine::ui::Text>()->text,
            "Visit the Shop!");
  EXPECT_EQ(
      game->Find("/AdsOverlay/Advert/Panel/Icon")->GetComponent<engine::ui::Image>()->sprite->name,
      "star");
  // Two frames have gone by, leaving about 2.97 s, which is shown rounded up.
  EXPECT_EQ(
      game->Find("/AdsOverlay/Advert/Panel/Countdown")->GetComponent<engine::ui::Text>()->text,
      "3");

  // No way out before the countdown ends.
  EXPECT_FALSE(game->Find("/AdsOverlay/Advert/Panel/Close")->activeSelf());
  // The direct call is refused as well, so the rule does not rest on the button being hidden.
  EXPECT_FALSE(AdNetwork::CloseAdvert());
  // With those two frames this makes about 2.93 s, still under 3; the next 0.2 s takes it to about
  // 3.13 s.
  Advance(2.9);
  EXPECT_FALSE(game->Find("/AdsOverlay/Advert/Panel/Close")->activeSelf());
  Advance(0.2);
  ASSERT_TRUE(Tap("/AdsOverlay/Advert/Panel/Close", &error)) << error;
  Frames(1);
  EXPECT_TRUE(Saw("i hidden"));
  EXPECT_EQ(game->Find("/AdsOverlay/Advert"), nullptr);
  // The overlay must stop blocking input once its advert has gone.
  ASSERT_TRUE(Tap("/GameCanvas/Play"));
  EXPECT_EQ(gameTaps, 2);
}

TEST_F(AdNetworkTest, RewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
  InitNetwork();
  // Closed early: hidden, no reward.
  Loaded(AdKind::Rewarded);
  events.clear();
  AdNetwork::ShowRewardedAd("rewarded");
  Advance(2);
  // 6 s less the 2 s watched.
  EXPECT_EQ(
      game->Find("/AdsOverlay/Advert/Panel/Countdown")->GetComponent<engine::ui::Text>()->text,
      "Reward in 4");
  // Following the advert's action is recorded as a click, but it neither closes the advert nor
  // earns the reward.
  ASSERT_TRUE(Tap("/AdsOverlay/Advert/Panel/Action"));
  // Unlike an interstitial, a rewarded advert can be closed before its countdown ends, at the
  // price of the reward.
  ASSERT_TRUE(Tap("/AdsOverlay/Advert/Panel/Close"));
  // Runs well past the 6 s countdown to show that a closed advert does not pay late.
  Advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"r displayed", "r clicked", "r hidden"}));

  // Watched: the reward arrives when the countdown ends, hidden only when it is closed.
  Loaded(AdKind::Rewarded);
  // Drops the loaded event, so the list below holds only what showing the advert caused.
  events.clear();
  AdNetwork::ShowRewardedAd("rewarded");
  Advance(6.1);
  EXPECT_EQ(events, (std::vector<std::string>{"r displayed", "r reward likes 7"}));
  ASSERT_TRUE(Tap("/AdsOverlay/Advert/Panel/Close"));
  EXPECT_EQ(events.back(), "r hidden");
}

TEST_F(AdNetworkTest, OverlayOperationsFinishAndCloseForTheConsole) {
  InitNetwork();
  Loaded(AdKind::Interstitial);
  AdNetwork::ShowInterstitial("inter");
  Frames(1);
  // Works on the component directly, without taps, so closing has to obey the countdown here too.
  auto* overlay = game->FindFirst<engine::ads::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  // Persistent objects survive a scene change, so an advert is not lost with the level beneath it.
  EXPECT_TRUE(overlay->gameObject()->persistent());
  EXPECT_FALSE(overlay->Close());
  // Ends the countdown at once, so the same Close that was refused a line earlier now succeeds
  // without a frame in between.
  EXPECT_TRUE(overlay->SkipToEnd());
  EXPECT_TRUE(overlay->Close());
  Frames(1);
  EXPECT_TRUE(Saw("i hidden"));
  EXPECT_FALSE(overlay->Close()) << "nothing left to close";
}

TEST_F(AdNetworkTest, HandlersOfAGoneOwnerAreNotCalled) {
  auto gone = std::make_shared<int>(0);
  int calls = 0;
  AdNetwork::interstitial().loaded.Connect(gone, [&](const std::string&) { ++calls; });
  // Drops the last reference, so the connection has no living owner by the time the event fires.
  gone.reset();
  InitNetwork();
  Loaded(AdKind::Interstitial);
  EXPECT_EQ(calls, 0);
  // The fixture's own handler did run, which proves that the event fired and only the orphaned
  // handler was skipped.
  EXPECT_TRUE(Saw("i loaded"));
}

TEST_F(AdNetworkTest, WithoutAKeyTheNetworkNeverStarts) {
  AdNetwork::Initialize();
  // Four times the initialisation delay, so a start that was merely late would be noticed.
  Advance(2);
  EXPECT_FALSE(AdNetwork::IsInitialized());
  EXPECT_TRUE(LogContains("no SDK key"));
}

TEST_F(AdNetworkTest, BannerLeavesTheGamePlayable) {
  engine::GameObject* b = GameButton();
  // Anchors the button to the bottom centre, 80 units up, which is where the banner will appear; a
  // banner that took input would then block the tap.
  b->GetComponent<engine::ui::RectTransform>()->anchorMin = {0.5f, 0};
  b->GetComponent<engine::ui::RectTransform>()->anchorMax = {0.5f, 0};
  b->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {0, 80};
  InitNetwork();
  AdNetwork::ShowBanner("banner");  // before it exists: it appears once created
  Frames(1);
  // The request to show is remembered, but creates nothing by itself.
  EXPECT_EQ(game->Find("/AdsOverlay/Banner"), nullptr);
  // No second ShowBanner follows, so the banner being active below comes from the earlier request.
  AdNetwork::CreateBanner("banner", engine::ads::BannerPosition::BottomCenter);
  AdNetwork::SetBannerBackgroundColor("banner", {0, 0, 0, 1});
  Frames(1);
  engine::GameObject* banner = game->Find("/AdsOverlay/Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  ASSERT_TRUE(Tap("/GameCanvas/Play"));
  EXPECT_EQ(gameTaps, 1);
  AdNetwork::HideBanner("banner");
  Frames(1);
  // Hiding keeps the object and only deactivates it, so the pointer taken earlier is still valid
  // here.
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
