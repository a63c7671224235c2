#include "minigames/bounce/bounce_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_assets.h"
#include "art/audio/sound_kit.h"
#include "art/rig/clips.h"
#include "art/rig/pose_builder.h"
#include "art/textures/palette.h"
#include "platform/core/assets.h"

namespace Bounce {
namespace {

using namespace art::paint;
namespace pal = art::palette;
namespace synth = engine::synth;
using art::poses::Pose;

// ---- pictures ----

// The indicator: a round pink sticker with a beach ball rising out of its bounce.
std::shared_ptr<engine::Image> PaintBadge() {
  Canvas c(160, 160);
  const Vec2 m{80, 78};
  Sticker s;
  s.top = pal::kPinkLight;
  s.bottom = pal::kPinkDeep;
  s.rim_width = 8;
  s.shadow = 7;
  s.lip = 7;
  s.gloss = 0.35f;
  s.y0 = 12;
  s.y1 = 146;
  DrawSticker(c, [&](Vec2 p) { return Circle(p, m, 62); }, s);
  // The bounce: the ball's shadow on the floor and two lines of its rise.
  c.Fill([&](Vec2 p) { return Ellipse(p, {80, 121}, {24, 6}); }, Rgba{pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.45f});
  for (float side : {-1.0f, 1.0f}) {
    c.Fill([&](Vec2 p) { return Capsule(p, {80 + side * 38, 86}, {80 + side * 30, 108}, 3.5f); }, kWhite);
  }
  // The ball: white with red, yellow and blue panels, an ink outline and a shine.
  const Vec2 b{80, 62};
  const float r = 30;
  c.Fill([&](Vec2 p) { return Circle(p, b, r + 4); }, pal::kInk);
  const Rgba panels[3] = {pal::kRed, pal::kYellow, pal::kSky};
  c.Paint([&](Vec2 p) { return Circle(p, b, r); },
          [&](Vec2 p, float) {
            const float a = std::atan2(p.y - b.y, p.x - b.x) + engine::kPi;  // 0 .. 2 pi
            const int k = static_cast<int>(a / (engine::kPi / 3)) % 6;
            return k % 2 == 0 ? panels[k / 2] : kWhite;
          });
  c.Fill([&](Vec2 p) { return Circle(p, b, 6); }, kWhite);
  c.Fill([&](Vec2 p) { return Ellipse(p, {b.x - 11, b.y - 13}, {9, 5}); }, Rgba{1, 1, 1, 0.6f});
  return c.Finish();
}

// The landing marker (tinted by the game): a dot in a ring, with four ticks.
std::shared_ptr<engine::Image> PaintTarget() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.Fill([&](Vec2 p) { return Circle(p, m, 56); }, Rgba{1, 1, 1, 0.18f});
  c.Fill([&](Vec2 p) { return Ring(Circle(p, m, 50), 6); }, kWhite);
  c.Fill([&](Vec2 p) { return Circle(p, m, 16); }, kWhite);
  for (int k = 0; k < 4; ++k) {
    const Vec2 dir = Rotate({1, 0}, 90.0f * static_cast<float>(k));
    c.Fill([&](Vec2 p) { return Capsule(p, m + dir * 28, m + dir * 40, 4); }, kWhite);
  }
  return c.Finish();
}

void AddPicture(engine::Assets& assets, const char* name, int size,
                std::shared_ptr<engine::Image> (*paint)()) {
  auto texture = art::MakeLazyTexture(name, size, size, [paint] { return paint(); });
  assets.Add(engine::MakeSprite(texture, {0.5f, 0.5f}, 100.0f));
  assets.Add(texture);
}

// ---- sound ----

// A missed ball: it slaps the floor and the air goes out of it, a dull thud and a sagging tone.
std::shared_ptr<const engine::AudioClip> BuildMiss() {
  const float seconds = 0.75f;
  synth::Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Glide thudPitch(150.0f, 55.0f, 0.08f);
  synth::Glide sag(330.0f, 150.0f, 0.55f);
  synth::Oscillator tone(synth::Wave::kTriangle, 330.0f);
  synth::StateVariableFilter soft(1400.0f, 0.8f);
  synth::Rng noise(4101);
  synth::BandPass slap(900.0f, 1.2f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / synth::kSampleRate;
    phase += thudPitch.Next() / synth::kSampleRate;
    const float thud = synth::FastSin(phase) * std::min(1.0f, t / 0.001f) * std::exp(-t / 0.09f);
    const float hit = slap.Process(noise.Bipolar()) * std::exp(-t / 0.02f);
    tone.SetFrequency(sag.Next());
    const float wobble = 1 + 0.08f * synth::FastSin(t * 7);
    const float env = std::clamp((t - 0.06f) / 0.04f, 0.0f, 1.0f) * std::clamp((seconds - t) / 0.2f, 0.0f, 1.0f);
    out[i] = thud + 0.5f * hit + 0.35f * env * wobble * soft.LowPass(tone.Next());
  }
  return art::FinishOneShot("bounce_miss", std::move(out), art::kEffectLevel, 0.0005f, 0.08f);
}

// ---- the kick ----

// The right foot meets the ball in front, to the right, on the floor: the clip starts at the
// contact, follows through upwards and comes back to stand. Model space: the figure faces +Z, its
// right side is -X; the ball's back lies about 0.53 in front and 0.13 to the right.
Pose Kick(float p) {
  using namespace art::poses;
  using art::kChest;
  using art::kHead;
  using art::kLeftUpperArm;
  using art::kSpine;
  const Vec3 contact{-0.13f, 0.14f, 0.54f}, lift{-0.12f, 0.36f, 0.5f}, stand{-0.1f, 0.1f, 0.02f};
  const float up = Ease(std::clamp(p / 0.2f, 0.0f, 1.0f));
  const float back = Ease(std::clamp((p - 0.22f) / 0.5f, 0.0f, 1.0f));
  const Vec3 ankle = Lerp(Lerp(contact, lift, up), stand, back);
  const float lean = 1 - back;  // how far into the kick the body still is
  Pose s;
  // A lunge: the hips drop and go forward so the leg reaches the ball.
  s.hips = {0, -0.14f * lean, 0.1f * lean};
  s.Turn(kSpine, {-10 * lean, 0, 0}).Turn(kChest, {-4 * lean, 0, 0}).Turn(kHead, {14 * lean, 0, 0});
  for (int side = 0; side < 2; ++side) s.Limb(kLeftUpperArm, side, {-10 * lean, 0, 8 + 32 * lean});
  s.Foot(kLeft, SidePoint({0.1f, 0.1f, 0.0f}, kLeft));
  s.Foot(kRight, ankle, {0, 0.3f, 1});
  return s;
}

}  // namespace

void RegisterBounceArt(engine::Assets& assets) {
  AddPicture(assets, "bounce_badge", 160, &PaintBadge);
  AddPicture(assets, "bounce_target", 128, &PaintTarget);

  auto miss = std::make_shared<engine::SoundClip>();
  miss->name = "bounce_miss";
  miss->build = [] {
    static const std::shared_ptr<const engine::AudioClip> built = BuildMiss();
    return built;
  };
  assets.Add(miss);

  art::AddPoseClip(art::PoseSet::kPerformer, art::poses::MakeClip("bounceKick", 0.6f, false, 12, Kick));
}

}  // namespace Bounce
