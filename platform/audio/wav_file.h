// 16-bit PCM .wav files: written by the sounds tool and the sound cache, read back by both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

// Returns false with the reason in *error (when given) if the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip,
              std::string* error = nullptr);

// Reads a 16-bit PCM .wav; anything else (or a damaged file) gives nullopt and the reason. The clip
// is named after the file's stem.
std::optional<AudioClip> ReadWav(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
