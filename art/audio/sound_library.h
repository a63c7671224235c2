// The game's sounds and music, all made in code by the synth (no sound files ship with the game).
// Names are the ones scene data refers to.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace art {

// Every sound in the library, in a stable order.
const std::vector<std::string_view>& SoundNames();

// True for the music and instrument loops (played with loop on; they join seamlessly end to start).
bool IsLoop(std::string_view name);

// One sound, or nullptr for a name the library does not have. Deterministic.
std::shared_ptr<engine::AudioClip> BuildSound(std::string_view name);

// The named sounds, in the given order (nullptr for unknown names), built on a few threads; each
// recipe is independent and seeded on its own, so the threads cannot change a single sample.
std::vector<std::shared_ptr<engine::AudioClip>> BuildSounds(
    const std::vector<std::string_view>& names);

// All of them, in SoundNames() order.
std::vector<std::shared_ptr<engine::AudioClip>> BuildSoundLibrary();

using SoundLibrary = std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>;
SoundLibrary BuildSoundLibraryByName();

}  // namespace art
