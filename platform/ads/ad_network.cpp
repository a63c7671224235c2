/*
 * Simulates an advert network inside the process, with all of its data in one static State. Public
 * calls check and change that state at once, but put their events in a queue. Pump, run once a
 * frame, advances the start-up, load and countdown timers and then delivers what is queued. A
 * caller sets the key, initialises, waits for the report, loads a unit and then shows it; each
 * step out of order is answered with a failure event or a log line. A unit goes from loading to
 * ready, and showing it uses it up.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/ads/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas.h"

namespace engine::ads {
namespace {

// With both flags false the unit is idle and may be loaded. The remaining time counts only while
// loading is set.
struct Unit {
  bool loading = false;
  bool ready = false;
  float loadLeft = 0;
};

// The unit is kept beside the view because later events must name it, while the overlay is handed
// the view alone.
struct Showing {
  ShowingAdvert view;
  std::string unit;
};

struct State {
  NetworkSettings settings;
  HouseAdvert house;
  std::string sdkKey;
  bool initStarted = false;
  bool initialized = false;
  float initLeft = 0;
  AdSignal<> onInitialized;
  InterstitialEvents interstitial;
  RewardedEvents rewarded;
  // This array and the two counters below are indexed by Index(kind): 0 for interstitial, 1 for
  // rewarded.
  std::map<std::string, Unit> units[2];
  int loadRequests[2] = {0, 0};
  int shows[2] = {0, 0};
  std::optional<Showing> showing;
  std::string bannerUnit;
  BannerState banner;
  // Events wait here until the next frame delivers them.
  std::deque<std::function<void()>> queue;
  std::weak_ptr<const void> overlay;
  // Only compared with the current engine, never dereferenced, so it may outlive the engine it
  // points to.
  const Engine* overlayEngine = nullptr;
};

// Created on first use and kept for the life of the process, so it survives a change of engine
// until Reset.
State& S() {
  static State state;
  return state;
}

int Index(AdKind k) {
  return k == AdKind::Interstitial ? 0 : 1;
}

// Unit identifiers are short tokens of letters, digits, "-" and "_".
bool ValidUnit(const std::string& unit) {
  if (unit.empty() || unit.size() > 128) return false;
  // Explicit ranges keep the test independent of the locale: "unit_1" passes, "unit 1" does not.
  return std::all_of(unit.begin(), unit.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// Callers use this in place of emitting directly, so that no handler runs in the middle of a state
// change.
void Queue(std::function<void()> event) {
  S().queue.push_back(std::move(event));
}

// The overlay draws the adverts and drives the clock; it lives in the engine running now.
void EnsureOverlay() {
  State& s = S();
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  // Both tests are needed: a live overlay may belong to another engine, and the same engine may
  // have lost its overlay.
  if (!s.overlay.expired() && s.overlayEngine == e) return;
  GameObject* root = e->CreateObject("AdsOverlay");
  e->DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  if (canvas) canvas->sortingOrder = AdOverlay::kSortingOrder;
  auto* overlay = root->AddComponent<AdOverlay>();
  // An empty token counts as expired, so a failed creation is tried again on the next call.
  s.overlay = overlay ? overlay->LifeToken() : std::weak_ptr<const void>();
  s.overlayEngine = e;
}

void FailLoad(AdKind kind, const std::string& unit, int code) {
  // The unit is captured by value because the caller's string may be gone when the event is
  // delivered.
  Queue([kind, unit, code] {
    if (kind == AdKind::Interstitial)
      S().interstitial.loadFailed.Emit(unit, code);
    else
      S().rewarded.loadFailed.Emit(unit, code);
  });
}

void FailDisplay(AdKind kind, const std::string& unit, int code) {
  Queue([kind, unit, code] {
    if (kind == AdKind::Interstitial)
      S().interstitial.displayFailed.Emit(unit, code);
    else
      S().rewarded.displayFailed.Emit(unit, code);
  });
}

void Load(AdKind kind, const std::string& unit) {
  State& s = S();
  EnsureOverlay();
  // Counted before the checks, so rejected and repeated requests are included.
  s.loadRequests[Index(kind)]++;
  if (!ValidUnit(unit)) return FailLoad(kind, unit, kErrorInvalidUnit);
  if (!s.initialized) return FailLoad(kind, unit, kErrorNotInitialized);
  Unit& u = s.units[Index(kind)][unit];
  if (u.loading || u.ready) return;  // one advert per unit at a time
  u.loading = true;
  // The delay is copied when the load starts; changing the setting later affects new loads only. A
  // delay of 0 completes in the next Pump.
  u.loadLeft = s.settings.loadDelay;
}

bool Ready(AdKind kind, const std::string& unit) {
  auto& units = S().units[Index(kind)];
  // Uses find, since indexing with [] would add an entry for each unit that is merely asked about.
  auto it = units.find(unit);
  return it != units.end() && it->second.ready;
}

void Show(AdKind kind, const std::string& unit) {
  State& s = S();
  EnsureOverlay();
  // Tested before the unit is touched, so an advert refused here stays loaded for a later try.
  if (s.showing) return FailDisplay(kind, unit, kErrorAlreadyShowing);
  if (!Ready(kind, unit)) return FailDisplay(kind, unit, kErrorNotReady);
  // Used up before the display setting is checked: a failed display also costs the loaded advert,
  // and the unit must be loaded again.
  s.units[Index(kind)][unit].ready = false;  // an advert is shown once
  if (s.settings.failDisplays) return FailDisplay(kind, unit, kErrorDisplay);
  Showing show;
  show.unit = unit;
  show.view.kind = kind;
  show.view.secondsLeft =
      kind == AdKind::Interstitial ? s.settings.interstitialSeconds : s.settings.rewardedSeconds;
  // A rewarded advert may be left at any time (without its reward); an interstitial only once
  // its countdown is over.
  show.view.closable = kind == AdKind::Rewarded;
  // The advert counts as showing from this moment, although its displayed event waits for Pump.
  s.showing = show;
  s.shows[Index(kind)]++;
  Queue([kind, unit] {
    if (kind == AdKind::Interstitial)
      S().interstitial.displayed.Emit(unit);
    else
      S().rewarded.displayed.Emit(unit);
  });
}

void FinishCountdown() {
  State& s = S();
  // The finished flag makes a second call harmless, so the reward is queued once per advert,
  // whether time ran out or FinishAdvert was called.
  if (!s.showing || s.showing->view.finished) return;
  ShowingAdvert& v = s.showing->view;
  v.secondsLeft = 0;
  v.finished = true;
  v.closable = true;
  if (v.kind == AdKind::Rewarded) {
    std::string unit = s.showing->unit;
    Reward reward = s.house.reward;
    Queue([unit, reward] { S().rewarded.receivedReward.Emit(unit, reward); });
  }
}

// Handlers run later from the queue, so none of them can change the map while this loop walks it.
void AdvanceLoads(AdKind kind, float dt) {
  State& s = S();
  for (auto& [unit, u] : s.units[Index(kind)]) {
    if (!u.loading) continue;
    u.loadLeft -= dt;
    // With 1 second left and frames of 0.5, the first frame leaves 0.5 and the second reaches 0
    // and completes.
    if (u.loadLeft > 0) continue;
    u.loading = false;
    // Read when the load completes, so switching the setting on also fails loads already under
    // way.
    if (s.settings.failLoads) {
      FailLoad(kind, unit, kErrorNoFill);
      continue;
    }
    u.ready = true;
    std::string id = unit;
    Queue([kind, id] {
      if (kind == AdKind::Interstitial)
        S().interstitial.loaded.Emit(id);
      else
        S().rewarded.loaded.Emit(id);
    });
  }
}

}  // namespace

void AdNetwork::Configure(const NetworkSettings& settings, const HouseAdvert& house) {
  S().settings = settings;
  S().house = house;
}
// Gives write access to the live settings. Reset assigns over the same object, so the reference
// stays valid and then shows the defaults.
NetworkSettings& AdNetwork::settings() {
  return S().settings;
}
const HouseAdvert& AdNetwork::houseAdvert() {
  return S().house;
}

// Must come before Initialize starts the timer; the key is not read after that.
void AdNetwork::SetSdkKey(const std::string& key) {
  S().sdkKey = key;
}

void AdNetwork::Initialize() {
  State& s = S();
  EnsureOverlay();
  // A repeated call during the delay adds nothing: the one pending report serves both.
  if (s.initStarted) {
    // A second Initialize after success reports again, as the first one did.
    if (s.initialized) Queue([] { S().onInitialized.Emit(); });
    return;
  }
  if (s.sdkKey.empty()) {
    Log::Error("ads", "no SDK key is set: the advert network stays uninitialised");
    return;
  }
  // Set only once a key is present, so a call that failed for lack of a key can be repeated.
  s.initStarted = true;
  s.initLeft = s.settings.initDelay;
}

bool AdNetwork::IsInitialized() {
  return S().initialized;
}
AdSignal<>& AdNetwork::onInitialized() {
  return S().onInitialized;
}
InterstitialEvents& AdNetwork::interstitial() {
  return S().interstitial;
}
RewardedEvents& AdNetwork::rewarded() {
  return S().rewarded;
}

void AdNetwork::LoadInterstitial(const std::string& unit) {
  Load(AdKind::Interstitial, unit);
}
bool AdNetwork::IsInterstitialReady(const std::string& unit) {
  return Ready(AdKind::Interstitial, unit);
}
void AdNetwork::ShowInterstitial(const std::string& unit) {
  Show(AdKind::Interstitial, unit);
}
void AdNetwork::LoadRewardedAd(const std::string& unit) {
  Load(AdKind::Rewarded, unit);
}
bool AdNetwork::IsRewardedAdReady(const std::string& unit) {
  return Ready(AdKind::Rewarded, unit);
}
void AdNetwork::ShowRewardedAd(const std::string& unit) {
  Show(AdKind::Rewarded, unit);
}

void AdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
  State& s = S();
  EnsureOverlay();
  if (!ValidUnit(unit)) {
    Log::Error("ads", "banner not created: the unit identifier is malformed");
    return;
  }
  // A different unit starts from a fresh banner, hidden and with the default background. The same
  // unit keeps both and only takes the new position.
  if (s.bannerUnit != unit) {
    s.bannerUnit = unit;
    s.banner = BannerState{};
  }
  s.banner.created = true;
  s.banner.position = position;
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unit, Color color) {
  // Has an effect only after CreateBanner or ShowBanner has made this the current unit.
  if (S().bannerUnit == unit) S().banner.background = color;
}

void AdNetwork::ShowBanner(const std::string& unit) {
  State& s = S();
  EnsureOverlay();
  // Claims the unit before creation, so that CreateBanner finds the same name and keeps the
  // visible flag.
  if (s.bannerUnit.empty() && ValidUnit(unit)) s.bannerUnit = unit;
  if (s.bannerUnit == unit) s.banner.visible = true;
}

void AdNetwork::HideBanner(const std::string& unit) {
  if (S().bannerUnit == unit) S().banner.visible = false;
}

const BannerState& AdNetwork::banner() {
  return S().banner;
}

// Points into the shared state and is valid only while this advert is up, so fetch it anew and do
// not store it.
const ShowingAdvert* AdNetwork::showing() {
  return S().showing ? &S().showing->view : nullptr;
}

bool AdNetwork::CloseAdvert() {
  State& s = S();
  if (!s.showing || !s.showing->view.closable) return false;
  // Kind and unit are copied first because the reset below destroys them.
  AdKind kind = s.showing->view.kind;
  std::string unit = s.showing->unit;
  s.showing.reset();
  Queue([kind, unit] {
    if (kind == AdKind::Interstitial)
      S().interstitial.hidden.Emit(unit);
    else
      S().rewarded.hidden.Emit(unit);
  });
  return true;
}

// Leaves the advert on screen, now closable. It returns true even if the countdown was already
// over.
bool AdNetwork::FinishAdvert() {
  if (!S().showing) return false;
  FinishCountdown();
  return true;
}

// A click only raises the event; the advert stays up and its countdown is unchanged.
bool AdNetwork::ClickAdvert() {
  State& s = S();
  if (!s.showing) return false;
  AdKind kind = s.showing->view.kind;
  std::string unit = s.showing->unit;
  Queue([kind, unit] {
    if (kind == AdKind::Interstitial)
      S().interstitial.clicked.Emit(unit);
    else
      S().rewarded.clicked.Emit(unit);
  });
  return true;
}

int AdNetwork::LoadRequests(AdKind kind) {
  return S().loadRequests[Index(kind)];
}
int AdNetwork::Shows(AdKind kind) {
  return S().shows[Index(kind)];
}

void AdNetwork::Pump(float dt) {
  State& s = S();
  // A negative, NaN or infinite step becomes 0: timers stand still but queued events are still
  // delivered.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  if (s.initStarted && !s.initialized) {
    s.initLeft -= dt;
    if (s.initLeft <= 0) {
      // The flag is set before the event goes out, so a handler may start loading straight away.
      s.initialized = true;
      Queue([] { S().onInitialized.Emit(); });
    }
  }
  AdvanceLoads(AdKind::Interstitial, dt);
  AdvanceLoads(AdKind::Rewarded, dt);
  if (s.showing && !s.showing->view.finished) {
    s.showing->view.secondsLeft -= dt;
    if (s.showing->view.secondsLeft <= 0) FinishCountdown();
  }
  // Events raised by the handlers below wait for the next frame.
  const size_t due = s.queue.size();
  // With three events due, one added by the first handler is left for the next call. The empty
  // test covers a handler that calls Reset.
  for (size_t i = 0; i < due && !s.queue.empty(); ++i) {
    // Taken out of the queue before it runs, since a handler may add events or clear the queue.
    std::function<void()> event = std::move(s.queue.front());
    s.queue.pop_front();
    event();
  }
}

void AdNetwork::Reset() {
  // Events still in the queue are dropped without being delivered.
  S() = State{};
}

void AdNetwork::Reflect(TypeBuilder<AdNetwork>& t) {
  t.StaticGetter("initialized", [] { return S().initialized; })
      .StaticGetter("failLoads", [] { return S().settings.failLoads; })
      .StaticGetter("failDisplays", [] { return S().settings.failDisplays; })
      .StaticGetter("loadDelay", [] { return S().settings.loadDelay; })
      .StaticGetter("interstitialLoads", [] { return S().loadRequests[0]; })
      .StaticGetter("rewardedLoads", [] { return S().loadRequests[1]; })
      .StaticGetter("interstitialShows", [] { return S().shows[0]; })
      .StaticGetter("rewardedShows", [] { return S().shows[1]; })
      .StaticGetter("showing", [] { return S().showing.has_value(); })
      .StaticGetter("bannerVisible", [] { return S().banner.created && S().banner.visible; })
      .StaticMethod(
          "SetFailLoads", +[](bool on) { S().settings.failLoads = on; })
      .StaticMethod(
          "SetFailDisplays", +[](bool on) { S().settings.failDisplays = on; })
      .StaticMethod(
          "SetLoadDelay", +[](float seconds) {
            // Written as a negated range so that NaN is rejected as well; both ends are allowed.
            if (!(seconds >= 0 && seconds <= kMaxSettingSeconds)) {
              Log::Error("ads", "SetLoadDelay: expected seconds from 0 to 600");
              return;
            }
            S().settings.loadDelay = seconds;
          });
}

void RegisterAdTypes() {
  // Repeated calls return early, so the types and the reset hook are registered once.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Get().Add<AdOverlay>("AdOverlay");
  TypeRegistry::Get().Add<AdNetwork>("AdNetwork");
  RegisterStaticReset([] { AdNetwork::Reset(); });
}

}  // namespace engine::ads
