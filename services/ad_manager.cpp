/*
 * Keeps one long-lived controller between the game and the advert network, which loads adverts
 * ahead, shows them on request and loads the next one after a close or a failure. Awake claims the
 * instance, applies the configuration and starts the network; the initialized event then connects
 * the handlers and begins the first loads, so the unit ids must be in place by then. A rewarded
 * request parks its two callbacks in members until a network event decides which one runs. The
 * static adShownTime spaces out interstitials and is also stamped by rewarded adverts.
 */
#include "services/ad_manager.h"

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "services/service_config.h"

using engine::ads::AdNetwork;

AdManager::TimePoint AdManager::adShownTime;

namespace {

// A function-local static is built on first use, so the clock is ready even if another file's
// static initialisation asks for it.
AdManager::Clock& CurrentClock() {
  static AdManager::Clock clock = [] { return std::chrono::system_clock::now(); };
  return clock;
}

AdManager::TimePoint AnHourBefore(AdManager::TimePoint t) {
  return t - std::chrono::hours(1);
}

// Runs a stored callback once: it is taken out first, since it may show the next advert.
template <class F>
void RunOnce(F& callback) {
  F taken = std::move(callback);
  // A moved-from callable may be left in an unspecified state, so it is emptied explicitly; doing
  // so before the call keeps a callback stored by the call itself.
  callback = nullptr;
  if (taken) taken();
}

}  // namespace

void AdManager::Awake() {
  if (instance && instance != this && instance->alive()) {
    // A second controller (the start-up scene loaded again) goes without touching the network:
    // its handlers would double every load.
    gameObject()->engine().Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject()->engine().DontDestroyOnLoad(gameObject());
  ApplyConfiguration();
  Init();
}

void AdManager::Start() {
  // StartBanner tests noAds when it runs, so a flag set during these two seconds still keeps the
  // banner away.
  Invoke("StartBanner", 2.0f);
}

// An empty configuration entry leaves the member's present value alone. This must run before Init,
// which copies the unit ids and passes on the key.
void AdManager::ApplyConfiguration() {
  const AdConfig& c = AdConfig::Current();
  if (!c.sdkKey.empty()) maxKey = c.sdkKey;
  auto take = [](const std::string& from, std::string& to) {
    if (!from.empty()) to = from;
  };
  take(c.android.interstitial, androidInterstitialAdUnitId);
  take(c.android.rewarded, androidRewardedAdUnitId);
  take(c.android.banner, androidBannerAdUnitId);
  take(c.ios.interstitial, iosInterstitialAdUnitId);
  take(c.ios.rewarded, iosRewardedAdUnitId);
  take(c.ios.banner, iosBannerAdUnitId);
  if (c.gameClock) UseGameClock();
}

void AdManager::Init() {
  interstitialAdUnitId = androidInterstitialAdUnitId;
  rewardedAdUnitId = androidRewardedAdUnitId;
  bannerAdUnitId = androidBannerAdUnitId;
  if (noAds) return;
  // Connected before Initialize, so the event is not missed even if it fires during that call.
  AdNetwork::onInitialized().Connect(LifeToken(), [this] { OnSdkInitialized(); });
  AdNetwork::SetSdkKey(maxKey);
  AdNetwork::Initialize();
}

// A repeated initialized event would connect every handler a second time, and each closed advert
// would then start two loads.
void AdManager::OnSdkInitialized() {
  if (sdkReady_) return;
  sdkReady_ = true;
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void AdManager::InitializeInterstitialAds() {
  auto& e = AdNetwork::interstitial();
  // The handlers capture this, so each connection is tied to the component's life token.
  auto life = LifeToken();
  e.loaded.Connect(life, [this](const std::string& id) { OnInterstitialLoadedEvent(id); });
  e.loadFailed.Connect(
      life, [this](const std::string& id, int code) { OnInterstitialFailedEvent(id, code); });
  e.displayFailed.Connect(life, [this](const std::string& id, int code) {
    InterstitialFailedToDisplayEvent(id, code);
  });
  e.hidden.Connect(life, [this](const std::string& id) { OnInterstitialDismissedEvent(id); });
  // Loading comes last, once the handlers that receive its result are connected.
  LoadInterstitial();
}

void AdManager::InitializeRewardedAds() {
  auto& e = AdNetwork::rewarded();
  auto life = LifeToken();
  e.loaded.Connect(life, [this](const std::string& id) { OnRewardedAdLoadedEvent(id); });
  e.loadFailed.Connect(
      life, [this](const std::string& id, int code) { OnRewardedAdFailedEvent(id, code); });
  e.displayFailed.Connect(life, [this](const std::string& id, int code) {
    OnRewardedAdFailedToDisplayEvent(id, code);
  });
  e.displayed.Connect(life, [this](const std::string& id) { OnRewardedAdDisplayedEvent(id); });
  e.clicked.Connect(life, [this](const std::string& id) { OnRewardedAdClickedEvent(id); });
  e.hidden.Connect(life, [this](const std::string& id) { OnRewardedAdDismissedEvent(id); });
  e.receivedReward.Connect(life, [this](const std::string& id, const engine::ads::Reward& r) {
    OnRewardedAdReceivedRewardEvent(id, r);
  });
  LoadRewardedAd();
}

// The banner is only created here; StartBanner shows it.
void AdManager::InitializeBannerAds() {
  AdNetwork::CreateBanner(bannerAdUnitId, engine::ads::BannerPosition::BottomCenter);
  AdNetwork::SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 1});
}

void AdManager::ShowInterstitial() {
  if (noAds) return;
  double elapsed = SecondsSinceAdShown();
  // A clock set back (elapsed below zero) does not hold adverts back for the time it jumped.
  if (elapsed >= 0 && elapsed < ad_delay) return;
  if (!AdNetwork::IsInterstitialReady(interstitialAdUnitId)) return;
  // Stamped here and again on dismissal, so the pause finally counts from the closing.
  adShownTime = Now();
  AdNetwork::ShowInterstitial(interstitialAdUnitId);
}

// With noAds the reward is granted at once and the close callback does not run. Otherwise the
// caller gets one answer: the reward callback after an earned reward, or the close callback if the
// advert is busy, not ready, fails to appear or is closed early.
void AdManager::ShowRewardedVideo(RewardedCallback rewarded, RewardedCloseCallback closed) {
  if (noAds) {
    if (rewarded) rewarded();
    return;
  }
  if (debug) engine::Log::Write("Showing Rewarded");
  if (AdNetwork::showing()) {
    // The advert on screen keeps its own callbacks; this request gets its answer now.
    if (closed) closed();
    return;
  }
  rewardedCallback = std::move(rewarded);
  rewardedCloseCallback = std::move(closed);
  if (!isRewardedVideoReady()) {
    RunOnce(rewardedCloseCallback);
    return;
  }
  AdNetwork::ShowRewardedAd(rewardedAdUnitId);
  adShownTime = Now();
}

bool AdManager::isRewardedVideoReady() const {
  return AdNetwork::IsRewardedAdReady(rewardedAdUnitId);
}

void AdManager::RequestInterstitial() {
  if (noAds) return;
  if (debug) engine::Log::Write("Request Interstitial");
  LoadInterstitial();
}

void AdManager::RequestRewardedVideo() {
  if (noAds) return;
  ShowRewardedVideo([] { engine::Log::Write("1"); }, [] { engine::Log::Write("1"); });
}

void AdManager::StartBanner() {
  if (noAds) return;
  AdNetwork::ShowBanner(bannerAdUnitId);
}

void AdManager::HideBanner() {
  AdNetwork::HideBanner(bannerAdUnitId);
}
void AdManager::SetAdDelay(int delay) {
  ad_delay = delay;
}
// Sets only the flag that the show and request methods test; rewarded requests then pay out
// without an advert.
void AdManager::SetNoAds() {
  noAds = true;
}
void AdManager::LoadInterstitial() {
  AdNetwork::LoadInterstitial(interstitialAdUnitId);
}
void AdManager::LoadRewardedAd() {
  AdNetwork::LoadRewardedAd(rewardedAdUnitId);
}

void AdManager::OnInterstitialLoadedEvent(const std::string&) {}

// The three-second wait keeps a failing load, for example without a connection, from repeating in
// a tight loop. Each further failure schedules another try.
void AdManager::OnInterstitialFailedEvent(const std::string&, int) {
  Invoke("LoadInterstitial", 3.0f);
}

void AdManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
  LoadInterstitial();
}

void AdManager::OnInterstitialDismissedEvent(const std::string&) {
  LoadInterstitial();
  // Restarts the pause at closing: shown at second 100 and closed at 130 with ad_delay 60, the
  // next interstitial may come from 190, not 160.
  adShownTime = Now();
}

void AdManager::OnRewardedAdLoadedEvent(const std::string&) {}

void AdManager::OnRewardedAdFailedEvent(const std::string&, int) {
  Invoke("LoadRewardedAd", 3.0f);
}

void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
  LoadRewardedAd();
  // The advert never appeared, so no hidden event follows: the caller gets its close action now
  // rather than never.
  rewardedCallback = nullptr;
  RunOnce(rewardedCloseCallback);
}

void AdManager::OnRewardedAdDisplayedEvent(const std::string&) {}
void AdManager::OnRewardedAdClickedEvent(const std::string&) {}

// Relies on the reward event having set the flag before the advert is hidden. The callback that
// lost is cleared before the other runs, so a request is never answered twice and nothing stale is
// left for the next one.
void AdManager::OnRewardedAdDismissedEvent(const std::string&) {
  if (reward) {
    rewardedCloseCallback = nullptr;
    RunOnce(rewardedCallback);
  } else {
    rewardedCallback = nullptr;
    RunOnce(rewardedCloseCallback);
  }
  reward = false;
  adShownTime = Now();
  LoadRewardedAd();
}

void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::ads::Reward&) {
  reward = true;
}

// A null clock restores the system clock. The stamp is renewed as well, because a time taken from
// the old clock means nothing on the new one.
void AdManager::SetClock(Clock clock) {
  CurrentClock() =
      clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); });
  // Elapsed time thus starts at 3600 s, so the first interstitial is not held back by any ad_delay
  // up to 3600, even on a game clock that has just begun at zero.
  adShownTime = AnHourBefore(Now());
}

// Time here is the engine's own seconds counted from the clock's epoch: 12.5 s of play gives epoch
// plus 12.5 s. Without an engine it reads zero.
void AdManager::UseGameClock() {
  SetClock([] {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    double t = e ? e->time() : 0.0;
    return TimePoint() +
           std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(t));
  });
}

AdManager::TimePoint AdManager::Now() {
  return CurrentClock()();
}

// Negative when the clock was set back after the last stamp; ShowInterstitial depends on seeing
// that sign.
double AdManager::SecondsSinceAdShown() {
  return std::chrono::duration<double>(Now() - adShownTime).count();
}

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
  // The SDK key and unit identifiers stay out of this table: the console prints what it lists.
  t.Field("ad_delay", &AdManager::ad_delay)
      .Field("noAds", &AdManager::noAds)
      .Field("debug", &AdManager::debug)
      .State("reward", &AdManager::reward)
      .Getter("configured",
              [](const AdManager& m) {
                // Gives a plain yes or no, so the console can tell that the identifiers are filled
                // in without printing them.
                return !m.maxKey.empty() && m.interstitialAdUnitId != "Null" &&
                       m.rewardedAdUnitId != "Null" && m.bannerAdUnitId != "Null";
              })
      .StaticGetter("secondsSinceAdShown", [] { return SecondsSinceAdShown(); })
      .Method("ShowInterstitial", &AdManager::ShowInterstitial)
      .Method("isRewardedVideoReady", &AdManager::isRewardedVideoReady)
      .Method("RequestInterstitial", &AdManager::RequestInterstitial)
      .Method("RequestRewardedVideo", &AdManager::RequestRewardedVideo)
      .Method("StartBanner", &AdManager::StartBanner)
      .Method("HideBanner", &AdManager::HideBanner)
      .Method("SetAdDelay", &AdManager::SetAdDelay)
      .Method("SetNoAds", &AdManager::SetNoAds)
      .Method("LoadInterstitial", &AdManager::LoadInterstitial)
      .Method("LoadRewardedAd", &AdManager::LoadRewardedAd)
      .StaticMethod("UseGameClock", &AdManager::UseGameClock);
}

void RegisterAdManagerType() {
  engine::TypeRegistry::Get().Add<AdManager>("AdManager");
  // Clock and stamp are static and outlive the component, so a reset restores both; the direct
  // call below gives the first run the same start.
  engine::RegisterStaticReset([] {
    AdManager::SetClock(nullptr);
  });
  AdManager::SetClock(nullptr);
}
