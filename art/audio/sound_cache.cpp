/*
 * Returns sounds from a versioned folder of .wav files and builds what it cannot get there.
 * LoadSounds sorts the requested names into loaded, missing and unknown, builds the missing ones
 * in one batch, then stores them for the next start. Cache trouble is logged and costs time, not
 * sounds: a clip that cannot be stored is still returned. The folder name carries the library
 * version, so a version bump makes old files unreachable and the next load deletes them.
 */
#include "art/audio/sound_cache.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "art/audio/sound_library.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace art {
namespace {

// Both builds the folder name and recognises old folders for deletion; if it changes, folders
// under the former prefix stay behind.
constexpr std::string_view kFolderPrefix = "sounds-v";

// Continues from the value in h, so successive calls hash their data as one joined byte stream.
void Hash(uint64_t& h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) {
    h ^= p[i];
    h *= 0x100000001B3ull;
  }
}

// Accepts a file only if it has the form the library expects. The name check also rejects a sound
// stored under another sound's file name.
bool Usable(const engine::AudioClip& clip, std::string_view name) {
  return clip.sampleRate == engine::synth::kSampleRate && clip.channels == 1 &&
         !clip.samples.empty() && engine::ClipProblem(clip).empty() && clip.name == name;
}

// `keep` is compared as path text, so it must be built from the same cacheDir. Plain files and
// folders without the prefix are left alone.
void RemoveOtherVersions(const std::filesystem::path& cacheDir, const std::filesystem::path& keep) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(cacheDir, ec)) {
    const std::string folder = entry.path().filename().string();
    if (entry.is_directory(ec) && folder.starts_with(kFolderPrefix) && entry.path() != keep) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }
}

}  // namespace

// Clip order matters. Null clips are skipped, so they do not change the result. Samples are hashed
// as they lie in memory, which ties the value to the machine's byte order.
uint64_t Fingerprint(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const auto& clip : clips) {
    if (!clip) continue;
    Hash(h, clip->name.data(), clip->name.size());
    const int32_t format[2] = {clip->sampleRate, clip->channels};
    Hash(h, format, sizeof(format));
    Hash(h, clip->samples.data(), clip->samples.size() * sizeof(int16_t));
  }
  return h;
}

// Must spell the path exactly as LoadSounds does. Errors count as not cached, while a damaged file
// still counts as cached.
bool IsSoundCached(const std::filesystem::path& cacheDir, std::string_view name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(
      cacheDir / (std::string(kFolderPrefix) + std::string(kSoundLibraryVersion)) /
          (std::string(name) + ".wav"),
      ec);
}

std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundLibrary(
    const std::filesystem::path& cacheDir, CacheReport* report) {
  return LoadSounds(cacheDir, SoundNames(), report);
}

std::vector<std::shared_ptr<engine::AudioClip>> LoadSounds(
    const std::filesystem::path& cacheDir, const std::vector<std::string_view>& names,
    CacheReport* report) {
  const std::filesystem::path folder =
      cacheDir / (std::string(kFolderPrefix) + std::string(kSoundLibraryVersion));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Saved now because later calls overwrite ec. The return value of create_directories would not
  // do: it is also false when the folder already exists.
  const bool writable = !ec;
  if (!writable) {
    engine::Log::Error("sounds", "cannot use the sound cache " + folder.string() + " (" +
                                     ec.message() + "); building the sounds every time");
  } else {
    RemoveOtherVersions(cacheDir, folder);
  }

  // Parallel to names. Unknown names never enter `missing`, so their slots stay null.
  std::vector<std::shared_ptr<engine::AudioClip>> clips(names.size());
  std::vector<size_t> missing;
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::find(SoundNames().begin(), SoundNames().end(), names[i]) == SoundNames().end()) {
      engine::Log::Error("sounds", "no sound named '" + std::string(names[i]) + "'");
      continue;
    }
    const std::filesystem::path file = folder / (std::string(names[i]) + ".wav");
    if (writable && std::filesystem::exists(file, ec)) {
      std::string error;
      if (auto clip = engine::ReadWav(file, &error); clip && Usable(*clip, names[i])) {
        clips[i] = std::make_shared<engine::AudioClip>(std::move(*clip));
        continue;
      }
      // An empty error means the file was read but Usable turned it down, so the path is logged
      // instead.
      engine::Log::Error("sounds", "rebuilding a damaged cached sound: " +
                                       (error.empty() ? file.string() : error));
    }
    missing.push_back(i);
  }

  std::vector<std::string_view> missingNames;
  for (size_t i : missing) missingNames.push_back(names[i]);
  std::vector<std::shared_ptr<engine::AudioClip>> built = BuildSounds(missingNames);
  // Relies on BuildSounds keeping the order asked for. If only the second of three names is
  // missing, `missing` is {1} and built[0] goes to clips[1].
  for (size_t k = 0; k < missing.size(); ++k) clips[missing[k]] = std::move(built[k]);

  if (writable) {
    for (size_t i : missing) {
      const std::filesystem::path file = folder / (std::string(names[i]) + ".wav");
      const std::filesystem::path temp = file.string() + ".tmp";
      // The condition below renames only after a successful write; its comma expression runs the
      // rename, then tests the ec it set.
      std::string error;
      // Written aside and renamed, so a crash mid-write never leaves a half file under the real
      // name.
      if (!engine::WriteWav(temp, *clips[i], &error) ||
          (std::filesystem::rename(temp, file, ec), ec)) {
        engine::Log::Error("sounds", "could not cache " + std::string(names[i]) + ": " +
                                         (error.empty() ? ec.message() : error));
        std::filesystem::remove(temp, ec);
      }
    }
  }
  // Unknown names count in neither figure: of 5 names with 1 unknown and 1 damaged, 4 clips are
  // non-null, so built is 1 and loaded 3.
  if (report) {
    report->built = static_cast<int>(missing.size());
    report->loaded = static_cast<int>(std::count_if(clips.begin(), clips.end(),
                                                    [](const auto& c) { return c != nullptr; })) -
                     report->built;
  }
  return clips;
}

}  // namespace art
