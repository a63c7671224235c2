// Analytics events: a name and one integer parameter. Each event is appended as one JSON line
// to the events file on the device and, when an address is configured, posted to it from a
// worker thread. Posting never blocks a frame: events wait in a bounded queue (more are dropped
// and counted), and failed posts are logged once each, without retries.
#pragma once

#include <string>

namespace engine::cloud {

class Analytics {
 public:
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool collectionEnabled();
  // Names and parameter names: 1 to 40 lower-case letters, digits and "_".
  static void LogEvent(const std::string& name, const std::string& parameter, int value);

  // Posts that reached the server (HTTP 2xx), that failed, and events dropped because the queue
  // was full. Counted on the main thread as the answers arrive.
  static int posted();
  static int failedPosts();
  static int dropped();
  static void ResetState();
};

}  // namespace engine::cloud
