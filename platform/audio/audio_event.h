// What the backends report about their voices, so tests (and the debug console) can check what was
// heard and when, with or without a sound device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using VoiceId = uint32_t;
constexpr VoiceId kNoVoice = 0;

enum class AudioEventKind {
  kPlay,    // a voice started
  kStop,    // Stop() on a voice that had already finished (nothing was audible to cut)
  kEnded,   // a one-shot voice reached the end of its clip by itself
  kCutOff,  // a voice was stopped while still sounding: by Stop(), StopAll() or voice stealing
};

struct AudioEvent {
  double time = 0;  // game clock (sum of Update() steps) when it happened
  AudioEventKind kind = AudioEventKind::kPlay;
  std::string clip;
  VoiceId voice = kNoVoice;
};

std::string_view ToString(AudioEventKind kind);

}  // namespace engine
