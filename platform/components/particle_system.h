// A particle effect: fireworks, confetti, shards, sparkles. Simulated in every run (headless too) so
// that what the renderer draws and what tests read are the same; each effect draws from its own
// random stream, seeded from the game's, so effects never shift the game's own draws.
#pragma once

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
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void SetEmissionRate(float rate) { emissionRate = rate; }
  void SetStartColor(Color c) { startColor = c; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update(float dt) override;
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  void Emit(int count);
  std::vector<Particle> particles_;
  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
