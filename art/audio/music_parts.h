// Accompaniment patterns shared by the songs: drums, bass lines, chord parts. Each takes the
// chord of every bar (symbols as in ChordTones) and writes notes into the song.
#pragma once

#include <string_view>
#include <vector>

#include "art/audio/sound_kit.h"

namespace art {

using Chords = std::vector<std::string_view>;

enum class Beat {
  kPop,      // four on the floor, snare and clap on 2 and 4, eighth hats
  kDance,    // four on the floor, open hats on the off-beats, claps, sixteenth hats
  kLaidBack  // soft kick on 1 and 3, quiet hats
};
// Fills `bars` bars; the last bar ends with a short fill (the lead-in to the loop start).
void AddDrums(synth::Song& song, int bars, Beat beat);

enum class BassStyle { kEighths, kOctaves, kThreeThreeTwo, kWhole };
void AddBass(synth::Song& song, const Chords& chords, BassStyle style);

// Short chord stabs on every off-beat (a guitar or piano skank).
void AddOffbeatStabs(synth::Song& song, const Chords& chords, synth::Instrument instrument,
                     float velocity, int octaveShift = 0);
// The 3-3-2 pop piano rhythm, with the root doubled an octave down.
void AddPianoPush(synth::Song& song, const Chords& chords, float velocity);
// Whole-bar held chords.
void AddPadChords(synth::Song& song, const Chords& chords, float velocity, int octaveShift = 0);
// Eighth-note broken chords going up and down.
void AddArpeggio(synth::Song& song, const Chords& chords, synth::Instrument instrument,
                 float velocity, int octaveShift = 0);

}  // namespace art
