#include "minigames/dance/dance_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/art_assets.h"
#include "art/audio/sound_kit.h"
#include "art/rig/clips.h"
#include "art/rig/pose_builder.h"
#include "art/textures/glyphs.h"
#include "art/textures/paint.h"
#include "art/textures/palette.h"
#include "platform/audio/instruments.h"
#include "platform/core/assets.h"

namespace Dance {
namespace {

namespace paint = art::paint;
namespace pal = art::palette;
namespace synth = engine::synth;
using engine::Vec2;
using paint::Canvas;
using paint::Rgba;
using Picture = std::shared_ptr<const engine::Image>;

// ---- pictures -------------------------------------------------------------------------------------

Picture PaintArrow() {
  // Flat, so it reads the same turned any way: a white face inside a thick ink outline (the tint
  // colours the face, the outline stays dark on any stage), a paler band along its middle.
  Canvas c(160, 160);
  const Vec2 m{76, 80};
  auto shape = [&](Vec2 p) { return art::glyphs::ArrowSdf(p, m, 128); };
  c.Fill([&](Vec2 p) { return shape(p) - 9; }, paint::WithAlpha(pal::kInk, 0.35f), 6);
  c.Fill([&](Vec2 p) { return shape(p) - 7; }, pal::kInk);
  c.Fill(shape, pal::kWhite);
  c.Fill([&](Vec2 p) { return paint::Intersect(shape(p) + 10, p.y - m.y + 4); },
         Rgba{0.86f, 0.86f, 0.9f, 1});
  return c.Finish();
}

Picture PaintHand() {
  // A white glove pointing up, ink outlined, with a press ring at the fingertip.
  Canvas c(192, 192);
  const Vec2 tip{78, 34};
  auto palm = [](Vec2 p) { return paint::Box(p, {96, 124}, {44, 38}, 22); };
  auto finger = [&](Vec2 p) { return paint::Capsule(p, tip + Vec2{0, 14}, {78, 110}, 15); };
  auto thumb = [](Vec2 p) { return paint::Capsule(p, {60, 132}, {34, 104}, 14); };
  auto knuckles = [](Vec2 p) {
    float d = 1e9f;
    for (int k = 0; k < 3; ++k) d = std::min(d, paint::Circle(p, {106.0f + 20.0f * k, 90}, 15));
    return d;
  };
  auto cuff = [](Vec2 p) { return paint::Box(p, {100, 170}, {36, 12}, 6); };
  auto hand = [&](Vec2 p) {
    return paint::SmoothUnion(paint::SmoothUnion(paint::SmoothUnion(palm(p), finger(p), 6), thumb(p), 5),
                              knuckles(p), 4);
  };
  c.Fill([&](Vec2 p) { return paint::Ring(paint::Circle(p, tip, 26), 5); }, paint::WithAlpha(pal::kWhite, 0.9f));
  c.Fill([&](Vec2 p) { return paint::Union(hand(p), cuff(p)) - 7; }, pal::kInk);
  c.Fill(hand, pal::kWhite);
  c.Fill(cuff, pal::kLilacLight);
  // Creases between the folded fingers.
  for (int k = 0; k < 2; ++k)
    c.Fill([&](Vec2 p) { return paint::Capsule(p, {116.0f + 20.0f * k, 84}, {116.0f + 20.0f * k, 100}, 2); },
           paint::WithAlpha(pal::kInk, 0.6f));
  return c.Finish();
}

Picture PaintGlow() {
  // White, brightest in the middle and fading to nothing at the edge.
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.Paint([&](Vec2 p) { return paint::Circle(p, m, 62); },
          [&](Vec2 p, float) {
            const float r = (p - m).Length() / 62.0f;
            const float k = std::clamp(1.0f - r, 0.0f, 1.0f);
            return Rgba{1, 1, 1, k * k * (0.6f + 0.4f * k)};
          });
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 14); }, pal::kWhite, 10);
  return c.Finish();
}

Picture PaintBulb() {
  // A round stage bulb in its socket with a soft halo, white so the tint is its colour: dark when
  // off, a saturated glow when lit. The socket's rim stays dark either way.
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.Paint([&](Vec2 p) { return paint::Circle(p, m, 62); },
          [&](Vec2 p, float) {
            const float k = std::clamp(1.0f - ((p - m).Length() - 26.0f) / 36.0f, 0.0f, 1.0f);
            return Rgba{1, 1, 1, 0.55f * k * k};
          });
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 30); }, pal::kInk);
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 24); }, pal::kWhite);
  c.Fill([&](Vec2 p) { return paint::Circle(p, m + Vec2{-8, -9}, 8); }, pal::kWhite, 3);
  return c.Finish();
}

// ---- sounds ---------------------------------------------------------------------------------------

std::shared_ptr<const engine::AudioClip> RightSound() {
  // Two quick plucked notes up a fourth, in the song's key (D), with a bell on top: got it.
  synth::Buffer out(synth::SecondsToSamples(0.45f), 0.0f);
  synth::NoteParams a;
  a.hz = synth::MidiToHz(81);  // A5
  a.gate = 0.08f;
  a.velocity = 0.85f;
  a.seed = 61;
  synth::NoteParams b = a;
  b.hz = synth::MidiToHz(86);  // D6
  b.seed = 62;
  synth::MixInto(out, synth::Pluck(a), 0, 0.7f);
  synth::MixInto(out, synth::Pluck(b), synth::SecondsToSamples(0.05f), 0.8f);
  synth::NoteParams bell = b;
  bell.hz = synth::MidiToHz(98);
  synth::MixInto(out, synth::Bell(bell), synth::SecondsToSamples(0.05f), 0.25f);
  return art::FinishOneShot("dance_right", std::move(out), art::kQuietLevel);
}

std::shared_ptr<const engine::AudioClip> WrongSound() {
  // A falling, slightly sour square with a dull thump under it: that one went wrong.
  const float seconds = 0.42f;
  synth::Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Oscillator low(synth::Wave::kSquare, 220);
  synth::Oscillator sour(synth::Wave::kSquare, 233);
  synth::Glide pitch(220, 110, 0.35f);
  synth::OnePoleLowPass soft(900);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / synth::kSampleRate;
    const float hz = pitch.Next();
    low.SetFrequency(hz);
    sour.SetFrequency(hz * 1.06f);
    const float env = std::min(1.0f, t / 0.004f) * std::clamp((seconds - t) / 0.15f, 0.0f, 1.0f);
    out[i] = soft.Process(0.6f * low.Next() + 0.4f * sour.Next()) * env;
  }
  synth::MixInto(out, synth::Kick(0.6f), 0, 0.6f);
  return art::FinishOneShot("dance_wrong", std::move(out), art::kQuietLevel);
}

// ---- the first move -------------------------------------------------------------------------------

art::poses::Pose Groove(float p) {
  using namespace art::poses;
  // Two bounces on soft knees a cycle, a clap in front of the chest on each, the head nodding.
  const float bounce = Pulse(p, 2);
  const float open = 1 - Pulse(p, 2);
  Pose s;
  s.hips = {0.02f * Wave(p, 1), -0.06f * bounce, 0};
  for (int side = 0; side < 2; ++side) {
    s.Foot(side, SidePoint({0.13f, 0.1f, 0.03f}, side), {0, 0, 1});
    s.Hand(side, SidePoint({0.03f + 0.16f * open, 1.22f + 0.05f * open, 0.3f}, side),
           SidePoint({1, -1, -0.4f}, side));
  }
  s.Add(art::kHips, {0, 0, 4 * Wave(p, 1)})
      .Add(art::kChest, {4 * bounce, 0, -5 * Wave(p, 1)})
      .Add(art::kHead, {-10 * bounce + 4, 0, 4 * Wave(p, 1)});
  return s;
}

}  // namespace

void RegisterDanceArt(engine::Assets& assets) {
  art::AddPicture(assets, "dance_arrow", 160, 160, PaintArrow);
  art::AddPicture(assets, "dance_hand", 192, 192, PaintHand);
  art::AddPicture(assets, "dance_glow", 128, 128, PaintGlow);
  art::AddPicture(assets, "dance_bulb", 128, 128, PaintBulb);
  art::AddSound(assets, "dance_right", &RightSound);
  art::AddSound(assets, "dance_wrong", &WrongSound);
  art::AddPoseClip(art::PoseSet::kPerformer, art::poses::MakeClip("danceGroove", 1.935f, true, 24, Groove));
}

}  // namespace Dance
