#include "services/cloud_remote_config.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "scenes/progress_store.h"

std::string CloudRemoteConfig::music = "0";

namespace {
std::vector<std::string>& Sent() {
  static std::vector<std::string> sent;
  return sent;
}
}  // namespace

void CloudRemoteConfig::SendEventCloud(bool isLevelUp) {
  engine::Json event{{"event", isLevelUp ? "level_win" : "level_fail"}, {"level", LevelManager::GetLevel()}};
  std::string line = event.dump();
  Sent().push_back(line);
  engine::Engine& e = engine::Engine::Current();
  if (e.persistentDataPath().empty()) return;
  std::ofstream out(e.persistentDataPath() / "analytics.jsonl", std::ios::app);
  if (out) out << line << '\n';
}

const std::vector<std::string>& CloudRemoteConfig::SentEvents() { return Sent(); }

void CloudRemoteConfig::Reflect(engine::TypeBuilder<CloudRemoteConfig>& t) {
  t.StaticState("music", &music)
      .StaticGetter("sentEvents", [] { return Sent(); })
      .StaticMethod("SendEventCloud", &CloudRemoteConfig::SendEventCloud);
}

void RegisterServiceTypes() {
  engine::TypeRegistry::Get().Add<CloudRemoteConfig>("CloudRemoteConfig");
  engine::RegisterStaticReset([] {
    CloudRemoteConfig::music = "0";
    Sent().clear();
  });
}
