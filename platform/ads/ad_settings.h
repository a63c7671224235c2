// How the advert network behaves and what its house adverts look like. The network serves no
// third-party adverts: every advert is a full-screen house advert drawn by the game's interface.
#pragma once

#include <string>
#include <vector>

#include "platform/core/reflect_fwd.h"

namespace engine::ads {

struct Reward {
  std::string label;
  int amount = 0;
};

// Test and debug settings (configuration file, or the console's AdNetwork operations).
struct NetworkSettings {
  float initDelay = 0.5f;         // game seconds before initialisation is reported
  float loadDelay = 1.5f;         // game seconds an advert takes to load
  bool failLoads = false;         // every load fails with kErrorNoFill
  bool failDisplays = false;      // every show fails with kErrorDisplay
  float interstitialSeconds = 5;  // countdown before an interstitial can be closed
  float rewardedSeconds = 15;     // watching time that earns the reward
};

// Texts and sprite names of the house advert; a sprite that is not registered draws as a plain
// colour.
struct HouseAdvert {
  std::string title = "Advert";
  std::string body;
  std::string action = "Open";
  std::string rewardedWaitText = "Reward in ";  // followed by the seconds left
  std::string rewardedDoneText = "Reward earned!";
  std::string bannerText;
  std::string panelSprite;
  std::string buttonSprite;
  std::string iconSprite;
  std::string starSprite;
  Reward reward{"reward", 1};
};

// Longest delay or countdown a setting may ask for.
constexpr float kMaxSettingSeconds = 600;

// Reads "network" and "houseAdvert" objects (any subset of their keys) over the given values.
// Keys of the wrong type or out of range are skipped; each skip adds a message naming the key.
void ApplySettingsJson(const Json& network, NetworkSettings& settings,
                       std::vector<std::string>& problems);
void ApplyHouseAdvertJson(const Json& advert, HouseAdvert& house,
                          std::vector<std::string>& problems);

}  // namespace engine::ads
