// Rows and grids: a layout group places the RectTransforms of its active children every frame (or
// at once with Rebuild). It writes their anchors and positions outright, so removing the group at
// run time leaves the children exactly where it last put them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace engine {

namespace ui {
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(RecordBuilder<Padding>& b);
};
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
}  // namespace ui

template <>
struct EnumNames<ui::GridConstraint> {
  static constexpr const char* kNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};

namespace ui {

class RectTransform;

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void Rebuild() = 0;
  void Update(float) override { Rebuild(); }
  void Start() override { Rebuild(); }
  static void Reflect(TypeBuilder<LayoutGroup>& t);

 protected:
  // Active children with a RectTransform, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts `child` with its top-left corner at (x, y) from the group's top-left (y down), size w x h.
  static void Place(RectTransform* child, float x, float y, float w, float h);
  // The group's rect minus padding, as {x from left, y from top, width, height}.
  Rect InnerArea() const;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Stretch the children to share all the width / to take the full height.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Rebuild() override;
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for `count` children in the current rect.
  int ColumnsFor(int count) const;
  void Rebuild() override;
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);
};

}  // namespace ui
}  // namespace engine
