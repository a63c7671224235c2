// Push messages: the device's registration token and incoming messages. The token is made on
// the device (random, new each run) and handed to every subscriber on a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::cloud {

struct PushMessage {
  std::string from;
  std::string body;
};

class Messaging {
 public:
  static void OnTokenReceived(std::weak_ptr<const void> owner,
                              std::function<void(const std::string& token)> handler);
  static void OnMessageReceived(std::weak_ptr<const void> owner,
                                std::function<void(const PushMessage& message)> handler);
  // A message arriving: delivered to the subscribers on a later frame.
  static void Deliver(const PushMessage& message);
  static void ResetState();
};

}  // namespace engine::cloud
