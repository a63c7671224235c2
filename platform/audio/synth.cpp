/*
 * Provides the signal-level building blocks of the synth: random numbers, oscillators, envelopes,
 * glides, filters, echo and reverb, and operations on whole buffers. The generators and filters
 * keep state and are stepped once per output sample, so calls must come in order, and a
 * coefficient can change between samples without resetting the sound. The buffer functions work on
 * floats with no fixed range; loudness matching measures, scales and then limits, and ToClip() is
 * the last step, which brings samples into 16 bits.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Correction that rounds off a waveform's jump over one step on either side of it, which reduces
// aliasing. t is the phase from the jump in 0..1 and dt the phase step: with dt = 0.01 it gives
// -0.25 at t = 0.005, 0.25 at t = 0.995, and 0 away from the edge.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

constexpr int kSineTableSize = 4096;

const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) {
      t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSineTableSize));
    }
    return t;
  }();
  return table;
}

}  // namespace

float MidiToHz(float midi) {
  return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}
float CentsToRatio(float cents) {
  return std::exp2(cents / 1200.0f);
}
size_t SecondsToSamples(double seconds, int sampleRate) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * sampleRate));
}

// ---- Rng
// -----------------------------------------------------------------------------------------

uint64_t MixSeed(uint64_t a, uint64_t b) {
  uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Rng::Rng(uint64_t seed) : state_(MixSeed(seed, 0x5EED)) {
  // From a zero state the shifts and xors in NextU32() would yield zero for ever.
  if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
}

uint32_t Rng::NextU32() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

float Rng::Uniform() {
  // 24 bits fit a float exactly, so the result stays below 1: the largest is 16777215/16777216.
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}
float Rng::Range(float lo, float hi) {
  return lo + (hi - lo) * Uniform();
}
int Rng::Int(int lo, int hiInclusive) {
  if (hiInclusive <= lo) return lo;
  const uint32_t span = static_cast<uint32_t>(hiInclusive - lo) + 1u;
  return lo + static_cast<int>(NextU32() % span);
}

// ---- Oscillator --------------------------------------------------------------------------------

float FastSin(float turns) {
  const auto& table = SineTable();
  float t = turns - std::floor(turns);
  const float x = t * kSineTableSize;
  // A tiny negative input can make t round to exactly 1, which would index one past the last cell;
  // the clamp turns that into the end of cell 4095.
  const int i = std::min(static_cast<int>(x), kSineTableSize - 1);
  const float f = x - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

Oscillator::Oscillator(Wave wave, float hz, int sampleRate, uint64_t seed)
    : wave_(wave), sampleRate_(static_cast<float>(sampleRate)), rng_(seed) {
  SetFrequency(hz);
}

void Oscillator::SetFrequency(float hz) {
  step_ = std::clamp(hz / sampleRate_, 0.0f, 0.49f);
}

float Oscillator::Next() {
  float v = 0;
  switch (wave_) {
    case Wave::kSine:
      v = FastSin(phase_);
      break;
    case Wave::kSaw:
      // The ramp falls from 1 to -1 at the wrap; the correction makes both sides meet at 0.
      v = 2.0f * phase_ - 1.0f - PolyBlep(phase_, step_);
      break;
    case Wave::kSquare: {
      v = phase_ < pulseWidth_ ? 1.0f : -1.0f;
      v += PolyBlep(phase_, step_);
      // Shifts the phase so that the falling edge at pulseWidth_ lands on 0, where PolyBlep()
      // expects its jump.
      float t = phase_ + 1.0f - pulseWidth_;
      t -= std::floor(t);
      v -= PolyBlep(t, step_);
      break;
    }
    case Wave::kTriangle:
      v = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
      break;
    case Wave::kNoise:
      v = rng_.Bipolar();
      break;
  }
  phase_ += step_;
  // One subtraction is enough because the step is at most 0.49.
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return v;
}

// ---- Envelopes ---------------------------------------------------------------------------------

Envelope::Envelope(const Adsr& adsr, int sampleRate)
    : adsr_(adsr), sampleRate_(static_cast<float>(sampleRate)) {}

void Envelope::NoteOn() {
  // The level is kept, so a retriggered note climbs from where it was instead of clicking to 0.
  stage_ = Stage::kAttack;
}

void Envelope::NoteOff() {
  if (stage_ == Stage::kIdle) return;
  stage_ = Stage::kRelease;
  // Measured from the current level, so the release takes its full time even when the key is let
  // go during the attack.
  releaseStep_ = level_ / std::max(1.0f, adsr_.release * sampleRate_);
}

float Envelope::Next() {
  switch (stage_) {
    case Stage::kIdle:
      level_ = 0;
      break;
    case Stage::kAttack:
      level_ += 1.0f / std::max(1.0f, adsr_.attack * sampleRate_);
      if (level_ >= 1.0f) {
        level_ = 1.0f;
        stage_ = Stage::kDecay;
      }
      break;
    case Stage::kDecay: {
      // After the decay time exp(-5), under 1 % of the distance to the sustain level, remains; the
      // stage ends when the gap is below 0.0001.
      const float coef = std::exp(-5.0f / std::max(1.0f, adsr_.decay * sampleRate_));
      level_ = adsr_.sustain + (level_ - adsr_.sustain) * coef;
      if (std::fabs(level_ - adsr_.sustain) < 1e-4f) stage_ = Stage::kSustain;
      break;
    }
    case Stage::kSustain:
      level_ = adsr_.sustain;
      break;
    case Stage::kRelease:
      level_ -= releaseStep_;
      if (level_ <= 0) {
        level_ = 0;
        stage_ = Stage::kIdle;
      }
      break;
  }
  return level_;
}

// Gives the level at time t directly, with no state to step. Release scales down the level reached
// at the gate: with a 0.1 s attack and a 0.05 s gate it starts from 0.5.
float AdsrLevel(const Adsr& a, float t, float gate) {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < a.attack) return u / std::max(a.attack, 1e-6f);
    return a.sustain +
           (1.0f - a.sustain) * std::exp(-5.0f * (u - a.attack) / std::max(a.decay, 1e-6f));
  };
  if (t <= gate) return held(t);
  const float r = t - gate;
  if (r >= a.release) return 0;
  return held(gate) * (1.0f - r / std::max(a.release, 1e-6f));
}

float DecayFactor(float seconds, int sampleRate) {
  return std::exp(-6.9077553f / std::max(1.0f, seconds * static_cast<float>(sampleRate)));
}

// ---- Glide
// ---------------------------------------------------------------------------------------

Glide::Glide(float from, float to, float seconds, int sampleRate, bool exponential)
    : value_(from),
      to_(to),
      factor_(1),
      step_(0),
      left_(SecondsToSamples(seconds, sampleRate)),
      exponential_(exponential && from > 0 && to > 0) {
  if (left_ == 0) {
    value_ = to;
    return;
  }
  if (exponential_) {
    // Equal ratios sound like equal pitch steps: 220 to 880 Hz over 1000 samples multiplies by
    // 4^(1/1000) each time. A ratio needs both ends above zero, otherwise the glide is linear.
    factor_ = std::pow(to / from, 1.0f / static_cast<float>(left_));
  } else {
    step_ = (to - from) / static_cast<float>(left_);
  }
}

float Glide::Next() {
  const float out = value_;
  if (left_ > 0) {
    value_ = exponential_ ? value_ * factor_ : value_ + step_;
    if (--left_ == 0) value_ = to_;
  }
  return out;
}

// ---- Filters
// -------------------------------------------------------------------------------------

OnePoleLowPass::OnePoleLowPass(float cutoffHz, int sampleRate)
    : sampleRate_(static_cast<float>(sampleRate)) {
  SetCutoff(cutoffHz);
}

void OnePoleLowPass::SetCutoff(float cutoffHz) {
  const float fc = std::clamp(cutoffHz, 1.0f, 0.49f * sampleRate_);
  a_ = 1.0f - std::exp(-kTwoPi * fc / sampleRate_);
}

OnePoleHighPass::OnePoleHighPass(float cutoffHz, int sampleRate)
    : sampleRate_(static_cast<float>(sampleRate)) {
  SetCutoff(cutoffHz);
}

void OnePoleHighPass::SetCutoff(float cutoffHz) {
  p_ = std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0f, 0.49f * sampleRate_) / sampleRate_);
  gain_ = 0.5f * (1.0f + p_);  // unity at Nyquist
}

StateVariableFilter::StateVariableFilter(float cutoffHz, float q, int sampleRate)
    : sampleRate_(static_cast<float>(sampleRate)) {
  Set(cutoffHz, q);
}

void StateVariableFilter::Set(float cutoffHz, float q) {
  // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
  const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * sampleRate_);
  g_ = std::tan(3.14159265f * fc / sampleRate_);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// Solves both integrators for the new sample at once from their stored states, which must be
// updated only after v1 and v2 are known. The outputs are low-pass, band-pass and high-pass, and
// low + k_ * band + high equals the input.
StateVariableFilter::Out StateVariableFilter::Process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

// ---- Time effects
// --------------------------------------------------------------------------------

Echo::Echo(float delaySeconds, float feedback, float wet, int sampleRate)
    : line_(std::max<size_t>(1, SecondsToSamples(delaySeconds, sampleRate)), 0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)),
      wet_(wet),
      tone_(4500.0f, sampleRate) {}

float Echo::Process(float x) {
  // Read before the slot is overwritten, so the delay is the whole line. The low-pass sits inside
  // the feedback path, which makes every repeat duller than the one before.
  const float delayed = line_[pos_];
  line_[pos_] = x + feedback_ * tone_.Process(delayed);
  if (++pos_ == line_.size()) pos_ = 0;
  return x + wet_ * delayed;
}

Reverb::Reverb(float roomSize, float damping, int sampleRate) {
  // The lengths are in samples at 44100 Hz and scaled so the echo times stay the same: 1116 is
  // about 25 ms, and becomes 559 samples at 22050 Hz.
  const double scale = sampleRate / 44100.0;
  for (int length : {1116, 1188, 1277, 1356, 1422, 1491}) {
    combs_.push_back({std::vector<float>(static_cast<size_t>(length * scale) + 1, 0.0f)});
  }
  for (int length : {556, 441, 341}) {
    allPasses_.push_back({std::vector<float>(static_cast<size_t>(length * scale) + 1, 0.0f)});
  }
  // Runs from 0.7 to 0.98, below 1 so that the tail dies away.
  feedback_ = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
  damping_ = 0.4f * std::clamp(damping, 0.0f, 1.0f) + 0.05f;
}

float Reverb::Process(float x) {
  const float in = x * 0.06f;
  float sum = 0;
  for (Comb& c : combs_) {
    const float out = c.line[c.pos];
    c.store = out * (1.0f - damping_) + c.store * damping_;
    c.line[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.line.size()) c.pos = 0;
    sum += out;
  }
  for (AllPass& a : allPasses_) {
    const float buffered = a.line[a.pos];
    a.line[a.pos] = sum + buffered * 0.5f;
    if (++a.pos == a.line.size()) a.pos = 0;
    sum = buffered - sum;
  }
  return sum;
}

void AddReverb(Buffer& buffer, float wet, float roomSize, float damping, float tailSeconds,
               int sampleRate) {
  buffer.resize(buffer.size() + SecondsToSamples(tailSeconds, sampleRate), 0.0f);
  Reverb reverb(roomSize, damping, sampleRate);
  for (float& s : buffer) s += wet * reverb.Process(s);
}

// ---- Mixing
// --------------------------------------------------------------------------------------

void MixInto(Buffer& dst, std::span<const float> src, size_t offset, float gain) {
  // dst grows to fit. src must not point into it, since a resize can move the samples.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  float* out = dst.data() + offset;
  for (size_t i = 0; i < src.size(); ++i) out[i] += gain * src[i];
}

void Scale(Buffer& buffer, float gain) {
  for (float& s : buffer) s *= gain;
}

float Peak(std::span<const float> buffer) {
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Rms(std::span<const float> buffer) {
  if (buffer.empty()) return 0;
  double sum = 0;
  for (float s : buffer) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

// Leaves samples up to 0.9 as they are and bends the rest towards 1; 1.0 becomes about 0.976.
float SoftClip(float x) {
  const float a = std::fabs(x);
  constexpr float kKnee = 0.9f;
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  const float below = std::min(bent, 0.99999f);  // tanh rounds to exactly 1 in float
  return x < 0 ? -below : below;
}

float Saturate(float x) {
  return std::tanh(x);
}

void SoftClip(Buffer& buffer) {
  for (float& s : buffer) s = SoftClip(s);
}

void Normalize(Buffer& buffer, float peak) {
  const float current = Peak(buffer);
  if (current > 1e-9f) Scale(buffer, peak / current);
}

namespace {

// Finds the gain each sample needs, takes the lowest within the look-ahead, smooths that into
// ramps, and then lets the gain recover slowly.
void LimitOpen(Buffer& buffer, float ceiling, float releaseSeconds, int sampleRate) {
  const size_t n = buffer.size();
  const size_t look = std::max<size_t>(1, SecondsToSamples(0.002, sampleRate));
  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) {
    const float a = std::fabs(buffer[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0f;
  }
  // Lowest gain needed anywhere within `look` samples either side (a sliding minimum).
  std::vector<float> low(n);
  std::vector<size_t> window;  // indices with increasing need
  size_t head = 0;
  // j runs ahead of i and each index enters the window once, so the pass stays linear. An entry
  // followed by a later one with an equal or lower need can no longer be the minimum and is
  // dropped.
  for (size_t i = 0, j = 0; i < n; ++i) {
    for (; j < n && j <= i + look; ++j) {
      while (window.size() > head && need[window.back()] >= need[j]) window.pop_back();
      window.push_back(j);
    }
    while (window[head] + look < i) ++head;
    low[i] = need[window[head]];
  }
  // A box average over the look-ahead turns steps into ramps that still reach the needed gain.
  std::vector<float> ramp(n);
  double sum = 0;
  // Centres the average: output k averages minima from within the look-ahead of k, and each of
  // those already covers need[k], so the mean does not exceed it.
  const size_t half = look / 2;
  for (size_t i = 0; i < n + half; ++i) {
    if (i < n) sum += low[i];
    if (i >= look) sum -= low[i - look];
    if (i >= half)
      ramp[i - half] = static_cast<float>(sum / static_cast<double>(std::min(i + 1, look)));
  }
  const float recover = 1.0f - std::exp(-1.0f / std::max(1.0f, releaseSeconds * sampleRate));
  float gain = 1.0f;
  for (size_t i = 0; i < n; ++i) {
    gain = std::min(ramp[i], gain + (ramp[i] - gain) * recover);
    buffer[i] *= gain;
  }
}

}  // namespace

void Limit(Buffer& buffer, float ceiling, float releaseSeconds, bool loop, int sampleRate) {
  const size_t n = buffer.size();
  if (n == 0 || ceiling <= 0) return;
  if (!loop) {
    LimitOpen(buffer, ceiling, releaseSeconds, sampleRate);
  } else {
    // Run over end + whole + start: by the real start the gain has settled as it would in playback.
    const size_t wrap = std::min(n, SecondsToSamples(8.0 * releaseSeconds + 0.01, sampleRate));
    Buffer circle;
    circle.reserve(n + 2 * wrap);
    circle.insert(circle.end(), buffer.end() - static_cast<std::ptrdiff_t>(wrap), buffer.end());
    circle.insert(circle.end(), buffer.begin(), buffer.end());
    circle.insert(circle.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(wrap));
    LimitOpen(circle, ceiling, releaseSeconds, sampleRate);
    // Only the middle copy comes back, so the length stays and the gain runs on across the loop
    // point.
    std::copy(circle.begin() + static_cast<std::ptrdiff_t>(wrap),
              circle.begin() + static_cast<std::ptrdiff_t>(wrap + n), buffer.begin());
  }
  // Whatever rounding left over, the ceiling holds.
  for (float& s : buffer) s = std::clamp(s, -ceiling, ceiling);
}

float LoudLevel(std::span<const float> buffer, int sampleRate) {
  const size_t window = std::max<size_t>(1, SecondsToSamples(0.02, sampleRate));
  std::vector<float> levels;
  for (size_t at = 0; at < buffer.size(); at += window) {
    levels.push_back(Rms(buffer.subspan(at, std::min(window, buffer.size() - at))));
  }
  if (levels.empty()) return 0;
  std::sort(levels.begin(), levels.end(), std::greater<>());
  // Only the loudest 30 % of the 20 ms windows count, so pauses and tails do not pull the level
  // down: 50 windows keep 15, and a very short buffer keeps one.
  const size_t keep = std::max<size_t>(1, levels.size() * 3 / 10);
  double sum = 0;
  for (size_t i = 0; i < keep; ++i) sum += static_cast<double>(levels[i]) * levels[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(keep)));
}

void MatchLoudness(Buffer& buffer, float level, float ceiling, bool loop, int sampleRate) {
  const float current = LoudLevel(buffer, sampleRate);
  const float peak = Peak(buffer);
  if (current < 1e-9f || peak < 1e-9f) return;
  // The second term keeps peaks to twice the ceiling before limiting. Wanting 0.2 from 0.05 asks
  // for 4, but a peak of 0.8 under a ceiling of 0.9 allows 2.25, and the sound ends up quieter
  // than asked.
  Scale(buffer, std::min(level / current, 2.0f * ceiling / peak));
  Limit(buffer, ceiling, 0.08f, loop, sampleRate);
}

void FadeEdges(Buffer& buffer, float fadeInSeconds, float fadeOutSeconds, int sampleRate) {
  const size_t n = buffer.size();
  const size_t in = std::min(n, SecondsToSamples(fadeInSeconds, sampleRate));
  const size_t out = std::min(n, SecondsToSamples(fadeOutSeconds, sampleRate));
  for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) {
    buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

void FoldLoopTail(Buffer& buffer, size_t loopSamples) {
  if (loopSamples == 0) {
    buffer.clear();
    return;
  }
  // The modulo wraps tails longer than the loop too: with 1000 loop samples, 2300 adds to 300.
  for (size_t i = loopSamples; i < buffer.size(); ++i) buffer[i % loopSamples] += buffer[i];
  buffer.resize(loopSamples, 0.0f);
}

void RemoveDc(Buffer& buffer) {
  if (buffer.empty()) return;
  double mean = 0;
  for (float s : buffer) mean += s;
  mean /= static_cast<double>(buffer.size());
  for (float& s : buffer) s -= static_cast<float>(mean);
}

std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& buffer, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  clip->samples.resize(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i) {
    const float v = std::round(SoftClip(buffer[i]) * 32767.0f);
    // The loudest soft-clipped value, 0.99999 * 32767, rounds to 32767, which the clamp takes to
    // 32766.
    clip->samples[i] = static_cast<int16_t>(std::clamp(v, -32766.0f, 32766.0f));
  }
  return clip;
}

}  // namespace engine::synth
