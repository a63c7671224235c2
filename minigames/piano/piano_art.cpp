#include "minigames/piano/piano_art.h"

#include <map>
#include <memory>
#include <mutex>

#include "art/art_assets.h"
#include "art/meshes/mesh_kit.h"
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

// ---- meshes --------------------------------------------------------------------------------------

namespace mk = art::meshes;
using engine::Quat;
using engine::Vec3;
using engine::gfx::MeshData;

// The grand piano seen from above, in its own units: x across the keyboard (the player's right on
// +x), y the distance behind the front of the case (the case front stands at z = kCaseFront and the
// body runs towards -z). The straight bass side on the left, the bent treble side on the right
// curving in to the rounded tail.
constexpr float kCaseFront = 0.16f, kCaseTop = 0.9f, kCaseDepth = 0.32f;
// A baby grand, 1.45 long behind the case front.
const Vec2 kOutline[] = {{-0.76f, 0.0f},  {0.76f, 0.0f},   {0.76f, 0.22f},  {0.7f, 0.46f},
                         {0.6f, 0.68f},   {0.52f, 0.86f},  {0.42f, 1.08f},  {0.28f, 1.27f},
                         {0.1f, 1.39f},   {-0.1f, 1.45f},  {-0.32f, 1.45f}, {-0.52f, 1.38f},
                         {-0.68f, 1.21f}, {-0.76f, 0.97f}};
constexpr float kLidOpen = 38;  // degrees the lid stands open, hinged along the bass side

// Lays an outline (x, y behind the front) flat at height y0..y0 + depth.
MeshData Slab(std::span<const Vec2> outline, float depth, float y0, engine::Color colour) {
  return mk::Moved(mk::Extrude(outline, depth, colour), {0, y0 + depth * 0.5f, kCaseFront},
                   Quat::Euler({-90, 0, 0}));
}

// Origin: the floor under the middle of the keyboard, as the upright "piano": the keys face +Z at
// 0.8 high with their front edge at z = 0.36, the stool at z = 0.72. The case, lid, legs and music
// stand in white, for the scene's colour; the keys and the brass in "grand_piano_keys".
MeshData GrandPiano() {
  const engine::Color body = mk::Rgb(0xF6F4FB), inside = mk::Rgb(0xE2DCEE);
  MeshData m = Slab(kOutline, kCaseDepth, kCaseTop - kCaseDepth, body);
  // The inside of the open case, a shade darker, just under the rim.
  std::vector<Vec2> inner;
  for (Vec2 p : kOutline) inner.push_back({p.x * 0.93f, 0.05f + p.y * 0.95f});
  mk::Merge(m, Slab(inner, 0.01f, kCaseTop - 0.005f, inside));
  // The lid, hinged on the bass side and propped open towards the audience.
  MeshData lid = mk::Moved(mk::Extrude(kOutline, 0.03f, body), {0.76f, 0.015f, kCaseFront},
                           Quat::Euler({-90, 0, 0}));
  mk::Merge(m, mk::Moved(std::move(lid), {-0.76f, kCaseTop, 0}, Quat::Euler({0, 0, kLidOpen})));
  const float propX = 0.45f;
  const float lift = (propX + 0.76f) * std::tan(kLidOpen * engine::kDegToRad);
  mk::Merge(m, mk::Capsule({propX, kCaseTop, kCaseFront - 0.75f}, {propX, kCaseTop + lift, kCaseFront - 0.75f},
                           0.012f, 0.012f, 6, body));
  // Three legs, the keybed's cheeks and the music stand.
  for (Vec3 at : {Vec3{-0.66f, 0, 0.08f}, Vec3{0.66f, 0, 0.08f}, Vec3{-0.2f, 0, kCaseFront - 1.25f}}) {
    mk::Merge(m, mk::Moved(mk::Cylinder(0.055f, 0.6f, 12, body, 0.02f), at + Vec3{0, 0.3f, 0}));
  }
  for (float x : {-0.74f, 0.74f})
    mk::Merge(m, mk::Moved(mk::RoundedBox({0.06f, 0.16f, 0.3f}, 0.02f, 2, body), {x, 0.8f, 0.25f}));
  mk::Merge(m, mk::Moved(mk::RoundedBox({1.44f, 0.07f, 0.3f}, 0.02f, 2, body), {0, 0.72f, 0.25f}));
  mk::Merge(m, mk::Moved(mk::RoundedBox({0.7f, 0.26f, 0.025f}, 0.01f, 2, body), {0, 1.06f, 0.08f},
                         Quat::Euler({-14, 0, 0})));
  return m;
}

// The keys, the brass (casters, pedals, the rim's trim) and the sheet of music on the stand.
MeshData GrandPianoKeys() {
  const engine::Color ivory = mk::Rgb(0xFFFFFF), ebony = mk::Rgb(0x3A2C55), brass = mk::Rgb(0xFFC43D),
                      paper = mk::Rgb(0xFFF6E8);
  MeshData m;
  const int whiteKeys = 15;
  const float kw = 1.36f / whiteKeys;
  for (int i = 0; i < whiteKeys; ++i)
    mk::Merge(m, mk::Moved(mk::RoundedBox({kw * 0.92f, 0.035f, 0.2f}, 0.01f, 2, ivory),
                           {-0.68f + kw * (i + 0.5f), 0.78f, 0.26f}));
  for (int i = 0; i < whiteKeys - 1; ++i) {
    const int n = i % 7;
    if (n == 2 || n == 6) continue;
    mk::Merge(m, mk::Moved(mk::RoundedBox({kw * 0.55f, 0.04f, 0.12f}, 0.01f, 2, ebony),
                           {-0.68f + kw * (i + 1), 0.805f, 0.21f}));
  }
  mk::Merge(m, mk::Moved(mk::RoundedBox({1.5f, 0.025f, 0.025f}, 0.01f, 2, brass), {0, 0.69f, 0.4f}));
  for (Vec3 at : {Vec3{-0.66f, 0.03f, 0.08f}, Vec3{0.66f, 0.03f, 0.08f}, Vec3{-0.2f, 0.03f, kCaseFront - 1.25f}})
    mk::Merge(m, mk::Moved(mk::Sphere(0.05f, 10, 6, brass), at));
  // The pedal lyre under the middle of the keyboard.
  mk::Merge(m, mk::Moved(mk::RoundedBox({0.14f, 0.5f, 0.04f}, 0.015f, 2, brass), {0, 0.42f, 0.18f}));
  for (float x : {-0.045f, 0.0f, 0.045f})
    mk::Merge(m, mk::Moved(mk::RoundedBox({0.025f, 0.015f, 0.09f}, 0.006f, 1, brass), {x, 0.09f, 0.24f}));
  mk::Merge(m, mk::Moved(mk::RoundedBox({0.34f, 0.22f, 0.01f}, 0.004f, 1, paper), {0, 1.07f, 0.095f},
                         Quat::Euler({-14, 0, 0})));
  // A brass line round the top of the case.
  for (size_t k = 0; k < std::size(kOutline); ++k) {
    const Vec2 a = kOutline[k], b = kOutline[(k + 1) % std::size(kOutline)];
    mk::Merge(m, mk::Capsule({a.x, kCaseTop - 0.05f, kCaseFront - a.y}, {b.x, kCaseTop - 0.05f, kCaseFront - b.y},
                             0.012f, 0.012f, 6, brass));
  }
  return m;
}

// A concert chair: a cushioned seat (top 0.45 high) on four legs, a back with two posts, in white
// for the scene's colour. Origin: the floor under the seat; the back towards -Z.
MeshData ConcertChair() {
  const engine::Color wood = mk::Rgb(0xF6F4FB), cushion = mk::Rgb(0xFFFFFF);
  MeshData m = mk::Moved(mk::RoundedBox({0.46f, 0.06f, 0.44f}, 0.02f, 2, wood), {0, 0.4f, 0});
  mk::Merge(m, mk::Moved(mk::RoundedBox({0.42f, 0.06f, 0.4f}, 0.03f, 3, cushion), {0, 0.45f, 0.01f}));
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.19f, 0.19f})
      mk::Merge(m, mk::Moved(mk::Cylinder(0.022f, 0.38f, 8, wood), {x, 0.19f, z}));
  for (float x : {-0.2f, 0.2f})
    mk::Merge(m, mk::Capsule({x, 0.42f, -0.2f}, {x * 1.05f, 0.95f, -0.26f}, 0.022f, 0.02f, 8, wood));
  mk::Merge(m, mk::Moved(mk::RoundedBox({0.46f, 0.16f, 0.04f}, 0.02f, 2, wood), {0, 0.86f, -0.25f},
                         Quat::Euler({-6, 0, 0})));
  return m;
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
  assets.Add(art::MakeMeshAsset("grand_piano", GrandPiano));
  assets.Add(art::MakeMeshAsset("grand_piano_keys", GrandPianoKeys));
  assets.Add(art::MakeMeshAsset("concert_chair", ConcertChair));
  art::AddPoseClip(art::PoseSet::kPerformer, MakeClip("piano_rest", 3.0f, true, 12, Rest));
  art::AddPoseClip(art::PoseSet::kPerformer, MakeClip("piano_slump", 2.5f, false, 16, Slump));
}

}  // namespace Piano
