// One-line tweens of stage objects and interface elements, each bound to what it animates: a tween
// is dropped silently once its object or component has gone, and KillTweens(x) stops the ones of x.
//
//   animate::Scale(button, {1.05f, 1.05f, 1.05f}, 0.5f).SetEase(Ease::InBack).SetLoops(-1, LoopType::Yoyo);
//   animate::Fade(fader, 1.0f, 0.75f).OnComplete([this] { ... });
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace engine {
class AudioSource;
class Camera;
class SpriteRenderer;
namespace ui {
class Image;
class Text;
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace engine::animate {

TweenHandle Move(GameObject* object, Vec3 position, float duration);
TweenHandle LocalMove(GameObject* object, Vec3 position, float duration);
// Euler angles in degrees, the shortest way round on each axis.
TweenHandle Rotate(GameObject* object, Vec3 euler, float duration);
TweenHandle LocalRotate(GameObject* object, Vec3 euler, float duration);
TweenHandle Scale(GameObject* object, Vec3 scale, float duration);
TweenHandle Scale(GameObject* object, float scale, float duration);
// Shakes the local rotation around where it is now and ends there.
TweenHandle ShakeRotation(GameObject* object, float duration, float strength, float vibrato, float randomness,
                          bool fadeOut = true);

TweenHandle Color(ui::Image* image, engine::Color color, float duration);
TweenHandle Fade(ui::Image* image, float alpha, float duration);
TweenHandle FillAmount(ui::Image* image, float fill, float duration);
TweenHandle Color(ui::Text* text, engine::Color color, float duration);
TweenHandle Fade(ui::CanvasGroup* group, float alpha, float duration);
TweenHandle SizeDelta(ui::RectTransform* rect, Vec2 size, float duration);
TweenHandle AnchoredPosition(ui::RectTransform* rect, Vec2 position, float duration);
TweenHandle Color(SpriteRenderer* sprite, engine::Color color, float duration);
TweenHandle Volume(AudioSource* source, float volume, float duration);
TweenHandle FieldOfView(Camera* camera, float fov, float duration);

// A plain number from `from` to `to`, handed to onUpdate on every step; bound to `owner` if given.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                  const Component* owner = nullptr);
TweenHandle Value(int from, int to, float duration, std::function<void(int)> onUpdate,
                  const Component* owner = nullptr);

// Stops the tweens of a target (a stage object's transform tweens, or a component's), optionally
// jumping them to their end first.
int KillTweens(const void* target, bool complete = false);

}  // namespace engine::animate
