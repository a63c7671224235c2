/*
 * Plays the stage's sounds by putting a clip on one of two players and starting it. Boos, claps
 * and whistles go through PlayOneOf and share audioSource, while the buzzer has a player of its
 * own; StopMusic silences both. A missing player or an empty clip list makes a call do nothing.
 */
#include "stage/sound_manager.h"

#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

void SoundManager::PlayOneOf(const std::vector<std::shared_ptr<engine::SoundClip>>& clips) {
  if (!audioSource || clips.empty()) return;
  // Only the first two clips of each kind are in the draw.
  int pick = gameObject()->engine().random().Range(0, 2);
  // The draw gives 0 or 1. With a single clip in the list a draw of 1 falls back to 0, so the
  // index stays in range and that clip plays.
  if (pick >= static_cast<int>(clips.size())) pick = 0;
  audioSource->clip = clips[static_cast<size_t>(pick)];
  audioSource->Play();
}

void SoundManager::PlayBoo() { PlayOneOf(boo); }
void SoundManager::PlayClap() { PlayOneOf(clap); }
void SoundManager::PlayWhistle() { PlayOneOf(whistle); }

void SoundManager::PlayBuzzer() {
  // The buzzer needs its own check, since either player may be left unset in the scene.
  if (!audioSourceBuzzer) return;
  audioSourceBuzzer->clip = buzzer;
  audioSourceBuzzer->Play();
}

void SoundManager::StopMusic() {
  if (audioSource && audioSource->isPlaying()) audioSource->Stop();
  if (audioSourceBuzzer && audioSourceBuzzer->isPlaying()) audioSourceBuzzer->Stop();
}

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
  t.Field("audioSource", &SoundManager::audioSource)
      .Field("audioSourceBuzzer", &SoundManager::audioSourceBuzzer)
      .Field("boo", &SoundManager::boo)
      .Field("clap", &SoundManager::clap)
      .Field("whistle", &SoundManager::whistle)
      .Field("buzzer", &SoundManager::buzzer)
      .Method("PlayBoo", &SoundManager::PlayBoo)
      .Method("PlayClap", &SoundManager::PlayClap)
      .Method("PlayWhistle", &SoundManager::PlayWhistle)
      .Method("PlayBuzzer", &SoundManager::PlayBuzzer)
      .Method("StopMusic", &SoundManager::StopMusic);
}
