// What Sing brings of its own, all made in code: the six note pictures (one per sung note, C to A,
// each a white sticker with the letter and rim in the note's colour, so the answer's green or red
// tints the whole sticker), the backing dancers' outfits, the sung notes, and a backing song per
// location, all at one pace so the cards keep time with whichever plays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/image/image.h"

namespace engine {
class Assets;
}

namespace Sing {

struct NoteInfo {
  std::string_view letter;  // "C" .. "A"
  int pitch;                // MIDI, the sung note
  std::uint32_t colour;     // 0xRRGGBB
};
inline constexpr std::array<NoteInfo, 6> kNotes = {{{"C", 60, 0xE8394A},
                                                     {"D", 62, 0xF07C12},
                                                     {"E", 64, 0xD9A400},
                                                     {"F", 65, 0x27A844},
                                                     {"G", 67, 0x2F7BE0},
                                                     {"A", 69, 0x8E4FD8}}};
inline constexpr int kSongCount = 7;  // one per location
inline constexpr int kDancerLooks = 4;

// "sing_note_c" .. "sing_note_a": the picture (sprite and texture) and the sung note (sound).
std::string NoteName(int note);
// "sing_song_1" .. "sing_song_7".
std::string SongName(int song);
// "sing_dancer_1" .. "sing_dancer_4".
std::string DancerLookName(int look);
// Every Sing song goes at the pace of the shared stage music ("music_stage1"), which the stage
// plays instead when the remote value asks for it: cards dealt a whole number of beats apart keep
// time with either.
inline constexpr double kSongBpm = 128;

std::shared_ptr<engine::Image> PaintNote(int note);
// "sing_hint_ring": a glowing ring, white to take the image's colour, clear inside.
inline constexpr std::string_view kHintRing = "sing_hint_ring";
std::shared_ptr<engine::Image> PaintHintRing();
std::shared_ptr<engine::AudioClip> BuildSungNote(int note);
std::shared_ptr<engine::AudioClip> BuildSong(int song);

void RegisterSingArt(engine::Assets& assets);

}  // namespace Sing
