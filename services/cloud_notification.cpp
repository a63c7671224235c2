/*
 * Raises a flag and writes a log label once the push service hands over this device's token, and
 * keeps a second operation that logs a message's sender as one line.
 */
#include "services/cloud_notification.h"

#include "platform/cloud/messaging.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

void CloudNotification::Start() {
  engine::cloud::Messaging::OnTokenReceived(
      LifeToken(), [this](const std::string& token) { OnTokenReceived(token); });
}

void CloudNotification::OnTokenReceived(const std::string&) {
  registered = true;
  engine::Log::Write("Hazır Olan Mesajlar: ");
}

void CloudNotification::OnMessageReceived(const std::string& from) {
  // The sender comes from outside the game: one short line, whatever it holds.
  std::string sender = from.substr(0, 200);
  // The cast keeps bytes from 0x80 up, such as those of Turkish letters, from turning negative and
  // being blanked.
  for (char& c : sender)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  engine::Log::Write("Bildirim Geldi: " + sender);
}

void CloudNotification::Reflect(engine::TypeBuilder<CloudNotification>& t) {
  t.State("registered", &CloudNotification::registered)
      .Method("OnMessageReceived", &CloudNotification::OnMessageReceived);
}
