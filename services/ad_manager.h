// Advert controller: the one place the game talks to the advert network. Keeps one
// interstitial, one rewarded advert and a banner loaded, holds full-screen adverts at least
// `ad_delay` seconds apart, and turns a rewarded advert into exactly one of two callbacks.
//
// The SDK key and the unit identifiers come from the build's configuration
// (services/service_config.h), not from code or scene data, and are never logged or shown by the
// console. The gap between full-screen adverts runs on local time; SetClock / UseGameClock swap
// the clock (tests and headless runs step the game clock instead).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/ads/ad_settings.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"

using RewardedCallback = std::function<void()>;
using RewardedCloseCallback = std::function<void()>;

class AdManager : public engine::Component, public engine::ClassInstance<AdManager> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;


  RewardedCallback rewardedCallback;
  RewardedCloseCallback rewardedCloseCallback;
  std::string maxKey;
  std::string androidInterstitialAdUnitId = "Null";
  std::string androidRewardedAdUnitId = "Null";
  std::string androidBannerAdUnitId = "Null";
  std::string iosInterstitialAdUnitId = "Null";
  std::string iosRewardedAdUnitId = "Null";
  std::string iosBannerAdUnitId = "Null";
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  int ad_delay = 30;
  bool reward = false;
  bool noAds = false;
  bool debug = false;
  // When the last full-screen advert was shown or closed; one hour before the first use, so the
  // first interstitial is not held back.
  static TimePoint adShownTime;

  void Awake() override;
  void Start() override;

  void Init();
  void ShowInterstitial();
  // Exactly one of the two runs: reward once a rewarded advert watched to the end is closed,
  // close otherwise (at once when no advert is ready or one is already on screen).
  void ShowRewardedVideo(RewardedCallback rewardedCallback,
                         RewardedCloseCallback rewardedCloseCallback);
  bool isRewardedVideoReady() const;
  void RequestInterstitial();
  void RequestRewardedVideo();
  void StartBanner();
  void HideBanner();
  void SetAdDelay(int ad_delay);
  void SetNoAds();
  void LoadInterstitial();
  void LoadRewardedAd();

  // Advert network events.
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                       const engine::ads::Reward& reward);

  // The gap clock. Swapping it restarts the gap as at start-up (one hour before its now).
  static void SetClock(Clock clock);
  // The running engine's game time, counted from the clock's epoch.
  static void UseGameClock();
  static TimePoint Now();
  static double SecondsSinceAdShown();

  static void Reflect(engine::TypeBuilder<AdManager>& t);

 private:
  void ApplyConfiguration();
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  bool sdkReady_ = false;
};

void RegisterAdManagerType();
