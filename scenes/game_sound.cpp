/*
 * Keeps one sound setting shared by every instance, loads it at Start, flips and stores it in
 * ChangeMusic, and applies it in GetSprite to both the button's picture and the global audio
 * pause.
 */
#include "scenes/game_sound.h"

#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"

int GameSound::musicOn = 1;

namespace {
constexpr const char* kKey = "musicOn";
}

void GameSound::Start() {
  musicOn = gameObject()->engine().settings().GetInt(kKey, 1);
  GetSprite();
}

void GameSound::GetSprite() {
  // Only 1 means on; another stored number counts as off, and ChangeMusic then turns it into 1.
  const bool on = musicOn == 1;
  if (music) {
    music->color = on ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    music->sprite = on ? musicOnSprite : musicOffSprite;
  }
  // Outside the picture check, so a button with no image still switches the sound.
  engine::AudioSource::SetGlobalPause(!on);
}

void GameSound::ChangeMusic() {
  musicOn = musicOn != 1 ? 1 : 0;
  gameObject()->engine().settings().SetInt(kKey, musicOn);
  GetSprite();
}

void GameSound::Reflect(engine::TypeBuilder<GameSound>& t) {
  t.StaticState("musicOn", &musicOn)
      .Field("music", &GameSound::music)
      .Field("musicOffSprite", &GameSound::musicOffSprite)
      .Field("musicOnSprite", &GameSound::musicOnSprite)
      .Method("ChangeMusic", &GameSound::ChangeMusic)
      .Method("GetSprite", &GameSound::GetSprite);
}
