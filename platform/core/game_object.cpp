/*
 * Keeps the object tree and the enable state of its components. A parent owns its children and the
 * engine owns the roots, so a move carries the owning pointer from one list to another. Changes to
 * the tree, the active flag or the component list are reported through StructureChanged, and
 * activeInHierarchy trusts its cached answer only while the engine's treeVersion stays the same.
 * Waking is left to the engine.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(&engine), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // A stale cache asks the parent, which refreshes its own on the way up; further calls at the
  // same version cost one comparison.
  const std::uint64_t version = engine_->treeVersion();
  if (activeVersion_ != version) {
    activeCached_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeVersion_ = version;
  }
  return activeCached_;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag flips, to compare with the state after. Switching on a child of an
  // inactive parent gives false both times, so no component is told.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  engine_->StructureChanged(*this);
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) SetActiveRecursive(isActive);
}

void GameObject::SetActiveRecursive(bool becameActive) {
  // Called on the object whose hierarchy state changed; children that are off by themselves
  // neither were nor become active, so they hear nothing.
  if (becameActive && !awakeDone_) {
    engine_->AwakeTree(*this);
    return;
  }
  // Awake may add components; iterate by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (becameActive && !c->awoken_) {
      // Added while the object was inactive: it wakes now, as it would have when added.
      if (!engine_->WakeComponent(*c)) return;
      continue;
    }
    if (!c->enabled_ || !c->awoken_) continue;
    if (becameActive) c->OnEnable();
    else c->OnDisable();
  }
  for (auto& child : children_)
    if (child->activeSelf_) child->SetActiveRecursive(becameActive);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Climbs from the new parent to its root: meeting this object there would close a loop.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("objects", "cannot parent " + Path() + " under its own child");
      return;
    }
  // The world pose must be read before the move, while the old parents still define it.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();

  // Said at the old place, and at the new one below.
  engine_->StructureChanged(*this);
  auto& from = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  // Moved out before the erase; a slot still holding the pointer would destroy this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  auto& to = newParent ? newParent->children_ : engine_->roots_;
  to.push_back(std::move(self));
  engine_->StructureChanged(*this);
  if (!newParent) persistent_ = false;

  if (keepWorld) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
    // Local scale is world scale over the parent's: 2 under a parent of 4 gives 0.5. A zero parent
    // scale leaves the world value undivided.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  list.push_back(std::move(self));
  engine_->StructureChanged(*this);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName && !c->destroyed_) return c.get();
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = "/" + name;
  for (const GameObject* p = parent_; p; p = p->parent_) path = "/" + p->name + path;
  return path;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  std::unique_ptr<Component> c = type.create();
  c->owner_ = this;
  c->SetType(&type);
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_->StructureChanged(*this);
  // In an object not yet awake or inactive the component stays asleep until the object wakes or
  // becomes active.
  if (awakeDone_ && activeInHierarchy()) engine_->WakeComponent(*raw);
  return raw;
}

Component* GameObject::AddComponentOfType(std::type_index type) {
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  if (!info) {
    Log::Error("objects", std::string("component type not registered: ") + type.name());
    return nullptr;
  }
  return AddComponent(*info);
}

Component* GameObject::GetComponent(const TypeInfo& type, int nth) const {
  // nth drops only on a type match, so nth 1 skips the first match and returns the second.
  for (auto& c : components_)
    if (&c->type() == &type && nth-- == 0) return c.get();
  return nullptr;
}

}  // namespace engine
