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
constexpr std::string_view kSoundLibraryVersion = "2";
constexpr uint64_t kSoundLibraryFingerprint = 0x5c9b16642299140bull;

// FNV-1a over every clip's name, format and samples.
uint64_t Fingerprint(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

struct CacheReport {
  int loaded = 0;  // read from the cache
  int built = 0;   // missing or damaged there, built and (if the folder is writable) stored
};

// The named sounds in that order, from `cacheDir`/sounds-v<version> where possible; missing or
// damaged ones are built and stored. Folders of other versions are removed. An unusable folder is
// logged once and the sounds are just built. Unknown names give nullptr (and a log line).
std::vector<std::shared_ptr<engine::AudioClip>> LoadSounds(
    const std::filesystem::path& cacheDir, const std::vector<std::string_view>& names,
    CacheReport* report = nullptr);

// True when `cacheDir` holds a stored copy of the sound `name` (not read, only looked for).
bool IsSoundCached(const std::filesystem::path& cacheDir, std::string_view name);

// The whole library, in SoundNames() order.
std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundLibrary(
    const std::filesystem::path& cacheDir, CacheReport* report = nullptr);

}  // namespace art
