/*
 * Paints and synthesises the stage's own assets and registers them by name. Registration stores
 * only makers: pictures go in as lazy textures, sounds as clips with a build function. The note
 * pictures come from distance functions, each letter being a centre line thickened into a stroke.
 * Sounds pass through one-time slots shared by the whole process, so a second set of assets gets
 * the same clips. Notes are counted from 0, songs and dancer looks from 1, and callers must stay
 * in range.
 */
#include "minigames/sing/sing_art.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "art/art_assets.h"
#include "art/audio/music_parts.h"
#include "art/audio/sound_kit.h"
#include "art/rig/performer_rig.h"
#include "art/textures/paint.h"
#include "platform/core/assets.h"

namespace Sing {
namespace {

namespace paint = art::paint;
using paint::Vec2;
using Instrument = engine::synth::Instrument;

constexpr int kNoteSize = 256;

// ---- the letters, as strokes in a box of about -1 .. 1 (y down) ----

// Distance to the arc of radius r round c from `from` to `to` degrees (clockwise on the picture,
// from > 0 = below the middle line).
float Arc(Vec2 p, Vec2 c, float r, float from, float to) {
  const Vec2 d = p - c;
  // The loops below bring the angle into [from, from + 360), so a sweep may run past 360: for the
  // D's 270 to 450, a point straight to the right has angle 0, becomes 360 and lies inside.
  float a = std::atan2(d.y, d.x) * engine::kRadToDeg;
  while (a < from) a += 360;
  while (a >= from + 360) a -= 360;
  // Inside the sweep the nearest point of the arc lies on the same ray from the centre, so the
  // difference of radii is the distance.
  if (a <= to) return std::fabs(d.Length() - r);
  auto end = [&](float deg) {
    const float t = deg * engine::kDegToRad;
    return c + Vec2{std::cos(t), std::sin(t)} * r;
  };
  // Outside the sweep the nearest point is one of the two ends, which rounds them off once the
  // line is thickened.
  return std::min((p - end(from)).Length(), (p - end(to)).Length());
}

float Line(Vec2 p, Vec2 a, Vec2 b) {
  return paint::Capsule(p, a, b, 0);
}

// The centre line of a letter's strokes (distance in letter units).
float LetterSpine(std::string_view letter, Vec2 p) {
  // Only the first character counts. An empty or unlisted letter ends in the default, a distance
  // so large that nothing gets painted.
  const char l = letter.empty() ? ' ' : letter[0];
  switch (l) {
    case 'C':
      // The gap of 80 degrees, from 320 round to 40, opens to the right.
      return Arc(p, {0.08f, 0}, 0.86f, 40, 320);
    case 'D':
      // The arc runs from the top (270) through the right to the bottom (450) and meets the two
      // short strokes at x = -0.05, y = -0.9 and 0.9.
      return std::min({Line(p, {-0.62f, -0.9f}, {-0.62f, 0.9f}), Line(p, {-0.62f, -0.9f}, {-0.05f, -0.9f}),
                       Line(p, {-0.62f, 0.9f}, {-0.05f, 0.9f}), Arc(p, {-0.05f, 0}, 0.9f, 270, 450)});
    case 'E':
      return std::min({Line(p, {-0.55f, -0.9f}, {-0.55f, 0.9f}), Line(p, {-0.55f, -0.9f}, {0.6f, -0.9f}),
                       Line(p, {-0.55f, 0}, {0.38f, 0}), Line(p, {-0.55f, 0.9f}, {0.6f, 0.9f})});
    case 'F':
      return std::min({Line(p, {-0.5f, -0.9f}, {-0.5f, 0.9f}), Line(p, {-0.5f, -0.9f}, {0.65f, -0.9f}),
                       Line(p, {-0.5f, 0}, {0.42f, 0})});
    case 'G':
      // Starting at the right and going round by the bottom, left and top, the arc leaves its gap
      // at the upper right; the bar joins its starting point at x = 0.88.
      return std::min({Arc(p, {0, 0}, 0.88f, 0, 318), Line(p, {0.88f, 0.02f}, {0.22f, 0.02f})});
    case 'A':
      return std::min({Line(p, {-0.76f, 0.9f}, {0, -0.9f}), Line(p, {0, -0.9f}, {0.76f, 0.9f}),
                       Line(p, {-0.42f, 0.32f}, {0.42f, 0.32f})});
    default:
      return 1e9f;
  }
}

// ---- sounds, built once a process (every engine of a test run shares them) ----

using Clip = std::shared_ptr<const engine::AudioClip>;

// Callers that arrive while `make` runs wait for it, and later ones get the stored clip. Each slot
// needs its own flag, and both must outlive every call, hence the statics in the callers.
Clip Once(std::once_flag& once, Clip& slot, const std::function<Clip()>& make) {
  std::call_once(once, [&] { slot = make(); });
  return slot;
}

// The vowel each note is sung on: do, re, mi, fa, sol, la.
constexpr engine::synth::Vowel kVowels[] = {engine::synth::Vowel::kO, engine::synth::Vowel::kE,
                                            engine::synth::Vowel::kI, engine::synth::Vowel::kA,
                                            engine::synth::Vowel::kO, engine::synth::Vowel::kA};

struct SongPlan {
  art::Chords chords;  // four bars, played twice
  art::Beat beat;
  art::BassStyle bass;
  Instrument keys;  // the chord part
  bool arpeggio;    // a sparkle of broken chords on top
};

// From a laid-back first location to a dance floor at the last, all in C so every sung note fits.
const SongPlan kSongs[kSongCount] = {
    {{"C", "Am", "F", "G"}, art::Beat::kLaidBack, art::BassStyle::kWhole, Instrument::kPiano, false},
    {{"C", "G", "Am", "F"}, art::Beat::kLaidBack, art::BassStyle::kThreeThreeTwo, Instrument::kPiano, true},
    {{"F", "G", "C", "Am"}, art::Beat::kPop, art::BassStyle::kThreeThreeTwo, Instrument::kGuitar, false},
    {{"C", "F", "Am", "G"}, art::Beat::kPop, art::BassStyle::kEighths, Instrument::kPiano, true},
    {{"Am", "F", "C", "G"}, art::Beat::kPop, art::BassStyle::kOctaves, Instrument::kGuitar, true},
    {{"C", "Am", "F", "G"}, art::Beat::kDance, art::BassStyle::kOctaves, Instrument::kPiano, true},
    {{"F", "G", "Am", "C"}, art::Beat::kDance, art::BassStyle::kEighths, Instrument::kGuitar, true},
};

}  // namespace

// Lowers the letter by its offset in the alphabet ('C' is 2 past 'A', giving 'c'), so the table's
// letters must be capitals.
std::string NoteName(int note) {
  std::string letter(kNotes[static_cast<size_t>(note)].letter);
  letter[0] = static_cast<char>(letter[0] - 'A' + 'a');
  return "sing_note_" + letter;
}

std::string SongName(int song) {
  return "sing_song_" + std::to_string(song);
}

std::string DancerLookName(int look) {
  return "sing_dancer_" + std::to_string(look);
}

std::shared_ptr<engine::Image> PaintNote(int note) {
  const NoteInfo& info = kNotes[static_cast<size_t>(note)];
  const paint::Rgba colour = paint::Hex(info.colour);
  paint::Canvas canvas(kNoteSize, kNoteSize);
  // The centre sits 3 pixels above the middle: the disc spans y = 15 to 235, which leaves more
  // room below it than above.
  const Vec2 c{kNoteSize * 0.5f, kNoteSize * 0.5f - 3};
  constexpr float r = 110;
  // A white sticker with a thick rim of the note's colour.
  paint::Sticker s;
  s.top = paint::kWhite;
  s.bottom = paint::Mix(paint::kWhite, colour, 0.12f);
  s.rim = colour;
  s.rim_width = 12;
  s.shadow = 5;
  s.gloss = 0.3f;
  s.y0 = c.y - r;
  s.y1 = c.y + r;
  paint::DrawSticker(canvas, [c](Vec2 p) { return paint::Circle(p, c, r); }, s);
  // The letter, big and bold, outlined dark so it still stands out when the answer's green or red
  // tints the whole sticker.
  const float unit = 58, half = 0.19f, outline = 8;
  // Pixels are turned into letter units, the half width is taken off, and the result is scaled
  // back to pixels. The stroke is thus 2 * 0.19 * 58, about 22 pixels wide, and the outline adds 8
  // on each side.
  auto letter = [&](Vec2 p) { return (LetterSpine(info.letter, (p - c) * (1 / unit)) - half) * unit; };
  // Painted from back to front: the shade, moved 4 pixels down by sampling 4 pixels higher, then
  // the dark outline, then the letter itself.
  canvas.Fill([&](Vec2 p) { return letter(p - Vec2{0, 4}) - outline; }, paint::WithAlpha(paint::kInk, 0.25f), 4);
  canvas.Fill([&](Vec2 p) { return letter(p) - outline; }, paint::Shade(colour, -0.7f));
  canvas.Fill(letter, colour);
  return canvas.Finish();
}

std::shared_ptr<engine::Image> PaintHintRing() {
  paint::Canvas canvas(kNoteSize, kNoteSize);
  const Vec2 c{kNoteSize * 0.5f, kNoteSize * 0.5f};
  auto ring = [c](Vec2 p) { return paint::Ring(paint::Circle(p, c, 108), 9); };
  canvas.Fill(ring, paint::WithAlpha(paint::kWhite, 0.45f), 14);  // the glow
  canvas.Fill(ring, paint::kWhite);
  return canvas.Finish();
}

std::shared_ptr<engine::AudioClip> BuildSungNote(int note) {
  engine::synth::Note n;
  n.pitch = kNotes[static_cast<size_t>(note)].pitch;
  n.beats = 1.1;  // at 120 bpm: a little over half a second
  n.velocity = 0.85f;
  n.instrument = Instrument::kVoice;
  // The vowels are matched to the notes by position alone, so both tables must keep the same order
  // and length.
  n.vowel = kVowels[note];
  engine::synth::Buffer b = engine::synth::RenderNote(n, 120);
  engine::synth::AddReverb(b, 0.22f, 0.6f, 0.4f, 0.6f);
  return art::FinishOneShot(NoteName(note), std::move(b), art::kEffectLevel, 0.004f, 0.12f);
}

// Eight bars of four beats make the 32 beats; at 128 bpm the written part lasts 32 * 60 / 128 = 15
// seconds. A change to the number of chords must go with the drum bars and the length.
std::shared_ptr<engine::AudioClip> BuildSong(int song) {
  const SongPlan& plan = kSongs[song - 1];
  engine::synth::Song s;
  s.bpm = kSongBpm;
  s.lengthBeats = 32;
  s.reverb = 0.28f;
  art::Chords chords = plan.chords;
  // The repeat is read from the plan, not from `chords`, because growing a container can
  // invalidate its own iterators.
  chords.insert(chords.end(), plan.chords.begin(), plan.chords.end());
  art::AddDrums(s, 8, plan.beat);
  art::AddBass(s, chords, plan.bass);
  art::AddPadChords(s, chords, 0.45f);
  if (plan.keys == Instrument::kPiano)
    art::AddPianoPush(s, chords, 0.6f);
  else
    art::AddOffbeatStabs(s, chords, plan.keys, 0.6f);
  if (plan.arpeggio) art::AddArpeggio(s, chords, Instrument::kBell, 0.45f, 1);
  // One mix for all the songs, whichever of the optional parts above went in.
  s.Gain(Instrument::kPad) = 0.26f;
  s.Gain(Instrument::kBass) = 0.75f;
  s.Gain(Instrument::kPiano) = 0.35f;
  s.Gain(Instrument::kGuitar) = 0.5f;
  s.Gain(Instrument::kBell) = 0.22f;
  s.Gain(Instrument::kKick) = 0.85f;
  s.Gain(Instrument::kSnare) = 0.45f;
  s.Gain(Instrument::kClap) = 0.4f;
  s.Gain(Instrument::kHat) = 0.3f;
  s.Gain(Instrument::kOpenHat) = 0.28f;
  return art::FinishLoop(SongName(song), engine::synth::RenderSong(s));
}

namespace {

// The backing dancers' outfits: skin, hair, shirt and its second colour, trousers, collar and
// belt, bow, and the shirt's pattern.
struct DancerOutfit {
  std::uint32_t skin, hair, top, topSecond, bottom, accent, accessory;
  art::SkinStyle::Pattern pattern;
};
// Sized by the number of looks: an extra row fails to compile, but a missing one is silently
// filled with zeros, which means black.
constexpr DancerOutfit kDancerOutfits[kDancerLooks] = {
    {0xF2C09A, 0x2E2340, 0x2EC4B6, 0xFFE066, 0x3B2C6B, 0xFFE066, 0xFF6B9A, art::SkinStyle::Pattern::kStripes},
    {0xC98E6A, 0xFF8A3D, 0xFF8A3D, 0xFFFFFF, 0x2C3E7A, 0xFFFFFF, 0x4FB8FF, art::SkinStyle::Pattern::kDots},
    {0xFFDCC4, 0xFFD23F, 0x9BE15D, 0x7B4FD8, 0x7B4FD8, 0x7B4FD8, 0x7B4FD8, art::SkinStyle::Pattern::kStripes},
    {0xE9B48F, 0x6B3A2A, 0x4FB8FF, 0xFFFFFF, 0xFF6FA8, 0xFFFFFF, 0xFFD23F, art::SkinStyle::Pattern::kStar},
};

art::SkinStyle DancerLook(int look) {
  const DancerOutfit& o = kDancerOutfits[look - 1];
  art::SkinStyle s;
  s.skin = paint::Hex(o.skin);
  s.hair = paint::Hex(o.hair);
  s.top = paint::Hex(o.top);
  s.top_second = paint::Hex(o.topSecond);
  s.bottom = paint::Hex(o.bottom);
  s.shoes = paint::kWhite;
  s.accent = paint::Hex(o.accent);
  s.accessory = paint::Hex(o.accessory);
  s.pattern = o.pattern;
  return s;
}

// The static slot keeps its clip until the process ends, so a sound handed to one engine stays
// valid for the next.
Clip SungNote(int note) {
  static std::once_flag once[kNotes.size()];
  static Clip clips[kNotes.size()];
  const size_t i = static_cast<size_t>(note);
  return Once(once[i], clips[i], [note] { return BuildSungNote(note); });
}

Clip Song(int song) {
  static std::once_flag once[kSongCount];
  static Clip clips[kSongCount];
  // Only the slot is counted from 0; the build gets the song's own number, since `BuildSong` takes
  // off the 1 itself.
  const size_t i = static_cast<size_t>(song - 1);
  return Once(once[i], clips[i], [song] { return BuildSong(song); });
}

void AddSound(engine::Assets& assets, std::string name, std::function<Clip()> build) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = std::move(name);
  clip->build = std::move(build);
  assets.Add(clip);
}

}  // namespace

void RegisterSingArt(engine::Assets& assets) {
  for (int i = 0; i < static_cast<int>(kNotes.size()); ++i) {
    // The makers may run long after this loop has ended, so they capture the index by value.
    auto texture = art::MakeLazyTexture(NoteName(i), kNoteSize, kNoteSize, [i] { return PaintNote(i); });
    // Sprite, texture and sound of a note share one name; the sprite is made from the same texture
    // object that is registered next.
    assets.Add(engine::MakeSprite(texture, {0.5f, 0.5f}, 100.0f));
    assets.Add(texture);
    AddSound(assets, NoteName(i), [i] { return SungNote(i); });
  }
  auto ring = art::MakeLazyTexture(std::string(kHintRing), kNoteSize, kNoteSize, [] { return PaintHintRing(); });
  assets.Add(engine::MakeSprite(ring, {0.5f, 0.5f}, 100.0f));
  assets.Add(ring);
  for (int k = 1; k <= kSongCount; ++k) AddSound(assets, SongName(k), [k] { return Song(k); });
  for (int look = 1; look <= kDancerLooks; ++look) {
    // Dancer outfits are registered as textures alone, without a sprite.
    assets.Add(art::MakeLazyTexture(DancerLookName(look), art::kSkinTextureSize, art::kSkinTextureSize,
                                    [look] { return std::shared_ptr<const engine::Image>(art::PaintSkin(DancerLook(look))); }));
  }
}

}  // namespace Sing
