// A sound player on a stage object: one clip at a time. Playing a new clip on the same source cuts
// off the one it was playing; separate sources play side by side.
#pragma once

#include <memory>

#include "platform/audio/audio_event.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<SoundClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void SetVolume(float v);
  void SetPitch(float p);
  // Seconds into the clip playing (0 when nothing plays); SetTime jumps there (a loop wraps).
  float time() const;
  void SetTime(float seconds);
  void SetClip(std::shared_ptr<SoundClip> c) { clip = std::move(c); }
  // The global pause (the sound switch): every source goes silent and resumes where it was.
  static void SetGlobalPause(bool paused);
  static bool globalPause();

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  VoiceId voice_ = kNoVoice;
};

}  // namespace engine
