/*
 * Simulates particles lazily: Update ages and counts them, while their motion is queued as
 * numbered steps. Emit appends a slot to several parallel arrays, Compact squeezes out expired
 * slots and Catch replays the steps each particle lacks, so these arrays must be changed together.
 * steps_[0] has the number firstStep_, and numbers keep rising even when steps are dropped, which
 * keeps movedTo_ valid.
 */
#include "platform/components/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace engine {

void ParticleSystem::Awake() {
  if (!seeded_) {
    random_.Seed(gameObject()->engine().random().NextU32() ^ 0x9e3779b97f4a7c15ULL);
    seeded_ = true;
  }
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Play can be called before Awake, so both seed; seeded_ limits this to one draw from the
  // engine's stream.
  if (!seeded_) {
    random_.Seed(gameObject()->engine().random().NextU32() ^ 0x9e3779b97f4a7c15ULL);
    seeded_ = true;
  }
  playing_ = true;
  // Particles of an earlier run stay; only the clock and the emission remainder start over.
  time_ = 0;
  emitDebt_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

// Leaves live_ alone: Clear zeroes it afterwards, and Update calls this only once it is zero.
void ParticleSystem::ClearSlots() const {
  particles_.clear();
  ages_.clear();
  lives_.clear();
  alive_.clear();
  movedTo_.clear();
  launches_.clear();
  launched_ = 0;
  firstStep_ += steps_.size();
  steps_.clear();
}

void ParticleSystem::Clear() {
  ClearSlots();
  live_ = 0;
}

const std::vector<Particle>& ParticleSystem::particles() const {
  // Compact goes first so that Catch does no work for expired slots and the reader sees only live
  // ones.
  Compact();
  Catch();
  return particles_;
}

void ParticleSystem::Compact() const {
  if (particles_.size() == static_cast<std::size_t>(live_)) return;
  std::size_t kept = 0, launched = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    if (Expired(i)) continue;
    if (kept != i) {
      particles_[kept] = particles_[i];
      ages_[kept] = ages_[i];
      lives_[kept] = lives_[i];
      alive_[kept] = 1;
      movedTo_[kept] = movedTo_[i];
      // launches_ covers only slots from launched_ on, so its index is shifted. With launched_ 3
      // and slot 1 expired, slot 3 moves to slot 2 while its launch stays at index 0, because
      // launched is 2 by then.
      if (i >= launched_) launches_[kept - launched] = launches_[i - launched_];
    }
    if (i < launched_) ++launched;
    ++kept;
  }
  particles_.resize(kept);
  ages_.resize(kept);
  lives_.resize(kept);
  alive_.resize(kept);
  movedTo_.resize(kept);
  launches_.resize(kept - launched);
  launched_ = launched;
}

void ParticleSystem::Catch() const {
  const std::uint64_t end = firstStep_ + steps_.size();
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    if (Expired(i)) continue;
    Particle& p = particles_[i];
    if (i >= launched_) {
      const Launch& l = launches_[i - launched_];
      const Vec3 dir{std::sin(l.tilt) * std::cos(l.yaw), std::cos(l.tilt),
                     std::sin(l.tilt) * std::sin(l.yaw)};
      p.velocity = l.rotation * dir * l.speed;
    }
    // Velocity changes before position, so a step's gravity already affects its own movement: with
    // dt 0.1, gravity 4 and upward speed 5, the speed becomes 4.6 and the particle rises 0.46.
    // Merging steps would give other results than moving every frame.
    for (std::uint64_t s = movedTo_[i]; s < end; ++s) {
      const Step& step = steps_[static_cast<std::size_t>(s - firstStep_)];
      p.velocity.y -= step.gravity * step.dt;
      p.position += p.velocity * step.dt;
      p.rotation += 90.0f * step.dt;
    }
    movedTo_[i] = end;
    p.age = ages_[i];
  }
  firstStep_ = end;
  steps_.clear();
  launches_.clear();
  // Marks all launches as used, even those of expired slots that got no velocity; Compact removes
  // such slots before the list is read.
  launched_ = particles_.size();
}

void ParticleSystem::TrimSteps() {
  const std::uint64_t end = firstStep_ + steps_.size();
  // Starting from end means that all steps go if no live particle needs one. With firstStep_ 100,
  // 128 steps and a lowest movedTo_ of 180, 80 steps are erased and 48 stay.
  std::uint64_t needed = end;
  for (std::size_t i = 0; i < particles_.size(); ++i)
    if (!Expired(i)) needed = std::min(needed, movedTo_[i]);
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(needed - firstStep_));
  firstStep_ = needed;
  if (steps_.size() >= kMaxSteps) Catch();
  // Doubling spaces out the scans when many steps must stay: 100 left puts the next trim at 200.
  trimAt_ = std::max(kTrimSteps, 2 * steps_.size());
}

void ParticleSystem::Emit(int count) {
  Transform& t = transform();
  Vec3 origin = t.position();
  Quat rot = t.rotation();
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && live_ < maxParticles; ++i) {
    // The order of the draws is part of the result: reordering them changes the effect a given
    // seed produces.
    const float yaw = random_.Range(0.0f, 360.0f) * kDegToRad;
    const float tilt = random_.Range(0.0f, spread) * kDegToRad;
    const float speed = startSpeed * random_.Range(0.7f, 1.0f);
    Particle p;
    p.position = origin;
    p.lifetime = startLifetime * random_.Range(0.8f, 1.2f);
    p.size = startSize * random_.Range(0.7f, 1.3f);
    p.rotation = random_.Range(0.0f, 360.0f);
    p.color = startColor;
    if (randomColor) {
      float h = random_.Range(0.0f, 6.0f);
      float f = h - std::floor(h);
      // The whole part of h picks the row and f blends within it: 1.25 gives row 1 with f 0.25, so
      // {0.75, 1, 0}.
      Color hues[6] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
      Color c = hues[static_cast<int>(h) % 6];
      p.color = {c.r * startColor.r, c.g * startColor.g, c.b * startColor.b, startColor.a};
    }
    particles_.push_back(p);
    ages_.push_back(p.age);
    lives_.push_back(p.lifetime);
    alive_.push_back(1);
    // Skips the steps already queued, which happened before this particle existed.
    movedTo_.push_back(firstStep_ + steps_.size());
    launches_.push_back({rot, yaw, tilt, speed});
    ++live_;
  }
}

void ParticleSystem::Update(float dt) {
  // Stopped with nothing left to show (most systems, most of the time): nothing to age or emit.
  if (!playing_ && ages_.empty()) {
    // An effect with destroyWhenDone set and looping off must be playing by its first Update, or
    // its object is destroyed here.
    if (destroyWhenDone && !looping) gameObject()->engine().Destroy(gameObject());
    return;
  }
  // Ages every particle and counts out those that reach their lifetime (expired ones age on
  // unseen until they are removed).
  int expiring = 0;
  float* ages = ages_.data();
  const float* lives = lives_.data();
  std::int32_t* alive = alive_.data();
  for (std::size_t i = 0, n = ages_.size(); i < n; ++i) {
    const float age = ages[i] + dt;
    // Gives 1 only in the frame where a counted particle reaches its lifetime, so each leaves
    // live_ once.
    const std::int32_t expires = alive[i] & static_cast<std::int32_t>(age >= lives[i]);
    expiring += expires;
    alive[i] &= ~expires;
    ages[i] = age;
  }
  live_ -= expiring;
  // The live ones' motion this frame, applied when they are next looked at.
  if (live_ == 0) {
    ClearSlots();
  } else {
    // Waiting until half the slots are expired keeps the copying rare: 100 live ones allow up to
    // 199 slots.
    if (particles_.size() >= 2 * static_cast<std::size_t>(live_)) Compact();
    steps_.push_back({dt, gravity});
    if (steps_.size() >= trimAt_) TrimSteps();
  }
  if (!playing_) {
    if (destroyWhenDone && !looping && live_ == 0) gameObject()->engine().Destroy(gameObject());
    return;
  }
  time_ += dt;
  if (!looping && time_ >= duration) {
    playing_ = false;
    return;
  }
  // The fraction carries over to later frames: 10 per second at dt 0.25 gives 2.5, so 2 are
  // emitted, then 3.
  emitDebt_ += emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("randomColor", &ParticleSystem::randomColor)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("additive", &ParticleSystem::additive)
      .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .Getter("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
      .Getter("particleCount", [](const ParticleSystem& p) { return p.particleCount(); })
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("SetEmissionRate", &ParticleSystem::SetEmissionRate)
      .Method("SetStartColor", &ParticleSystem::SetStartColor);
}

}  // namespace engine
