// The tables of the performance's scene-data records: a stage's colours and the jury's looks.
#include "platform/core/reflect.h"
#include "stage/jury_config.h"
#include "stage/scene_config.h"

void SceneConfig::Reflect(engine::RecordBuilder<SceneConfig>& b) {
  b.Field("ground", &SceneConfig::ground).Field("backGround", &SceneConfig::backGround);
}

void Settings::Reflect(engine::RecordBuilder<Settings>& b) {
  b.Field("clickArmPos", &Settings::clickArmPos)
      .Field("clickArmRot", &Settings::clickArmRot)
      .Field("_JuryName", &Settings::_JuryName)
      .Field("_JuryTexture", &Settings::_JuryTexture);
}

void JuryConfig::Reflect(engine::RecordBuilder<JuryConfig>& b) { b.Field("Settings", &JuryConfig::Settings); }
