/*
 * Lays the two JSON objects of the advert configuration over the values the caller passes in.
 * Three small readers, for seconds, flags and texts, do the checking: an absent key leaves its
 * value alone, and a bad one does too but adds a message to the shared problem list. One bad key
 * does not stop those after it, so an object can be partly applied.
 */
#include "platform/ads/ad_settings.h"

#include <cmath>

#include "platform/core/reflect.h"

namespace engine::ads {
namespace {

void Seconds(const Json& j, const char* key, float& out, std::vector<std::string>& problems) {
  if (!j.contains(key)) return;
  const Json& v = j[key];
  // The test is made on the double, before narrowing to float: 600 passes, while 600.5 and -1 are
  // refused.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
      v.get<double>() > kMaxSettingSeconds) {
    // The text spells out the limit, so it has to change along with kMaxSettingSeconds.
    problems.push_back(std::string(key) + ": expected seconds from 0 to 600");
    return;
  }
  out = v.get<float>();
}

void Flag(const Json& j, const char* key, bool& out, std::vector<std::string>& problems) {
  if (!j.contains(key)) return;
  if (!j[key].is_boolean()) {
    problems.push_back(std::string(key) + ": expected true or false");
    return;
  }
  out = j[key].get<bool>();
}

void Label(const Json& j, const char* key, std::string& out, std::vector<std::string>& problems) {
  constexpr size_t kMaxLabel = 200;
  if (!j.contains(key)) return;
  // The size is in bytes of UTF-8, so a text with accented letters reaches the limit before 200
  // characters.
  if (!j[key].is_string() || j[key].get_ref<const std::string&>().size() > kMaxLabel) {
    problems.push_back(std::string(key) + ": expected a text of at most 200 bytes");
    return;
  }
  out = j[key].get<std::string>();
}

}  // namespace

void ApplySettingsJson(const Json& j, NetworkSettings& s, std::vector<std::string>& problems) {
  if (!j.is_object()) {
    problems.push_back("network: expected an object");
    return;
  }
  Seconds(j, "initDelay", s.initDelay, problems);
  Seconds(j, "loadDelay", s.loadDelay, problems);
  Flag(j, "failLoads", s.failLoads, problems);
  Flag(j, "failDisplays", s.failDisplays, problems);
  Seconds(j, "interstitialSeconds", s.interstitialSeconds, problems);
  Seconds(j, "rewardedSeconds", s.rewardedSeconds, problems);
}

void ApplyHouseAdvertJson(const Json& j, HouseAdvert& h, std::vector<std::string>& problems) {
  if (!j.is_object()) {
    problems.push_back("houseAdvert: expected an object");
    return;
  }
  Label(j, "title", h.title, problems);
  Label(j, "body", h.body, problems);
  Label(j, "action", h.action, problems);
  Label(j, "rewardedWaitText", h.rewardedWaitText, problems);
  Label(j, "rewardedDoneText", h.rewardedDoneText, problems);
  Label(j, "bannerText", h.bannerText, problems);
  Label(j, "panelSprite", h.panelSprite, problems);
  Label(j, "buttonSprite", h.buttonSprite, problems);
  Label(j, "iconSprite", h.iconSprite, problems);
  Label(j, "starSprite", h.starSprite, problems);
  Label(j, "rewardLabel", h.reward.label, problems);
  if (j.contains("rewardAmount")) {
    const Json& v = j["rewardAmount"];
    // The range is tested as long long before the value becomes an int, so 4294967297 is refused
    // and cannot wrap round to 1.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
      problems.push_back("rewardAmount: expected an integer from 0 to 1000000");
    else
      h.reward.amount = v.get<int>();
  }
}

}  // namespace engine::ads
