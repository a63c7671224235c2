// Remote configuration and the level-end analytics event. Events are appended, one JSON object a
// line, to "analytics.jsonl" in the player's data folder.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class CloudRemoteConfig : public engine::Component {
 public:
  // Remotely configurable: "0" makes the music mini-games play the shared default music.
  static std::string music;

  // "level_win" or "level_fail" with the integer parameter "level" (the stored level index now).
  static void SendEventCloud(bool isLevelUp);
  // Events sent during this run, newest last (read by tests and the console).
  static const std::vector<std::string>& SentEvents();

  static void Reflect(engine::TypeBuilder<CloudRemoteConfig>& t);
};

void RegisterServiceTypes();
