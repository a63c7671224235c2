// A particle effect: fireworks, confetti, shards, sparkles. Simulated in every run (headless too) so
// that what the renderer draws and what tests read are the same; each effect draws from its own
// random stream, seeded from the game's, so effects never shift the game's own draws.
//
// Each frame ages the particles and counts those past their lifetime out; their motion (the
// velocity they left with, position, spin) waits as the list of frame steps not yet applied, and
// is applied step by step, in the same order, when `particles()` is read. That is also when the
// expired ones leave the list (or once they are as many as the live ones). A run that never looks
// at the particles (headless) pays only for their counts and lifetimes; one that looks every frame
// (the renderer) gets the same values as if they moved every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/random.h"

namespace engine {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
  float rotation = 0;
};

class ParticleSystem : public Component {
 public:
  // Editor values.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = false;
  float startLifetime = 1.5f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  Color startColor = Color::White();
  bool randomColor = false;     // each particle a random bright hue, tinted by startColor
  float emissionRate = 10.0f;   // particles per second ("rate over time")
  int burstCount = 0;           // particles emitted at once when played
  float spread = 25.0f;         // cone half-angle in degrees around the object's up axis
  float gravity = 4.0f;         // units per second squared, downwards
  int maxParticles = 500;
  std::shared_ptr<Sprite> sprite;
  bool additive = true;
  // A one-shot effect copied for a moment (confetti, shards) removes its object once it is over.
  bool destroyWhenDone = false;

  void Play();
  void Stop();  // stops emitting; live particles fade out
  void Clear();
  bool isPlaying() const { return playing_; }
  int particleCount() const { return live_; }
  void SetEmissionRate(float rate) { emissionRate = rate; }
  void SetStartColor(Color c) { startColor = c; }
  // The live particles, moved up to the last frame.
  const std::vector<Particle>& particles() const;

  void Awake() override;
  void Update(float dt) override;
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  // How a particle left the emitter; its velocity is worked out from this when it is first read.
  struct Launch {
    Quat rotation;  // the emitter's, when it was emitted
    float yaw, tilt, speed;
  };
  // One frame's motion: its seconds and the gravity it had.
  struct Step {
    float dt;
    float gravity;
  };
  void Emit(int count);
  bool Expired(std::size_t i) const { return !alive_[i]; }
  // Removes the expired particles, keeping the order of the others.
  void Compact() const;
  // Applies to each live particle the steps it has not had yet, and copies its age in.
  void Catch() const;
  // Forgets the steps every live particle already had.
  void TrimSteps();
  void ClearSlots() const;
  // The particles, expired ones included until the next Compact. Their age is kept in ages_ and
  // copied in when they are read.
  mutable std::vector<Particle> particles_;
  // Per particle (same order): its age and lifetime, whether it is still counted (a particle
  // expires when a frame brings its age to its lifetime), and the number of the first step it has
  // not had.
  mutable std::vector<float> ages_, lives_;
  mutable std::vector<std::int32_t> alive_;
  mutable std::vector<std::uint64_t> movedTo_;
  // The particles from launched_ on have not been read since they were emitted: their launches,
  // in the same order.
  mutable std::vector<Launch> launches_;
  mutable std::size_t launched_ = 0;
  int live_ = 0;
  // Steps firstStep_, firstStep_ + 1, ... not yet applied to every particle.
  mutable std::vector<Step> steps_;
  mutable std::uint64_t firstStep_ = 0;
  std::size_t trimAt_ = kTrimSteps;
  static constexpr std::size_t kTrimSteps = 128;
  // Beyond this many pending steps (very long-lived particles) they are applied at once.
  static constexpr std::size_t kMaxSteps = 4096;
  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
