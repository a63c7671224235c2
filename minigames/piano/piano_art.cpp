#include "minigames/piano/piano_art.h"

#include <map>
#include <memory>
#include <mutex>

#include "art/art_assets.h"
#include "art/audio/music_parts.h"
#include "art/audio/sound_kit.h"
#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "art/rig/pose_builder.h"
#include "art/textures/paint.h"
#include "art/textures/palette.h"
#include "platform/core/assets.h"

namespace Piano {
namespace {

using art::paint::Canvas;
using art::paint::Rgba;
using art::paint::Vec2;
namespace paint = art::paint;
namespace pal = art::palette;
using engine::synth::Instrument;

// ---- pictures -------------------------------------------------------------------------------------

constexpr int kKeyW = 128, kKeyH = 256, kKeyBorder = 40;

// A key seen from above and a little in front: a rounded face with a soft shade towards the player
// and a darker lip along its front edge. White, so the key's colour tints it.
std::shared_ptr<const engine::Image> PaintKey() {
  Canvas c(kKeyW, kKeyH);
  auto body = [](Vec2 p) { return paint::Box(p, {64, 126}, {58, 120}, 30); };
  paint::Sticker s;
  s.top = paint::kWhite;
  s.bottom = Rgba{0.9f, 0.9f, 0.94f, 1};
  s.lip = 14;
  s.lip_colour = Rgba{0.7f, 0.69f, 0.78f, 1};
  s.shadow = 5;
  s.gloss = 0.25f;
  s.y0 = 6;
  s.y1 = 246;
  paint::DrawSticker(c, body, s);
  return c.Finish();
}

// A cartoon hand pointing up with its index finger, in the game's ink outline: the hint on a key,
// and the hand that follows the finger.
std::shared_ptr<const engine::Image> PaintHand() {
  Canvas c(128, 160);
  const Rgba skin = paint::Hex(0xFFD7B8), skinShade = paint::Hex(0xF2B48E);
  auto finger = [](Vec2 p) { return paint::Capsule(p, {58, 26}, {58, 80}, 15); };
  auto palm = [](Vec2 p) { return paint::Box(p, {66, 100}, {30, 26}, 16); };
  auto thumb = [](Vec2 p) { return paint::Capsule(p, {34, 96}, {22, 78}, 11); };
  auto knuckles = [](Vec2 p) {
    return std::min({paint::Circle(p, {78, 78}, 12), paint::Circle(p, {92, 84}, 11)});
  };
  auto hand = [&](Vec2 p) {
    return paint::SmoothUnion(paint::SmoothUnion(finger(p), palm(p), 6),
                              std::min(thumb(p), knuckles(p)), 3);
  };
  auto cuff = [](Vec2 p) { return paint::Box(p, {68, 138}, {30, 12}, 6); };
  // Ink outline and a soft shadow, then the skin with a shaded side, the cuff and a nail.
  c.Fill([&](Vec2 p) { return std::min(hand(p), cuff(p)) - 5; }, Rgba{pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.3f},
         6);
  c.Fill([&](Vec2 p) { return std::min(hand(p), cuff(p)) - 4; }, pal::kInk);
  c.FillVertical(hand, skin, skinShade, 10, 130);
  c.Fill([&](Vec2 p) { return std::max(hand(p), -(p.x - 86)); }, Rgba{skinShade.r, skinShade.g, skinShade.b, 0.8f});
  c.Fill([](Vec2 p) { return paint::Ellipse(p, {58, 24}, {8, 7}); }, Rgba{1, 0.93f, 0.9f, 1});
  c.FillVertical(cuff, paint::kWhite, pal::kLilacLight, 126, 150);
  return c.Finish();
}

void AddPicture(engine::Assets& assets, const std::string& name, int w, int h,
                std::shared_ptr<const engine::Image> (*paint)(), float border) {
  auto texture = art::MakeLazyTexture(name, w, h, paint);
  auto sprite = engine::MakeSprite(texture, {0.5f, 0.5f}, 100.0f);
  for (float& b : sprite->border) b = border;
  assets.Add(texture);
  assets.Add(sprite);
}

// ---- sounds ---------------------------------------------------------------------------------------

// The performer's song: eight bars in C at the stage's tempo, a left hand walking under broken
// chords with a soft kit, and room left on top for the notes the player plays.
std::shared_ptr<const engine::AudioClip> BuildSong() {
  engine::synth::Song song;
  song.bpm = kSongBpm;
  song.lengthBeats = 32;
  song.reverb = 0.3f;
  const art::Chords chords = {"C", "G", "Am", "F", "C", "G", "F", "G"};
  art::AddDrums(song, 8, art::Beat::kLaidBack);
  art::AddBass(song, chords, art::BassStyle::kWhole);
  art::AddArpeggio(song, chords, Instrument::kPiano, 0.5f, -1);
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const std::vector<int> t = art::ChordTones(chords[bar]);
    const double b0 = static_cast<double>(bar) * 4;
    for (int beat : {0, 2})
      for (int pitch : t) art::Hit(song, Instrument::kPiano, b0 + beat, 0.42f, 1.8, pitch);
  }
  song.Gain(Instrument::kPiano) = 0.5f;
  song.Gain(Instrument::kBass) = 0.6f;
  song.Gain(Instrument::kKick) = 0.6f;
  song.Gain(Instrument::kHat) = 0.3f;
  return art::FinishLoop("piano_song", engine::synth::RenderSong(song));
}

// One key's note: a bright struck string that rings for a second.
std::shared_ptr<const engine::AudioClip> BuildNote(std::string_view note) {
  engine::synth::Note n;
  n.instrument = Instrument::kPiano;
  n.pitch = art::NotePitch(note);
  n.beats = 1.6;
  n.velocity = 0.9f;
  return art::FinishOneShot(KeyNoteSound(note), engine::synth::RenderNote(n, kSongBpm), art::kEffectLevel,
                            0.001f, 0.25f);
}

// Built once per process and shared by every game in it (tests run many).
std::shared_ptr<const engine::AudioClip> Cached(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const engine::AudioClip>> built;
  std::lock_guard lock(mutex);
  std::shared_ptr<const engine::AudioClip>& slot = built[name];
  if (!slot) {
    if (name == "piano_song") {
      slot = BuildSong();
    } else {
      for (std::string_view note : kKeyNotes)
        if (name == KeyNoteSound(note)) slot = BuildNote(note);
    }
  }
  return slot;
}

void AddSound(engine::Assets& assets, const std::string& name) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = name;
  clip->build = [name] { return Cached(name); };
  assets.Add(clip);
}

// ---- poses ----------------------------------------------------------------------------------------

using namespace art::poses;

// On the stool (top 0.45 high) with the feet on the floor: the seat the "piano" clip plays from.
Pose Seated(float p) {
  Pose s;
  const float b = Wave(p);
  s.hips = {0, -0.39f, 0};
  s.Turn(art::kSpine, {6 + 1.5f * b, 0, 0}).Turn(art::kChest, {-2 - 1.5f * b, 0, 0});
  for (int side = 0; side < 2; ++side) {
    s.Limb(art::kLeftUpperLeg, side, {-88, 0, 4});
    s.Foot(side, SidePoint({0.13f, 0.1f, 0.33f}, side), {0, 0.2f, 1});
  }
  return s;
}

Pose Rest(float p) {
  Pose s = Seated(p);
  s.Turn(art::kHead, {-4 + 2 * Wave(p), 8 * Wave(p, 1, 0.25f), 0});
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({0.16f, 0.56f, 0.3f}, side), SidePoint({1, -0.2f, -0.6f}, side));
    s.Limb(art::kLeftHand, side, {30, 0, 0});
  }
  return s;
}

Pose Slump(float p) {
  // Forward over the keys, the face in the hands, a slow shake of the head.
  const float t = Ease(std::min(p / 0.3f, 1.0f));
  Pose s = Seated(0);
  s.Add(art::kSpine, {18 * t, 0, 0}).Add(art::kChest, {16 * t, 0, 0});
  s.Turn(art::kHead, {24 * t, 10 * t * Wave(p, 1.5f), 0});
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({0.07f, 0.98f - 0.1f * t, 0.3f + 0.06f * t}, side), SidePoint({1, -1, -0.2f}, side));
    s.Limb(art::kLeftHand, side, {-30, 0, 0});
  }
  return s;
}

}  // namespace

std::string KeyNoteSound(std::string_view note) {
  return "piano_note_" + std::string(note);
}

void RegisterPianoArt(engine::Assets& assets) {
  AddPicture(assets, "piano_key", kKeyW, kKeyH, PaintKey, kKeyBorder);
  AddPicture(assets, "piano_hand", 128, 160, PaintHand, 0);
  AddSound(assets, "piano_song");
  for (std::string_view note : kKeyNotes) AddSound(assets, KeyNoteSound(note));
  art::AddPoseClip(art::PoseSet::kPerformer, MakeClip("piano_rest", 3.0f, true, 12, Rest));
  art::AddPoseClip(art::PoseSet::kPerformer, MakeClip("piano_slump", 2.5f, false, 16, Slump));
}

}  // namespace Piano
