// The audience: applause, booing, whistles. Each is a crowd of individually simulated people.
#include <algorithm>
#include <cmath>

#include "art/audio/sound_builders.h"
#include "art/audio/sound_kit.h"
#include "platform/audio/instruments.h"

namespace art {
namespace {

using synth::Buffer;
using synth::kSampleRate;

float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

struct ApplauseShape {
  float seconds;  // total length
  int people;
  float swell;      // seconds for the crowd to join in
  float fadeFrom;   // when people start to stop, as a share of the length
  float eagerness;  // claps per second, on average
};

// Applause: every person claps at their own rate with their own hands (a band of noise), joins
// during the swell and stops at their own moment during the fade.
Buffer Applause(const ApplauseShape& shape, uint64_t seed) {
  const size_t total = synth::SecondsToSamples(shape.seconds);
  Buffer out(total, 0.0f);
  synth::Rng crowd(seed);
  Buffer clap;
  for (int p = 0; p < shape.people; ++p) {
    synth::Rng person(synth::MixSeed(seed, static_cast<uint64_t>(p)));
    const float rate = shape.eagerness * person.Range(0.75f, 1.25f);
    const float start = 0.8f * shape.swell * person.Uniform() + 0.005f;
    const float fadeStart = shape.seconds * shape.fadeFrom;
    const float stop = fadeStart + (shape.seconds - fadeStart) * std::pow(person.Uniform(), 1.3f);
    const float distance = person.Range(0.35f, 1.0f);  // 1 = front row
    const float hands = person.Range(650.0f, 2300.0f);
    const float handsQ = person.Range(0.9f, 2.2f);
    const float snap = person.Range(0.0025f, 0.0055f);
    synth::OnePoleLowPass air(3000.0f + 9000.0f * distance);
    for (float t = start; t < stop; t += (1.0f / rate) * person.Range(0.9f, 1.1f)) {
      // Claps get softer as the person loses interest near their stop.
      const float tiredness =
          1.0f - 0.6f * Smooth((t - fadeStart) / std::max(0.01f, stop - fadeStart));
      // Early claps are tentative; the crowd warms up over the swell.
      const float warmth = 0.3f + 0.7f * Smooth(t / shape.swell);
      const float level = distance * distance * tiredness * warmth * person.Range(0.6f, 1.0f);
      const size_t length = synth::SecondsToSamples(snap * 7.0f);
      clap.assign(length, 0.0f);
      synth::BandPass body(hands * person.Range(0.9f, 1.1f), handsQ);
      for (size_t i = 0; i < length; ++i) {
        const float u = static_cast<float>(i) / kSampleRate;
        const float env = std::min(1.0f, u / 0.0006f) * std::exp(-u / snap);
        clap[i] = air.Process(body.Process(crowd.Bipolar()) * env) * level;
      }
      synth::MixInto(out, clap, synth::SecondsToSamples(t));
    }
  }
  synth::AddReverb(out, 0.5f, 0.8f, 0.35f, 0.8f);
  return out;
}

// A cheer: a short sung "oh!" / "yay!" that leaps up and falls away.
void AddCheer(Buffer& out, float at, float hz, synth::Vowel vowel, uint64_t seed, float level) {
  synth::NoteParams params;
  params.hz = hz;
  params.gate = 0.45f;
  params.velocity = 0.9f;
  params.seed = seed;
  Buffer voice = synth::Voice(params, vowel);
  // Bend it: a cheer rises fast then drops, which the sung note alone does not do.
  Buffer bent(voice.size(), 0.0f);
  double read = 0;
  for (size_t i = 0; i < bent.size() && read + 1 < static_cast<double>(voice.size()); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const double speed = 0.85 + 0.35 * std::exp(-t / 0.08) - 0.15 * Smooth((t - 0.2f) / 0.3f);
    const size_t k = static_cast<size_t>(read);
    const float f = static_cast<float>(read - static_cast<double>(k));
    bent[i] = voice[k] + (voice[k + 1] - voice[k]) * f;
    read += speed;
  }
  synth::MixInto(out, bent, synth::SecondsToSamples(at), level);
}

struct BooShape {
  float seconds;
  int voices;
  float join;  // seconds over which the voices start
};

// Booing: many low voices on an "oo", each sliding down in pitch, unsteady and out of step.
Buffer Booing(const BooShape& shape, uint64_t seed) {
  Buffer out(synth::SecondsToSamples(shape.seconds), 0.0f);
  const auto formantsU = synth::VowelFormants(synth::Vowel::kU);
  const auto formantsO = synth::VowelFormants(synth::Vowel::kO);
  for (int v = 0; v < shape.voices; ++v) {
    synth::Rng rng(synth::MixSeed(seed, static_cast<uint64_t>(v)));
    const bool high = rng.Chance(0.25f);
    const float f0 = high ? rng.Range(190.0f, 260.0f) : rng.Range(85.0f, 165.0f);
    const float start = shape.join * rng.Uniform();
    const float length =
        std::min(shape.seconds - start - 0.05f, rng.Range(1.3f, 2.4f) * shape.seconds / 2.6f);
    if (length < 0.3f) continue;
    const size_t n = synth::SecondsToSamples(length);
    Buffer voice(n, 0.0f);
    synth::Oscillator glottis(synth::Wave::kSaw, f0);
    synth::OnePoleLowPass tilt(900.0f);
    synth::OnePoleLowPass wander(3.0f);
    // Formants between "oo" and "oh", a little different for every throat.
    const float mixO = rng.Uniform() * 0.6f;
    const float throat = high ? 1.15f : rng.Range(0.9f, 1.02f);
    std::vector<synth::BandPass> resonators;
    std::vector<float> gains;
    for (size_t k = 0; k < formantsU.size(); ++k) {
      const float hz = (formantsU[k].hz * (1 - mixO) + formantsO[k].hz * mixO) * throat;
      resonators.emplace_back(hz, formantsU[k].q * 0.8f);
      gains.push_back(formantsU[k].gain * (1 - mixO) + formantsO[k].gain * mixO);
    }
    const float tremoloHz = rng.Range(3.0f, 6.0f);
    const float rise = rng.Range(1.04f, 1.12f);
    const float fall = rng.Range(0.72f, 0.85f);
    float env = 0;
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float u = t / length;
      if (i % 16 == 0) {
        // A boo swells up a touch, then sinks through the whole breath.
        const float contour = u < 0.15f ? 1.0f + (rise - 1.0f) * Smooth(u / 0.15f)
                                        : rise + (fall - rise) * Smooth((u - 0.15f) / 0.85f);
        glottis.SetFrequency(f0 * contour * (1.0f + 0.04f * wander.Process(rng.Bipolar() * 16.0f)));
        env = Smooth(t / 0.18f) * Smooth((length - t) / 0.35f) *
              (0.85f + 0.15f * synth::FastSin(tremoloHz * t));
      }
      const float source = tilt.Process(glottis.Next());
      float x = 0;
      for (size_t k = 0; k < resonators.size(); ++k) x += gains[k] * resonators[k].Process(source);
      voice[i] = env * x;
    }
    synth::MixInto(out, voice, synth::SecondsToSamples(start), rng.Range(0.5f, 1.0f));
  }
  synth::AddReverb(out, 0.6f, 0.8f, 0.4f, 0.8f);
  return out;
}

// A whistle: a pure, breathy tone that follows a pitch contour (given as hz at evenly spaced
// times).
void AddWhistle(Buffer& out, float at, const std::vector<float>& contour, float seconds,
                float level, uint64_t seed) {
  const size_t n = synth::SecondsToSamples(seconds);
  Buffer w(n, 0.0f);
  synth::Rng rng(seed);
  synth::OnePoleLowPass wobble(6.0f);
  synth::BandPass breath(2000.0f, 6.0f);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float x = u * static_cast<float>(contour.size() - 1);
    const size_t k = std::min(static_cast<size_t>(x), contour.size() - 2);
    const float f = Smooth(x - static_cast<float>(k));
    const float hz = (contour[k] + (contour[k + 1] - contour[k]) * f) *
                     (1.0f + 0.01f * wobble.Process(rng.Bipolar() * 8.0f));
    phase += hz / kSampleRate;
    if (i % 16 == 0) breath.Set(hz, 6.0f);
    const float env = Smooth(u / 0.06f) * Smooth((1.0f - u) / 0.1f);
    w[i] = env * (synth::FastSin(phase) + 0.12f * synth::FastSin(2 * phase) +
                  0.25f * breath.Process(rng.Bipolar()));
  }
  synth::MixInto(out, w, synth::SecondsToSamples(at), level);
}

}  // namespace

ClipPtr BuildClap1() {
  return FinishOneShot("clap1", Applause({3.0f, 45, 0.5f, 0.45f, 4.6f}, 101), kEffectLevel, 0.005f,
                       0.3f);
}

ClipPtr BuildClap2() {
  // A bigger, longer ovation with cheers on top.
  Buffer out = Applause({4.5f, 80, 0.9f, 0.5f, 5.4f}, 202);
  synth::Rng rng(2020);
  const synth::Vowel vowels[] = {synth::Vowel::kO, synth::Vowel::kA, synth::Vowel::kE};
  for (int i = 0; i < 7; ++i) {
    const bool high = rng.Chance(0.5f);
    AddCheer(out, rng.Range(0.2f, 2.2f),
             high ? rng.Range(380.0f, 560.0f) : rng.Range(180.0f, 280.0f), vowels[rng.Int(0, 2)],
             synth::MixSeed(2021, static_cast<uint64_t>(i)), rng.Range(0.05f, 0.1f));
  }
  return FinishOneShot("clap2", std::move(out), kEffectLevel, 0.005f, 0.4f);
}

ClipPtr BuildBoo1() {
  return FinishOneShot("boo1", Booing({2.6f, 18, 0.35f}, 303), kEffectLevel, 0.01f, 0.3f);
}

ClipPtr BuildBoo2() {
  return FinishOneShot("boo2", Booing({3.6f, 26, 0.6f}, 404), kEffectLevel, 0.01f, 0.4f);
}

ClipPtr BuildWhistle1() {
  // The classic two-part wolf whistle: up, then up-and-down.
  Buffer out(synth::SecondsToSamples(1.0f), 0.0f);
  AddWhistle(out, 0.02f, {1300, 2000, 2700, 2900}, 0.3f, 1.0f, 505);
  AddWhistle(out, 0.42f, {1500, 2600, 2950, 2500, 1200}, 0.55f, 1.0f, 506);
  synth::AddReverb(out, 0.35f, 0.6f, 0.5f, 0.4f);
  return FinishOneShot("whistle1", std::move(out), kEffectLevel, 0.002f, 0.15f);
}

ClipPtr BuildWhistle2() {
  // Several fans whistling at once: long finger whistles and warbles, each from a different spot.
  Buffer out(synth::SecondsToSamples(2.6f), 0.0f);
  synth::Rng rng(606);
  for (int i = 0; i < 6; ++i) {
    const float base = rng.Range(2300.0f, 3400.0f);
    const float at = rng.Range(0.0f, 0.9f);
    const float len = rng.Range(0.6f, 1.5f);
    std::vector<float> contour;
    const int kind = rng.Int(0, 2);
    if (kind == 0) {
      contour = {base * 0.8f, base, base * 1.02f, base, base * 0.98f, base * 0.85f};  // long steady
    } else if (kind == 1) {
      for (int k = 0; k < 9; ++k) contour.push_back(base * (k % 2 ? 1.08f : 0.94f));  // warble
    } else {
      contour = {base * 0.6f, base * 1.05f, base * 0.7f, base * 1.08f, base * 0.55f};  // swoops
    }
    AddWhistle(out, at, contour, len, rng.Range(0.45f, 1.0f),
               synth::MixSeed(607, static_cast<uint64_t>(i)));
  }
  synth::AddReverb(out, 0.5f, 0.75f, 0.45f, 0.6f);
  return FinishOneShot("whistle2", std::move(out), kEffectLevel, 0.002f, 0.3f);
}

}  // namespace art
