/*
 * Turns queued pointer and text events into calls on interface components. A press records, for
 * its pointer id, the handlers found at or above the hit object, and later moves and the release
 * go to those stored handlers even when the pointer has left them. Handlers are held as a pointer
 * with a life token, so one removed by an earlier callback resolves to null. Process runs the
 * pointer events before the text, so a tap that moves the focus also decides where text of the
 * same batch lands.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/core/engine.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_types.h"

namespace engine::ui {
namespace {

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

// The token is tested before the component is touched, because the raw pointer may dangle once the
// token has expired.
PointerHandler* UiEventSystem::HandlerRef::get() const {
  if (!component || alive.expired() || component->gameObject()->destroyed() ||
      !component->isActiveAndEnabled())
    return nullptr;
  return component->As<PointerHandler>();
}

UiEventSystem::HandlerRef UiEventSystem::Ref(Component* c) {
  HandlerRef r;
  if (c) {
    r.component = c;
    r.alive = c->LifeToken();
  }
  return r;
}

GameObject* UiEventSystem::Raycast(Vec2 p) const {
  return RaycastTopmost(engine_, p);
}

// Disabled handlers are passed over, so an enabled one higher up can take the event, while a
// destroyed object on the way up ends the search. Each kind is looked up separately: a button can
// own the click while a list above it owns the drag.
Component* UiEventSystem::FindHandler(GameObject* object, unsigned kind) {
  for (GameObject* o = object; o; o = o->parent()) {
    if (o->destroyed()) return nullptr;
    for (auto& c : o->components()) {
      if (!c->alive() || !c->isActiveAndEnabled()) continue;
      auto* h = c->As<PointerHandler>();
      if (h && (h->PointerKinds() & kind)) return c.get();
    }
  }
  return nullptr;
}

// A hidden or disabled field reads as unfocused here, although focused_ keeps pointing to it until
// the next SetFocus or DropFocus.
InputField* UiEventSystem::focused() const {
  if (!focused_ || focusedAlive_.expired() || !focused_->isActiveAndEnabled()) return nullptr;
  return focused_;
}

void UiEventSystem::SetFocus(InputField* field) {
  InputField* old = focused_ && !focusedAlive_.expired() ? focused_ : nullptr;
  // Focusing the same field again does nothing unless its own flag has been cleared meanwhile;
  // then the flag is set again.
  if (old == field && (!field || field->isFocused())) return;
  // The new focus is stored before either field is told, so code run by SetFocusedFlag already
  // sees the final state through focused().
  focused_ = field;
  focusedAlive_ = field ? field->LifeToken() : std::weak_ptr<const void>();
  // A field hidden meanwhile loses the focus quietly.
  if (old && old != field) old->SetFocusedFlag(false, old->isActiveAndEnabled());
  if (field) field->SetFocusedFlag(true);
}

void UiEventSystem::DropFocus(InputField* field) {
  if (focused_ != field) return;
  focused_ = nullptr;
  focusedAlive_.reset();
}

void UiEventSystem::Process(const std::vector<PointerEvent>& pointer,
                            const std::vector<TextEvent>& text) {
  for (const PointerEvent& e : pointer) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        Press(e);
        break;
      case PointerEvent::Type::Move:
        Move(e);
        break;
      case PointerEvent::Type::Up:
        Release(e);
        break;
    }
  }
  for (const TextEvent& e : text) {
    // Looked up again for each event, since handling the previous one may have ended the edit.
    InputField* f = focused();
    if (f && f->IsInteractable()) f->OnTextEvent(e);
  }
}

void UiEventSystem::Press(const PointerEvent& e) {
  // A second press without a release (a lost event): end the first one where it was.
  if (auto it = pointers_.find(e.pointer); it != pointers_.end())
    Release({PointerEvent::Type::Up, e.pointer, it->second.data.position});

  PointerState s;
  s.data.pointer = e.pointer;
  s.data.position = s.data.pressPosition = e.position;
  GameObject* hit = Raycast(e.position);
  s.data.pressed = s.data.current = hit;
  if (hit) {
    s.pressedAlive = hit->LifeToken();
    s.down = Ref(FindHandler(hit, kPointerDown));
    s.up = Ref(FindHandler(hit, kPointerUp));
    s.click = Ref(FindHandler(hit, kPointerClick));
    s.drag = Ref(FindHandler(hit, kPointerDrag));
  }
  // Pressing anywhere but on the focused field ends its edit.
  if (InputField* f = focused(); f && !(hit && IsSelfOrAncestor(f->gameObject(), hit)))
    SetFocus(nullptr);

  // Stored before the callbacks run, so IsPointerDown is already true inside them.
  PointerState& st = pointers_[e.pointer] = s;
  if (auto* h = st.drag.get(); h && h->PointerInteractable()) h->OnPotentialDrag(st.data);
  // Resolved only now, so a handler that OnPotentialDrag destroyed or disabled is not called.
  if (auto* h = st.down.get(); h && h->PointerInteractable()) h->OnPointerDown(st.data);
}

void UiEventSystem::Move(const PointerEvent& e) {
  auto it = pointers_.find(e.pointer);
  if (it == pointers_.end()) return;  // hovering: nothing to do
  PointerState& s = it->second;
  s.data.delta = e.position - s.data.position;
  s.data.position = e.position;
  s.data.current = Raycast(e.position);
  PointerHandler* drag = s.drag.get();
  if (!drag || !drag->PointerInteractable()) return;
  if (!s.data.dragging) {
    Vec2 moved = e.position - s.data.pressPosition;
    // With a press at x = 100 and a threshold of 10, a move to 106 is held back; a move to 111
    // starts the drag with a delta of 11, and a further move to 115 reports 4.
    if (drag->UsesDragThreshold() && moved.Length() < kDragThreshold) return;
    s.data.dragging = true;
    s.data.delta = moved;  // the whole movement since the press counts
    // A drag taken by something else than the pressed element (a list under a button) cancels
    // the press and its click.
    if (!(s.drag == s.click)) s.eligibleForClick = false;
    // A component that takes both the drag and the up keeps its OnPointerUp for the release.
    // Another one is told now and cleared, so that Release does not tell it twice.
    if (!(s.drag == s.up)) {
      if (auto* up = s.up.get()) up->OnPointerUp(s.data);
      s.up = {};
    }
    drag->OnBeginDrag(s.data);
    // OnBeginDrag may have disabled or destroyed the handler, so it is resolved again before
    // OnDrag.
    drag = s.drag.get();
    if (!drag) return;
  }
  drag->OnDrag(s.data);
}

void UiEventSystem::Release(const PointerEvent& e) {
  auto it = pointers_.find(e.pointer);
  if (it == pointers_.end()) return;
  PointerState s = std::move(it->second);
  // Erased before the callbacks, so they see the pointer as up and a new press starts from a fresh
  // state.
  pointers_.erase(it);
  s.data.delta = e.position - s.data.position;
  s.data.position = e.position;
  GameObject* hit = Raycast(e.position);
  s.data.current = hit;
  // Drag end and up are sent without asking PointerInteractable, so a handler that was switched
  // off mid-press can still leave its pressed or dragging state.
  if (s.data.dragging)
    if (auto* h = s.drag.get()) h->OnEndDrag(s.data);
  if (auto* h = s.up.get()) h->OnPointerUp(s.data);
  if (s.eligibleForClick) {
    // Resolved after OnPointerUp, which may have disabled it. The click needs the same component
    // above the release point, not the same object: pressing a button's label and releasing on its
    // icon still clicks.
    PointerHandler* click = s.click.get();
    if (click && hit && FindHandler(hit, kPointerClick) == s.click.component &&
        click->PointerInteractable())
      click->OnPointerClick(s.data);
  }
}

UiEventSystem* EventsOf(Engine& engine) {
  return dynamic_cast<UiEventSystem*>(&engine.events());
}

const UiEventSystem* EventsOf(const Engine& engine) {
  return dynamic_cast<const UiEventSystem*>(&engine.events());
}

void Install(Engine& engine) {
  RegisterUiTypes();
  // An interface event system already in place is kept, and with it the current presses and focus.
  if (!EventsOf(engine)) engine.SetEventSystem(std::make_unique<UiEventSystem>(engine));
}

}  // namespace engine::ui
