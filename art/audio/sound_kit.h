// Shared helpers for writing the game's sounds: finishing a buffer into a clip, and a compact
// note notation for melodies and chords.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"

namespace art {

namespace synth = engine::synth;

// Loudness (RMS of the loud part, see synth::LoudLevel) the sounds are matched to, so the game's
// volume settings mean the same for a handclap and a buzzer.
constexpr float kEffectLevel = 0.2f;
constexpr float kQuietLevel = 0.12f;  // interface ticks, heard very often
constexpr float kMusicLevel = 0.15f;  // under the effects
constexpr float kCeiling = 0.89f;     // about -1 dBFS: never near clipping

// One-shots: DC removed, loudness matched, peaks limited, faded at both ends so they never click.
std::shared_ptr<engine::AudioClip> FinishOneShot(std::string name, synth::Buffer buffer,
                                                 float level = kEffectLevel, float fadeIn = 0.002f,
                                                 float fadeOut = 0.05f);
// Loops: loudness matched and limited; no fades (the song's tail is folded onto its start).
std::shared_ptr<engine::AudioClip> FinishLoop(std::string name, synth::Buffer buffer,
                                              float level = kMusicLevel);

// "C4" = 60, "F#5" = 78, "Bb3" = 58. Returns -1 for something that is not a note name.
int NotePitch(std::string_view name);

// Adds a melody written as space-separated tokens, NOTE:BEATS (a rest is R:BEATS), e.g.
// "E5:0.5 G5:0.5 C6:1 R:1". A trailing '!' accents a note, '/o' (a e i o u) picks the sung
// vowel. Returns the beat after the last token. Bad tokens are logged and skipped.
double AddMelody(synth::Song& song, synth::Instrument instrument, double startBeat,
                 std::string_view text, float velocity = 0.75f);

// Triad (or seventh with "7", "maj7") of a chord symbol like "C", "Am", "F#m", "G7"; root in
// octave 4, tones ascending. Empty for an unknown symbol.
std::vector<int> ChordTones(std::string_view symbol);

// Adds one note (a tiny shorthand for the many drum hits).
void Hit(synth::Song& song, synth::Instrument instrument, double beat, float velocity = 0.8f,
         double beats = 0.25, int pitch = 60);

// A noise burst through a band (hz, q) starting `at` seconds into `out`, decaying with time
// constant `decay`: clicks, knocks, crunches.
void AddBurst(synth::Buffer& out, float at, float seconds, float decay, float hz, float q, float level,
              uint64_t seed);
// A sine gliding (exponentially) from fromHz to toHz over `glide` seconds while it decays: thumps,
// pops, bubbles.
void AddChirp(synth::Buffer& out, float at, float fromHz, float toHz, float glide, float decay,
              float level);

}  // namespace art
