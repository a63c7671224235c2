// What the audience sees of the fan's air: streaks of air rising from the fan between the stream's
// edges and bending the way the gust blows, an arrow beside the performer pointing with the gust
// (brighter the stronger it is), the edges lighting up as the performer drifts towards one, the
// performer leaning with its drift and its shadow on the fan. It also gives the act its sounds
// and effects: the fan's wind, a whoosh when the gust turns, the drop and the thump of a fall with
// a puff from the mat, the rush of the lift, and sparkles when the act is won.
//
// It only watches the performer and the fan; the rules are theirs (Character, FanSettings).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

class FanSettings;

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
struct SoundClip;
class Transform;
}  // namespace engine

namespace Fall {

class Character;

class AirStream : public engine::Component {
 public:
  Character* character = nullptr;
  FanSettings* fan = nullptr;
  float bottom = 0.4f;      // world Y where the air leaves the fan
  float top = 9;            // and where the streaks fade out
  float baseHalfWidth = 2;  // half the stream's width at the fan (at the top: the slider's edges)
  float riseSpeed = 7;      // units a second the streaks rise
  float bend = 0.35f;       // how far a gust of one unit a second bends the streaks (units / unit)
  std::vector<engine::SpriteRenderer*> streaks;
  engine::SpriteRenderer* gustArrow = nullptr;  // drawn pointing right (+X)
  std::vector<engine::SpriteRenderer*> edges;   // left then right edge marks
  engine::SpriteRenderer* shadow = nullptr;
  engine::GameObject* body = nullptr;          // the performer's figure, leant with the drift
  float maxLean = 16;                          // degrees at full drift
  engine::ParticleSystem* dust = nullptr;      // the puff from the mat, moved to where it lands
  engine::ParticleSystem* sparkles = nullptr;  // on a win
  engine::AudioSource* windSource = nullptr;   // the fan's looping wind
  engine::AudioSource* effectSource = nullptr;
  engine::AudioSource* gustSource = nullptr;
  std::shared_ptr<engine::SoundClip> fallSound, thumpSound, liftSound;

  void Start() override;
  void Update(float dt) override;

  // What the act looks like now, for tests: the gust the streaks show (smoothed), the drift the
  // lean shows (units a second), how strongly each edge warns (0..1).
  float shownGust() const { return shownGust_; }
  float shownDrift() const { return drift_; }
  float edgeWarning(int side) const { return side == 0 ? warnLeft_ : warnRight_; }

  static void Reflect(engine::TypeBuilder<AirStream>& t);

 private:
  enum class Act { kFloating, kFalling, kDown, kLifting, kOver };
  struct Streak {
    float u = 0;     // 0 at the fan .. 1 at the top
    float lane = 0;  // -1 .. 1 across the stream
    float pace = 1;  // its share of riseSpeed
    float length = 1;
    float alpha = 1;                          // the streak's own opacity, at its brightest
    engine::Transform* transform = nullptr;  // its renderer's
  };

  void Watch(float dt);
  void DrawStreaks(float dt, float halfTop, float fanLevel);
  void DrawGust(float halfTop);
  void DrawEdges(float x, float halfTop, float dt);
  void DrawPerformer(float x, float y, float dt);
  void Play(engine::AudioSource* source, const std::shared_ptr<engine::SoundClip>& clip,
            float volume = 1);

  engine::Random random_;  // its own draws: the look never shifts the game's
  std::vector<Streak> state_;
  engine::Color arrowColour_, edgeColour_;
  engine::Vec3 bodyOffset_, arrowScale_;
  float shownGust_ = 0, drift_ = 0, lastX_ = 0, lastGust_ = 0;
  float warnLeft_ = 0, warnRight_ = 0, flash_ = 0, arrowPop_ = 0, fanLevel_ = 0;
  float landIn_ = 0;  // seconds until the falling performer reaches the mat
  float windVolume_ = 1;
  Act act_ = Act::kFloating;
  bool haveX_ = false;
};

}  // namespace Fall
