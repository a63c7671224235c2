// The interface's event system: per pointer, a press goes to the topmost raycast target (see
// draw_order.h) and bubbles up to the first enabled handler of each kind; movement while pressed
// becomes a drag after a few pixels; the release goes to what was pressed and is a click when it
// happens over the same click handler. Typed text goes to the focused input field.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/event_system.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/pointer_handler.h"

namespace engine {
class Component;
}

namespace engine::ui {

class InputField;

class UiEventSystem : public EventSystem {
 public:
  // Reference pixels a pressed pointer moves before a drag starts.
  static constexpr float kDragThreshold = 10.0f;

  explicit UiEventSystem(Engine& engine) : EventSystem(engine), drawTree_(engine) {}
  void Process(const std::vector<PointerEvent>& pointer,
               const std::vector<TextEvent>& text) override;

  // Topmost raycast target under a screen point, or null.
  GameObject* Raycast(Vec2 screenPoint) const;
  // The first enabled component on `object` or above it taking `kind` (PointerKind), or null.
  static Component* FindHandler(GameObject* object, unsigned kind);

  InputField* focused() const;
  // Moves the text focus (null: none); the field losing it ends its edit.
  void SetFocus(InputField* field);
  // Forgets `field` if it has the focus, without ending its edit.
  void DropFocus(InputField* field);
  bool IsPointerDown(int pointer) const { return pointers_.count(pointer) > 0; }

 private:
  struct HandlerRef {
    Component* component = nullptr;
    std::weak_ptr<const void> alive;
    PointerHandler* get() const;  // null once gone, disabled or inactive
    bool operator==(const HandlerRef& o) const { return component == o.component; }
  };
  struct PointerState {
    PointerData data;
    HandlerRef down, up, click, drag;
    std::weak_ptr<const void> pressedAlive;
    bool eligibleForClick = true;
  };

  static HandlerRef Ref(Component* c);
  void Press(const PointerEvent& e);
  void Move(const PointerEvent& e);
  void Release(const PointerEvent& e);

  friend std::shared_ptr<const DrawTree> CurrentDrawTree(const Engine& engine);
  // The interface's objects in draw order (draw_order.h).
  mutable DrawTreeKeeper drawTree_;

  std::map<int, PointerState> pointers_;
  InputField* focused_ = nullptr;
  std::weak_ptr<const void> focusedAlive_;
};

// The interface event system of an engine, or null when Install was not called.
UiEventSystem* EventsOf(Engine& engine);
const UiEventSystem* EventsOf(const Engine& engine);
// Makes the engine deliver its input to the interface (registers the types too).
void Install(Engine& engine);

}  // namespace engine::ui
