/*
 * Plays one clip at a time through the engine's audio backend, keeping only a voice id for the
 * sound in progress. Play obtains that id, the setters and queries hand it back to the backend,
 * and Stop, which disabling and destroying also run, gives it up. Volume and pitch are stored in
 * the component as well, so values set while silent take effect at the next Play.
 */
#include "platform/components/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace engine {

void AudioSource::Play() {
  AudioBackend& audio = gameObject()->engine().audio();
  if (voice_ != kNoVoice) audio.Stop(voice_);
  voice_ = kNoVoice;
  // The old voice is already stopped by now, so a source without a clip or samples falls silent.
  if (!clip || !clip->Pcm()) return;
  voice_ = audio.Play(clip->Pcm(), volume, pitch, loop);
}

void AudioSource::Stop() {
  if (voice_ == kNoVoice) return;
  gameObject()->engine().audio().Stop(voice_);
  voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
  // A clip that runs out does not reset voice_, so the backend has to be asked too.
  return voice_ != kNoVoice && gameObject()->engine().audio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_ != kNoVoice) gameObject()->engine().audio().SetVolume(voice_, v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (voice_ != kNoVoice) gameObject()->engine().audio().SetPitch(voice_, p);
}

float AudioSource::time() const {
  if (voice_ == kNoVoice) return 0;
  return static_cast<float>(gameObject()->engine().audio().Position(voice_));
}

void AudioSource::SetTime(float seconds) {
  // Without a voice the jump is dropped, not remembered for the next Play.
  if (voice_ != kNoVoice) gameObject()->engine().audio().SetPosition(voice_, seconds);
}

void AudioSource::SetGlobalPause(bool paused) { Engine::Current().SetSoundPaused(paused); }
bool AudioSource::globalPause() { return Engine::Current().soundPaused(); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Getter("isPlaying", [](const AudioSource& a) { return a.isPlaying(); })
      .Getter("time", [](const AudioSource& a) { return a.time(); })
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("SetVolume", &AudioSource::SetVolume)
      .Method("SetPitch", &AudioSource::SetPitch)
      .Method("SetTime", &AudioSource::SetTime);
}

}  // namespace engine
