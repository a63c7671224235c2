/*
 * Places a group's active children in a row or a grid. Each Rebuild gathers the children, measures
 * the area inside the padding, sizes the whole block, aligns it by childAlignment and passes each
 * child's top-left corner to Place. Positions run from the group's top-left corner with y down
 * until Place converts them to anchored ones with y up.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& child : gameObject()->children()) {
    // Only the child's own flag is asked, not its parents'. Children skipped here take no slot, so
    // the others close up.
    if (!child->activeSelf() || child->destroyed()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Rect LayoutGroup::InnerArea() const {
  Rect r = FrameOf(gameObject()).rect;
  // Padding larger than the rect gives a size of zero, not a negative one.
  return {padding.left, padding.top, std::max(0.0f, r.width - padding.left - padding.right),
          std::max(0.0f, r.height - padding.top - padding.bottom)};
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) {
  // Anchored at the group's top-left corner.
  child->anchorMin = child->anchorMax = {0.0f, 1.0f};
  // With both anchors on one point, sizeDelta is the size itself and does not follow the group's
  // rect.
  child->sizeDelta = {w, h};
  // The position is that of the pivot. Corner (10, 20), size 100x40 and pivot (0.5, 0.5) give (60,
  // -40).
  child->anchoredPosition = {x + w * child->pivot.x, -y - h * (1.0f - child->pivot.y)};
}

void HorizontalLayoutGroup::Rebuild() {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  Rect inner = InnerArea();
  Rect parent = FrameOf(gameObject()).rect;
  std::vector<Vec2> sizes;
  // One gap fewer than children; the early return above keeps size() - 1 from wrapping.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    Rect r = c->LayoutRect(parent);
    sizes.push_back({r.width, childForceExpandHeight ? inner.height : r.height});
    total += r.width;
  }
  if (childForceExpandWidth && total < inner.width) {
    // Inner width 300, children of 100 and 50, spacing 10: total is 160, so each gains 70 and the
    // row is 170 + 10 + 120 = 300.
    float extra = (inner.width - total) / static_cast<float>(children.size());
    for (Vec2& s : sizes) s.x += extra;
    total = inner.width;
  }
  float x = inner.x + (inner.width - total) * AnchorX(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    float y = inner.y + (inner.height - sizes[i].y) * AnchorY(childAlignment);
    Place(children[i], x, y, sizes[i].x, sizes[i].y);
    x += sizes[i].x + spacing;
  }
}

int GridLayoutGroup::ColumnsFor(int count) const {
  int n = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return n;
    case GridConstraint::FixedRowCount:
      // Rounded up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
      // columns.
      return std::max(1, (count + n - 1) / n);
    case GridConstraint::Flexible:
    default: {
      float step = cellSize.x + spacing.x;
      // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: 320
      // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps an exact
      // fit from being floored to one column less.
      int fit = step > 0
                    ? static_cast<int>(std::floor((InnerArea().width + spacing.x) / step + 1e-4f))
                    : 1;
      return std::max(1, fit);
    }
  }
}

void GridLayoutGroup::Rebuild() {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  int count = static_cast<int>(children.size());
  // Capped at the number of children, so a single short row is aligned by the width it really
  // takes. The result is at least 1, which the divisions below need.
  int columns = std::min(ColumnsFor(count), count);
  int rows = (count + columns - 1) / columns;
  Rect inner = InnerArea();
  float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = inner.x + (inner.width - blockW) * AnchorX(childAlignment);
  float y0 = inner.y + (inner.height - blockH) * AnchorY(childAlignment);
  for (int i = 0; i < count; ++i) {
    // Filled row by row: with 3 columns, index 4 lands in column 1 of row 1.
    int col = i % columns, row = i / columns;
    Place(children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

void Padding::Reflect(RecordBuilder<Padding>& b) {
  b.Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight)
      .Method("Rebuild", &HorizontalLayoutGroup::Rebuild);
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount)
      .Method("Rebuild", &GridLayoutGroup::Rebuild);
}

}  // namespace engine::ui
