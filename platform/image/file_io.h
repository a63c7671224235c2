// Whole-file reads and crash-safe writes. The photo and screenshots are written here so that a
// crash or a full disk never leaves a half-written file where the next start would load it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace engine {

// nullopt and *error (e.g. "photo.jpg: No such file or directory") when the file cannot be read.
// Only regular files are read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                  std::string* error = nullptr);

// Writes header then data to a unique temp file beside the target, fsyncs it, renames it over the
// target and fsyncs the folder. On any failure the temp file is removed, the old target is
// untouched, false is returned and *error says why (e.g. "... No space left on device").
// An existing target keeps its permission bits. A failing folder fsync after the rename is not an
// error: the target then holds the old or the new file, both complete.
bool WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> header,
                     std::span<const uint8_t> data, std::string* error = nullptr);

// Removes the temp files that WriteFileAtomic calls for `target` made in other processes and left
// behind (a game killed mid-write). Call it while no other process can be writing the target.
// Returns how many were removed.
int RemoveLeftoverTempFiles(const std::filesystem::path& target);

// Little-endian 32-bit fields of the files the game keeps for itself (its caches).
inline void PutU32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t GetU32(const uint8_t* in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
  return v;
}

// EncodePng / EncodeJpeg, then WriteFileAtomic.
bool WritePng(const std::filesystem::path& target, const Image& image,
              std::string* error = nullptr);
bool WriteJpeg(const std::filesystem::path& target, const Image& image, int quality,
               std::string* error = nullptr);

}  // namespace engine
