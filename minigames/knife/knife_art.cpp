#include "minigames/knife/knife_art.h"

#include <cmath>
#include <string>

#include "art/art_assets.h"
#include "art/audio/music_parts.h"
#include "art/audio/sound_kit.h"
#include "art/textures/paint.h"
#include "platform/core/assets.h"

namespace Knife {
namespace {

namespace paint = art::paint;
using paint::Vec2;
using Instrument = engine::synth::Instrument;

constexpr int kIconW = 96, kIconH = 256;
constexpr int kAimSize = 256;
constexpr int kHandSize = 256;
constexpr int kGlowSize = 256;

// Paints `shape` with an ink outline `outline` pixels wide under it.
template <class Sdf>
void Outlined(paint::Canvas& c, const Sdf& shape, paint::Rgba colour, float outline) {
  c.Fill([&](Vec2 p) { return shape(p) - outline; }, paint::kInk);
  c.Fill(shape, colour);
}

}  // namespace

std::shared_ptr<engine::Image> PaintIcon() {
  // A knife standing on its handle, in white and light greys so the icon's colour shows through.
  paint::Canvas c(kIconW, kIconH);
  const float x = kIconW * 0.5f;
  const Vec2 blade[] = {{x - 17, 150}, {x - 17, 52}, {x, 12}, {x + 17, 40}, {x + 17, 150}};
  auto bladeShape = [&](Vec2 p) { return paint::Polygon(p, blade); };
  auto guard = [&](Vec2 p) { return paint::Box(p, {x, 158}, {34, 9}, 5); };
  auto handle = [&](Vec2 p) { return paint::Capsule(p, {x, 172}, {x, 226}, 14); };
  auto pommel = [&](Vec2 p) { return paint::Circle(p, {x, 234}, 13); };
  auto all = [&](Vec2 p) { return paint::Union(paint::Union(bladeShape(p), guard(p)), paint::Union(handle(p), pommel(p))); };
  c.Fill([&](Vec2 p) { return all(p) - 6; }, paint::kInk);
  c.FillVertical(bladeShape, paint::kWhite, paint::Hex(0xD8DCE8), 12, 150);
  // The edge's shine along the right of the blade.
  c.Fill([&](Vec2 p) { return paint::Intersect(bladeShape(p), -(p.x - (x + 6))); }, paint::Hex(0xF2F4FA));
  c.Fill(guard, paint::Hex(0xE6E6E6));
  c.Fill(handle, paint::Hex(0xC8C8D0));
  c.Fill(pommel, paint::Hex(0xE6E6E6));
  return c.Finish();
}

std::shared_ptr<engine::Image> PaintAim() {
  paint::Canvas c(kAimSize, kAimSize);
  const Vec2 m{kAimSize * 0.5f, kAimSize * 0.5f};
  const paint::Rgba yellow = paint::Hex(0xFFD23F), white = paint::kWhite;
  // A soft dark halo so the marker reads on the light rings of the board too.
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 104); }, paint::WithAlpha(paint::kInk, 0.35f), 18);
  Outlined(c, [&](Vec2 p) { return paint::Ring(paint::Circle(p, m, 78), 13); }, yellow, 6);
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = paint::Rotate({0, -1}, 90.0f * i);
    Outlined(c, [&](Vec2 p) { return paint::Capsule(p, m + d * 50, m + d * 112, 10); }, yellow, 6);
  }
  Outlined(c, [&](Vec2 p) { return paint::Circle(p, m, 20); }, white, 6);
  return c.Finish();
}

std::shared_ptr<engine::Image> PaintGlow() {
  // A soft ring of light, clear in the middle where the board stands.
  paint::Canvas c(kGlowSize, kGlowSize);
  const Vec2 m{kGlowSize * 0.5f, kGlowSize * 0.5f};
  c.Fill([&](Vec2 p) { return paint::Ring(paint::Circle(p, m, 100), 12); }, paint::WithAlpha(paint::kWhite, 0.8f), 34);
  return c.Finish();
}

std::shared_ptr<engine::Image> PaintHand() {
  // A hand seen from its back, the index finger pointing up: a finger that drags.
  paint::Canvas c(kHandSize, kHandSize);
  const paint::Rgba skin = paint::Hex(0xFFE0C8), cuff = paint::Hex(0x5AB8FF);
  auto palm = [](Vec2 p) { return paint::Box(p, {132, 160}, {48, 44}, 26); };
  auto index = [](Vec2 p) { return paint::Capsule(p, {110, 150}, {110, 40}, 19); };
  auto fingers = [](Vec2 p) {
    float d = paint::Capsule(p, {146, 130}, {150, 112}, 17);
    d = paint::Union(d, paint::Capsule(p, {172, 138}, {176, 122}, 15));
    return d;
  };
  auto thumb = [](Vec2 p) { return paint::Capsule(p, {92, 178}, {64, 140}, 16); };
  auto sleeve = [](Vec2 p) { return paint::Box(p, {134, 226}, {44, 26}, 8); };
  auto hand = [&](Vec2 p) {
    return paint::SmoothUnion(paint::SmoothUnion(palm(p), index(p), 8), paint::Union(fingers(p), thumb(p)), 6);
  };
  c.Fill([&](Vec2 p) { return paint::Union(hand(p), sleeve(p)) - 7; }, paint::kInk);
  c.Fill(hand, skin);
  // The knuckle lines and the fingernail, in a light ink.
  c.Fill([](Vec2 p) { return paint::Capsule(p, {104, 52}, {116, 52}, 5); }, paint::Hex(0xFFF4EC));
  c.Fill(sleeve, cuff);
  return c.Finish();
}

std::shared_ptr<const engine::AudioClip> BuildStab() {
  namespace synth = engine::synth;
  synth::Buffer out(synth::SecondsToSamples(0.75f), 0.0f);
  // The wet thunk of the blade going in.
  art::AddChirp(out, 0, 240, 70, 0.06f, 0.05f, 0.9f);
  art::AddBurst(out, 0, 0.18f, 0.035f, 900, 1.4f, 0.8f, 91);
  art::AddBurst(out, 0.01f, 0.3f, 0.08f, 380, 0.9f, 0.5f, 92);
  // A yelp: "ow!", high and falling.
  synth::Note yelp;
  yelp.pitch = 76;
  yelp.beats = 0.45;
  yelp.velocity = 0.9f;
  yelp.instrument = Instrument::kVoice;
  yelp.vowel = synth::Vowel::kO;
  synth::Buffer voice = synth::RenderNote(yelp, 120);
  for (size_t i = 0; i < voice.size(); ++i) voice[i] *= 1.0f - 0.5f * static_cast<float>(i) / voice.size();
  synth::MixInto(out, voice, synth::SecondsToSamples(0.06f), 1.4f);
  return art::FinishOneShot(std::string(kStab), std::move(out), art::kEffectLevel, 0.0005f, 0.1f);
}

std::shared_ptr<const engine::AudioClip> BuildMusic() {
  // A minor-key march under a snare that rolls up to every fourth bar: the hush before each throw.
  engine::synth::Song s;
  s.bpm = 112;
  s.lengthBeats = 32;
  s.reverb = 0.22f;
  const art::Chords chords = {"Am", "E", "Am", "E", "Dm", "Am", "E", "Am"};
  art::AddDrums(s, 8, art::Beat::kPop);
  art::AddBass(s, chords, art::BassStyle::kOctaves);
  art::AddOffbeatStabs(s, chords, Instrument::kPiano, 0.5f);
  art::AddPadChords(s, chords, 0.35f, -1);
  for (int bar = 3; bar < 8; bar += 4)
    for (int k = 0; k < 16; ++k) art::Hit(s, Instrument::kSnare, bar * 4 + k * 0.25, 0.25f + 0.04f * k, 0.2);
  art::AddMelody(s, Instrument::kBell, 0,
                 "A5:1 E5:0.5 A5:0.5 C6:1 B5:1 G#5:1 E5:1 B5:2 "
                 "A5:1 E5:0.5 A5:0.5 C6:1 D6:1 E6:2 R:2 "
                 "F5:1 A5:1 D6:2 C6:1 A5:1 E5:2 "
                 "E5:1 G#5:1 B5:1 D6:1 C6:2 A5:2",
                 0.5f);
  s.Gain(Instrument::kPad) = 0.22f;
  s.Gain(Instrument::kBass) = 0.7f;
  s.Gain(Instrument::kPiano) = 0.32f;
  s.Gain(Instrument::kBell) = 0.3f;
  s.Gain(Instrument::kKick) = 0.8f;
  s.Gain(Instrument::kSnare) = 0.5f;
  s.Gain(Instrument::kHat) = 0.28f;
  return art::FinishLoop(std::string(kMusic), engine::synth::RenderSong(s));
}

void RegisterKnifeArt(engine::Assets& assets) {
  art::AddPicture(assets, std::string(kIcon), kIconW, kIconH, &PaintIcon);
  art::AddPicture(assets, std::string(kAim), kAimSize, kAimSize, &PaintAim);
  art::AddPicture(assets, std::string(kHand), kHandSize, kHandSize, &PaintHand);
  art::AddPicture(assets, std::string(kGlow), kGlowSize, kGlowSize, &PaintGlow);
  art::AddSound(assets, std::string(kStab), &BuildStab);
  art::AddSound(assets, std::string(kMusic), &BuildMusic);
}

}  // namespace Knife
