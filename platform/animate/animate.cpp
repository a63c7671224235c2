/*
 * Turns one-line animation requests into tweens on the current engine's TweenManager. The helpers
 * for objects and components wrap the animated property in a getter and a setter lambda over a raw
 * pointer, then pass the handle through Bind, which ties it to the target and its life token. A
 * null target gives back an empty handle and starts nothing. The pointer given to Bind is also the
 * key KillTweens looks for, so it has to be the one callers hold.
 */
#include "platform/animate/animate.h"

#include <memory>

#include "platform/components/audio_source.h"
#include "platform/components/camera.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::animate {
namespace {

// Looked up on each call, so a tween joins whichever engine is current when it is created.
TweenManager& Tweens() { return Engine::Current().tweens(); }

// The lambdas hold raw pointers, so the life token is what lets a tween end before it touches a
// destroyed target. A tween over a raw pointer that skips this step has no such link.
template <class T>
TweenHandle Bind(TweenHandle h, const T* target) {
  return target ? h.SetTarget(target, target->LifeToken()) : h;
}

}  // namespace

TweenHandle Move(GameObject* o, Vec3 p, float d) {
  if (!o) return {};
  Transform* t = &o->transform();
  // The lambdas work on the transform but the tween is bound to the object, so KillTweens takes
  // the GameObject pointer for it. The same holds for the other transform tweens.
  return Bind(Tweens().To([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, p, d), o);
}

TweenHandle LocalMove(GameObject* o, Vec3 p, float d) {
  if (!o) return {};
  Transform* t = &o->transform();
  return Bind(Tweens().To([t] { return t->localPosition; }, [t](Vec3 v) { t->localPosition = v; }, p, d), o);
}

TweenHandle Rotate(GameObject* o, Vec3 e, float d) {
  if (!o) return {};
  Transform* t = &o->transform();
  // RotateTo instead of To, since plain interpolation of angles can go the long way: from 350 to
  // 10 degrees it would turn back through 340 degrees instead of forward through 20.
  return Bind(Tweens().RotateTo([t] { return t->eulerAngles(); }, [t](Vec3 v) { t->SetEulerAngles(v); }, e, d), o);
}

TweenHandle LocalRotate(GameObject* o, Vec3 e, float d) {
  if (!o) return {};
  Transform* t = &o->transform();
  return Bind(
      Tweens().RotateTo([t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); }, e, d), o);
}

TweenHandle Scale(GameObject* o, Vec3 s, float d) {
  if (!o) return {};
  Transform* t = &o->transform();
  return Bind(Tweens().To([t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; }, s, d), o);
}

TweenHandle Scale(GameObject* o, float s, float d) { return Scale(o, Vec3{s, s, s}, d); }

TweenHandle ShakeRotation(GameObject* o, float duration, float strength, float vibrato, float randomness,
                          bool fadeOut) {
  if (!o) return {};
  Transform* t = &o->transform();
  Engine* e = &o->engine();
  // The random source is the object's own engine, captured as a raw pointer and called from inside
  // the tween.
  return Bind(Tweens().ShakeRotation([t] { return t->localEulerAngles(); },
                                     [t](Vec3 v) { t->SetLocalEulerAngles(v); }, duration, strength, vibrato,
                                     randomness, fadeOut, [e](float a, float b) { return e->random().Range(a, b); }),
              o);
}

TweenHandle Color(ui::Image* i, engine::Color c, float d) {
  if (!i) return {};
  return Bind(Tweens().To([i] { return i->color; }, [i](engine::Color v) { i->color = v; }, c, d), i);
}

TweenHandle Fade(ui::Image* i, float a, float d) {
  if (!i) return {};
  // Writes alpha alone, while Color on the same image writes all channels including alpha. If both
  // run together, the one that steps last decides the alpha.
  return Bind(Tweens().To([i] { return i->color.a; }, [i](float v) { i->color.a = v; }, a, d), i);
}

TweenHandle FillAmount(ui::Image* i, float f, float d) {
  if (!i) return {};
  return Bind(Tweens().To([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, f, d), i);
}

TweenHandle Color(ui::Text* x, engine::Color c, float d) {
  if (!x) return {};
  return Bind(Tweens().To([x] { return x->color; }, [x](engine::Color v) { x->color = v; }, c, d), x);
}

TweenHandle Fade(ui::CanvasGroup* g, float a, float d) {
  if (!g) return {};
  return Bind(Tweens().To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, a, d), g);
}

TweenHandle SizeDelta(ui::RectTransform* r, Vec2 s, float d) {
  if (!r) return {};
  return Bind(Tweens().To([r] { return r->sizeDelta; }, [r](Vec2 v) { r->sizeDelta = v; }, s, d), r);
}

TweenHandle AnchoredPosition(ui::RectTransform* r, Vec2 p, float d) {
  if (!r) return {};
  return Bind(Tweens().To([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, p, d), r);
}

TweenHandle Color(SpriteRenderer* s, engine::Color c, float d) {
  if (!s) return {};
  return Bind(Tweens().To([s] { return s->color; }, [s](engine::Color v) { s->color = v; }, c, d), s);
}

TweenHandle Volume(AudioSource* a, float v, float d) {
  if (!a) return {};
  // Reads the field but writes through SetVolume, so the setter runs on every step.
  return Bind(Tweens().To([a] { return a->volume; }, [a](float x) { a->SetVolume(x); }, v, d), a);
}

TweenHandle FieldOfView(Camera* c, float fov, float d) {
  if (!c) return {};
  return Bind(Tweens().To([c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, fov, d), c);
}

TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate, const Component* owner) {
  // A plain number has no component to live in, so both lambdas share this heap value and keep it
  // alive for as long as the tween keeps them. It is stored before onUpdate runs, so the getter
  // already agrees with what the callback is told.
  auto value = std::make_shared<float>(from);
  auto h = Tweens().To([value] { return *value; },
                       [value, onUpdate](float v) {
                         *value = v;
                         if (onUpdate) onUpdate(v);
                       },
                       to, duration);
  return owner ? Bind(h, owner) : h;
}

TweenHandle Value(int from, int to, float duration, std::function<void(int)> onUpdate, const Component* owner) {
  // Held as an int so that the tween is one over whole numbers and the callback never sees a
  // fraction.
  auto value = std::make_shared<int>(from);
  auto h = Tweens().To([value] { return *value; },
                       [value, onUpdate](int v) {
                         *value = v;
                         if (onUpdate) onUpdate(v);
                       },
                       to, duration);
  return owner ? Bind(h, owner) : h;
}

int KillTweens(const void* target, bool complete) { return Tweens().KillTarget(target, complete); }

}  // namespace engine::animate
