#include "minigames/boxing/boxing_art.h"

#include <cmath>
#include <memory>
#include <string>

#include "art/art_assets.h"
#include "art/audio/sound_kit.h"
#include "art/meshes/mesh_kit.h"
#include "art/rig/clips.h"
#include "art/rig/pose_builder.h"
#include "art/textures/paint.h"
#include "art/textures/palette.h"
#include "platform/audio/instruments.h"
#include "platform/core/assets.h"

namespace Boxing {
namespace {

namespace paint = art::paint;
namespace pal = art::palette;
namespace synth = engine::synth;
using paint::Canvas;
using paint::Rgba;
using engine::Vec2;

// ---- pictures -------------------------------------------------------------------------------------

// A boxing glove seen from the side, knuckles up, as one outline: the mitt, the thumb along its
// front and the cuff below.
float Glove(Vec2 p, Vec2 c, float s) {
  const float mitt = paint::Ellipse(p, c + Vec2{6, -10} * s, Vec2{52, 48} * s);
  const float thumb = paint::Capsule(p, c + Vec2{-40, 4} * s, c + Vec2{-30, -30} * s, 17 * s);
  const float cuff = paint::Box(p, c + Vec2{10, 50} * s, Vec2{38, 22} * s, 10 * s);
  return paint::SmoothUnion(paint::SmoothUnion(mitt, thumb, 6 * s), cuff, 4 * s);
}

std::shared_ptr<engine::Image> PaintPunchButton() {
  // White with a pale lip so the row's colours tint the whole face; the glove stays darker than
  // any tint, so it reads on every state.
  Canvas c(256, 256);
  const Vec2 m{128, 124};
  paint::Sticker s;
  s.top = paint::kWhite;
  s.bottom = Rgba{0.9f, 0.9f, 0.94f, 1};
  s.lip = 14;
  s.lip_colour = Rgba{0.66f, 0.64f, 0.74f, 1};
  s.shadow = 8;
  s.shadow_colour = Rgba{0.15f, 0.1f, 0.25f, 0.3f};
  s.gloss = 0.45f;
  s.y0 = 14;
  s.y1 = 238;
  paint::DrawSticker(c, [&](Vec2 p) { return paint::Circle(p, m, 110); }, s);
  const Vec2 g = m + Vec2{0, -4};
  const Rgba ink = paint::Hex(0x5B3F86);
  c.Fill([&](Vec2 p) { return Glove(p, g, 1.05f) - 3; }, paint::WithAlpha(paint::kWhite, 0.9f));
  c.Fill([&](Vec2 p) { return Glove(p, g, 1.05f); }, ink);
  // The cuff's band and the seam between thumb and mitt.
  c.Fill([&](Vec2 p) { return paint::Box(p, g + Vec2{10, 44} * 1.05f, Vec2{36, 4}, 3); },
         paint::WithAlpha(paint::kWhite, 0.85f));
  c.Fill([&](Vec2 p) {
    return paint::Ring(paint::Capsule(p, g + Vec2{-40, 4} * 1.05f, g + Vec2{-30, -30} * 1.05f, 17), 1.6f);
  }, paint::WithAlpha(paint::kWhite, 0.6f));
  // A shine on the knuckles.
  c.Fill([&](Vec2 p) { return paint::Ellipse(p, g + Vec2{18, -38}, Vec2{16, 8}); },
         paint::WithAlpha(paint::kWhite, 0.45f), 3);
  return c.Finish();
}

std::shared_ptr<engine::Image> PaintPowBurst() {
  // Full colour: a jagged yellow burst with an orange edge and a white-hot middle.
  Canvas c(256, 256);
  const Vec2 m{128, 128};
  const paint::Outline outer = paint::StarOutline(m, 120, 0.58f, 12, 8);
  const paint::Outline inner = paint::StarOutline(m, 84, 0.6f, 12, 8);
  c.Fill([&](Vec2 p) { return outer(p); }, pal::kCoral);
  c.Fill([&](Vec2 p) { return outer(p) + 9; }, pal::kYellow);
  c.Fill([&](Vec2 p) { return inner(p); }, pal::kLemon);
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 30); }, paint::kWhite, 12);
  return c.Finish();
}

void AddPicture(engine::Assets& assets, const char* name, int size,
                std::shared_ptr<engine::Image> (*paintFn)()) {
  auto texture = art::MakeLazyTexture(name, size, size, [paintFn] {
    return std::shared_ptr<const engine::Image>(paintFn());
  });
  assets.Add(engine::MakeSprite(texture, {0.5f, 0.5f}, 100.0f));
  assets.Add(texture);
}

// ---- the stand ------------------------------------------------------------------------------------

engine::gfx::MeshData Stand() {
  namespace m = art::meshes;
  using engine::Vec3;
  const engine::Color steel = m::Rgb(0x9EA3BE), dark = m::Rgb(0x4A3F6B), pink = m::Rgb(0xFF6FA8),
                      cream = m::Rgb(0xFFF6E8);
  // The bag's hook hangs at 2.35; the post stands just clear of the bag's back, low enough to stay
  // under the level's label on a phone screen.
  constexpr float kArm = 2.41f, kPostZ = 0.5f;
  // A weighted foot behind the bag, the post, the arm reaching forward over the hook, a brace.
  m::MeshData mesh = m::Moved(m::Cylinder(0.42f, 0.08f, 24, dark, 0.03f), {0, 0.04f, kPostZ});
  m::Merge(mesh, m::Moved(m::Cylinder(0.3f, 0.05f, 24, pink, 0.02f), {0, 0.1f, kPostZ}));
  m::Merge(mesh, m::Capsule({0, 0.1f, kPostZ}, {0, kArm, kPostZ}, 0.065f, 0.06f, 12, steel));
  m::Merge(mesh, m::Capsule({0, kArm, kPostZ}, {0, kArm, -0.08f}, 0.055f, 0.05f, 12, steel));
  m::Merge(mesh, m::Capsule({0, kArm - 0.4f, kPostZ}, {0, kArm, kPostZ - 0.3f}, 0.03f, 0.03f, 8, steel));
  m::Merge(mesh, m::Moved(m::Sphere(0.06f, 12, 8, cream), {0, kArm, -0.08f}));
  // A link from the arm down to the bag's own hook.
  m::Merge(mesh, m::Moved(m::Torus(0.028f, 0.008f, 10, 4, steel), {0, kArm - 0.04f, 0},
                          engine::Quat::Euler({0, 0, 90})));
  return mesh;
}

// ---- sounds ---------------------------------------------------------------------------------------

float Seconds(size_t i) {
  return static_cast<float>(i) / synth::kSampleRate;
}

// A thump of the given weight: a falling sine for the body, a dull slap of filtered noise on top.
synth::Buffer Thump(float seconds, float fromHz, float toHz, float bodyDecay, float slapHz,
                    float slapDecay, float slapLevel, uint64_t seed) {
  synth::Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Glide pitch(fromHz, toHz, bodyDecay * 1.5f);
  synth::Rng rng(seed);
  synth::OnePoleLowPass slap(slapHz);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    phase += pitch.Next() / synth::kSampleRate;
    const float body = synth::FastSin(phase) * std::exp(-t / bodyDecay);
    const float noise = slap.Process(rng.Bipolar()) * std::exp(-t / slapDecay) * slapLevel;
    out[i] = (body + noise) * std::min(1.0f, t / 0.001f);
  }
  return out;
}

std::shared_ptr<const engine::AudioClip> BagPunch() {
  synth::Buffer out = Thump(0.45f, 170, 58, 0.07f, 1400, 0.018f, 1.6f, 41);
  synth::MixInto(out, synth::Kick(0.7f), 0, 0.5f);
  synth::AddReverb(out, 0.12f, 0.35f, 0.6f);
  return art::FinishOneShot("bag_punch", std::move(out));
}

std::shared_ptr<const engine::AudioClip> BagSmack() {
  // Heavier and lower than a punch, with a whoosh of the bag coming in and a little "oof".
  synth::Buffer out(synth::SecondsToSamples(0.75f), 0.0f);
  synth::Rng rng(57);
  synth::BandPass air(900, 0.8f);
  const size_t whoosh = synth::SecondsToSamples(0.12f);
  for (size_t i = 0; i < whoosh; ++i) {
    const float k = Seconds(i) / 0.12f;
    out[i] = air.Process(rng.Bipolar()) * k * k * 0.5f;
  }
  synth::MixInto(out, Thump(0.6f, 120, 42, 0.12f, 700, 0.03f, 1.8f, 58), whoosh, 1.0f);
  synth::NoteParams oof;
  oof.hz = 196;
  oof.gate = 0.12f;
  oof.velocity = 0.6f;
  oof.seed = 59;
  synth::MixInto(out, synth::Voice(oof, synth::Vowel::kU), whoosh + synth::SecondsToSamples(0.03f), 0.35f);
  synth::AddReverb(out, 0.15f, 0.4f, 0.6f);
  return art::FinishOneShot("bag_smack", std::move(out));
}

std::shared_ptr<const engine::AudioClip> PunchRight() {
  // Two quick rising bell notes: got it.
  synth::Buffer out(synth::SecondsToSamples(0.5f), 0.0f);
  synth::NoteParams a;
  a.hz = synth::MidiToHz(84);
  a.gate = 0.06f;
  a.velocity = 0.7f;
  synth::NoteParams b = a;
  b.hz = synth::MidiToHz(91);
  synth::MixInto(out, synth::Bell(a), 0, 0.6f);
  synth::MixInto(out, synth::Bell(b), synth::SecondsToSamples(0.06f), 0.7f);
  return art::FinishOneShot("punch_right", std::move(out), art::kQuietLevel);
}

std::shared_ptr<const engine::AudioClip> PunchWrong() {
  // A dull falling "bwomp": wrong one.
  const float seconds = 0.38f;
  synth::Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Oscillator tone(synth::Wave::kSquare, 260);
  synth::Glide pitch(260, 150, 0.3f);
  synth::OnePoleLowPass soft(1100);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    tone.SetFrequency(pitch.Next());
    const float env = std::min(1.0f, t / 0.005f) * std::clamp((seconds - t) / 0.12f, 0.0f, 1.0f);
    out[i] = soft.Process(tone.Next()) * env;
  }
  return art::FinishOneShot("punch_wrong", std::move(out), art::kQuietLevel);
}

void AddSound(engine::Assets& assets, const char* name,
              std::shared_ptr<const engine::AudioClip> (*build)()) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = name;
  clip->build = build;
  assets.Add(clip);
}

// Made once per process, the first time any game plays them.
template <std::shared_ptr<const engine::AudioClip> (*Build)()>
std::shared_ptr<const engine::AudioClip> Once() {
  static const std::shared_ptr<const engine::AudioClip> clip = Build();
  return clip;
}

// ---- the guard ------------------------------------------------------------------------------------

art::poses::Pose BouncingGuard(float p) {
  using namespace art::poses;
  using engine::Vec3;
  // Two little bounces a cycle on the balls of the feet, the lead shoulder rolling with them.
  const float bounce = Pulse(p, 2);
  Pose s;
  s.hips = {0, -0.07f + 0.025f * bounce, 0};
  s.Foot(kLeft, {0.15f, 0.1f + 0.02f * bounce, 0.16f}, {0, 0, 1});
  s.Foot(kRight, {-0.13f, 0.1f + 0.02f * bounce, -0.13f}, {0, 0, 1});
  // The chest and the face open a little towards the audience (the figure's +X) while the fists
  // stay on the bag.
  s.Turn(art::kSpine, {7, 12, 0})
      .Turn(art::kChest, {5 - 2 * bounce, 10 + 3 * Wave(p), 0})
      .Turn(art::kHead, {-7 + 2 * bounce, 6, 0});
  for (int side = 0; side < 2; ++side) {
    const float lift = 0.015f * Wave(p, 2, side * 0.25f);
    s.Hand(side, SidePoint({0.11f, 1.42f + lift, 0.22f}, side), SidePoint({0.6f, -1, -0.2f}, side));
    s.Limb(art::kLeftHand, side, {-20, 0, 0});
  }
  return s;
}

}  // namespace

void RegisterBoxingArt(engine::Assets& assets) {
  AddPicture(assets, "punch_button", 256, PaintPunchButton);
  AddPicture(assets, "pow_burst", 256, PaintPowBurst);
  assets.Add(art::MakeMeshAsset("boxing_stand", Stand));
  AddSound(assets, "bag_punch", &Once<BagPunch>);
  AddSound(assets, "bag_smack", &Once<BagSmack>);
  AddSound(assets, "punch_right", &Once<PunchRight>);
  AddSound(assets, "punch_wrong", &Once<PunchWrong>);
  art::AddPoseClip(art::PoseSet::kPerformer,
                   art::poses::MakeClip("boxingGuard", 1.0f, true, 16, BouncingGuard));
}

}  // namespace Boxing
