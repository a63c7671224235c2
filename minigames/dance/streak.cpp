/*
 * Answers each judged arrow with sound, colour and motion, and counts the right answers in a row.
 * Right and Wrong are the ways in: both play a clip and flash the circle, then Right lights the
 * row and may call Cheer, while Wrong resets the count and dims everything. Start has to run
 * first, because it records the fan positions and the ring tint that later animations return to.
 */
#include "minigames/dance/streak.h"

#include <algorithm>
#include <string>

#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "stage/sound_manager.h"
#include "platform/core/reflect.h"

namespace Dance {
namespace {
constexpr float kLit = 1.0f;          // alpha of a lit backing light
constexpr float kFlashSeconds = 0.5f;
constexpr float kFanHop = 0.45f;     // how high the front rows jump at a cheer
constexpr float kPitchStep = 0.04f;  // each right answer in a row plucks a little higher
// Caps the rise in pitch at 8 * 0.04, so it never goes above 1.32.
constexpr int kPitchSteps = 8;

engine::Color WithAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

void Streak::Start() {
  fanHome_.clear();
  // A null fan still gets an entry, which keeps the indices of fanHome_ in step with `fans`.
  for (engine::GameObject* fan : fans) fanHome_.push_back(fan ? fan->transform().localPosition : engine::Vec3{});
  for (engine::SpriteRenderer* light : lights)
    if (light) light->color = unlitColor;
  // Read once, before any flash: a tint taken in the middle of a fade would become the colour the
  // ring returns to.
  if (ring) ringColor_ = ring->color;
  if (label) label->color.a = 0;
  if (flash) flash->color.a = 0;
}

void Streak::PlayAnswer(const std::shared_ptr<engine::SoundClip>& clip, float pitch) {
  // Without a source or a clip the answer is silent, but the flash and the lights still follow.
  if (!audioSource || !clip) return;
  audioSource->clip = clip;
  audioSource->SetPitch(pitch);
  audioSource->Play();
}

void Streak::Flash(engine::Color color) {
  if (ring) {
    // A fade left over from the previous answer would go on overwriting the new colour, so it is
    // stopped first.
    engine::animate::KillTweens(ring);
    ring->color = color;
    engine::animate::Color(ring, ringColor_, kFlashSeconds).SetEase(engine::Ease::InQuad);
  }
  if (!flash) return;
  engine::GameObject* o = flash->gameObject();
  engine::animate::KillTweens(flash);
  // The fade runs on the image and the growth on its object, so each target has its own tweens to
  // stop.
  engine::animate::KillTweens(o);
  flash->color = WithAlpha(color, 1.0f);
  o->transform().localScale = {1, 1, 1};
  engine::animate::Fade(flash, 0, kFlashSeconds);
  engine::animate::Scale(o, 1.6f, kFlashSeconds);
}

void Streak::Right() {
  ++streak_;
  // The first right answer plays at 1.0, the second at 1.04, and the ninth and later ones at 1.32.
  PlayAnswer(rightSound, 1.0f + kPitchStep * static_cast<float>(std::min(streak_ - 1, kPitchSteps)));
  Flash(rightColor);
  if (!lights.empty()) {
    // One more light in a row; past the last, the whole row steps its colours along.
    const size_t n = lights.size();
    const size_t lit = std::min(static_cast<size_t>(streak_), n);
    // With 6 lights and a streak of 8, all 6 are lit and shift is 2, so light 0 takes colour 2. Up
    // to a streak of 6 the shift stays 0.
    const size_t shift = streak_ > static_cast<int>(n) ? static_cast<size_t>(streak_) - n : 0;
    for (size_t i = 0; i < lit; ++i) {
      engine::SpriteRenderer* light = lights[i];
      if (!light) continue;
      // With no colours listed, a light keeps its own and only its alpha is raised; this also
      // avoids a modulo by zero.
      const engine::Color c = lightColors.empty() ? light->color : lightColors[(i + shift) % lightColors.size()];
      engine::animate::Color(light, WithAlpha(c, kLit), 0.15f);
    }
    // lit is at least 1 here, as streak_ was just incremented and the row is not empty. Once the
    // row is full, the last light is the one that pops.
    if (engine::SpriteRenderer* newest = lights[lit - 1]) {
      engine::GameObject* o = newest->gameObject();
      engine::animate::KillTweens(o);
      o->transform().localScale = {1, 1, 1};
      engine::animate::Scale(o, 1.35f, 0.12f).SetLoops(2, engine::LoopType::Yoyo);
    }
  }
  // A cheerEvery of 0 turns cheers off and must be tested before the modulo. With 4, they come at
  // 4, 8, 12 and so on.
  if (cheerEvery > 0 && streak_ % cheerEvery == 0) Cheer();
}

void Streak::Cheer() {
  ++cheers_;
  for (engine::SpriteRenderer* light : lights) {
    if (!light) continue;
    engine::GameObject* o = light->gameObject();
    // Right has just started a pop on the newest light; it is dropped so that the larger flare
    // starts from normal size.
    engine::animate::KillTweens(o);
    o->transform().localScale = {1, 1, 1};
    engine::animate::Scale(o, 1.6f, 0.18f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuad);
  }
  // Fans added after Start have no recorded home and are passed over.
  for (size_t i = 0; i < fans.size() && i < fanHome_.size(); ++i) {
    engine::GameObject* fan = fans[i];
    if (!fan) continue;
    engine::animate::KillTweens(fan);
    // The hop returns to where it began, so starting from mid-air would leave the fan hanging
    // there.
    fan->transform().localPosition = fanHome_[i];
    // Two hops, the rows a little out of step.
    engine::animate::LocalMove(fan, fanHome_[i] + engine::Vec3{0, kFanHop, 0}, 0.16f)
        .SetLoops(4, engine::LoopType::Yoyo)
        .SetDelay(0.03f * static_cast<float>(i % 5));
  }
  if (SoundManager::instance) SoundManager::instance->PlayWhistle();
  if (label) {
    engine::GameObject* o = label->gameObject();
    // The last cheer's delayed fade may still be pending and would hide the new text early.
    engine::animate::KillTweens(label);
    engine::animate::KillTweens(o);
    label->text = std::to_string(streak_) + " in a row!";
    label->color.a = 1;
    o->transform().localScale = {0.6f, 0.6f, 0.6f};
    engine::animate::Scale(o, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    // The text holds for 0.9 s, then fades over 0.4 s.
    engine::animate::Color(label, WithAlpha(label->color, 0), 0.4f).SetDelay(0.9f);
  }
}

void Streak::Wrong() {
  // The next right answer starts again from the first light and the base pitch; cheers_ keeps its
  // total.
  streak_ = 0;
  PlayAnswer(wrongSound, 1.0f);
  Flash(wrongColor);
  for (engine::SpriteRenderer* light : lights)
    if (light) engine::animate::Color(light, unlitColor, 0.3f);
  if (label) {
    // Stops the cheer's slower fade so that only the short one below drives the label.
    engine::animate::KillTweens(label);
    engine::animate::Color(label, WithAlpha(label->color, 0), 0.15f);
  }
}

// fanHome_ and ringColor_ are not registered here; Start fills them from the scene objects.
void Streak::Reflect(engine::TypeBuilder<Streak>& t) {
  t.Field("audioSource", &Streak::audioSource)
      .Field("rightSound", &Streak::rightSound)
      .Field("wrongSound", &Streak::wrongSound)
      .Field("ring", &Streak::ring)
      .Field("flash", &Streak::flash)
      .Field("rightColor", &Streak::rightColor)
      .Field("wrongColor", &Streak::wrongColor)
      .Field("lights", &Streak::lights)
      .Field("lightColors", &Streak::lightColors)
      .Field("unlitColor", &Streak::unlitColor)
      .Field("fans", &Streak::fans)
      .Field("label", &Streak::label)
      .Field("cheerEvery", &Streak::cheerEvery)
      .State("streak", &Streak::streak_)
      .State("cheers", &Streak::cheers_)
      .Method("Right", &Streak::Right)
      .Method("Wrong", &Streak::Wrong);
}

}  // namespace Dance
