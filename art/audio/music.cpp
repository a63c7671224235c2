// The background music: bright, bouncy loops for the stage, the menus and the dance mini-game.
#include "art/audio/music_parts.h"
#include "art/audio/sound_builders.h"

namespace art {

using synth::Instrument;

// Runs 22.5 s (48 beats at 60/128 s each). The parts are laid over each other from beat 0, except
// the bells, which enter at beat 16 and follow the lead an octave up through bars 5 and 6, eight
// beats in total.
ClipPtr BuildMusicStage1() {
  // 128 bpm in C: the main performance tune.
  synth::Song song;
  song.bpm = 128;
  // 12 bars of 4 beats. The bar count given to AddDrums and the number of chords have to agree
  // with this, because the pattern helpers place bar n at beat n * 4 and never look at
  // lengthBeats. Adding a bar means changing all three, and the tune.
  song.lengthBeats = 48;
  song.reverb = 0.3f;
  // One symbol per bar. The closing G pulls back to the C that opens the loop, so the seam sounds
  // like an ordinary chord change.
  const Chords chords = {"C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Am", "G"};
  AddDrums(song, 12, Beat::kPop);
  AddBass(song, chords, BassStyle::kEighths);
  AddOffbeatStabs(song, chords, Instrument::kGuitar, 0.6f);
  AddPadChords(song, chords, 0.5f);
  // Each line of the string is one bar: its lengths add up to 4 beats, rests (R) included. A line
  // that comes out short or long shifts the bars after it against the chords.
  AddMelody(song, Instrument::kLead, 0,
            "E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1 "
            "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1 "
            "C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:0.5 E5:0.5 "
            "F5:1 E5:0.5 D5:0.5 C5:1.5 R:0.5 "
            "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 G5:1 "
            "B5:0.5 A5:0.5 G5:1 D6:1 B5:1 "
            "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 "
            "A5:1 G5:0.5 F5:0.5 G5:2 "
            "A5:0.5 A5:0.5 C6:0.5 A5:0.5 G5:1 F5:1 "
            "G5:0.5 G5:0.5 B5:0.5 G5:0.5 D6:2! "
            "C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 C5:1 "
            "D5:1 G5:1 B5:1 D6:1",
            0.7f);
  // Bells double the second half of the tune an octave up.
  AddMelody(song, Instrument::kBell, 16,
            "E6:0.5 G6:0.5 C7:1 D7:0.5 C7:0.5 G6:1 B6:0.5 A6:0.5 G6:1 D7:1 B6:1", 0.5f);
  // Gains balance the instruments against each other, while the velocities above shape the accents
  // within a part. Set them before RenderSong, which takes the song as it stands.
  song.Gain(Instrument::kLead) = 0.5f;
  song.Gain(Instrument::kBell) = 0.3f;
  song.Gain(Instrument::kGuitar) = 0.55f;
  song.Gain(Instrument::kPad) = 0.28f;
  song.Gain(Instrument::kBass) = 0.75f;
  song.Gain(Instrument::kKick) = 0.85f;
  song.Gain(Instrument::kSnare) = 0.45f;
  song.Gain(Instrument::kClap) = 0.4f;
  song.Gain(Instrument::kHat) = 0.35f;
  song.Gain(Instrument::kOpenHat) = 0.3f;
  return FinishLoop("music_stage1", synth::RenderSong(song));
}

// Runs about 24.8 s (48 beats at 116 bpm). There is no synth lead here: guitar and bells carry the
// tune together over the piano.
ClipPtr BuildMusicStage2() {
  // 116 bpm in G: piano-driven, for the second half of the show.
  synth::Song song;
  song.bpm = 116;
  song.lengthBeats = 48;
  song.reverb = 0.32f;
  const Chords chords = {"G", "D", "Em", "C", "G", "D", "C", "D", "Em", "C", "G", "D"};
  AddDrums(song, 12, Beat::kPop);
  // Bass and piano both strike at beats 0, 1.5 and 3 of the bar, so the two parts push together.
  // Changing the rhythm of one without the other loses that.
  AddBass(song, chords, BassStyle::kThreeThreeTwo);
  AddPianoPush(song, chords, 0.7f);
  AddPadChords(song, chords, 0.4f);
  // Kept in one string because two instruments play it in unison; an edit here changes both. Each
  // line is again one 4-beat bar, 12 in all.
  const char* tune =
      "B4:1 D5:1 G5:1.5 F#5:0.5 "
      "A5:1 F#5:0.5 D5:0.5 A4:2 "
      "B4:0.5 E5:0.5 G5:1 F#5:0.5 E5:0.5 B4:1 "
      "C5:1 E5:1 G5:1 E5:1 "
      "D5:0.5 G5:0.5 B5:1.5 A5:0.5 G5:1 "
      "F#5:1 A5:1 D6:1.5 R:0.5 "
      "E6:1 D6:0.5 C6:0.5 G5:1 E5:1 "
      "F#5:1 E5:0.5 F#5:0.5 A5:2 "
      "G5:0.5 F#5:0.5 E5:1 B5:1 G5:1 "
      "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
      "D5:0.5 G5:0.5 B5:1 D6:1 B5:1 "
      "A5:1 F#5:1 D5:1 A4:1";
  AddMelody(song, Instrument::kGuitar, 0, tune, 0.85f);
  AddMelody(song, Instrument::kBell, 0, tune, 0.55f);
  song.Gain(Instrument::kGuitar) = 0.7f;
  song.Gain(Instrument::kBell) = 0.3f;
  song.Gain(Instrument::kPiano) = 0.32f;
  song.Gain(Instrument::kPad) = 0.22f;
  song.Gain(Instrument::kBass) = 0.75f;
  song.Gain(Instrument::kKick) = 0.8f;
  song.Gain(Instrument::kSnare) = 0.5f;
  song.Gain(Instrument::kClap) = 0.35f;
  song.Gain(Instrument::kHat) = 0.3f;
  song.Gain(Instrument::kOpenHat) = 0.25f;
  return FinishLoop("music_stage2", synth::RenderSong(song));
}

// Runs exactly 20 s: 32 beats at 96 bpm, as 8 bars.
ClipPtr BuildMusicMenu() {
  // 96 bpm in F: relaxed, for the map and the shop.
  synth::Song song;
  song.bpm = 96;
  song.lengthBeats = 32;
  song.reverb = 0.4f;
  const Chords chords = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C"};
  // This beat uses just kick, hat and clap and has no closing fill, which is why no snare or open
  // hat gain is set below.
  AddDrums(song, 8, Beat::kLaidBack);
  AddBass(song, chords, BassStyle::kWhole);
  AddPadChords(song, chords, 0.5f);
  // The piano fills the eighths under a slow bell tune: 0.5 on beats 1 and 3, 0.35 on the notes
  // between.
  AddArpeggio(song, chords, Instrument::kPiano, 0.5f);
  AddMelody(song, Instrument::kBell, 0,
            "C6:1.5 A5:0.5 F5:2 "
            "G5:1.5 E5:0.5 C5:2 "
            "D5:1 F5:1 A5:1 C6:1 "
            "Bb5:1.5 A5:0.5 F5:2 "
            "A5:1 C6:1 F6:1.5 E6:0.5 "
            "D6:1 C6:1 G5:2 "
            "D5:0.5 F5:0.5 Bb5:1 A5:1 G5:1 "
            "E5:1 G5:1 C6:2",
            0.65f);
  song.Gain(Instrument::kBell) = 0.45f;
  song.Gain(Instrument::kPiano) = 0.35f;
  song.Gain(Instrument::kPad) = 0.3f;
  song.Gain(Instrument::kBass) = 0.6f;
  song.Gain(Instrument::kKick) = 0.6f;
  song.Gain(Instrument::kHat) = 0.25f;
  song.Gain(Instrument::kClap) = 0.3f;
  return FinishLoop("music_menu", synth::RenderSong(song));
}

// Runs about 23.2 s (48 beats at 124 bpm). The kick has the beats, while open hat, chord stabs and
// the upper bass octave share the off-beats between them.
ClipPtr BuildMusicDance() {
  // 124 bpm in D: disco four-on-the-floor for the dance mini-game.
  synth::Song song;
  song.bpm = 124;
  song.lengthBeats = 48;
  song.reverb = 0.28f;
  const Chords chords = {"D", "A", "Bm", "G", "D", "A", "G", "A", "Bm", "G", "D", "A"};
  AddDrums(song, 12, Beat::kDance);
  AddBass(song, chords, BassStyle::kOctaves);
  // The pad plays short stabs here, not held chords as in the other tunes. It lands on the same
  // strum times as the guitar, so the two blend into one chord sound.
  AddOffbeatStabs(song, chords, Instrument::kPad, 0.7f);
  AddOffbeatStabs(song, chords, Instrument::kGuitar, 0.55f);
  AddMelody(song, Instrument::kLead, 0,
            "F#5:0.5 A5:0.5 R:0.5 A5:0.5 B5:0.5 A5:0.5 F#5:1 "
            "E5:0.5 A5:0.5 R:0.5 A5:0.5 C#6:0.5 B5:0.5 A5:1 "
            "D6:0.5 C#6:0.5 B5:0.5 F#5:0.5 R:0.5 F#5:0.5 B5:1 "
            "B5:0.5 A5:0.5 G5:0.5 D5:0.5 G5:1 R:1 "
            "F#5:0.5 A5:0.5 R:0.5 A5:0.5 B5:0.5 A5:0.5 D6:1 "
            "C#6:0.5 B5:0.5 A5:0.5 E5:0.5 R:0.5 E5:0.5 A5:1 "
            "B5:1 G5:0.5 B5:0.5 D6:1 B5:1 "
            "C#6:1 A5:1 E6:2! "
            "F#5:0.5 B5:0.5 D6:0.5 B5:0.5 F#5:0.5 B5:0.5 D6:1 "
            "G5:0.5 B5:0.5 D6:0.5 B5:0.5 G5:0.5 B5:0.5 D6:1 "
            "A5:0.5 D6:0.5 F#6:1 E6:0.5 D6:0.5 A5:1 "
            "C#6:0.5 B5:0.5 A5:0.5 B5:0.5 C#6:1 E6:1",
            0.75f);
  song.Gain(Instrument::kLead) = 0.45f;
  song.Gain(Instrument::kPad) = 0.3f;
  song.Gain(Instrument::kGuitar) = 0.4f;
  song.Gain(Instrument::kBass) = 0.8f;
  song.Gain(Instrument::kKick) = 0.95f;
  // The clap leads the backbeat in this beat, so it sits above the snare, the reverse of the stage
  // tunes. The snare gain also sets how loud the closing fill is.
  song.Gain(Instrument::kClap) = 0.5f;
  song.Gain(Instrument::kSnare) = 0.3f;
  song.Gain(Instrument::kHat) = 0.3f;
  song.Gain(Instrument::kOpenHat) = 0.35f;
  return FinishLoop("music_dance", synth::RenderSong(song));
}

}  // namespace art
