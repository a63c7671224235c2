/*
 * Writes the backing parts of a song note by note through Hit, on a grid of 4-beat bars where bar
 * n starts at beat n * 4. The chord parts turn each symbol into pitches with ChordTones, and a
 * symbol that yields no tones leaves its bar silent in that part. The functions share nothing but
 * the song and do not read what the others wrote. None compares its bars with the song's length,
 * so the caller has to keep them in step.
 */
#include "art/audio/music_parts.h"

namespace art {

using synth::Instrument;

void AddDrums(synth::Song& song, int bars, Beat beat) {
  for (int bar = 0; bar < bars; ++bar) {
    const double b0 = bar * 4.0;
    // Marks the bar whose fourth beat belongs to the fill written after the switch.
    const bool last = bar == bars - 1;
    switch (beat) {
      case Beat::kPop:
        // q counts from 0, so odd values are beats 2 and 4, kicked a little softer to leave room
        // for the snare.
        for (int q = 0; q < 4; ++q) Hit(song, Instrument::kKick, b0 + q, q % 2 ? 0.85f : 1.0f);
        for (int q : {1, 3}) {
          // The fill starts on this very beat; without the skip two snares would land together at
          // b0 + 3.
          if (last && q == 3) continue;
          Hit(song, Instrument::kSnare, b0 + q, 0.8f);
          Hit(song, Instrument::kClap, b0 + q, 0.55f);
        }
        for (int e = 0; e < 8; ++e)
          Hit(song, Instrument::kHat, b0 + e * 0.5, e % 2 ? 0.55f : 0.35f);
        if (bar % 2 == 1) Hit(song, Instrument::kOpenHat, b0 + 3.5, 0.4f);
        break;
      case Beat::kDance:
        for (int q = 0; q < 4; ++q) {
          Hit(song, Instrument::kKick, b0 + q, 1.0f);
          Hit(song, Instrument::kOpenHat, b0 + q + 0.5, 0.45f);
        }
        for (int q : {1, 3}) {
          if (last && q == 3) continue;
          Hit(song, Instrument::kClap, b0 + q, 0.8f);
          Hit(song, Instrument::kSnare, b0 + q, 0.45f);
        }
        // Sixteenths: 0.2 on the beat under the kick, 0.3 on the off-beat eighth, 0.22 on the odd
        // ones between.
        for (int s = 0; s < 16; ++s) {
          if (s % 2 == 0)
            Hit(song, Instrument::kHat, b0 + s * 0.25, s % 4 ? 0.3f : 0.2f);
          else
            Hit(song, Instrument::kHat, b0 + s * 0.25, 0.22f);
        }
        break;
      case Beat::kLaidBack:
        Hit(song, Instrument::kKick, b0, 0.6f);
        // Half a beat after beat 3, which gives the pattern its lazy lean.
        Hit(song, Instrument::kKick, b0 + 2.5, 0.45f);
        for (int e = 0; e < 8; ++e)
          Hit(song, Instrument::kHat, b0 + e * 0.5, e % 2 ? 0.28f : 0.18f);
        if (bar % 2 == 1) Hit(song, Instrument::kClap, b0 + 3, 0.3f);
        break;
    }
    // In a 12-bar song the run falls at beats 47, 47.25, 47.5 and 47.75 with velocities 0.45,
    // 0.57, 0.69 and 0.81, so the next step is the first beat of the loop.
    if (last && beat != Beat::kLaidBack) {
      // A snare run up into the top of the loop.
      for (int s = 0; s < 4; ++s)
        Hit(song, Instrument::kSnare, b0 + 3 + s * 0.25, 0.45f + 0.12f * s);
    }
  }
}

void AddBass(synth::Song& song, const Chords& chords, BassStyle style) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const std::vector<int> tones = ChordTones(chords[bar]);
    if (tones.empty()) continue;
    const int root = tones[0] - 24;  // octave 2
    const int fifth = tones[2] - 24;
    const double b0 = static_cast<double>(bar) * 4.0;
    // Times are relative to the bar. Mind the argument order: velocity comes last here, but before
    // the length in Hit.
    auto note = [&](double at, double beats, int pitch, float velocity) {
      Hit(song, Instrument::kBass, b0 + at, velocity, beats, pitch);
    };
    switch (style) {
      case BassStyle::kEighths:
        // Seven roots, then the fifth as a step into the next bar. Lengths under 0.5 leave a gap
        // between notes.
        for (int e = 0; e < 8; ++e)
          note(e * 0.5, 0.42, e == 7 ? fifth : root, e % 2 ? 0.65f : 0.85f);
        break;
      case BassStyle::kOctaves:
        for (int e = 0; e < 8; ++e)
          note(e * 0.5, 0.3, e % 2 ? root + 12 : root, e % 2 ? 0.7f : 0.9f);
        break;
      case BassStyle::kThreeThreeTwo:
        // Starts 1.5, 1.5 and 1 beats apart (3 + 3 + 2 eighths), each note ending 0.1 beat before
        // the next.
        note(0, 1.4, root, 0.9f);
        note(1.5, 1.4, root, 0.75f);
        note(3, 0.9, fifth, 0.8f);
        break;
      case BassStyle::kWhole:
        note(0, 1.9, root, 0.75f);
        note(2, 1.9, fifth, 0.6f);
        break;
    }
  }
}

void AddOffbeatStabs(synth::Song& song, const Chords& chords, Instrument instrument, float velocity,
                     int octaveShift) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    for (int q = 0; q < 4; ++q) {
      // Counts chord tones to spread the strum: in bar index 1 at q = 2, three tones start at
      // beats 6.5, 6.52 and 6.54.
      int k = 0;
      for (int pitch : ChordTones(chords[bar])) {
        // A strum: the strings a few milliseconds apart.
        Hit(song, instrument, static_cast<double>(bar) * 4 + q + 0.5 + 0.02 * k++, velocity, 0.3,
            pitch + 12 * octaveShift);
      }
    }
  }
}

void AddPianoPush(synth::Song& song, const Chords& chords, float velocity) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const std::vector<int> tones = ChordTones(chords[bar]);
    if (tones.empty()) continue;
    const double b0 = static_cast<double>(bar) * 4.0;
    for (auto [at, beats] : {std::pair{0.0, 1.4}, {1.5, 1.4}, {3.0, 0.9}}) {
      // The first push is the accent. With velocity 0.7 the low root plays at 0.7, 0.58, 0.58 and
      // the chord above it 0.1 softer. The exact comparison works because `at` comes straight from
      // the literals.
      const float v = at == 0.0 ? velocity : velocity - 0.12f;
      Hit(song, Instrument::kPiano, b0 + at, v, beats, tones[0] - 12);
      for (int pitch : tones) Hit(song, Instrument::kPiano, b0 + at, v - 0.1f, beats, pitch);
    }
  }
}

void AddPadChords(synth::Song& song, const Chords& chords, float velocity, int octaveShift) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    for (int pitch : ChordTones(chords[bar])) {
      // Held 3.9 of the 4 beats, so a chord ends just before the next begins.
      Hit(song, Instrument::kPad, static_cast<double>(bar) * 4, velocity, 3.9,
          pitch + 12 * octaveShift);
    }
  }
}

void AddArpeggio(synth::Song& song, const Chords& chords, Instrument instrument, float velocity,
                 int octaveShift) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const std::vector<int> t = ChordTones(chords[bar]);
    if (t.size() < 3) continue;
    // Tones 60, 64, 67 give 60 64 67 72 76 72 67 64. Each note lasts 0.9 beat on a half-beat grid,
    // so neighbours overlap and ring together.
    const int pattern[8] = {t[0], t[1], t[2], t[0] + 12, t[1] + 12, t[0] + 12, t[2], t[1]};
    for (int e = 0; e < 8; ++e) {
      Hit(song, instrument, static_cast<double>(bar) * 4 + e * 0.5,
          e % 4 == 0 ? velocity : velocity - 0.15f, 0.9, pattern[e] + 12 * octaveShift);
    }
  }
}

}  // namespace art
