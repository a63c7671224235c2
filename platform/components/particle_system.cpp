#include "platform/components/particle_system.h"

#include <algorithm>
#include <cmath>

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
  if (!seeded_) {
    random_.Seed(gameObject()->engine().random().NextU32() ^ 0x9e3779b97f4a7c15ULL);
    seeded_ = true;
  }
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  Transform& t = transform();
  Vec3 origin = t.position();
  Quat rot = t.rotation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float yaw = random_.Range(0.0f, 360.0f) * kDegToRad;
    float tilt = random_.Range(0.0f, spread) * kDegToRad;
    Vec3 dir{std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw)};
    Particle p;
    p.position = origin;
    p.velocity = rot * dir * (startSpeed * random_.Range(0.7f, 1.0f));
    p.lifetime = startLifetime * random_.Range(0.8f, 1.2f);
    p.size = startSize * random_.Range(0.7f, 1.3f);
    p.rotation = random_.Range(0.0f, 360.0f);
    p.color = startColor;
    if (randomColor) {
      float h = random_.Range(0.0f, 6.0f);
      float f = h - std::floor(h);
      Color hues[6] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
      Color c = hues[static_cast<int>(h) % 6];
      p.color = {c.r * startColor.r, c.g * startColor.g, c.b * startColor.b, startColor.a};
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Update(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += 90.0f * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) {
    if (destroyWhenDone && !looping && particles_.empty()) gameObject()->engine().Destroy(gameObject());
    return;
  }
  time_ += dt;
  if (!looping && time_ >= duration) {
    playing_ = false;
    return;
  }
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
