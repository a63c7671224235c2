// Sound through OpenAL: each clip is uploaded once into a buffer (cached while the clip lives) and
// every voice is one source. Clips are short, so nothing streams.
#pragma once

#include "platform/audio/audio_backend.h"

namespace engine {

class OpenALAudioBackend : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 64;

  // Opens the default device (or the named one). Returns nullptr, with the reason in *whyNot, when
  // no device or context can be had; the game then falls back to NullAudioBackend.
  static std::unique_ptr<AudioBackend> Create(std::string* whyNot, const char* deviceName = nullptr,
                                              int maxVoices = kDefaultVoices);
  ~OpenALAudioBackend() override;
  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f,
               bool loop = false) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  double Position(VoiceId voice) const override;
  void SetPosition(VoiceId voice, double seconds) override;
  bool IsPlaying(VoiceId voice) const override;
  int ActiveVoices() const override;
  int MaxVoices() const override;
  void SetPaused(bool paused) override;
  bool paused() const override;
  void Update(double dt) override;
  std::string_view name() const override { return "openal"; }

  // Buffers currently uploaded (one per live clip that has been played).
  int CachedBuffers() const;

 private:
  struct Impl;
  explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Tries OpenAL and falls back to the null backend with one log line saying why.
std::unique_ptr<AudioBackend> CreateAudioBackend();

}  // namespace engine
