// Building blocks for making the game's sounds in code: oscillators, envelopes, filters, glides,
// echo and reverb, mixing. Everything is deterministic: noise comes from a seeded generator and no
// block reads the clock or global state, so the same calls give the same samples on every run.
// Samples are mono floats, nominally in [-1, 1], at the sample rate each block is made with.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine::synth {

using Buffer = std::vector<float>;
constexpr int kSampleRate = 44100;

float MidiToHz(float midi);
float CentsToRatio(float cents);
size_t SecondsToSamples(double seconds, int sampleRate = kSampleRate);

// ---- Randomness ------------------------------------------------------------------------------

// Small, fast generator with a fixed algorithm (the standard library's distributions differ between
// implementations, which would change our sounds from one platform to another).
class Rng {
 public:
  explicit Rng(uint64_t seed);
  uint32_t NextU32();
  float Uniform();                  // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
  float Bipolar() { return Range(-1.0f, 1.0f); }
  int Int(int lo, int hiInclusive);
  bool Chance(float p) { return Uniform() < p; }

 private:
  uint64_t state_;
};

// Mixes a few numbers into one seed, so each voice of a crowd gets its own stream.
uint64_t MixSeed(uint64_t a, uint64_t b);

// ---- Oscillators ------------------------------------------------------------------------------

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

// Square and saw are band-limited (polyBLEP), so high notes do not alias into hiss.
class Oscillator {
 public:
  Oscillator(Wave wave, float hz, int sampleRate = kSampleRate, uint64_t seed = 1);
  void SetFrequency(float hz);
  void SetPulseWidth(float width) { pulseWidth_ = width; }  // square only, (0, 1)
  void SetPhase(float phase01) { phase_ = phase01; }
  float Next();

 private:
  Wave wave_;
  float sampleRate_;
  float phase_ = 0;
  float step_ = 0;
  float pulseWidth_ = 0.5f;
  float triangle_ = 0;
  Rng rng_;
};

// Table sine of a phase in turns (1.0 = one cycle); much cheaper than std::sin per sample.
float FastSin(float turns);

// ---- Envelopes --------------------------------------------------------------------------------

struct Adsr {
  float attack = 0.005f;  // seconds
  float decay = 0.1f;
  float sustain = 0.7f;  // level
  float release = 0.1f;
};

// Gate-driven ADSR: attack and release are linear (no clicks), decay is exponential.
class Envelope {
 public:
  Envelope(const Adsr& adsr, int sampleRate = kSampleRate);
  void NoteOn();
  void NoteOff();
  float Next();
  bool done() const { return stage_ == Stage::kIdle; }
  float level() const { return level_; }

 private:
  enum class Stage { kIdle, kAttack, kDecay, kSustain, kRelease };
  Adsr adsr_;
  float sampleRate_;
  Stage stage_ = Stage::kIdle;
  float level_ = 0;
  float releaseStep_ = 0;
};

// Level of an ADSR for a note held `gate` seconds, at time t since note-on.
float AdsrLevel(const Adsr& adsr, float t, float gate);

// Exponential decay to -60 dB in `seconds`, as a per-sample multiplier.
float DecayFactor(float seconds, int sampleRate = kSampleRate);

// ---- Glides ------------------------------------------------------------------------------------

// Moves from one value to another over a time, on a log curve (even in pitch) or a straight line.
class Glide {
 public:
  Glide(float from, float to, float seconds, int sampleRate = kSampleRate, bool exponential = true);
  float Next();
  float value() const { return value_; }

 private:
  float value_, to_, factor_, step_;
  size_t left_;
  bool exponential_;
};

// ---- Filters -----------------------------------------------------------------------------------

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(float cutoffHz, int sampleRate = kSampleRate);
  void SetCutoff(float cutoffHz);
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float sampleRate_, a_ = 1, y_ = 0;
};

class OnePoleHighPass {
 public:
  explicit OnePoleHighPass(float cutoffHz, int sampleRate = kSampleRate);
  void SetCutoff(float cutoffHz);
  float Process(float x) {
    y_ = gain_ * (x - x_) + p_ * y_;
    x_ = x;
    return y_;
  }

 private:
  float sampleRate_, p_ = 0, gain_ = 1, x_ = 0, y_ = 0;
};

// State-variable filter (trapezoidal form: stable for any cutoff below Nyquist and while swept).
class StateVariableFilter {
 public:
  StateVariableFilter(float cutoffHz, float q, int sampleRate = kSampleRate);
  void Set(float cutoffHz, float q);
  struct Out {
    float low, band, high;
  };
  Out Process(float x);
  float LowPass(float x) { return Process(x).low; }
  float HighPass(float x) { return Process(x).high; }

 private:
  float sampleRate_, g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Resonant band-pass with unity gain at the centre: formants, claps, swooshes.
class BandPass {
 public:
  BandPass(float centerHz, float q, int sampleRate = kSampleRate)
      : svf_(centerHz, q, sampleRate), q_(q) {}
  void Set(float centerHz, float q) {
    svf_.Set(centerHz, q);
    q_ = q;
  }
  float Process(float x) { return svf_.Process(x).band / q_; }

 private:
  StateVariableFilter svf_;
  float q_;
};

// ---- Time effects ------------------------------------------------------------------------------

// Feedback delay; Process() returns the input with its echoes.
class Echo {
 public:
  Echo(float delaySeconds, float feedback, float wet, int sampleRate = kSampleRate);
  float Process(float x);

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_, wet_;
  OnePoleLowPass tone_;  // each repeat a little darker
};

// A light room: parallel damped combs into series all-passes. Process() returns only the wet part.
class Reverb {
 public:
  explicit Reverb(float roomSize = 0.7f, float damping = 0.4f, int sampleRate = kSampleRate);
  float Process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
  float feedback_, damping_;
};

// Runs a whole buffer through a reverb and adds `wet` of it back; the buffer grows by `tail`.
void AddReverb(Buffer& buffer, float wet, float roomSize = 0.7f, float damping = 0.4f,
               float tailSeconds = 1.5f, int sampleRate = kSampleRate);

// ---- Mixing ------------------------------------------------------------------------------------

// Adds src * gain into dst starting at `offset` samples (growing dst as needed).
void MixInto(Buffer& dst, std::span<const float> src, size_t offset, float gain = 1.0f);
void Scale(Buffer& buffer, float gain);
float Peak(std::span<const float> buffer);
float Rms(std::span<const float> buffer);
// The safety limiter: linear up to 0.9, then bends smoothly towards ±1 without ever reaching it.
float SoftClip(float x);
// Warm saturation (tanh) for instruments that want to be driven: kicks, buzzers.
float Saturate(float x);
void SoftClip(Buffer& buffer);
// Scales so the loudest sample sits at `peak` (a silent buffer is left alone).
void Normalize(Buffer& buffer, float peak = 0.89f);
// Peak limiter: gain rides down smoothly just before any sample above `ceiling` (so it never clips
// and never clicks) and recovers over `releaseSeconds`. A loop is limited as the circle it plays
// as, so the gain matches where its end meets its start.
void Limit(Buffer& buffer, float ceiling = 0.89f, float releaseSeconds = 0.08f, bool loop = false,
           int sampleRate = kSampleRate);
// The level of the loud part of a sound: RMS over its loudest 30% of 20 ms windows. Fairer than
// the peak for matching a handclap to a buzzer.
float LoudLevel(std::span<const float> buffer, int sampleRate = kSampleRate);
// Brings the loud part to `level` (RMS), then limits the peaks to `ceiling`. Sharp sounds (clicks)
// are limited by at most 6 dB and stay quieter rather than lose their snap.
void MatchLoudness(Buffer& buffer, float level, float ceiling = 0.89f, bool loop = false,
                   int sampleRate = kSampleRate);
// Linear fades at both ends, so one-shots start and stop without a click.
void FadeEdges(Buffer& buffer, float fadeInSeconds, float fadeOutSeconds,
               int sampleRate = kSampleRate);
// For loops: whatever rings past `loopSamples` (reverb, release tails) is added back onto the
// start, so the loop point is seamless; the buffer is cut to exactly loopSamples.
void FoldLoopTail(Buffer& buffer, size_t loopSamples);
// Removes a constant offset (which no speaker plays and which would click when a sound starts).
void RemoveDc(Buffer& buffer);

// Soft-clips, then converts to 16-bit (never reaching full scale).
std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& buffer,
                                  int sampleRate = kSampleRate);

}  // namespace engine::synth
