/*
 * Keeps one token and a list of message subscribers, and calls both kinds of handler through
 * CloudApp's main-thread queue. The state has no lock, so these methods belong on the main thread.
 */
#include "platform/cloud/messaging.h"

#include <random>
#include <vector>

#include "platform/cloud/cloud_app.h"

namespace engine::cloud {
namespace {

struct State {
  std::string token;
  std::vector<std::pair<std::weak_ptr<const void>, std::function<void(const PushMessage&)>>>
      messages;
};

State& S() {
  static State s;
  return s;
}

// 32 random bytes in hex. Drawn from the system's source, not the game's seeded one, so that
// registering never shifts the game's own random draws.
std::string NewToken() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 8; ++i) {
    unsigned int word = device();
    // Takes four bits at a time, lowest first: 0x1234abcd gives "dcba4321".
    for (int j = 0; j < 8; ++j) token += kHex[(word >> (4 * j)) & 0xF];
  }
  return token;
}

}  // namespace

void Messaging::OnTokenReceived(std::weak_ptr<const void> owner,
                                std::function<void(const std::string&)> handler) {
  CloudApp::EnsureDispatcher();
  // Made at the first subscription and then kept, so later subscribers get the same token until
  // ResetState.
  if (S().token.empty()) S().token = NewToken();
  std::string token = S().token;
  CloudApp::PostToMain([owner, handler, token] {
    if (!owner.expired() && handler) handler(token);
  });
}

void Messaging::OnMessageReceived(std::weak_ptr<const void> owner,
                                  std::function<void(const PushMessage&)> handler) {
  S().messages.emplace_back(std::move(owner), std::move(handler));
}

void Messaging::Deliver(const PushMessage& message) {
  CloudApp::EnsureDispatcher();
  CloudApp::PostToMain([message] {
    // The list is read at delivery, so a subscriber added after Deliver but before that frame
    // still gets the message. It is copied because a handler may subscribe and so move the list's
    // storage.
    auto handlers = S().messages;
    for (auto& [owner, fn] : handlers)
      if (!owner.expired() && fn) fn(message);
  });
}

void Messaging::ResetState() {
  S() = State{};
}

}  // namespace engine::cloud
