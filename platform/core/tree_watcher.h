// Something that keeps a view of the object tree and hears where it changes, as it happens
// (Engine::AddTreeWatcher): an object made, moved (told at the old place and at the new one),
// reordered, switched on or off or destroyed, or a component added to it or about to be removed
// from it (the object still holds it when told). A null `where` says anything may have changed.
// A component enabled, disabled or woken is no change to the tree.
#pragma once

namespace engine {

class GameObject;

class TreeWatcher {
 public:
  virtual void TreeChanged(const GameObject* where) = 0;

 protected:
  ~TreeWatcher() = default;
};

}  // namespace engine
