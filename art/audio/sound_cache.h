// Building the whole library costs about 1.5 s of one core, too long for every start on a phone, so
// the game keeps the built sounds as .wav files in a cache folder and reloads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace art {

// Bump whenever any recipe changes, and update kSoundLibraryFingerprint to what the test reports.
constexpr std::string_view kSoundLibraryVersion = "1";
constexpr uint64_t kSoundLibraryFingerprint = 0;

// FNV-1a over every clip's name, format and samples.
uint64_t Fingerprint(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

struct CacheReport {
  int loaded = 0;  // read from the cache
  int built = 0;   // missing or damaged there, built and (if the folder is writable) stored
};

// The library in SoundNames() order, from `cacheDir`/sounds-v<version> where possible. Folders of
// other versions are removed. An unusable folder is logged once and the sounds are just built.
std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundLibrary(const std::filesystem::path& cacheDir,
                                                                 CacheReport* report = nullptr);

}  // namespace art
