// A small stage for interface tests: an engine with the interface event system installed, one
// canvas, and helpers to put elements at exact screen rects and to press, move and release.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace engine::ui::testing {

inline void ExpectRect(const Rect& got, const Rect& want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

class UiStage : public ::testing::Test {
 protected:
  UiStage() : engine(EngineOptions{}) {
    Install(engine);
    canvas = NewCanvas("Canvas", 0);
  }

  GameObject* NewCanvas(const std::string& name, int order) {
    GameObject* o = engine.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }

  // An element at `r` (y down) from its parent's top-left corner: its screen rect when the parent
  // covers the screen.
  GameObject* Box(const std::string& name, GameObject* parent, Rect r, bool withImage = true) {
    GameObject* o = engine.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {r.x, -r.y};
    rt->sizeDelta = {r.width, r.height};
    if (withImage) o->AddComponent<Image>();
    return o;
  }

  void Down(Vec2 p, int pointer = 0) {
    engine.input().Push({PointerEvent::Type::Down, pointer, p});
  }
  void MoveTo(Vec2 p, int pointer = 0) {
    engine.input().Push({PointerEvent::Type::Move, pointer, p});
  }
  void Up(Vec2 p, int pointer = 0) { engine.input().Push({PointerEvent::Type::Up, pointer, p}); }
  void Frame() { engine.Tick(1.0 / 60); }

  GameObject* HitAt(Vec2 p) { return EventsOf(engine)->Raycast(p); }
  std::string HitName(Vec2 p) {
    GameObject* o = HitAt(p);
    return o ? o->name : "(nothing)";
  }

  Engine engine;
  GameObject* canvas = nullptr;
};

}  // namespace engine::ui::testing
