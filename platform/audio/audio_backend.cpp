/*
 * Shared groundwork for the sound backends: an event log, the clock that stamps it, and the checks
 * that bring volume, pitch, position and clips into range before a voice uses them.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

std::string_view ToString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::kPlay:
      return "play";
    case AudioEventKind::kStop:
      return "stop";
    case AudioEventKind::kEnded:
      return "ended";
    case AudioEventKind::kCutOff:
      return "cut-off";
  }
  return "?";
}

std::vector<AudioEvent> AudioBackend::TakeEvents() {
  std::vector<AudioEvent> out;
  // Swapping hands over the whole log and leaves an empty one, so an event is returned once.
  out.swap(events_);
  return out;
}

void AudioBackend::Record(AudioEventKind kind, const std::string& clip, VoiceId voice,
                          double time) {
  if (events_.size() >= kMaxEvents) {
    // Dropping half at once keeps the costly front erase rare: at 4096 events the oldest 2048 go,
    // then the new one makes 2049.
    events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
  }
  events_.push_back({time, kind, clip, voice});
}

bool AudioBackend::AdvanceClock(double dt) {
  if (!std::isfinite(dt) || dt < 0) return false;
  clock_ += dt;
  return true;
}

float AudioBackend::CleanVolume(float volume) {
  if (!std::isfinite(volume)) return 1.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

float AudioBackend::CleanPitch(float pitch) {
  if (!std::isfinite(pitch)) return 1.0f;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

double AudioBackend::CleanPosition(double seconds, double length, bool loop) {
  // Written as a negated comparison so that a NaN length also ends up at 0.
  if (!std::isfinite(seconds) || !(length > 0)) return 0;
  if (loop) {
    const double t = std::fmod(seconds, length);
    // fmod keeps the sign of its input: -1 s in a 4 s loop gives -1, which becomes 3.
    return t < 0 ? t + length : t;
  }
  return std::clamp(seconds, 0.0, length);
}

bool AudioBackend::CheckPlayable(const AudioClip* clip, std::string_view backend) {
  if (!clip) {
    Log::Error("audio", std::string(backend) + ": Play() without a clip");
    return false;
  }
  const std::string problem = ClipProblem(*clip);
  if (!problem.empty()) {
    Log::Error("audio", std::string(backend) + ": cannot play " + problem);
    return false;
  }
  return true;
}

}  // namespace engine
