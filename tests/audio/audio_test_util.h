// Small helpers shared by the audio tests.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace audio_test {

// A mono clip of `seconds` of a quiet sine (content does not matter to the backends).
inline std::shared_ptr<engine::AudioClip> MakeClip(std::string name, double seconds,
                                                   int rate = 44100, int channels = 1) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = channels;
  const size_t frames = static_cast<size_t>(std::llround(seconds * rate));
  clip->samples.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < clip->samples.size(); ++i) {
    clip->samples[i] = static_cast<int16_t>(3000 * std::sin(0.05 * static_cast<double>(i)));
  }
  return clip;
}

}  // namespace audio_test
