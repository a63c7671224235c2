// A decoded sound: interleaved 16-bit PCM kept in memory. Every game sound is short enough for
// this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when channels > 1

  // Number of frames (one sample per channel).
  size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  // Duration in seconds at normal pitch.
  float Length() const;
};

// Empty when the clip can be played; otherwise why not (shown in the log by the backends).
std::string ClipProblem(const AudioClip& clip);

}  // namespace engine
