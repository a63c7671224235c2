#include "stage/stage_types.h"

#include "platform/core/engine.h"
#include "stage/healt_properties.h"
#include "stage/sound_manager.h"

void RegisterStageTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<HealtProperties>("HealtProperties");
  r.Add<SoundManager>("SoundManager");
  engine::RegisterStaticReset([] {
    HealtProperties::instance = nullptr;
    SoundManager::instance = nullptr;
  });
}
