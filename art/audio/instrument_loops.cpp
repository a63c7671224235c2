// What the instrument mini-games play: a guitar, a piano and a singer, each a loop, each with a
// detuned take (same notes, pulled out of tune) that the game switches to on a mistake.
#include <cmath>

#include "art/audio/music_parts.h"
#include "art/audio/sound_builders.h"

namespace art {
namespace {

using synth::Instrument;

constexpr double kBpm = 120;
constexpr double kBeats = 32;  // 8 bars: 16 s

// Sour but still recognisable: every key (string, sung note) 30-55 cents off, sharp or flat, the
// same each time it comes round, as on a badly tuned instrument.
void Detune(synth::Song& song, uint64_t seed) {
  for (synth::Note& n : song.notes) {
    synth::Rng rng(synth::MixSeed(seed, static_cast<uint64_t>(n.pitch)));
    const float amount = rng.Range(30.0f, 55.0f);
    n.cents = std::round(rng.Chance(0.5f) ? amount : -amount);
  }
}

synth::Song LoopSong(float reverb) {
  synth::Song song;
  song.bpm = kBpm;
  song.lengthBeats = kBeats;
  song.reverb = reverb;
  return song;
}

ClipPtr Finish(std::string name, synth::Song& song, bool detuned, uint64_t seed) {
  if (detuned) {
    Detune(song, seed);
    name += "_detuned";
  }
  return FinishLoop(std::move(name), synth::RenderSong(song));
}

}  // namespace

ClipPtr BuildGuitarLoop(bool detuned) {
  // Fingerpicked in G, alternating bass with the thumb, a strum to close every four bars.
  synth::Song song = LoopSong(0.3f);
  const Chords chords = {"G", "D", "Em", "C", "G", "D", "C", "D"};
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const std::vector<int> t = ChordTones(chords[bar]);
    const double b0 = static_cast<double>(bar) * 4;
    const int bass = t[0] - 12, bass5 = t[2] - 24;
    const int pattern[8] = {bass, t[2], t[1], t[0] + 12, bass5, t[2], t[1], t[2]};
    const bool strum = bar % 4 == 3;
    for (int e = 0; e < (strum ? 4 : 8); ++e) {
      Hit(song, Instrument::kGuitar, b0 + e * 0.5, e % 2 ? 0.6f : 0.8f, 1.4, pattern[e]);
    }
    if (strum) {
      const int shape[] = {bass, t[0], t[1], t[2], t[0] + 12, t[1] + 12};
      for (double at : {2.0, 3.0}) {
        for (int k = 0; k < 6; ++k)
          Hit(song, Instrument::kGuitar, b0 + at + 0.025 * k, 0.75f, 0.9, shape[k]);
      }
    }
  }
  return Finish("guitar_loop", song, detuned, 7001);
}

ClipPtr BuildPianoLoop(bool detuned) {
  // In C: a simple right-hand tune over a walking left hand.
  synth::Song song = LoopSong(0.3f);
  const Chords chords = {"C", "G", "Am", "F", "C", "G", "F", "G"};
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const std::vector<int> t = ChordTones(chords[bar]);
    const double b0 = static_cast<double>(bar) * 4;
    const int left[4] = {t[0] - 12, t[2] - 12, t[0], t[2] - 12};
    for (int q = 0; q < 4; ++q)
      Hit(song, Instrument::kPiano, b0 + q, q == 0 ? 0.6f : 0.48f, 0.95, left[q]);
  }
  AddMelody(song, Instrument::kPiano, 0,
            "E5:0.5 F5:0.5 G5:1 C6:1 G5:1 "
            "B4:0.5 C5:0.5 D5:1 G5:1.5 R:0.5 "
            "C5:0.5 D5:0.5 E5:1 A5:1 G5:0.5 E5:0.5 "
            "F5:1.5 E5:0.5 D5:1 C5:1 "
            "E5:0.5 G5:0.5 C6:1 E6:1 D6:0.5 C6:0.5 "
            "B5:1 G5:1 D5:1 G5:1 "
            "A5:1 F5:0.5 A5:0.5 C6:1 A5:1 "
            "G5:1 F5:0.5 E5:0.5 D5:2",
            0.75f);
  return Finish("piano_loop", song, detuned, 7002);
}

ClipPtr BuildSingLoop(bool detuned) {
  // The singer's tune in C, on open vowels, as a "la-la" melody.
  synth::Song song = LoopSong(0.38f);
  AddMelody(song, Instrument::kVoice, 0,
            "E4:1/a G4:1/a C5:1.5/o B4:0.5/e "
            "D5:1/a B4:0.5/i G4:0.5/a D5:2/o "
            "C5:1/a B4:0.5/e A4:0.5/a E5:2/o "
            "D5:1/a C5:0.5/i A4:0.5/a C5:2/u "
            "E5:1/a D5:0.5/e C5:0.5/a G5:2/o "
            "F5:1/a E5:0.5/e D5:0.5/i B4:2/a "
            "A4:1/o C5:1/a F5:1/e E5:1/a "
            "D5:1.5/a C5:0.5/i D5:2/o",
            0.8f);
  return Finish("sing_loop", song, detuned, 7003);
}

}  // namespace art
