// Turns a list of notes into PCM: each note is rendered by its instrument, mixed at its beat, and
// sent in part through a shared room reverb. Identical notes are rendered once per song.
#pragma once

#include <array>
#include <vector>

#include "platform/audio/instruments.h"

namespace engine::synth {

enum class Instrument {
  kGuitar,
  kPiano,
  kBass,
  kPad,
  kLead,
  kBell,
  kBrass,
  kVoice,
  kKick,
  kSnare,
  kHat,
  kOpenHat,
  kClap,
};
constexpr int kInstrumentCount = 13;

struct Note {
  double beat = 0;   // start, in beats from the top of the song
  double beats = 1;  // how long the key is held
  int pitch = 60;    // MIDI note (60 = middle C); ignored by the drums
  float velocity = 0.8f;
  Instrument instrument = Instrument::kPiano;
  float cents = 0;          // detune, for a song going out of tune
  Vowel vowel = Vowel::kA;  // kVoice only
};

struct Song {
  double bpm = 120;
  double lengthBeats = 16;
  // A loop folds everything that rings past its end (reverb, releases) back onto its start.
  bool loop = true;
  float reverb = 0.3f;  // overall wet level; each instrument sends its own share
  std::array<float, kInstrumentCount> gain;
  std::vector<Note> notes;
  Song() { gain.fill(1.0f); }
  float& Gain(Instrument i) { return gain[static_cast<int>(i)]; }
};

double BeatSeconds(const Song& song);
size_t SongSamples(const Song& song, int sampleRate = kSampleRate);

// One note on its own, as the sequencer would render it.
Buffer RenderNote(const Note& note, double bpm, int sampleRate = kSampleRate);

// The whole song. Not normalized: the caller decides the level (see Normalize()).
Buffer RenderSong(const Song& song, int sampleRate = kSampleRate);

}  // namespace engine::synth
