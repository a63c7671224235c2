/*
 * Works out a clip's duration and names the first reason, if any, why it cannot be played.
 */
#include "platform/audio/audio_clip.h"

namespace engine {

float AudioClip::Length() const {
  if (sampleRate <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(Frames()) / sampleRate);
}

std::string ClipProblem(const AudioClip& clip) {
  const std::string who = "clip '" + clip.name + "': ";
  if (clip.channels != 1 && clip.channels != 2) {
    return who + "unsupported channel count " + std::to_string(clip.channels) + " (1 or 2)";
  }
  if (clip.sampleRate < 1000 || clip.sampleRate > 192000) {
    return who + "unsupported sample rate " + std::to_string(clip.sampleRate);
  }
  if (clip.samples.empty()) return who + "no samples";
  // The channel count is 1 or 2 by now, so the modulo cannot divide by zero. Three samples in
  // stereo fail here, as the last frame is incomplete.
  if (clip.samples.size() % static_cast<size_t>(clip.channels) != 0) {
    return who + "sample count is not a multiple of the channel count";
  }
  return {};
}

}  // namespace engine
