// A stage object: a name, a tag, an active flag, a transform with a parent and children, and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/transform.h"

namespace engine {

class Engine;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under `parent` (null: a scene root). With keepWorld the world pose stays the same.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Moves this object to the last place among its siblings (drawn above them).
  void SetAsLastSibling();
  int SiblingIndex() const;
  GameObject* FindChild(std::string_view childName) const;
  // Path from the scene roots, "/Canvas/Popup/Button".
  std::string Path() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponentOfType(typeid(T)));
  }
  Component* AddComponentOfType(std::type_index type);
  Component* AddComponent(const TypeInfo& type);
  Component* GetComponent(const TypeInfo& type, int nth = 0) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool persistent() const { return persistent_; }
  bool destroyed() const { return destroyed_; }
  std::weak_ptr<const void> LifeToken() const { return life_.Token(); }

 private:
  friend class Engine;
  friend class Component;
  friend class SceneBuilder;
  void SetActiveRecursive(bool becameActive);

  Engine* engine_;
  Transform transform_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  bool awakeDone_ = false;
  // activeInHierarchy as of the engine's treeVersion activeVersion_.
  mutable bool activeCached_ = false;
  mutable std::uint64_t activeVersion_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime life_;
};

}  // namespace engine
