// A particle effect moves its particles only when they are looked at: whatever frames a reader
// skips, it must find exactly what a reader that looked at every frame finds, and that is where a
// particle launched from the emitter and pulled down by gravity should be.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/components/particle_system.h"
#include "platform/core/engine.h"

namespace {

using engine::Particle;
using engine::ParticleSystem;

struct Outcome {
  std::vector<int> counts;          // particleCount after every frame
  std::vector<Particle> particles;  // the particles after the last frame
};

struct Effect {
  float lifetime;
  float rate;
  int frames;
};

// Plays one effect on a fresh engine of a fixed seed: frame steps of three lengths, the gravity and
// the emitter's place changed on the way, a burst replayed mid-run and, once, a Clear. `look(f)`
// says whether the particles are read after frame f.
template <class Look>
Outcome Play(const Effect& e, Look look) {
  RegisterAllTypes();
  engine::EngineOptions options;
  options.seed = 42;
  options.seeded = true;
  engine::Engine game(options);
  engine::GameObject* o = game.CreateObject("Sparks");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->startLifetime = e.lifetime;
  ps->emissionRate = e.rate;
  ps->burstCount = 12;
  ps->maxParticles = 100000;
  ps->Play();
  Outcome run;
  const float steps[] = {1.0f / 60, 1.0f / 30, 0.013f};
  for (int f = 0; f < e.frames; ++f) {
    if (f == e.frames / 3) ps->gravity = -2.5f;
    if (f == e.frames / 2) {
      o->transform().localPosition = {1, 2, 3};
      ps->Play();
    }
    if (f == 2 * e.frames / 3) ps->Clear();
    game.Tick(steps[f % 3]);
    run.counts.push_back(ps->particleCount());
    if (look(f)) (void)ps->particles();
  }
  run.particles = ps->particles();
  return run;
}

void ExpectSame(const Outcome& seen, const Outcome& every, const std::string& how) {
  ASSERT_EQ(seen.counts, every.counts) << how;
  ASSERT_EQ(seen.particles.size(), every.particles.size()) << how;
  ASSERT_FALSE(every.particles.empty()) << how << ": the effect should still be playing";
  for (size_t i = 0; i < every.particles.size(); ++i) {
    const Particle& a = seen.particles[i];
    const Particle& b = every.particles[i];
    SCOPED_TRACE(how + ", particle " + std::to_string(i));
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.position.z, b.position.z);
    EXPECT_EQ(a.velocity.x, b.velocity.x);
    EXPECT_EQ(a.velocity.y, b.velocity.y);
    EXPECT_EQ(a.velocity.z, b.velocity.z);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(a.lifetime, b.lifetime);
  }
}

TEST(ParticleSystemTest, ParticlesReadLateAreWhereParticlesReadEveryFrameAre) {
  // Short lives (a firework), lives past the pending steps kept between reads, and lives that
  // outlast the longest run of pending steps.
  const Effect effects[] = {{1.5f, 90, 400}, {6.0f, 40, 1200}, {1000.0f, 4, 9000}};
  for (const Effect& e : effects) {
    const std::string name = "lifetime " + std::to_string(e.lifetime);
    const Outcome every = Play(e, [](int) { return true; });
    ExpectSame(Play(e, [](int) { return false; }), every, name + ", read only at the end");
    ExpectSame(Play(e, [](int f) { return f % 97 == 5; }), every, name + ", read now and then");
  }
}

}  // namespace

TEST(ParticleSystemTest, AParticleLeavesAlongTheEmittersUpAxisAndFalls) {
  RegisterAllTypes();
  engine::Engine game({});
  engine::GameObject* o = game.CreateObject("Jet");
  o->transform().localPosition = {1, 2, 0};
  o->transform().localRotation = engine::Quat::AngleAxis(90, {0, 0, 1});  // up turned to -X
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->spread = 0;
  ps->startSpeed = 10;
  ps->gravity = 4;
  ps->startLifetime = 5;
  ps->burstCount = 1;
  ps->emissionRate = 0;
  ps->looping = false;
  ps->Play();
  ASSERT_EQ(ps->particles().size(), 1u);
  const engine::Vec3 v0 = ps->particles()[0].velocity;
  EXPECT_LT(v0.x, -7.0f + 1e-4f);
  EXPECT_GT(v0.x, -10.0f - 1e-4f);
  EXPECT_NEAR(v0.y, 0.0f, 1e-4f);
  EXPECT_NEAR(v0.z, 0.0f, 1e-4f);
  engine::Vec3 v = v0, at{1, 2, 0};
  for (float dt : {0.02f, 0.05f, 0.01f}) {
    game.Tick(dt);
    v.y -= 4 * dt;
    at += v * dt;
  }
  const Particle& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.velocity.y, v.y);
  EXPECT_FLOAT_EQ(p.position.x, at.x);
  EXPECT_FLOAT_EQ(p.position.y, at.y);
  EXPECT_FLOAT_EQ(p.age, 0.08f);
}

TEST(ParticleSystemTest, ParticlesWithoutLifetimeLastUntilTheNextFrame) {
  RegisterAllTypes();
  for (float lifetime : {0.0f, -1.0f}) {
    engine::Engine game({});
    auto* ps = game.CreateObject("Puff")->AddComponent<ParticleSystem>();
    ps->startLifetime = lifetime;
    ps->burstCount = 5;
    ps->emissionRate = 0;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5) << lifetime;
    EXPECT_EQ(ps->particles().size(), 5u) << lifetime;
    game.Tick(1.0 / 60.0);
    EXPECT_EQ(ps->particleCount(), 0) << lifetime;
    EXPECT_TRUE(ps->particles().empty()) << lifetime;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5) << lifetime << ", played again";
  }
}
