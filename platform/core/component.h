// Base of every behaviour attached to a stage object. The engine calls, in this order and only while
// the object is active and the component enabled:
//   Awake        when the object is created (scene load or copy of a template)
//   Start        once, before its first Update: after every object of its scene has been created
//   Update       every frame, with the frame duration
//   FixedUpdate  every physics step (1/50 s unless the scene says otherwise)
//   OnDestroy    when the object is destroyed (at the end of the frame it was destroyed in)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/reflect_fwd.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void FixedUpdate(float /*dt*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts, after the physics step (when and in which order: platform/physics/scene/scene_physics.h).
  virtual void OnCollisionEnter(GameObject& /*other*/) {}
  virtual void OnCollisionExit(GameObject& /*other*/) {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;

  // Scheduled calls of one of this component's operations by name (arity 0), owned by this component.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float firstDelay, float period);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Timed sequences owned by this component; the first step runs at once.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  std::weak_ptr<const void> LifeToken() const { return life_.Token(); }
  bool alive() const { return life_.alive(); }

  // This component as a T (a class it derives from, or a mixin such as a pointer handler), or
  // null: dynamic_cast's answer, which each component class asks for once per T.
  template <class T>
  T* As() {
    const int slot = CastSlot<T>();
    switch (KnownCast(slot)) {
      case 0:
        return nullptr;
      case 1:
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(this);
        else return dynamic_cast<T*>(this);
      default: {
        T* t = dynamic_cast<T*>(this);
        RememberCast(slot, t != nullptr);
        return t;
      }
    }
  }
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<std::remove_const_t<T>>();
  }

 private:
  template <class T>
  static int CastSlot() {
    static const int slot = NewCastSlot();
    return slot;
  }
  static int NewCastSlot();
  // 0: not a T, 1: a T, -1: not known yet (or a component made without a type table).
  int KnownCast(int slot) const {
    return casts_ && static_cast<size_t>(slot) < casts_->size() ? (*casts_)[static_cast<size_t>(slot)] : -1;
  }
  void RememberCast(int slot, bool is) const;
  void SetType(const TypeInfo* type);

  // The engine's calls around Awake, Start and OnDestroy: the class-wide `instance` of the
  // component's class (engine::ClassInstance) is published before Awake (or Start) and withdrawn
  // after OnDestroy.
  void RunAwake();
  void RunStart();
  void RunOnDestroy();

  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::vector<std::int8_t>* casts_ = nullptr;  // type_->casts
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  Lifetime life_;
};

}  // namespace engine
