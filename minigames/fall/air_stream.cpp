/*
 * Turns the state of the performer and the fan into pictures and sound, without writing to either.
 * Start records the look set on the renderers, which later frames scale or tint. Each Update first
 * runs Watch, which follows the act through its phases and starts sounds, effects, the flash and
 * the arrow's pop; then it smooths the fan level and the gust, and the Draw methods read those
 * shared values. Without a performer Update does nothing.
 */
#include "minigames/fall/air_stream.h"

#include <algorithm>
#include <cmath>

#include "minigames/fall/character.h"
#include "minigames/fall/fan_settings.h"
#include "minigames/fall/game_manager.h"
#include "platform/components/audio_source.h"
#include "platform/components/particle_system.h"
#include "platform/components/renderers.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"

namespace Fall {
namespace {

constexpr engine::Vec3 kRoll{0, 0, 1};
constexpr engine::Color kDanger{1, 0.22f, 0.2f, 1};
constexpr float kFullDrift = 4;       // units a second of drift that lean the performer fully
constexpr float kFallSeconds = 0.5f;  // the drop onto the mat (Character::Fail)
constexpr float kArrowAside = 1.7f;   // the gust arrow's distance from the performer, upwind
constexpr float kArrowHeight = 1.1f;  // and its height above the performer's origin

// Closes a share of the remaining gap each frame: at rate 6 and dt 0.05 that is 0.3 of it. The cap
// at 1 stops a long frame from overshooting the target.
float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * std::min(1.0f, rate * dt);
}

}  // namespace

void AirStream::Start() {
  // A fixed seed gives the same sequence of lanes and paces on each run.
  random_.Seed(0xFA11A1u);
  // state_ runs parallel to streaks, and DrawStreaks indexes both by the length of streaks, so
  // that list must not grow after Start.
  state_.resize(streaks.size());
  for (size_t i = 0; i < streaks.size(); ++i) {
    Streak& s = state_[i];
    s.u = random_.Value();
    s.lane = random_.Range(-1.0f, 1.0f);
    s.pace = random_.Range(0.8f, 1.25f);
    s.alpha = streaks[i] ? streaks[i]->color.a : 1.0f;
    s.transform = streaks[i] ? &streaks[i]->transform() : nullptr;
  }
  if (body) bodyOffset_ = body->transform().localPosition;
  if (gustArrow) {
    arrowColour_ = gustArrow->color;
    arrowScale_ = gustArrow->transform().localScale;
  }
  // The first mark's colour serves as the base for both edges.
  if (!edges.empty() && edges[0]) edgeColour_ = edges[0]->color;
  if (windSource) {
    windVolume_ = windSource->volume;
    // Starts silent; Update raises the volume towards windVolume_ as fanLevel_ climbs from 0.
    windSource->SetVolume(0);
    windSource->Play();
  }
  if (character) lastGust_ = character->movePowerFan();
}

void AirStream::Play(engine::AudioSource* source, const std::shared_ptr<engine::SoundClip>& clip,
                     float volume) {
  if (!source) return;
  // A null clip keeps the one already on the source, which is how the gust sound is played.
  if (clip) source->clip = clip;
  source->SetVolume(volume);
  source->Play();
}

void AirStream::Watch(float dt) {
  Character& c = *character;
  const engine::Vec3 at = c.transform().position();
  // Tested before the phases so that a win ends any of them. No case leaves kOver, so the sparkles
  // start once.
  if (c.won() && act_ != Act::kOver) {
    act_ = Act::kOver;
    if (sparkles) {
      sparkles->transform().SetPosition({at.x, at.y + 1.4f, at.z - 0.4f});
      sparkles->Play();
    }
    return;
  }
  switch (act_) {
    case Act::kFloating:
      if (c.isFall) {
        act_ = Act::kFalling;
        // Has to match the length of the drop tween in Character::Fail, or the thump and dust come
        // apart from the landing.
        landIn_ = kFallSeconds;
        flash_ = 1;
        Play(effectSource, fallSound);
      }
      break;
    case Act::kFalling:
      landIn_ -= dt;
      if (landIn_ <= 0) {
        act_ = Act::kDown;
        Play(effectSource, thumpSound);
        if (dust) {
          dust->transform().SetPosition({at.x, bottom, at.z - 0.3f});
          dust->Play();
        }
      }
      break;
    case Act::kDown:
      // The lift shows only as a rise off the mat: above 1.75, with a small margin over the
      // resting height of 1.7.
      if (at.y > Character::kFallenY + 0.05f) {
        act_ = Act::kLifting;
        Play(effectSource, liftSound, 0.8f);
      }
      break;
    case Act::kLifting:
      // Character clears isFall when the lift's tween completes, so floating resumes here on the
      // same signal.
      if (!c.isFall) act_ = Act::kFloating;
      break;
    case Act::kOver:
      break;
  }
  // A gust that turns round is heard, and its arrow pops.
  const float gust = c.movePowerFan();
  // Compares signs only, so a new gust on the same side stays quiet. A gust of 0 never triggers,
  // and as the previous value it counts as the positive side.
  if (GameManager::isGameStart && !c.isFall && gust != 0 && (gust < 0) != (lastGust_ < 0)) {
    const float strength = c.movePowerMax > 0 ? std::fabs(gust) / c.movePowerMax : 1.0f;
    Play(gustSource, nullptr, 0.45f + 0.55f * std::clamp(strength, 0.0f, 1.0f));
    arrowPop_ = 1;
  }
  lastGust_ = gust;
}

void AirStream::Update(float dt) {
  if (!character) return;
  // Watch goes first so that a flash, pop or change of phase shows in this same frame.
  Watch(dt);
  const bool fanOn = !fan || fan->isFanStart;
  // The air builds up at twice the rate at which it dies away.
  fanLevel_ = Approach(fanLevel_, fanOn ? 1.0f : 0.0f, fanOn ? 3.0f : 1.5f, dt);
  if (windSource) windSource->SetVolume(windVolume_ * fanLevel_);

  float centre = 0, halfTop = baseHalfWidth;
  if (const engine::ui::Slider* s = character->slider) {
    // A slider from -2 to 4 gives centre 1 and half width 3. Without a slider the stream keeps its
    // base width around 0.
    centre = (s->minValue + s->maxValue) / 2;
    halfTop = std::fabs(s->maxValue - s->minValue) / 2;
  }
  // The gust acts only while the performer rides the stream.
  const bool riding = GameManager::isGameStart && !character->isFall;
  shownGust_ = Approach(shownGust_, riding ? character->movePowerFan() : 0.0f, 6.0f, dt);

  const engine::Vec3 p = character->transform().position();
  DrawStreaks(dt, halfTop, fanLevel_);
  DrawGust(halfTop);
  DrawEdges(p.x - centre, halfTop, dt);
  DrawPerformer(p.x, p.y, dt);
}

void AirStream::DrawStreaks(float dt, float halfTop, float fanLevel) {
  // Read once: the writes below go to other objects, which the compiler cannot tell from ours.
  const float bottomY = bottom, speed = riseSpeed, halfBase = baseHalfWidth;
  // The floor keeps the divisions by height valid when top and bottom meet or are swapped.
  const float height = std::max(top - bottomY, 0.1f);
  // Air blown sideways: every streak leans, and drifts the further it has risen.
  const float sideways = shownGust_ * bend;
  // A positive turn about Z is counterclockwise, so air blown right needs a negative angle. With
  // speed 7, bend 0.35 and a gust of 2, sideways is 0.7 and the lean about -5.7 degrees.
  const engine::Quat lean =
      engine::Quat::AngleAxis(-std::atan2(sideways, speed) * engine::kRadToDeg, kRoll);
  const float climb = dt * speed / height;
  const float widening = halfTop - halfBase;
  for (size_t i = 0; i < streaks.size(); ++i) {
    engine::SpriteRenderer* r = streaks[i];
    if (!r) continue;
    Streak& s = state_[i];
    float u = s.u + climb * s.pace;
    // Wrapping keeps the remainder, so the flow stays even. A new lane is drawn only here, where
    // the sine below makes the streak nearly transparent and hides the jump.
    if (u >= 1) {
      u -= std::floor(u);
      s.lane = random_.Range(-1.0f, 1.0f);
      s.pace = random_.Range(0.8f, 1.25f);
    }
    s.u = u;
    const float half = halfBase + widening * u;
    const float rise = u * height;
    // The streaks are children of the stream's object, which stands at the world's origin.
    engine::Transform& t = *s.transform;
    // rise / speed is the time spent climbing, so the sideways offset follows the same slope as
    // the lean.
    t.localPosition = {s.lane * half + sideways * rise / speed, bottomY + rise, t.localPosition.z};
    t.localRotation = lean;
    r->color.a = s.alpha * std::sin(engine::kPi * u) * fanLevel;
  }
}

void AirStream::DrawGust(float halfTop) {
  if (!gustArrow) return;
  const float gust = shownGust_;
  const float max = character->movePowerMax > 0 ? character->movePowerMax : 1.0f;
  const float strength = std::clamp(std::fabs(gust) / max, 0.0f, 1.0f);
  const float side = gust < 0 ? -1.0f : 1.0f;
  const engine::Vec3 p = character->transform().position();
  engine::Transform& t = gustArrow->transform();
  // Upwind of the performer, pointing downwind, kept over the stage.
  const float x = std::clamp(p.x - side * kArrowAside, -halfTop - 0.8f, halfTop + 0.8f);
  t.SetPosition({x, p.y + kArrowHeight, t.position().z});
  const float pop = 1 + 0.35f * arrowPop_;
  // The picture points right, so a negative side mirrors it through the X scale. Strength scales
  // it from 0.7 to 1, and a fresh turn adds up to 35 percent.
  t.localScale = {arrowScale_.x * side * (0.7f + 0.3f * strength) * pop,
                  arrowScale_.y * (0.7f + 0.3f * strength) * pop, arrowScale_.z};
  // Only a gust that is pushing has an arrow: none while the performer is down or the act is over.
  const bool riding = GameManager::isGameStart && !character->isFall;
  engine::Color c = arrowColour_;
  // The smoothed gust takes a while to fade, so riding is tested too and hides the arrow at once
  // on a fall.
  c.a *= riding && strength > 0.02f ? (0.35f + 0.65f * strength) * fanLevel_ : 0.0f;
  gustArrow->color = c;
}

void AirStream::DrawEdges(float x, float halfTop, float dt) {
  // A full flash lasts 0.625 s and a full pop 0.25 s. DrawGust has already run, so it shows the
  // pop before this frame's decay.
  flash_ = std::max(0.0f, flash_ - dt * 1.6f);
  arrowPop_ = std::max(0.0f, arrowPop_ - dt * 4);
  // With halfTop 3 the warning starts at 0.9 from the centre and is full at 2.7; at 1.8 k is 0.5,
  // which the power lowers to about 0.35.
  auto warning = [&](float towards) {
    // Nothing in the middle of the stream, full at the edge.
    const float k = std::clamp((towards / std::max(halfTop, 0.01f) - 0.3f) / 0.6f, 0.0f, 1.0f);
    return std::pow(k, 1.5f);
  };
  const bool riding = GameManager::isGameStart && !character->isFall;
  warnLeft_ = riding ? warning(-x) : 0.0f;
  warnRight_ = riding ? warning(x) : 0.0f;
  for (size_t i = 0; i < edges.size() && i < 2; ++i) {
    engine::SpriteRenderer* e = edges[i];
    if (!e) continue;
    // The flash of a fall lights both marks but stays out of warnLeft_ and warnRight_, which
    // report position alone.
    const float w = std::max(i == 0 ? warnLeft_ : warnRight_, flash_);
    engine::Color c = Lerp(edgeColour_, kDanger, w);
    // Taking the larger of fan level and flash lets a fall show even when the fan is off.
    c.a = (edgeColour_.a + (1 - edgeColour_.a) * w) * std::max(fanLevel_, flash_);
    e->color = c;
  }
}

void AirStream::DrawPerformer(float x, float y, float dt) {
  const bool floating = act_ == Act::kFloating && GameManager::isGameStart;
  // Speed needs an earlier X and a nonzero dt. Outside floating the drift eases to 0, so the
  // lift's move to the middle does not read as drift.
  if (floating && haveX_ && dt > 0)
    drift_ = Approach(drift_, (x - lastX_) / dt, 10.0f, dt);
  else
    drift_ = Approach(drift_, 0.0f, 8.0f, dt);
  // Recorded in every phase, so floating resumes without a false jump in speed.
  lastX_ = x;
  haveX_ = true;
  if (body) {
    // Leaning into the drift, about the performer's own origin.
    const float lean = maxLean * std::clamp(drift_ / kFullDrift, -1.0f, 1.0f);
    const engine::Quat turn = engine::Quat::AngleAxis(lean, kRoll);
    engine::Transform& t = body->transform();
    t.localRotation = turn;
    // Turning the offset along with the figure moves the pivot from the body's own origin to its
    // parent's.
    t.localPosition = turn * bodyOffset_;
  }
  if (shadow) {
    engine::Transform& t = shadow->transform();
    const engine::Vec3 at = t.position();
    t.SetPosition({x, at.y, at.z});
    // Smaller and fainter the higher the performer floats.
    const float k = std::clamp(1.25f - (y - Character::kRestY) / 5.0f, 0.45f, 1.0f);
    // Full size up to Y 3.05, then shrinking to the floor of 0.45 at Y 5.8, just below the top of
    // the bobbing.
    t.localScale = {k, k, 1};
  }
}

void AirStream::Reflect(engine::TypeBuilder<AirStream>& t) {
  t.Field("character", &AirStream::character)
      .Field("fan", &AirStream::fan)
      .Field("bottom", &AirStream::bottom)
      .Field("top", &AirStream::top)
      .Field("baseHalfWidth", &AirStream::baseHalfWidth)
      .Field("riseSpeed", &AirStream::riseSpeed)
      .Field("bend", &AirStream::bend)
      .Field("streaks", &AirStream::streaks)
      .Field("gustArrow", &AirStream::gustArrow)
      .Field("edges", &AirStream::edges)
      .Field("shadow", &AirStream::shadow)
      .Field("body", &AirStream::body)
      .Field("maxLean", &AirStream::maxLean)
      .Field("dust", &AirStream::dust)
      .Field("sparkles", &AirStream::sparkles)
      .Field("windSource", &AirStream::windSource)
      .Field("effectSource", &AirStream::effectSource)
      .Field("gustSource", &AirStream::gustSource)
      .Field("fallSound", &AirStream::fallSound)
      .Field("thumpSound", &AirStream::thumpSound)
      .Field("liftSound", &AirStream::liftSound)
      .State("shownGust", &AirStream::shownGust_)
      .State("shownDrift", &AirStream::drift_)
      .State("warnLeft", &AirStream::warnLeft_)
      .State("warnRight", &AirStream::warnRight_);
}

}  // namespace Fall
