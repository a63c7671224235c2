// One-shot effects for the mini-games and the interface.
#include <algorithm>
#include <cmath>

#include "art/audio/sound_builders.h"
#include "art/audio/sound_kit.h"
#include "platform/audio/instruments.h"

namespace art {
namespace {

using synth::Buffer;
using synth::kSampleRate;

float Seconds(size_t i) {
  return static_cast<float>(i) / kSampleRate;
}

}  // namespace

ClipPtr BuildBuzzer() {
  // The wrong-answer buzzer: a harsh, slightly dissonant stack of saws, held then cut.
  const float seconds = 0.85f;
  Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Oscillator a(synth::Wave::kSaw, 110.0f), b(synth::Wave::kSaw, 116.0f),
      c(synth::Wave::kSquare, 155.6f), sub(synth::Wave::kSquare, 55.0f);
  synth::StateVariableFilter tone(2600.0f, 1.4f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float env = std::min(1.0f, t / 0.006f) * std::clamp((seconds - t) / 0.06f, 0.0f, 1.0f);
    const float x = 0.4f * a.Next() + 0.35f * b.Next() + 0.25f * c.Next() + 0.3f * sub.Next();
    out[i] = env * synth::Saturate(1.8f * tone.LowPass(x));
  }
  return FinishOneShot("buzzer", std::move(out), kEffectLevel, 0.002f, 0.02f);
}

ClipPtr BuildShutter() {
  // The shutter opens (a sharp click with a little thunk) and the mirror slaps back down.
  Buffer out(synth::SecondsToSamples(0.32f), 0.0f);
  AddBurst(out, 0.0f, 0.03f, 0.0025f, 3200.0f, 0.9f, 1.0f, 901);
  AddChirp(out, 0.0f, 240.0f, 150.0f, 0.02f, 0.008f, 0.35f);
  AddBurst(out, 0.085f, 0.05f, 0.004f, 2100.0f, 1.2f, 0.85f, 902);
  AddChirp(out, 0.085f, 1250.0f, 1200.0f, 0.03f, 0.012f, 0.12f);  // spring ring
  AddBurst(out, 0.1f, 0.04f, 0.003f, 5200.0f, 1.5f, 0.3f, 903);
  synth::AddReverb(out, 0.15f, 0.3f, 0.6f, 0.15f);
  return FinishOneShot("shutter", std::move(out), kEffectLevel, 0.0005f, 0.03f);
}

ClipPtr BuildGlassShatter() {
  Buffer out(synth::SecondsToSamples(1.7f), 0.0f);
  // The impact: a bright crack of broadband noise.
  {
    synth::Rng rng(1001);
    synth::OnePoleHighPass bright(900.0f);
    const size_t n = synth::SecondsToSamples(0.25f);
    for (size_t i = 0; i < n; ++i) {
      const float t = Seconds(i);
      out[i] += bright.Process(rng.Bipolar()) * std::min(1.0f, t / 0.0005f) * std::exp(-t / 0.045f);
    }
  }
  // Then the shards: ringing glassy pings and little crunches, thinning out as pieces settle.
  synth::Rng rng(1002);
  for (int k = 0; k < 150; ++k) {
    const float at = 0.01f + 1.1f * std::pow(rng.Uniform(), 2.2f);
    const float level = rng.Range(0.15f, 0.5f) * std::exp(-at / 0.6f);
    if (rng.Chance(0.7f)) {
      const float hz = rng.Range(2200.0f, 8500.0f);
      const float ring = rng.Range(0.04f, 0.22f);
      Buffer ping(synth::SecondsToSamples(ring), 0.0f);
      const synth::Partial partials[] = {{hz, 1.0f, ring},
                                         {hz * rng.Range(1.4f, 2.3f), 0.5f, ring * 0.6f}};
      synth::AddPartials(ping, partials);
      synth::FadeEdges(ping, 0.0003f, 0.005f);
      synth::MixInto(out, ping, synth::SecondsToSamples(at), level);
    } else {
      AddBurst(out, at, 0.03f, rng.Range(0.002f, 0.006f), rng.Range(3000.0f, 7000.0f), 1.5f,
               level * 1.5f, synth::MixSeed(1003, static_cast<uint64_t>(k)));
    }
  }
  synth::AddReverb(out, 0.3f, 0.55f, 0.3f, 0.4f);
  return FinishOneShot("glass_shatter", std::move(out), kEffectLevel, 0.0005f, 0.2f);
}

ClipPtr BuildKnifeThud() {
  // A knife sinking into a wooden board: the thump, the knock of the wood, the blade's quiver.
  Buffer out(synth::SecondsToSamples(0.6f), 0.0f);
  AddChirp(out, 0.0f, 170.0f, 75.0f, 0.05f, 0.05f, 1.0f);
  AddBurst(out, 0.0f, 0.06f, 0.008f, 850.0f, 3.0f, 0.9f, 1101);
  AddBurst(out, 0.0f, 0.02f, 0.0015f, 4000.0f, 1.0f, 0.4f, 1102);
  Buffer quiver(synth::SecondsToSamples(0.5f), 0.0f);
  const synth::Partial blade[] = {
      {510.0f, 1.0f, 0.4f}, {1430.0f, 0.45f, 0.25f}, {2690.0f, 0.2f, 0.12f}};
  synth::AddPartials(quiver, blade);
  for (size_t i = 0; i < quiver.size(); ++i) {
    quiver[i] *= 0.6f + 0.4f * synth::FastSin(17.0f * Seconds(i));  // the handle wobbling
  }
  synth::MixInto(out, quiver, synth::SecondsToSamples(0.004f), 0.22f);
  return FinishOneShot("knife_thud", std::move(out), kEffectLevel, 0.0005f, 0.08f);
}

ClipPtr BuildSplash() {
  Buffer out(synth::SecondsToSamples(1.4f), 0.0f);
  // The body of water thrown up: noise whose colour falls as the splash settles.
  {
    synth::Rng rng(1201);
    synth::StateVariableFilter colour(3000.0f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = Seconds(i);
      if (i % 16 == 0) colour.Set(350.0f + 3500.0f * std::exp(-t / 0.18f), 0.8f);
      const float env = std::min(1.0f, t / 0.006f) *
                        (0.75f * std::exp(-t / 0.12f) + 0.25f * std::exp(-t / 0.45f));
      out[i] += 0.9f * env * colour.LowPass(rng.Bipolar());
    }
  }
  // Bubbles: tiny rising chirps, then the droplets falling back.
  synth::Rng rng(1202);
  for (int k = 0; k < 45; ++k) {
    const float at = 0.03f + 0.7f * rng.Uniform() * rng.Uniform();
    const float hz = rng.Range(350.0f, 1100.0f);
    AddChirp(out, at, hz, hz * rng.Range(1.6f, 2.4f), 0.03f, rng.Range(0.008f, 0.02f),
             rng.Range(0.08f, 0.25f) * std::exp(-at / 0.5f));
  }
  for (int k = 0; k < 14; ++k) {
    const float at = rng.Range(0.35f, 1.1f);
    const float hz = rng.Range(1200.0f, 2600.0f);
    AddChirp(out, at, hz, hz * 1.5f, 0.015f, 0.01f, rng.Range(0.04f, 0.1f));
  }
  synth::AddReverb(out, 0.25f, 0.5f, 0.5f, 0.3f);
  return FinishOneShot("splash", std::move(out), kEffectLevel, 0.002f, 0.25f);
}

ClipPtr BuildBallBounce() {
  // One bounce of a rubber ball (the game plays it on every contact).
  Buffer out(synth::SecondsToSamples(0.3f), 0.0f);
  AddChirp(out, 0.0f, 210.0f, 120.0f, 0.03f, 0.045f, 1.0f);
  AddChirp(out, 0.0f, 520.0f, 430.0f, 0.03f, 0.02f, 0.25f);
  AddBurst(out, 0.0f, 0.02f, 0.0015f, 1800.0f, 1.0f, 0.35f, 1301);
  return FinishOneShot("ball_bounce", std::move(out), kEffectLevel, 0.0005f, 0.05f);
}

ClipPtr BuildSwoosh() {
  // Air rushing past: two bands of noise sweeping up and back down, swelling in the middle.
  const float seconds = 0.7f;
  Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Rng rng(1401);
  synth::BandPass low(400.0f, 1.8f), high(800.0f, 2.5f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float u = Seconds(i) / seconds;
    const float sweep = std::sin(3.14159265f * std::pow(u, 0.8f));
    if (i % 16 == 0) {
      low.Set(300.0f + 1700.0f * sweep, 1.8f);
      high.Set(700.0f + 4200.0f * sweep, 2.5f);
    }
    const float env = std::pow(std::sin(3.14159265f * std::pow(u, 0.75f)), 2.0f);
    const float n = rng.Bipolar();
    out[i] = env * (low.Process(n) + 0.6f * high.Process(n));
  }
  return FinishOneShot("swoosh", std::move(out), kEffectLevel, 0.01f, 0.05f);
}

ClipPtr BuildUiTap() {
  // A soft, short pop: a bubble-like blip with the tiniest click.
  Buffer out(synth::SecondsToSamples(0.09f), 0.0f);
  AddChirp(out, 0.0f, 1500.0f, 950.0f, 0.025f, 0.012f, 1.0f);
  AddBurst(out, 0.0f, 0.01f, 0.0008f, 4500.0f, 1.0f, 0.2f, 1501);
  return FinishOneShot("ui_tap", std::move(out), kQuietLevel, 0.0003f, 0.02f);
}

ClipPtr BuildCoin() {
  // Two quick notes, the second ringing: heard once for every like counted, so short and light.
  Buffer out(synth::SecondsToSamples(0.4f), 0.0f);
  auto blip = [&](float at, float hz, float seconds, float level) {
    const size_t n = synth::SecondsToSamples(seconds);
    Buffer b(n);
    synth::Oscillator sq(synth::Wave::kSquare, hz);
    synth::OnePoleLowPass soft(5000.0f);
    for (size_t i = 0; i < n; ++i) {
      const float t = Seconds(i);
      b[i] = soft.Process(sq.Next() + 0.6f * synth::FastSin(hz * t)) * std::min(1.0f, t / 0.001f) *
             std::exp(-t / (seconds * 0.3f));
    }
    synth::FadeEdges(b, 0.0f, 0.01f);
    synth::MixInto(out, b, synth::SecondsToSamples(at), level);
  };
  blip(0.0f, synth::MidiToHz(83), 0.07f, 0.8f);    // B5
  blip(0.065f, synth::MidiToHz(88), 0.33f, 1.0f);  // E6
  return FinishOneShot("coin", std::move(out), 0.16f, 0.0005f, 0.03f);
}

}  // namespace art
