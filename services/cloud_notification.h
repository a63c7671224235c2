// Push-message registration. When the scene starts it asks for the device's token; the token is
// acknowledged in the log by its label only, never by its value.
//
// OnMessageReceived is not subscribed to incoming messages (no push message reaches the game);
// it stays as an operation that the console can call.
#pragma once

#include <string>

#include "platform/core/component.h"

class CloudNotification : public engine::Component {
 public:
  bool registered = false;  // a token has arrived this run

  void Start() override;
  void OnTokenReceived(const std::string& token);
  // Writes "Bildirim Geldi: " and the sender (control characters blanked, at most 200 bytes).
  void OnMessageReceived(const std::string& from);

  static void Reflect(engine::TypeBuilder<CloudNotification>& t);
};
