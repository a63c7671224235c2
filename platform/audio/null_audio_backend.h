// No sound device: voices are simulated on the game clock passed through Update(), so headless runs
// with a fixed step know exactly when a clip ends. Also the fallback when no device can be opened.
#pragma once

#include <optional>

#include "platform/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 64;
  explicit NullAudioBackend(int maxVoices = kDefaultVoices);

  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f,
               bool loop = false) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  double Position(VoiceId voice) const override;
  void SetPosition(VoiceId voice, double seconds) override;
  bool IsPlaying(VoiceId voice) const override;
  int ActiveVoices() const override { return static_cast<int>(voices_.size()); }
  int MaxVoices() const override { return maxVoices_; }
  void SetPaused(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }
  void Update(double dt) override;
  std::string_view name() const override { return "null"; }

  // What a voice is doing, for tests of the code that drives the backend.
  struct VoiceState {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double position = 0;  // seconds into the clip
  };
  std::optional<VoiceState> Inspect(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    double frame = 0;  // playback position in clip frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void Remember(VoiceId voice, const std::string& clip);

  std::vector<Voice> voices_;  // oldest first
  // Names of recently finished voices, so a late Stop() is still recorded with its clip.
  std::vector<std::pair<VoiceId, std::string>> finished_;
  int maxVoices_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
};

}  // namespace engine
