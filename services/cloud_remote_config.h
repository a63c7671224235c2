// Remote configuration and the level-end analytics event.
//
// The configurable values are the class-wide values listed in GetFieldValues (in this build one:
// `music`). They are fetched at start; a successful fetch replaces each of them by its remote
// value when that value has the right type (text for text values; an integer, or a text holding
// a decimal integer, for integer values). Anything else in the answer is ignored. Offline, or
// until a fetch succeeds, the defaults stay.
//
// Events are appended, one JSON object a line, to "analytics.jsonl" in the player's data folder,
// and posted to the analytics address when one is configured.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/cloud/cloud_app.h"
#include "platform/core/component.h"

class CloudRemoteConfig : public engine::Component {
 public:
  using Value = std::variant<std::string, int>;

  // Remotely configurable: "0" makes the music mini-games play the shared default music.
  static std::string music;

  std::map<std::string, Value> static_variables;
  engine::cloud::DependencyStatus dependencyStatus =
      engine::cloud::DependencyStatus::UnavailableOther;

  void Awake() override;
  void Start() override;

  void FetchCloud();
  // Writes "music: " and the remote value of "music".
  void ShowData();
  // {name: current value} of the configurable values.
  static std::map<std::string, Value> GetFieldValues(const CloudRemoteConfig* obj);

  // "level_win" or "level_fail" with the integer parameter "level" (the stored level index now).
  static void SendEventCloud(bool isLevelUp);
  // Events sent during this run, newest last (read by tests and the console).
  static const std::vector<std::string>& SentEvents();

  static void Reflect(engine::TypeBuilder<CloudRemoteConfig>& t);

 private:
  void FetchDataAsync();
  void FetchComplete(engine::cloud::TaskStatus status);
  void OnDependenciesChecked(engine::cloud::DependencyStatus status);
  void InitializeCloud();
  void ApplyRemoteValues();
};

void RegisterCloudRemoteConfigType();
