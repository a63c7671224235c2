// The sound output the game talks to. Two implementations: OpenALAudioBackend (a real device) and
// NullAudioBackend (no device; simulated on the game clock, used headless and as the fallback).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_event.h"

namespace engine {

class AudioBackend {
 public:
  // Every backend mixes at least this many voices; past its limit, Play() steals the oldest
  // one-shot voice (recorded as a cut-off).
  static constexpr int kMinVoices = 32;
  static constexpr float kMinPitch = 1.0f / 16.0f;
  static constexpr float kMaxPitch = 16.0f;

  virtual ~AudioBackend() = default;

  // Starts a voice. volume is clamped to [0, 1], pitch to [kMinPitch, kMaxPitch] (it scales the
  // playback speed, so a one-shot lasts Length() / pitch). Returns kNoVoice for an unplayable clip
  // (logged) or when every voice is a loop and none can be stolen.
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f,
                       float pitch = 1.0f, bool loop = false) = 0;
  // Unknown or kNoVoice ids are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  // Where a voice is in its clip, in seconds of the clip (0 for an unknown voice). SetPosition
  // moves it there: a loop wraps the time round its length, a one-shot keeps it inside the clip.
  virtual double Position(VoiceId voice) const = 0;
  virtual void SetPosition(VoiceId voice, double seconds) = 0;
  // True from Play() until the voice ends or is stopped; the global pause does not change it.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual int ActiveVoices() const = 0;
  virtual int MaxVoices() const = 0;

  // The global pause: everything goes silent; voices keep their position and resume on unpause.
  virtual void SetPaused(bool paused) = 0;
  virtual bool paused() const = 0;

  // Once a frame with the game's frame duration: advances the clock and notices finished voices.
  virtual void Update(double dt) = 0;

  virtual std::string_view name() const = 0;

  // Events since the last call, oldest first. The log keeps the newest kMaxEvents when nobody
  // reads.
  std::vector<AudioEvent> TakeEvents();
  static constexpr size_t kMaxEvents = 4096;
  // Sum of the Update() steps so far.
  double clock() const { return clock_; }

 protected:
  void Record(AudioEventKind kind, const std::string& clip, VoiceId voice, double time);
  void Record(AudioEventKind kind, const std::string& clip, VoiceId voice) {
    Record(kind, clip, voice, clock_);
  }
  // Adds a frame step; returns false (and changes nothing) for a negative or non-finite step.
  bool AdvanceClock(double dt);

  static float CleanVolume(float volume);
  static float CleanPitch(float pitch);
  // A position of a clip of `length` seconds: wrapped round it for a loop, else inside it.
  static double CleanPosition(double seconds, double length, bool loop);
  // Logs and returns false for a null or malformed clip.
  static bool CheckPlayable(const AudioClip* clip, std::string_view backend);

 private:
  std::vector<AudioEvent> events_;
  double clock_ = 0;
};

}  // namespace engine
