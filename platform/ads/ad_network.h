// The advertising network the game talks to: one SDK key, interstitial and rewarded adverts
// loaded and shown by unit identifier, and a banner. It serves house adverts only, drawn as
// full-screen overlays by the game's own interface (AdOverlay), and runs on the game clock:
// initialisation and loads complete after the configured delays of game time.
//
// Every event is delivered on the main thread from the engine's frame (the overlay's Update),
// never from inside the call that caused it. Handlers are tied to the life of their owner.
//
// A full-screen advert runs its countdown and then:
//   interstitial  the close button appears; closing sends hidden
//   rewarded      received reward is sent; closing (allowed at any time) sends hidden, so an
//                 advert closed early sends hidden without a reward
// Unit identifiers and the SDK key are never written to the log.
#pragma once

#include <string>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_signal.h"
#include "platform/core/math.h"
#include "platform/core/reflect_fwd.h"

namespace engine::ads {

// Codes sent with load and display failures.
enum ErrorCode : int {
  kErrorNoFill = 204,            // no advert to serve (the failLoads setting)
  kErrorNotInitialized = -5601,  // loaded before initialisation was reported
  kErrorInvalidUnit = -5602,     // an empty or malformed unit identifier
  kErrorNotReady = -5603,        // shown without a loaded advert
  kErrorAlreadyShowing = -5604,  // shown while another full-screen advert is up
  kErrorDisplay = -5605,         // the advert could not be drawn (the failDisplays setting)
};

enum class AdKind { Interstitial, Rewarded };
enum class BannerPosition { BottomCenter, TopCenter };

struct InterstitialEvents {
  AdSignal<std::string> loaded;
  AdSignal<std::string, int> loadFailed;
  AdSignal<std::string, int> displayFailed;
  AdSignal<std::string> displayed;
  AdSignal<std::string> clicked;
  AdSignal<std::string> hidden;
};

struct RewardedEvents {
  AdSignal<std::string> loaded;
  AdSignal<std::string, int> loadFailed;
  AdSignal<std::string, int> displayFailed;
  AdSignal<std::string> displayed;
  AdSignal<std::string> clicked;
  AdSignal<std::string> hidden;
  AdSignal<std::string, Reward> receivedReward;
};

// The full-screen advert on screen, as the overlay draws it.
struct ShowingAdvert {
  AdKind kind = AdKind::Interstitial;
  float secondsLeft = 0;
  bool finished = false;  // countdown over (a rewarded advert has earned its reward)
  bool closable = false;
};

struct BannerState {
  bool created = false;
  bool visible = false;
  BannerPosition position = BannerPosition::BottomCenter;
  Color background{0, 0, 0, 1};
};

class AdNetwork {
 public:
  // ---- settings ----
  static void Configure(const NetworkSettings& settings, const HouseAdvert& house);
  static NetworkSettings& settings();
  static const HouseAdvert& houseAdvert();

  // ---- start-up ----
  static void SetSdkKey(const std::string& key);
  // Reports onInitialized after settings().initDelay; without an SDK key it never does.
  static void Initialize();
  static bool IsInitialized();
  static AdSignal<>& onInitialized();

  // ---- full-screen adverts ----
  static InterstitialEvents& interstitial();
  static RewardedEvents& rewarded();
  static void LoadInterstitial(const std::string& unit);
  static bool IsInterstitialReady(const std::string& unit);
  static void ShowInterstitial(const std::string& unit);
  static void LoadRewardedAd(const std::string& unit);
  static bool IsRewardedAdReady(const std::string& unit);
  static void ShowRewardedAd(const std::string& unit);

  // ---- banner (one banner unit at a time) ----
  static void CreateBanner(const std::string& unit, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& unit, Color color);
  // A banner shown before it is created appears once it is.
  static void ShowBanner(const std::string& unit);
  static void HideBanner(const std::string& unit);
  static const BannerState& banner();

  // ---- the advert on screen (its buttons and the console) ----
  static const ShowingAdvert* showing();
  // Closes the advert if it may be closed now; false when nothing closable is up.
  static bool CloseAdvert();
  // Runs the countdown out at once (a rewarded advert earns its reward).
  static bool FinishAdvert();
  static bool ClickAdvert();

  // Load requests and shows since start, by kind (tests and the console).
  static int LoadRequests(AdKind kind);
  static int Shows(AdKind kind);

  // Advances timers by `dt` game seconds and delivers the events queued before this call.
  // The overlay calls it once a frame.
  static void Pump(float dt);
  // Forgets everything: settings, handlers, adverts (a new game).
  static void Reset();

  static void Reflect(TypeBuilder<AdNetwork>& t);
};

// Registers AdOverlay and the AdNetwork console operations; installs the reset for new games.
void RegisterAdTypes();

}  // namespace engine::ads
