// Short musical stings: between scenes and on arriving somewhere new.
#include "art/audio/sound_builders.h"
#include "art/audio/sound_kit.h"

namespace art {

using synth::Instrument;

ClipPtr BuildTransitionJingle() {
  // A quick rising arpeggio that lands on a bright bell chord.
  synth::Song song;
  song.bpm = 160;
  song.lengthBeats = 4;
  song.loop = false;
  song.reverb = 0.35f;
  song.Gain(Instrument::kBell) = 0.6f;
  AddMelody(song, Instrument::kGuitar, 0, "C5:0.25 E5:0.25 G5:0.25 C6:0.25 E6:1.5", 0.8f);
  AddMelody(song, Instrument::kBell, 0, "C6:0.25 E6:0.25 G6:0.25 C7:1.5", 0.7f);
  for (int pitch : ChordTones("C")) Hit(song, Instrument::kPad, 1.0, 0.5f, 1.2, pitch + 12);
  Hit(song, Instrument::kOpenHat, 1.0, 0.35f);
  return FinishOneShot("transition_jingle", synth::RenderSong(song), kEffectLevel, 0.001f, 0.25f);
}

ClipPtr BuildNewLocation() {
  // The travel fanfare: a brass pickup into a big major chord, with a drum roll and sparkles.
  synth::Song song;
  song.bpm = 120;
  song.lengthBeats = 6;
  song.loop = false;
  song.reverb = 0.4f;
  song.Gain(Instrument::kBrass) = 0.55f;
  song.Gain(Instrument::kBell) = 0.35f;
  song.Gain(Instrument::kSnare) = 0.5f;
  AddMelody(song, Instrument::kBrass, 0, "G4:0.3333 C5:0.3333 E5:0.3334 G5:3!", 0.85f);
  for (int pitch : {60, 64, 67}) Hit(song, Instrument::kBrass, 1.0, 0.75f, 2.9, pitch);
  Hit(song, Instrument::kBass, 1.0, 0.9f, 2.9, 36);
  AddMelody(song, Instrument::kBell, 1.0, "C7:0.25 G6:0.25 E6:0.25 C6:0.25 G6:0.25 C7:2", 0.6f);
  for (int i = 0; i < 8; ++i) Hit(song, Instrument::kSnare, i / 8.0, 0.3f + 0.06f * i);
  Hit(song, Instrument::kKick, 1.0, 1.0f);
  Hit(song, Instrument::kOpenHat, 1.0, 0.8f);
  Hit(song, Instrument::kKick, 3.5, 0.7f);
  Hit(song, Instrument::kKick, 4.0, 0.9f);
  Hit(song, Instrument::kOpenHat, 4.0, 0.5f);
  return FinishOneShot("new_location", synth::RenderSong(song), kEffectLevel, 0.001f, 0.4f);
}

}  // namespace art
