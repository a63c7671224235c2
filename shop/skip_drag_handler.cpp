/*
 * Turns each pointer event into log lines; a press writes two, as no separate enter event is
 * taken.
 */
#include "shop/skip_drag_handler.h"

#include "platform/core/log.h"

void SkipDragHandler::OnPointerDown(engine::ui::PointerData&) {
  engine::Log::Write("enter");
  engine::Log::Write("down");
}

void SkipDragHandler::OnPointerUp(engine::ui::PointerData&) {
  engine::Log::Write("exit");
}

void SkipDragHandler::OnPointerClick(engine::ui::PointerData&) {
  engine::Log::Write("click");
}
