#include "minigames/fall/fall_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "art/audio/sound_kit.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/assets.h"

namespace Fall {
namespace {

namespace synth = engine::synth;
using synth::Buffer;
using Clip = std::shared_ptr<const engine::AudioClip>;

constexpr float kTau = 2 * engine::kPi;

float Seconds(size_t i) {
  return static_cast<float>(i) / synth::kSampleRate;
}

Clip FanWind() {
  // Air pushed up past the blades: coloured noise breathing slowly, the blades' beat in it and a
  // low motor hum. Every modulation repeats within the loop, and its last moment is cross-faded
  // into its first, so the loop has no seam.
  const float loop = 2.0f, overlap = 0.25f;
  const size_t n = synth::SecondsToSamples(loop), fade = synth::SecondsToSamples(overlap);
  Buffer raw(n + fade, 0.0f);
  synth::Rng rng(4101);
  synth::StateVariableFilter air(900.0f, 0.7f);
  synth::BandPass rush(2400.0f, 1.2f);
  for (size_t i = 0; i < raw.size(); ++i) {
    const float t = Seconds(i);
    if (i % 32 == 0) air.Set(700.0f + 250.0f * std::sin(kTau * t / loop), 0.7f);
    const float beat = 0.82f + 0.18f * std::sin(kTau * 14.0f * t);  // four blades, 3.5 turns/s
    const float noise = rng.Bipolar();
    const float hum = 0.22f * std::sin(kTau * 98.0f * t) + 0.08f * std::sin(kTau * 196.0f * t);
    raw[i] = beat * (air.LowPass(noise) + 0.25f * rush.Process(noise)) + hum;
  }
  Buffer out(raw.begin(), raw.begin() + static_cast<long>(n));
  for (size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = out[i] * k + raw[n + i] * (1 - k);
  }
  return art::FinishLoop("fan_wind", std::move(out), art::kQuietLevel);
}

Clip FallDrop() {
  // A slide whistle dropping away, with a wobble.
  const float seconds = 0.55f;
  Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Glide pitch(1500.0f, 330.0f, seconds);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float hz = pitch.Next() * (1 + 0.025f * std::sin(kTau * 7.0f * t));
    phase += hz / synth::kSampleRate;
    const float env = std::min(1.0f, t / 0.02f) * (1 - 0.5f * t / seconds);
    out[i] = env * (synth::FastSin(phase) + 0.18f * synth::FastSin(2 * phase));
  }
  return art::FinishOneShot("fall_drop", std::move(out), art::kEffectLevel, 0.005f, 0.06f);
}

Clip MatThump() {
  // A body landing on a padded mat: a deep soft thud and the puff of air pressed out of it.
  const float seconds = 0.5f;
  Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Glide pitch(140.0f, 55.0f, 0.12f);
  synth::Rng rng(4301);
  synth::StateVariableFilter puff(700.0f, 0.6f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    phase += pitch.Next() / synth::kSampleRate;
    const float body = synth::FastSin(phase) * std::min(1.0f, t / 0.003f) * std::exp(-t / 0.09f);
    const float air =
        puff.LowPass(rng.Bipolar()) * std::min(1.0f, t / 0.01f) * std::exp(-t / 0.12f);
    out[i] = body + 0.7f * air;
  }
  return art::FinishOneShot("mat_thump", std::move(out), art::kEffectLevel, 0.001f, 0.08f);
}

Clip LiftRush() {
  // Air rushing up: a band of noise sweeping up as it swells, with a rising tone under it.
  const float seconds = 1.0f;
  Buffer out(synth::SecondsToSamples(seconds), 0.0f);
  synth::Rng rng(4401);
  synth::BandPass band(300.0f, 2.0f);
  synth::Glide pitch(220.0f, 660.0f, seconds);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float u = Seconds(i) / seconds;
    if (i % 16 == 0) band.Set(300.0f + 2600.0f * u * u, 2.0f);
    phase += pitch.Next() / synth::kSampleRate;
    const float env = std::sin(engine::kPi * std::pow(u, 0.7f));
    out[i] = env * (band.Process(rng.Bipolar()) + 0.12f * synth::FastSin(phase));
  }
  return art::FinishOneShot("lift_rush", std::move(out), art::kEffectLevel, 0.01f, 0.08f);
}

// Each sound is made once per process, the first time any game plays it.
Clip Cached(const std::string& name, Clip (*build)()) {
  static std::mutex mutex;
  static std::map<std::string, Clip, std::less<>> made;
  std::lock_guard lock(mutex);
  Clip& slot = made[name];
  if (!slot) slot = build();
  return slot;
}

}  // namespace

void AddFallSounds(engine::Assets& assets) {
  const std::pair<const char*, Clip (*)()> sounds[] = {{"fan_wind", FanWind},
                                                       {"fall_drop", FallDrop},
                                                       {"mat_thump", MatThump},
                                                       {"lift_rush", LiftRush}};
  for (const auto& [name, build] : sounds) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = name;
    clip->build = [name = std::string(name), build = build] { return Cached(name, build); };
    assets.Add(clip);
  }
}

}  // namespace Fall
