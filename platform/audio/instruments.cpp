/*
 * Synthesises notes and drum hits as buffers of float samples. The pitched instruments size a
 * buffer from the note's gate plus a tail, fill it, scale it by velocity and fade its end. They
 * use three techniques: sums of decaying sines through AddPartials (Piano, Bell), a recirculating
 * delay (Pluck), and oscillators through filters under an envelope (Bass, Pad, Lead, Brass,
 * Voice). Drums have fixed lengths and shape noise and tones with exponentials. Random numbers
 * come from generators created inside each call, so no state carries over from one note to the
 * next.
 */
#include "platform/audio/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace {

constexpr float kTau = 6.28318530717958647692f;
// Filter sweeps recompute their coefficients this often (a tan() per sample is wasted effort).
constexpr int kControlRate = 16;

size_t Samples(float seconds, int sampleRate) {
  return SecondsToSamples(seconds, sampleRate);
}

// A short fade to zero at the very end, so a note cut by its length never clicks.
void EndFade(Buffer& b, int sampleRate, float seconds = 0.006f) {
  FadeEdges(b, 0.0f, seconds, sampleRate);
}

}  // namespace

// Adds to what the buffer already holds and never lengthens it. Nothing limits the sum, so callers
// set the final level themselves.
void AddPartials(Buffer& out, std::span<const Partial> partials, int sampleRate) {
  // Each partial is a rotating, shrinking phasor. Eight run side by side in one loop: the
  // recurrences are independent, so the CPU overlaps them instead of waiting on one at a time.
  constexpr size_t kLanes = 8;
  const double sr = sampleRate;
  std::vector<Partial> live;
  for (const Partial& p : partials) {
    // Partials close to half the sample rate would fold back as wrong pitches, so they are
    // dropped: at 44100 Hz the limit is 19845 Hz. Silent partials and those without a decay time
    // go too.
    if (p.hz > 0 && p.hz < 0.45 * sr && p.amp != 0 && p.t60 > 0) live.push_back(p);
  }
  // Longest first, so lanes in one group end at similar times.
  std::sort(live.begin(), live.end(),
            [](const Partial& a, const Partial& b) { return a.t60 > b.t60; });
  for (size_t g = 0; g < live.size(); g += kLanes) {
    // Floats keep the lanes in two SIMD registers; the drift over a note's length is far below
    // anything audible.
    float re[kLanes] = {}, im[kLanes] = {}, c[kLanes] = {}, s[kLanes] = {};
    size_t n = 0;
    for (size_t k = 0; k < kLanes && g + k < live.size(); ++k) {
      const Partial& p = live[g + k];
      const double w = 2.0 * 3.14159265358979323846 * p.hz / sr;
      // The constant is ln(1000), so after t60 seconds the phasor has shrunk to a thousandth,
      // which is 60 dB down. The floor of one sample keeps the division sound for tiny decay
      // times.
      const double r = std::exp(-6.907755 / std::max(1.0, p.t60 * sr));
      c[k] = static_cast<float>(r * std::cos(w));
      s[k] = static_cast<float>(r * std::sin(w));
      re[k] = p.amp;  // sine phase: starts at zero, so no click
      // The group runs as long as its longest partial, capped by the buffer. Lanes left unfilled
      // in the last group have zero coefficients and add nothing.
      n = std::max(n, std::min(out.size(), Samples(p.t60, sampleRate)));
    }
    for (size_t i = 0; i < n; ++i) {
      float nre[kLanes], nim[kLanes];
      for (size_t k = 0; k < kLanes; ++k) {
        // One complex multiplication turns and shrinks the phasor. Both results need the old re
        // and im, hence the temporaries; the sum below also reads the old im, so the first sample
        // is zero.
        nre[k] = re[k] * c[k] - im[k] * s[k];
        nim[k] = re[k] * s[k] + im[k] * c[k];
      }
      float sum = 0;
      for (size_t k = 0; k < kLanes; ++k) sum += im[k];
      out[i] += sum;
      for (size_t k = 0; k < kLanes; ++k) {
        re[k] = nre[k];
        im[k] = nim[k];
      }
    }
  }
}

Buffer Pluck(const NoteParams& note) {
  const int sr = note.sampleRate;
  // The clamp bounds the delay line: at 44100 Hz it is between about 18 and 1470 samples long.
  const float hz = std::clamp(note.hz, 30.0f, 2500.0f);
  const float delay = static_cast<float>(sr) / hz;
  Buffer out(Samples(note.gate + 0.12f, sr) + 1, 0.0f);

  // Excitation: a noise burst, darker when played softly, with the comb of a pick near the bridge.
  Rng rng(note.seed);
  const size_t burst = static_cast<size_t>(std::ceil(delay));
  Buffer excite(burst);
  OnePoleLowPass tone(1500.0f + 7000.0f * note.velocity, sr);
  for (float& e : excite) e = tone.Process(rng.Bipolar());
  const size_t pick = std::max<size_t>(1, static_cast<size_t>(delay * 0.17f));
  // Runs backwards so that excite[i - pick] is still the original noise. Going forwards would feed
  // results back in and make repeating echoes instead of a single notch pattern. At 44100 Hz and
  // 440 Hz, pick is 17.
  for (size_t i = burst; i-- > pick;) excite[i] -= excite[i - pick];

  // Low strings ring longer: 3.2 s at 110 Hz, less 0.7 s for each octave up, so 1.8 s at 440 Hz.
  const float ring = std::clamp(3.2f - 0.7f * std::log2(hz / 110.0f), 0.8f, 4.0f);
  // The signal goes round the delay hz times a second, so this loss per round leaves a thousandth
  // after ring seconds. The damped version below gets there in 0.09 s once the gate ends.
  const float rhoRing = std::pow(0.001f, 1.0f / (ring * hz));
  const float rhoDamped = std::pow(0.001f, 1.0f / (0.09f * hz));
  const size_t gateEnd = Samples(note.gate, sr);
  const float readBack = delay - 0.5f;  // the two-tap average adds half a sample
  float previous = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    if (n < burst) {
      out[n] = excite[n];
      continue;
    }
    // The delay is rarely a whole number of samples, so the read falls between two and is
    // interpolated to stay in tune. At 44100 Hz and 440 Hz the delay is 100.23 and the burst 101
    // samples, so the first read is at about 1.27. The position cannot go negative, because the
    // burst covers the whole delay, and both samples read are already written.
    const float pos = static_cast<float>(n) - readBack;
    const size_t i = static_cast<size_t>(pos);
    const float f = pos - static_cast<float>(i);
    const float v = out[i] + (out[i + 1] - out[i]) * f;
    const float rho = n < gateEnd ? rhoRing : rhoDamped;
    // Averaging two neighbouring reads takes more from high harmonics than from low ones on every
    // round, so the tone darkens as it rings.
    out[n] = rho * 0.5f * (v + previous);
    previous = v;
  }
  // A little body resonance and no rumble.
  BandPass body(180.0f, 1.5f, sr);
  OnePoleHighPass rumble(70.0f, sr);
  const float gain = 0.35f + 0.65f * note.velocity;
  for (float& s : out) s = gain * rumble.Process(s + 0.25f * body.Process(s));
  FadeEdges(out, 0.001f, 0.0f, sr);
  EndFade(out, sr);
  return out;
}

Buffer Piano(const NoteParams& note) {
  const int sr = note.sampleRate;
  const float hz = note.hz;
  const float damper = 0.28f;
  Buffer out(Samples(note.gate + damper, sr), 0.0f);
  // Gives 7 s at 261.6 Hz, longer below and shorter above, within 1 to 12 s. The division needs a
  // pitch above zero.
  const float base = std::clamp(7.0f * std::pow(261.6f / hz, 0.6f), 1.0f, 12.0f);
  // The exponent falls from 1.7 for the softest note to 0.9 at full velocity, so a hard strike
  // keeps more of its upper partials and sounds brighter.
  const float tilt = 1.7f - 0.8f * note.velocity;
  std::vector<Partial> partials;
  for (int k = 1; k <= 12; ++k) {
    // Stretches the partials progressively, as stiff strings do: the tenth sits near 10.2 times
    // the pitch instead of 10. As fk rises with k, the break below skips nothing that would still
    // fit.
    const float fk = k * hz * std::sqrt(1.0f + 0.0004f * k * k);
    if (fk > 9000.0f) break;
    // The sine nearly vanishes around k = 7, thinning out that partial; the 0.15 keeps it from
    // disappearing.
    const float hammer = std::fabs(std::sin(3.14159265f * k / 7.3f)) + 0.15f;
    const float amp = hammer / std::pow(static_cast<float>(k), tilt);
    const float t60 = base / (1.0f + 0.45f * (k - 1));
    partials.push_back({fk, 0.62f * amp, 0.22f * t60});               // the quick first drop
    partials.push_back({fk * CentsToRatio(0.9f), 0.38f * amp, t60});  // the long ring, beating
  }
  AddPartials(out, partials, sr);
  // Hammer felt thump.
  Rng rng(note.seed);
  OnePoleLowPass felt(900.0f, sr);
  const size_t thump = std::min(out.size(), Samples(0.012f, sr));
  for (size_t i = 0; i < thump; ++i) {
    out[i] += 0.08f * note.velocity * felt.Process(rng.Bipolar()) *
              (1.0f - static_cast<float>(i) / thump);
  }
  // Dampers fall when the key is released.
  const size_t gateEnd = Samples(note.gate, sr);
  const float fall = DecayFactor(damper * 0.8f, sr);
  float level = 1.0f;
  for (size_t i = gateEnd; i < out.size(); ++i) {
    // The gain compounds sample by sample from the gate on, so it starts near full level and
    // causes no step.
    level *= fall;
    out[i] *= level;
  }
  Scale(out, 0.25f + 0.75f * note.velocity);
  FadeEdges(out, 0.0015f, 0.0f, sr);
  EndFade(out, sr);
  return out;
}

Buffer Bass(const NoteParams& note) {
  const int sr = note.sampleRate;
  Buffer out(Samples(note.gate + 0.1f, sr), 0.0f);
  Oscillator saw(Wave::kSaw, note.hz, sr);
  Oscillator sub(Wave::kSine, note.hz, sr);
  StateVariableFilter filter(800.0f, 1.3f, sr);
  Envelope env({0.004f, 0.35f, 0.55f, 0.09f}, sr);
  env.NoteOn();
  const size_t gateEnd = Samples(note.gate, sr);
  const float sweep = 900.0f + 2200.0f * note.velocity;
  for (size_t i = 0; i < out.size(); ++i) {
    // The buffer extends past the gate, so the release starts before the end and has the tail in
    // which to die away. The other envelope instruments do the same with tails of their own.
    if (i == gateEnd) env.NoteOff();
    if (i % kControlRate == 0) {
      const float t = static_cast<float>(i) / sr;
      // At full velocity the cutoff starts at 3320 Hz and is down to about 1360 Hz after 0.11 s,
      // settling towards 220 Hz. It is set at sample 0, so the 800 Hz given at construction is
      // never heard.
      filter.Set(220.0f + sweep * std::exp(-t / 0.11f), 1.3f);
    }
    // The sine bypasses the filter, so the fundamental stays firm while the saw darkens.
    out[i] = env.Next() * (0.55f * filter.LowPass(saw.Next()) + 0.55f * sub.Next());
  }
  Scale(out, 0.4f + 0.6f * note.velocity);
  EndFade(out, sr);
  return out;
}

Buffer Pad(const NoteParams& note) {
  const int sr = note.sampleRate;
  Buffer out(Samples(note.gate + 0.8f, sr), 0.0f);
  Rng rng(note.seed);
  std::array<Oscillator, 3> saws = {Oscillator(Wave::kSaw, note.hz * CentsToRatio(-9.0f), sr),
                                    Oscillator(Wave::kSaw, note.hz, sr),
                                    Oscillator(Wave::kSaw, note.hz * CentsToRatio(8.0f), sr)};
  // Random starting phases keep the three saws from lining up at the onset. Their detuning then
  // makes them beat slowly: 8 cents at 440 Hz is about 2 Hz. The same seed gives the same phases.
  for (Oscillator& o : saws) o.SetPhase(rng.Uniform());
  StateVariableFilter filter(1300.0f + 700.0f * note.velocity, 0.7f, sr);
  Envelope env({0.35f, 0.6f, 0.8f, 0.75f}, sr);
  env.NoteOn();
  const size_t gateEnd = Samples(note.gate, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    if (i == gateEnd) env.NoteOff();
    const float mix = (saws[0].Next() + saws[1].Next() + saws[2].Next()) * 0.33f;
    out[i] = env.Next() * filter.LowPass(mix);
  }
  Scale(out, 0.3f + 0.7f * note.velocity);
  EndFade(out, sr);
  return out;
}

Buffer Lead(const NoteParams& note) {
  const int sr = note.sampleRate;
  Buffer out(Samples(note.gate + 0.14f, sr), 0.0f);
  Oscillator square(Wave::kSquare, note.hz, sr);
  square.SetPulseWidth(0.35f);
  Oscillator saw(Wave::kSaw, note.hz, sr);
  StateVariableFilter filter(3000.0f, 0.9f, sr);
  Envelope env({0.008f, 0.18f, 0.75f, 0.12f}, sr);
  env.NoteOn();
  const size_t gateEnd = Samples(note.gate, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    if (i == gateEnd) env.NoteOff();
    if (i % kControlRate == 0) {
      const float t = static_cast<float>(i) / sr;
      // Vibrato waits 0.18 s and then grows for 0.25 s, so short notes stay straight: the depth is
      // 8 cents at 0.305 s and 16 from 0.43 s on.
      const float depth = std::clamp((t - 0.18f) / 0.25f, 0.0f, 1.0f) * 16.0f;  // cents
      const float hz = note.hz * CentsToRatio(depth * FastSin(5.6f * t));
      square.SetFrequency(hz);
      saw.SetFrequency(hz);
      filter.Set(2200.0f + 3000.0f * note.velocity * std::exp(-t / 0.3f), 0.9f);
    }
    out[i] = env.Next() * filter.LowPass(0.55f * square.Next() + 0.4f * saw.Next());
  }
  Scale(out, 0.35f + 0.65f * note.velocity);
  EndFade(out, sr);
  return out;
}

Buffer Bell(const NoteParams& note) {
  const int sr = note.sampleRate;
  // Higher bells ring for less time, 1.6 s at 1046.5 Hz. Nothing damps the note at its gate, so
  // the buffer below takes the longer of the two lengths and a short note still rings out.
  const float ring = std::clamp(1.6f * std::pow(1046.5f / note.hz, 0.4f), 0.6f, 3.0f);
  Buffer out(Samples(std::max(note.gate + 0.3f, ring), sr), 0.0f);
  const float v = note.velocity;
  // The ratios are mostly not whole numbers, which gives the metallic colour. Upper partials scale
  // with velocity and die sooner, so a soft strike is purer. On high notes AddPartials drops the
  // top one, at 44100 Hz from about 2220 Hz up.
  const Partial partials[] = {
      {note.hz, 1.0f, ring},
      {note.hz * 2.0f, 0.18f * v, ring * 0.5f},
      {note.hz * 2.756f, 0.45f * v, ring * 0.45f},
      {note.hz * 5.404f, 0.22f * v, ring * 0.25f},
      {note.hz * 8.933f, 0.1f * v, ring * 0.12f},
  };
  AddPartials(out, partials, sr);
  Scale(out, 0.3f + 0.7f * v);
  EndFade(out, sr, 0.05f);
  return out;
}

Buffer Brass(const NoteParams& note) {
  const int sr = note.sampleRate;
  Buffer out(Samples(note.gate + 0.16f, sr), 0.0f);
  Oscillator a(Wave::kSaw, note.hz, sr), b(Wave::kSaw, note.hz, sr);
  b.SetPhase(0.37f);
  StateVariableFilter filter(500.0f, 1.1f, sr);
  Envelope env({0.03f, 0.25f, 0.8f, 0.14f}, sr);
  env.NoteOn();
  Glide scoop(CentsToRatio(-35.0f), 1.0f, 0.05f, sr);
  const size_t gateEnd = Samples(note.gate, sr);
  float bend = 1.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i == gateEnd) env.NoteOff();
    // Advanced on every sample although the pitch is only updated on every sixteenth. Moving it
    // into the block below would make the glide sixteen times slower.
    bend = scoop.Next();
    if (i % kControlRate == 0) {
      const float t = static_cast<float>(i) / sr;
      const float vib = std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f) * 10.0f * FastSin(5.2f * t);
      const float hz = note.hz * bend * CentsToRatio(vib);
      a.SetFrequency(hz * CentsToRatio(-5.0f));
      b.SetFrequency(hz * CentsToRatio(5.0f));
      // The bell of the horn opens as the player blows harder.
      const float open = std::min(t / 0.07f, 1.0f) * (0.7f + 0.3f * std::exp(-t / 0.15f));
      // The cutoff follows the envelope level left by the previous sample, so the tone dulls along
      // with the loudness during the release.
      filter.Set(450.0f + (1800.0f + 2600.0f * note.velocity) * open * env.level(), 1.1f);
    }
    out[i] = env.Next() * filter.LowPass(0.5f * (a.Next() + b.Next()));
  }
  Scale(out, 0.4f + 0.6f * note.velocity);
  EndFade(out, sr);
  return out;
}

std::span<const Formant> VowelFormants(Vowel vowel) {
  // These tables must be static because the returned span only points at them; ordinary local
  // arrays would be gone once the function returns.
  static constexpr Formant kA[] = {{800, 8, 1.0f}, {1150, 10, 0.5f}, {2900, 16, 0.12f}};
  static constexpr Formant kE[] = {{400, 7, 1.0f}, {2000, 14, 0.18f}, {2800, 16, 0.16f}};
  static constexpr Formant kI[] = {{300, 6, 1.0f}, {2200, 14, 0.25f}, {2950, 16, 0.08f}};
  static constexpr Formant kO[] = {{450, 7, 1.0f}, {800, 9, 0.3f}, {2830, 16, 0.08f}};
  static constexpr Formant kU[] = {{330, 6, 1.0f}, {700, 8, 0.18f}, {2700, 16, 0.03f}};
  switch (vowel) {
    case Vowel::kA:
      return kA;
    case Vowel::kE:
      return kE;
    case Vowel::kI:
      return kI;
    case Vowel::kO:
      return kO;
    case Vowel::kU:
      return kU;
  }
  // Reached only for a value outside the enumeration, which gets the kA table.
  return kA;
}

Buffer Voice(const NoteParams& note, Vowel vowel) {
  const int sr = note.sampleRate;
  Buffer out(Samples(note.gate + 0.14f, sr), 0.0f);
  Rng rng(note.seed);
  Oscillator glottis(Wave::kSaw, note.hz, sr);
  OnePoleLowPass tilt(2600.0f, sr);
  OnePoleLowPass drift(4.0f, sr);
  BandPass ring(3100.0f, 8.0f, sr);  // the "singer's formant" that carries a voice over a band
  OnePoleHighPass breathFilter(2500.0f, sr);
  const auto formants = VowelFormants(vowel);
  std::vector<BandPass> resonators;
  for (const Formant& f : formants) resonators.emplace_back(f.hz, f.q, sr);
  Envelope env({0.05f, 0.15f, 0.85f, 0.12f}, sr);
  env.NoteOn();
  Glide scoop(CentsToRatio(-45.0f), 1.0f, 0.07f, sr);
  const size_t gateEnd = Samples(note.gate, sr);
  // One generator supplies the vibrato phase, the drift and the breath in turn, so adding or
  // reordering draws changes how a given seed sounds.
  const float vibPhase = rng.Uniform();
  float wobble = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i == gateEnd) env.NoteOff();
    const float bend = scoop.Next();
    // Heavily low-passed noise becomes a slow wander in pitch. The filter has to run on every
    // sample, though its value is used only at control steps.
    wobble = drift.Process(rng.Bipolar());
    if (i % kControlRate == 0) {
      const float t = static_cast<float>(i) / sr;
      const float depth = std::clamp((t - 0.22f) / 0.3f, 0.0f, 1.0f) * 28.0f;
      glottis.SetFrequency(note.hz * bend *
                           CentsToRatio(depth * FastSin(5.3f * t + vibPhase) + 60.0f * wobble));
    }
    const float source = tilt.Process(glottis.Next());
    float voiced = 0;
    for (size_t k = 0; k < resonators.size(); ++k)
      voiced += formants[k].gain * resonators[k].Process(source);
    voiced += 0.1f * ring.Process(source);
    const float breath = 0.04f * breathFilter.Process(rng.Bipolar());
    out[i] = env.Next() * (2.2f * voiced + breath);
  }
  Scale(out, 0.35f + 0.65f * note.velocity);
  EndFade(out, sr);
  return out;
}

Buffer Kick(float velocity, int sampleRate) {
  Buffer out(Samples(0.42f, sampleRate), 0.0f);
  // The fixed seed gives every kick the same click.
  Rng rng(77);
  OnePoleHighPass clickFilter(2000.0f, sampleRate);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float hz = 48.0f + 115.0f * std::exp(-t / 0.032f);
    // The phase is accumulated because the pitch falls from 163 Hz towards 48 Hz; multiplying the
    // current pitch by t would give the wrong frequency during the sweep.
    phase += hz / sampleRate;
    // The last factor ramps up over 0.8 ms, so the body starts from zero.
    const float body = FastSin(phase) * std::exp(-t / 0.14f) * std::min(1.0f, t / 0.0008f);
    const float click = clickFilter.Process(rng.Bipolar()) * std::exp(-t / 0.0025f);
    out[i] = velocity * (Saturate(1.5f * body) + 0.25f * click);
  }
  EndFade(out, sampleRate, 0.02f);
  return out;
}

Buffer Snare(float velocity, uint64_t seed, int sampleRate) {
  Buffer out(Samples(0.3f, sampleRate), 0.0f);
  Rng rng(seed);
  OnePoleHighPass hiss(1200.0f, sampleRate);
  BandPass crack(3800.0f, 0.8f, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float tone =
        (0.6f * FastSin(185.0f * t) + 0.3f * FastSin(330.0f * t)) * std::exp(-t / 0.045f);
    const float n = rng.Bipolar();
    // Both filters shape the same noise sample, and its decay is slower than the tone's, so the
    // hit ends as noise.
    const float noise = (0.6f * hiss.Process(n) + 0.6f * crack.Process(n)) * std::exp(-t / 0.085f);
    out[i] = velocity * (0.55f * tone + 0.8f * noise);
  }
  FadeEdges(out, 0.0005f, 0.02f, sampleRate);
  return out;
}

Buffer HiHat(float velocity, bool open, uint64_t seed, int sampleRate) {
  // An open hat decays about seven times more slowly and gets a longer buffer to match, about four
  // time constants against six for a closed one.
  const float decay = open ? 0.11f : 0.016f;
  Buffer out(Samples(open ? 0.45f : 0.1f, sampleRate), 0.0f);
  Rng rng(seed);
  // Six squares at unrelated frequencies blend into a metallic clash with no clear pitch.
  std::array<Oscillator, 6> metal = {Oscillator(Wave::kSquare, 205.3f * 1.6f, sampleRate),
                                     Oscillator(Wave::kSquare, 304.4f * 1.6f, sampleRate),
                                     Oscillator(Wave::kSquare, 369.6f * 1.6f, sampleRate),
                                     Oscillator(Wave::kSquare, 522.7f * 1.6f, sampleRate),
                                     Oscillator(Wave::kSquare, 540.0f * 1.6f, sampleRate),
                                     Oscillator(Wave::kSquare, 800.0f * 1.6f, sampleRate)};
  for (Oscillator& o : metal) o.SetPhase(rng.Uniform());
  BandPass shimmer(9500.0f, 1.2f, sampleRate);
  OnePoleHighPass bright(6500.0f, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    float m = 0;
    for (Oscillator& o : metal) m += o.Next();
    const float x = shimmer.Process(m * 0.17f) + 0.35f * rng.Bipolar();
    out[i] = velocity * bright.Process(x) * std::exp(-t / decay) * std::min(1.0f, t / 0.0005f);
  }
  EndFade(out, sampleRate, 0.01f);
  return out;
}

Buffer HandClap(float velocity, uint64_t seed, int sampleRate) {
  Buffer out(Samples(0.28f, sampleRate), 0.0f);
  Rng rng(seed);
  BandPass body(1150.0f, 1.6f, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // A drum-machine clap is a few hands a hair apart, then the room.
    float env = 0;
    for (float at : {0.0f, 0.011f, 0.022f}) {
      // Taking the maximum instead of the sum keeps overlapping bursts from piling up. By 0.011 s
      // the first has fallen to about 0.06, so the second is heard as a new hit.
      if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.004f));
    }
    // The tail enters at 0.55, when the third burst is down to about 0.14, and takes over from
    // there.
    if (t >= 0.03f) env = std::max(env, 0.55f * std::exp(-(t - 0.03f) / 0.07f));
    out[i] = velocity * 1.6f * body.Process(rng.Bipolar()) * env;
  }
  EndFade(out, sampleRate, 0.02f);
  return out;
}

}  // namespace engine::synth
