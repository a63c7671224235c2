/*
 * Registers the six pointer events under their member names, so reflected data can bind to them;
 * the handlers that invoke them are inline in the header.
 */
#include "platform/ui/event_trigger.h"

#include "platform/core/reflect.h"

namespace engine::ui {

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
  t.Field("onPointerDown", &EventTrigger::onPointerDown)
      .Field("onPointerUp", &EventTrigger::onPointerUp)
      .Field("onPointerClick", &EventTrigger::onPointerClick)
      .Field("onBeginDrag", &EventTrigger::onBeginDrag)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onEndDrag", &EventTrigger::onEndDrag);
}

}  // namespace engine::ui
