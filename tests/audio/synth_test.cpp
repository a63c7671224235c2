/*
 * Exercises the synth from its random numbers and oscillators up to whole songs, mostly by
 * rendering samples into a Buffer and measuring the result. EstimatePitch and Cents turn a
 * rendered note into a tuning error, and GainAt compares a filter's settled output with a
 * full-scale sine. Envelope, Glide and Echo are stepped one sample at a time, so their tests count
 * samples as time: 441 steps stand for 10 ms, which holds at 44100 samples a second.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/audio/sequencer.h"

namespace engine::synth {
namespace {

// Fundamental by normalized autocorrelation (50 Hz to 2 kHz): the first lag that correlates
// nearly as well as the best one, so a multiple of the period does not win.
float EstimatePitch(const Buffer& b, size_t from, size_t length) {
  // At 44100 Hz these are lags 22 to 882. The loop goes one lag further, so the buffer must hold
  // more than from + length + maxLag samples.
  const int minLag = kSampleRate / 2000, maxLag = kSampleRate / 50;
  // Indexed by lag directly; the extra slot at maxLag + 1 gives the last candidate a right-hand
  // neighbour.
  std::vector<double> r(maxLag + 2, 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = from; i < from + length; ++i) {
      xy += static_cast<double>(b[i]) * b[i + lag];
      xx += static_cast<double>(b[i]) * b[i];
      yy += static_cast<double>(b[i + lag]) * b[i + lag];
    }
    // Dividing by the energy of both windows keeps a decaying note from favouring short lags; the
    // tiny term turns silence into 0 instead of 0/0.
    r[lag] = xy / std::sqrt(xx * yy + 1e-30);
    best = std::max(best, r[lag]);
  }
  int lag = minLag + 1;
  // At 441 Hz lags 100, 200 and 300 all correlate almost perfectly; scanning upwards stops at 100,
  // the true period. If nothing qualifies, the scan ends at maxLag.
  while (lag < maxLag && !(r[lag] > 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]))
    ++lag;
  // Parabolic refinement around the peak for sub-sample accuracy.
  const double a = r[lag - 1], c = r[lag + 1], m = r[lag];
  // The vertex of the parabola through the three points leans towards the higher neighbour: a =
  // 0.8, m = 1, c = 0.9 gives 0.5 * -0.1 / -0.3, about +0.17 of a sample.
  const double shift = 0.5 * (a - c) / (a - 2 * m + c);
  return static_cast<float>(kSampleRate / (lag + shift));
}

// Signed distance in cents, positive when hz is above the reference: 880 against 440 gives 1200,
// one octave. Both arguments must be above zero.
float Cents(float hz, float reference) {
  return 1200.0f * std::log2(hz / reference);
}

TEST(SynthRng, SameSeedSameStreamAndValuesInRange) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Uniform();
    EXPECT_EQ(x, b.Uniform());
    differs |= x != c.Uniform();
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    const int k = a.Int(-2, 2);
    // The result is dropped on purpose: b has to draw whatever a draws, or the two streams would
    // fall out of step and the next Uniform comparison would fail.
    b.Int(-2, 2);
    EXPECT_GE(k, -2);
    EXPECT_LE(k, 2);
  }
  EXPECT_TRUE(differs);
}

struct WaveCase {
  Wave wave;
  const char* label;
};

class SynthOscillator : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthOscillator, RunsAtItsFrequencyWithinRange) {
  // 441 Hz makes a cycle exactly 100 samples long. One whole sample of lag is then worth over 4
  // Hz, so the 1 Hz tolerance below relies on the parabolic refinement.
  Oscillator osc(GetParam().wave, 441.0f);
  Buffer b(kSampleRate);
  for (float& s : b) s = osc.Next();
  EXPECT_NEAR(EstimatePitch(b, 0, 8000), 441.0f, 1.0f);
  EXPECT_LE(Peak(b), 1.2f);  // polyBLEP may overshoot a little, never wildly
  // A full-scale saw or triangle has an RMS of about 0.58, a sine 0.71 and a square 1, so 0.4
  // catches a wave that is far too quiet.
  EXPECT_GT(Rms(b), 0.4f);
}

// The prefix registers these as Waves/SynthOscillator, which is why the plain TEST below can reuse
// the suite name. Labels become part of the test names, so they may hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Waves, SynthOscillator,
                         ::testing::Values(WaveCase{Wave::kSine, "sine"},
                                           WaveCase{Wave::kSquare, "square"},
                                           WaveCase{Wave::kSaw, "saw"},
                                           WaveCase{Wave::kTriangle, "triangle"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SynthOscillator, NoiseIsSeeded) {
  Oscillator a(Wave::kNoise, 0, kSampleRate, 7), b(Wave::kNoise, 0, kSampleRate, 7),
      c(Wave::kNoise, 0, kSampleRate, 8);
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    // Different seeds may still agree on a sample by chance, so a few matches are tolerated
    // instead of demanding none.
    same += x == c.Next();
  }
  EXPECT_LT(same, 5);
}

TEST(SynthEnvelope, AttackSustainRelease) {
  const Adsr adsr{0.01f, 0.05f, 0.5f, 0.02f};
  Envelope env(adsr);
  env.NoteOn();
  float peak = 0;
  for (int i = 0; i < 441; ++i) peak = std::max(peak, env.Next());  // 10 ms: the attack
  EXPECT_NEAR(peak, 1.0f, 0.01f);
  // Half a second is ten times the 50 ms decay, enough for the level to settle on the sustain.
  for (int i = 0; i < 44100 / 2; ++i) env.Next();
  EXPECT_NEAR(env.level(), 0.5f, 1e-3f);
  env.NoteOff();
  for (int i = 0; i < 882; ++i) {  // the 20 ms release, sliding down without overshoot
    const float before = env.level();
    EXPECT_LE(env.Next(), before);
    EXPECT_GE(env.level(), 0.0f);
  }
  env.Next();
  EXPECT_TRUE(env.done());
  // The stateless form agrees.
  EXPECT_NEAR(AdsrLevel(adsr, 0.005f, 1.0f), 0.5f, 1e-6f);
  // 0.6 s lies after attack and decay (0.06 s) but before the release at 1 s, so the sustain level
  // is due. 1.03 s is 30 ms into a 20 ms release, so the level must be exactly zero.
  EXPECT_NEAR(AdsrLevel(adsr, 0.6f, 1.0f), 0.5f, 1e-3f);
  EXPECT_EQ(AdsrLevel(adsr, 1.03f, 1.0f), 0.0f);
}

TEST(SynthGlide, ReachesTheTargetOnALogCurve) {
  Glide g(100.0f, 400.0f, 0.1f);
  float mid = 0;
  // 0.1 s is 4410 samples. The midpoint is the geometric mean, sqrt(100 * 400) = 200; a glide
  // linear in Hz would pass 250 there.
  for (int i = 0; i < 4410; ++i) {
    const float v = g.Next();
    if (i == 2205) mid = v;
  }
  EXPECT_NEAR(mid, 200.0f, 1.0f);  // halfway in time is halfway in pitch
  // Exact equality: the glide must land on the target itself, without rounding residue, and stay
  // there.
  EXPECT_EQ(g.value(), 400.0f);
  EXPECT_EQ(g.Next(), 400.0f);
}

// Gain of a filter for a sine at `hz`, after it settles.
template <typename Process>
float GainAt(float hz, Process process) {
  Oscillator osc(Wave::kSine, hz);
  Buffer out(kSampleRate / 2);
  for (float& s : out) s = process(osc.Next());
  // The first quarter second is skipped as settling time. Dividing by the RMS of a unit sine,
  // sqrt(0.5), makes an unchanged signal read as gain 1.
  return Rms(std::span<const float>(out).subspan(out.size() / 2)) / std::sqrt(0.5f);
}

TEST(SynthFilter, PassAndStopBands) {
  struct Case {
    const char* label;
    float hz;
    float minGain, maxGain;
    // Holds the per-sample processing function of an already built filter, not a factory.
    std::function<float(float)> make;
  };
  auto lowPass = [] { return std::make_shared<OnePoleLowPass>(500.0f); };
  auto highPass = [] { return std::make_shared<OnePoleHighPass>(2000.0f); };
  auto bandPass = [] { return std::make_shared<BandPass>(1000.0f, 5.0f); };
  // Copies of the returned lambda share one filter through the shared_ptr, so passing it by value
  // to GainAt keeps a single running state. Each case calls its factory again and so starts with a
  // fresh filter.
  auto wrap = [](auto filter) { return [filter](float x) { return filter->Process(x); }; };
  const Case cases[] = {
      {"lowpass passes lows", 50, 0.95f, 1.01f, wrap(lowPass())},
      {"lowpass cuts highs", 8000, 0.0f, 0.1f, wrap(lowPass())},
      {"highpass passes highs", 15000, 0.95f, 1.05f, wrap(highPass())},
      {"highpass cuts lows", 60, 0.0f, 0.05f, wrap(highPass())},
      {"bandpass unity at centre", 1000, 0.95f, 1.05f, wrap(bandPass())},
      {"bandpass cuts an octave below", 500, 0.0f, 0.2f, wrap(bandPass())},
      {"bandpass cuts an octave above", 2000, 0.0f, 0.2f, wrap(bandPass())},
  };
  for (const Case& c : cases) {
    const float gain = GainAt(c.hz, c.make);
    EXPECT_GE(gain, c.minGain) << c.label;
    EXPECT_LE(gain, c.maxGain) << c.label;
  }
}

TEST(SynthMix, SoftClipNeverReachesFullScale) {
  EXPECT_EQ(SoftClip(0.5f), 0.5f);
  EXPECT_EQ(SoftClip(-0.89f), -0.89f);
  // Carries the previous output along, so the sweep proves the curve never falls. Going up to 50
  // matters because a curve that merely approaches 1 can round to exactly 1.0f for large inputs.
  float last = 0;
  for (float x = 0; x < 50; x += 0.01f) {
    const float y = SoftClip(x);
    EXPECT_GE(y, last);
    EXPECT_LT(y, 1.0f);
    EXPECT_EQ(SoftClip(-x), -y);
    last = y;
  }
}

TEST(SynthMix, LimiterHoldsTheCeilingWithoutTouchingTheRest) {
  Buffer b(kSampleRate);
  Oscillator osc(Wave::kSine, 300.0f);
  // A peak of 0.3 is well under the 0.89 ceiling, so the spike alone gives the limiter something
  // to do.
  for (float& s : b) s = 0.3f * osc.Next();
  const Buffer before = b;
  b[10000] = 2.0f;  // a spike
  Limit(b, 0.89f, 0.05f);
  EXPECT_LE(Peak(b), 0.89f);
  // Far before the spike and long after it (the release), nothing changed.
  for (size_t i : {size_t{100}, size_t{9000}, size_t{40000}})
    EXPECT_NEAR(b[i], before[i], 1e-4f) << i;
  // The gain rode down smoothly: no sample jumps more than the sine itself could.
  for (size_t i = 9800; i < 10200; ++i) {
    // Both steps that involve the spike sample, into it and out of it, are left out.
    if (i == 10000 || i == 10001) continue;
    // A 300 Hz sine of amplitude 0.3 moves at most 0.3 * 2 * pi * 300 / 44100, about 0.013 a
    // sample; the rest of the 0.03 is room for the changing gain.
    EXPECT_LT(std::fabs(b[i] - b[i - 1]), 0.03f) << i;
  }
}

TEST(SynthMix, MatchLoudnessAndFoldLoopTail) {
  Buffer b(kSampleRate);
  Oscillator osc(Wave::kSine, 200.0f);
  for (float& s : b) s = 0.05f * osc.Next();
  MatchLoudness(b, 0.2f);
  EXPECT_NEAR(LoudLevel(b), 0.2f, 0.005f);

  Buffer loop = {1, 2, 3, 4, 5, 6, 7};
  FoldLoopTail(loop, 3);  // 4..7 ring past the end and land on the start
  // The tail is longer than the loop, so it must wrap more than once: index 6 lands on index 0
  // again, giving 12, 7, 9.
  EXPECT_EQ(loop, (Buffer{1 + 4 + 7, 2 + 5, 3 + 6}));
}

TEST(SynthEcho, RepeatsAtTheDelayEachQuieterThanTheLast) {
  Echo echo(0.1f, 0.5f, 0.5f);
  Buffer out(kSampleRate / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = echo.Process(i == 0 ? 1.0f : 0.0f);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(Peak(std::span<const float>(out).subspan(1, 4408)), 0.0f);  // silence until the repeat
  EXPECT_NEAR(out[4410], 0.5f, 1e-6f);
  // The second repeat is due at sample 8820. Its peak is sought in a window, and it must stay
  // below 0.25, so it has to lose more than two plain halvings would take.
  const float second = Peak(std::span<const float>(out).subspan(8800, 100));
  EXPECT_GT(second, 0.05f);
  EXPECT_LT(second, 0.5f * 0.5f);
}

struct PitchCase {
  Instrument instrument;
  int midi;
  float cents;
  const char* label;
};

class SynthInstrumentPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SynthInstrumentPitch, PlaysInTune) {
  const PitchCase& c = GetParam();
  Note note;
  note.instrument = c.instrument;
  note.pitch = c.midi;
  note.cents = c.cents;
  note.beats = 2;
  const Buffer b = RenderNote(note, 120);
  // Fatal on failure, because EstimatePitch below reads up to sample 16882 without checking the
  // size. Two beats at 120 bpm last one second.
  ASSERT_GT(b.size(), size_t{30000});
  const float hz = EstimatePitch(b, 8000, 8000);
  // Measured against the undetuned note, so the detune itself must show: a note set 45 cents sharp
  // passes between 33 and 57.
  EXPECT_NEAR(Cents(hz, MidiToHz(static_cast<float>(c.midi))), c.cents, 12.0f) << hz << " Hz";
  EXPECT_LT(Peak(b), 2.0f);
  EXPECT_EQ(b.back(), 0.0f);  // faded out: no click when the note's buffer ends
}

// Pitches must stay inside EstimatePitch's range of 50 Hz to 2 kHz; the lowest here, bass note 40,
// is about 82 Hz.
INSTANTIATE_TEST_SUITE_P(Instruments, SynthInstrumentPitch,
                         ::testing::Values(PitchCase{Instrument::kGuitar, 57, 0, "guitar_a3"},
                                           PitchCase{Instrument::kGuitar, 76, 0, "guitar_e5"},
                                           PitchCase{Instrument::kGuitar, 64, 45, "guitar_sharp"},
                                           PitchCase{Instrument::kPiano, 60, 0, "piano"},
                                           PitchCase{Instrument::kPiano, 72, -40, "piano_flat"},
                                           PitchCase{Instrument::kBass, 40, 0, "bass"},
                                           PitchCase{Instrument::kLead, 72, 0, "lead"},
                                           PitchCase{Instrument::kPad, 64, 0, "pad"},
                                           PitchCase{Instrument::kBrass, 67, 0, "brass"},
                                           PitchCase{Instrument::kVoice, 69, 0, "voice"},
                                           PitchCase{Instrument::kVoice, 64, -50, "voice_flat"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SynthSequencer, NotesLandOnTheirBeatsAndLoopsHaveExactLength) {
  Song song;
  song.bpm = 120;
  song.lengthBeats = 8;
  // Without reverb, no reverb tail can wrap round to the loop's start and be mistaken for the
  // note's onset.
  song.reverb = 0;
  Note n;
  n.instrument = Instrument::kPiano;
  n.beat = 2;  // 1 s at 120 bpm
  song.notes.push_back(n);
  const Buffer b = RenderSong(song);
  EXPECT_EQ(b.size(), size_t{4 * kSampleRate});
  size_t first = 0;
  while (first < b.size() && std::fabs(b[first]) < 1e-3f) ++first;
  // The margin of 100 samples, about 2 ms, gives the attack time to rise above the threshold.
  EXPECT_NEAR(static_cast<double>(first), kSampleRate, 100.0);

  // A note ringing over the end of a loop comes back at its start.
  song.notes[0].beat = 7.5;
  // From beat 7.5 the note lasts to 9.5, so 1.5 beats, or 0.75 s, pass the end of the 8-beat loop.
  song.notes[0].beats = 2;
  const Buffer wrapped = RenderSong(song);
  EXPECT_GT(Peak(std::span<const float>(wrapped).first(kSampleRate / 4)), 0.05f);

  // Not a loop: the tail is kept (and trimmed once silent).
  song.loop = false;
  EXPECT_GT(RenderSong(song).size(), size_t{4 * kSampleRate});
}

}  // namespace
}  // namespace engine::synth
