// encore-sounds OUTDIR [NAME...]: writes the game's sounds (all, or the named ones) as .wav files,
// so they can be listened to and measured.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "art/audio/sound_library.h"
#include "platform/audio/wav_file.h"

namespace {

// Builds the requested clips in memory first, then writes each one to the output directory and
// prints its length and peak level. Usage reads the names from the sound library, so the list
// follows what can be built, and returns 2 as the exit code for bad arguments.
int Usage() {
  std::fprintf(stderr, "usage: encore-sounds OUTDIR [NAME...]\nsounds:");
  for (std::string_view name : art::SoundNames())
    std::fprintf(stderr, " %.*s", static_cast<int>(name.size()), name.data());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") return Usage();
  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "encore-sounds: cannot create %s: %s\n", outDir.c_str(),
                 ec.message().c_str());
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  if (argc == 2) {
    clips = art::BuildSoundLibrary();
  } else {
    for (int i = 2; i < argc; ++i) {
      // An unknown name ends the run before any .wav is written, because writing starts only after
      // every clip is built.
      auto clip = art::BuildSound(argv[i]);
      if (!clip) {
        std::fprintf(stderr, "encore-sounds: no sound named '%s'\n", argv[i]);
        return Usage();
      }
      clips.push_back(std::move(clip));
    }
  }
  // Taken before the write loop, so the time covers building only.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int failures = 0;
  for (const auto& clip : clips) {
    const std::filesystem::path file = outDir / (clip->name + ".wav");
    std::string error;
    if (!engine::WriteWav(file, *clip, &error)) {
      std::fprintf(stderr, "encore-sounds: %s\n", error.c_str());
      // A failed write is counted and the remaining clips are still tried; the exit code becomes
      // 1.
      ++failures;
      continue;
    }
    int peak = 0;
    // As an int, -32768 has a valid absolute value, which int16_t could not hold.
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::printf("%-22s %6.2f s  peak %5.1f%%%s\n", clip->name.c_str(), clip->Length(),
                100.0 * peak / 32767.0, art::IsLoop(clip->name) ? "  (loop)" : "");
  }
  std::printf("built %zu sounds in %.3f s\n", clips.size(), seconds);
  return failures ? 1 : 0;
}
