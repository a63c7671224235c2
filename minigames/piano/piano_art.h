// What Piano brings of its own, all made in code: the key and hand pictures, the song and the
// notes of the keys, and the seated poses of the performer at the piano.
//
// Pictures (sprites and textures of the same name): "piano_key" (a white, tint-friendly key,
// nine-sliced), "piano_hand" (a pointing hand, full colour).
// Sounds: "piano_song" (the performer's own song, kSongBpm in C, a loop) and one note per key,
// "piano_note_C5" .. (the keys of kKeyNotes).
// Meshes: "grand_piano" (case, lid, legs: white, for the scene's colour; placed as the upright
// "piano", the keys facing +Z at 0.8 high, the stool 0.72 in front), "grand_piano_keys" (its keys,
// brass and music, in their own colours, at the same origin), "concert_chair" (white).
// Pose clips (performer): "piano_rest" (seated at the keys, hands on the knees) and "piano_slump"
// (seated, head in the hands: the lost performance).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Assets;
}

namespace Piano {

// The song's tempo, the same as the stage's shared song: the keys light on its beats.
constexpr double kSongBpm = 128;
// The notes of the keys, left to right: the major pentatonic of C, which sounds well over both
// songs whatever order the keys light in.
constexpr std::array<std::string_view, 7> kKeyNotes = {"C5", "D5", "E5", "G5", "A5", "C6", "D6"};

std::string KeyNoteSound(std::string_view note);  // "piano_note_" + note

void RegisterPianoArt(engine::Assets& assets);

}  // namespace Piano
