// Single notes of the synth's instruments, each rendered into its own buffer (attack to the end of
// its release tail). The sequencer strings them into songs; effects use them directly.
#pragma once

#include <span>

#include "platform/audio/synth.h"

namespace engine::synth {

struct NoteParams {
  float hz = 440;
  float gate = 0.5f;      // seconds the key is held
  float velocity = 0.8f;  // 0..1: louder and brighter
  uint64_t seed = 1;
  int sampleRate = kSampleRate;
};

Buffer Pluck(const NoteParams& note);  // plucked guitar string (Karplus-Strong)
Buffer Piano(const NoteParams& note);  // struck strings: stretched partials, two-stage decay
Buffer Bass(const NoteParams& note);   // round electric-ish bass with a filter pluck
Buffer Pad(const NoteParams& note);    // soft detuned saws, slow swell
Buffer Lead(const NoteParams& note);   // bright square/saw lead with delayed vibrato
Buffer Bell(const NoteParams& note);   // glockenspiel bar: inharmonic partials, long ring
Buffer Brass(const NoteParams& note);  // fanfare brass: saws with an opening filter

enum class Vowel { kA, kE, kI, kO, kU };
struct Formant {
  float hz, q, gain;
};
// The three strongest resonances of a sung vowel.
std::span<const Formant> VowelFormants(Vowel vowel);
// A sung vowel: a glottal buzz with vibrato through the vowel's formants.
Buffer Voice(const NoteParams& note, Vowel vowel);

Buffer Kick(float velocity, int sampleRate = kSampleRate);
Buffer Snare(float velocity, uint64_t seed, int sampleRate = kSampleRate);
Buffer HiHat(float velocity, bool open, uint64_t seed, int sampleRate = kSampleRate);
Buffer HandClap(float velocity, uint64_t seed, int sampleRate = kSampleRate);  // drum-machine clap

// Exponentially decaying sine partials: the cheap core of bells, piano and struck things.
struct Partial {
  float hz;
  float amp;
  float t60;  // seconds to fall by 60 dB
};
// Adds the partials into `out` (from sample 0), each cut once it has decayed to inaudibility.
void AddPartials(Buffer& out, std::span<const Partial> partials, int sampleRate = kSampleRate);

}  // namespace engine::synth
