// The class-wide `instance` of a component class: the one live object of the class that other code
// reaches it through (`SceneControl::instance`, `Bounce::GameManager::instance`).
//
//   class Ball final : public engine::Component, public engine::ClassInstance<Ball> { ... };
//
// Registering the class (TypeRegistry::Add) is all it takes: the engine publishes a new object of
// the class as `instance` right before its Awake (or, for ClassInstance<T, PublishAt::kStart),
// right before its Start) when none is published, withdraws it after its OnDestroy (a scene change,
// a destroyed object), and a fresh engine starts with none. The console reads it as the field
// "instance".
#pragma once

#include <type_traits>

namespace engine {

enum class PublishAt { kAwake, kStart };

template <class T, PublishAt When = PublishAt::kAwake>
class ClassInstance {
 public:
  using ClassInstanceOf = T;
  static constexpr PublishAt kPublishAt = When;
  static inline T* instance = nullptr;
};

template <class T>
concept HasClassInstance = requires { typename T::ClassInstanceOf; } &&
                           std::is_same_v<typename T::ClassInstanceOf, T>;

}  // namespace engine
