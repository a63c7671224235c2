#include "minigames/guitar/guitar_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "art/art_assets.h"
#include "art/audio/sound_kit.h"
#include "art/textures/paint.h"
#include "art/textures/palette.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"
#include "platform/core/assets.h"

namespace Guitar {
namespace {

using art::paint::Canvas;
using art::paint::Rgba;
using art::paint::Vec2;
namespace paint = art::paint;
namespace pal = art::palette;
namespace synth = engine::synth;

constexpr int kBoardW = 860, kBoardH = 250;

std::shared_ptr<engine::Image> Fretboard() {
  // A rosewood neck seen from the front: a gold rim, silver frets closing in towards the body
  // (the right), pearl dots on the usual frets.
  Canvas c(kBoardW, kBoardH);
  const Vec2 mid{kBoardW / 2.0f, kBoardH / 2.0f};
  const Vec2 half{kBoardW / 2.0f - 8, kBoardH / 2.0f - 10};
  auto board = [&](Vec2 p) { return paint::Box(p, mid, half, 40); };
  c.Fill([&](Vec2 p) { return board(p - Vec2{0, 6}); }, Rgba{pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.35f}, 8);
  c.Fill([&](Vec2 p) { return board(p) - 5; }, pal::kGold);
  c.FillVertical(board, paint::Hex(0x8A5536), paint::Hex(0x5E3322), 10, kBoardH - 10);
  // Frets: each a little closer to the last, as on a real neck.
  float x = 86;
  float gap = 150;
  int fret = 0;
  const float top = mid.y - half.y + 4, bottom = mid.y + half.y - 4;
  while (x < kBoardW - 40) {
    ++fret;
    c.Fill([&](Vec2 p) { return std::max(paint::Box(p, {x, mid.y}, {4, half.y}, 2), board(p)); },
           pal::kSilver);
    c.Fill([&](Vec2 p) { return std::max(paint::Box(p, {x + 2, mid.y}, {1.2f, half.y}), board(p)); },
           Rgba{1, 1, 1, 0.8f});
    const float next = x + gap;
    if (fret == 1 || fret == 5) {
      const float cx = (x + std::min(next, kBoardW - 40.0f)) / 2;
      c.Fill([&](Vec2 p) { return paint::Circle(p, {cx, mid.y}, 15); }, paint::Hex(0xF4ECDD));
    }
    gap *= 0.94f;
    x = next;
  }
  // A soft sheen along the top edge.
  c.Fill([&](Vec2 p) { return std::max(board(p), -(p.y - (top + 26))); }, Rgba{1, 1, 1, 0.08f}, 20);
  (void)bottom;
  return c.Finish();
}

std::shared_ptr<engine::Image> String() {
  // White so the image colour gives it its tint: a bright core with a glow that the pulse thins.
  Canvas c(512, 48);
  auto core = [](Vec2 p) { return paint::Box(p, {256, 24}, {250, 5}, 5); };
  c.Fill([&](Vec2 p) { return core(p) - 9; }, Rgba{1, 1, 1, 0.3f}, 14);
  c.Fill([&](Vec2 p) { return core(p) - 2; }, Rgba{1, 1, 1, 0.6f}, 3);
  c.Fill(core, paint::kWhite);
  return c.Finish();
}

std::shared_ptr<engine::Image> Hand() {
  // A cartoon glove pointing up: the fingertip at the top middle is where the swipe is shown.
  Canvas c(180, 220);
  const Rgba skin = paint::kWhite, shade = paint::Hex(0xE7E1F2), line = pal::kInk;
  auto finger = [](Vec2 p) { return paint::Capsule(p, {84, 30}, {84, 120}, 20); };
  auto fist = [](Vec2 p) { return paint::Box(p, {96, 150}, {52, 46}, 30); };
  auto thumb = [](Vec2 p) { return paint::Capsule(p, {40, 128}, {60, 158}, 18); };
  auto knuckles = [](Vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) d = std::min(d, paint::Circle(p, {112 + i * 0.0f, 112.0f + i * 22}, 18));
    return d;
  };
  auto hand = [&](Vec2 p) {
    return paint::SmoothUnion(paint::SmoothUnion(finger(p), fist(p), 10), std::min(thumb(p), knuckles(p)), 6);
  };
  auto cuff = [](Vec2 p) { return paint::Box(p, {98, 204}, {44, 12}, 8); };
  c.Fill([&](Vec2 p) { return std::min(hand(p - Vec2{4, 6}), cuff(p - Vec2{4, 6})) - 6; },
         Rgba{line.r, line.g, line.b, 0.25f}, 6);
  c.Fill([&](Vec2 p) { return std::min(hand(p), cuff(p)) - 6; }, line);
  c.FillVertical(hand, skin, shade, 10, 196);
  c.Fill(cuff, pal::kPink);
  // The creases between the curled fingers and the fingernail.
  for (int i = 0; i < 2; ++i) {
    const float y = 123.0f + i * 22;
    c.Fill([&](Vec2 p) { return std::max(paint::Capsule(p, {92, y}, {128, y}, 2.5f), hand(p)); }, line);
  }
  c.Fill([](Vec2 p) { return paint::Box(p, {84, 30}, {9, 11}, 8); }, paint::Hex(0xFFD9E6));
  return c.Finish();
}

struct PictureRecipe {
  std::string_view name;
  int width, height;
  std::shared_ptr<engine::Image> (*paint)();
};

constexpr PictureRecipe kPictures[] = {
    {"guitar_fretboard", kBoardW, kBoardH, Fretboard},
    {"guitar_string", 512, 48, String},
    {"guitar_hand", 180, 220, Hand},
};

// A few notes played once (no loop), at `bpm`.
synth::Song Notes(double bpm, float reverb, std::initializer_list<synth::Note> notes) {
  synth::Song song;
  song.bpm = bpm;
  song.lengthBeats = 4;
  song.loop = false;
  song.reverb = reverb;
  song.notes = notes;
  return song;
}

std::shared_ptr<const engine::AudioClip> RightSound() {
  // Plucks a fifth and an octave up with a bell on top: short, bright, never in the way of the
  // song.
  using synth::Instrument;
  const synth::Song song = Notes(240, 0.2f, {
      {.beat = 0, .beats = 1.5, .pitch = 79, .velocity = 0.8f, .instrument = Instrument::kGuitar},  // G5
      {.beat = 0.25, .beats = 1.5, .pitch = 86, .velocity = 0.8f, .instrument = Instrument::kGuitar},  // D6
      {.beat = 0.5, .beats = 1.5, .pitch = 91, .velocity = 0.8f, .instrument = Instrument::kGuitar},  // G6
      {.beat = 0.5, .beats = 1.5, .pitch = 91, .velocity = 0.45f, .instrument = Instrument::kBell},
  });
  synth::Buffer out = synth::RenderSong(song);
  out.resize(std::min(out.size(), synth::SecondsToSamples(0.8)));
  return art::FinishOneShot("guitar_right", std::move(out), art::kQuietLevel, 0.001f, 0.12f);
}

std::shared_ptr<const engine::AudioClip> WrongSound() {
  // A string struck against its neighbour a semitone off, both sagging flat: it sounds like the
  // song going wrong, not like a buzzer.
  using synth::Instrument;
  const synth::Song song = Notes(120, 0.15f, {
      {.beat = 0, .beats = 1, .pitch = 52, .velocity = 0.9f, .instrument = Instrument::kGuitar, .cents = -35},
      {.beat = 0.02, .beats = 1, .pitch = 53, .velocity = 0.85f, .instrument = Instrument::kGuitar, .cents = 20},
      {.beat = 0.04, .beats = 0.8, .pitch = 46, .velocity = 0.7f, .instrument = Instrument::kBass, .cents = -50},
  });
  synth::Buffer chord = synth::RenderSong(song);
  // The sag: played back ever slower, as a string losing its tension.
  const size_t n = std::min(chord.size(), synth::SecondsToSamples(0.7));
  synth::Buffer out(n, 0.0f);
  double read = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(read);
    if (k + 1 >= chord.size()) break;
    const float f = static_cast<float>(read - static_cast<double>(k));
    out[i] = chord[k] * (1 - f) + chord[k + 1] * f;
    read += 1.0 - 0.28 * static_cast<double>(i) / static_cast<double>(n);
  }
  return art::FinishOneShot("guitar_wrong", std::move(out), art::kEffectLevel, 0.001f, 0.15f);
}

struct SoundRecipe {
  std::string_view name;
  art::SoundRecipe build;
};

constexpr SoundRecipe kSounds[] = {
    {"guitar_right", RightSound},
    {"guitar_wrong", WrongSound},
};

}  // namespace

void RegisterGuitarArt(engine::Assets& assets) {
  for (const PictureRecipe& p : kPictures)
    art::AddPicture(assets, std::string(p.name), p.width, p.height, [paint = p.paint] { return paint(); });
  for (const SoundRecipe& s : kSounds) art::AddSound(assets, std::string(s.name), s.build);
}

}  // namespace Guitar
