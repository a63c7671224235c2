/*
 * Keeps the icons in a list in the order they were made, and UpdateKnife picks them by index, so
 * CreateKnife has to run first. Until then the total is zero and an update changes nothing.
 */
#include "minigames/knife/knife_canvas.h"

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"

void KnifeCanvas::CreateKnife(std::uint8_t count) {
  engine::Engine& e = gameObject()->engine();
  if (KnifeImage && KnifeParent) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* icon = e.Instantiate(*KnifeImage, KnifeParent);
      // A copy without an Image is not listed, so the list can be shorter than the total;
      // UpdateKnife checks both.
      if (auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr) KnifeList.push_back(image);
    }
  }
  totalKnifeCount = count;
  // Called by name: the string has to stay the same as the one registered in Reflect.
  Invoke("RemoveLayout", 0.5f);
}

void KnifeCanvas::RemoveLayout() {
  if (!KnifeParent) return;
  if (auto* grid = KnifeParent->GetComponent<engine::ui::GridLayoutGroup>()) gameObject()->engine().Destroy(grid);
}

// With 7 left of 10, icons 7, 8 and 9 go black; repeating a call changes nothing more.
void KnifeCanvas::UpdateKnife(std::uint8_t left) {
  // Thrown knives go black: the colour (0, 0, 0, 55) saturates to opaque black.
  for (size_t i = left; i < totalKnifeCount && i < KnifeList.size(); ++i)
    if (KnifeList[i]) KnifeList[i]->color = engine::Color{0, 0, 0, 1};
}

void KnifeCanvas::Reflect(engine::TypeBuilder<KnifeCanvas>& t) {
  t.Field("KnifeImage", &KnifeCanvas::KnifeImage)
      .Field("KnifeParent", &KnifeCanvas::KnifeParent)
      .State("KnifeList", &KnifeCanvas::KnifeList)
      .State("totalKnifeCount", &KnifeCanvas::totalKnifeCount)
      .Method("CreateKnife", &KnifeCanvas::CreateKnife)
      .Method("UpdateKnife", &KnifeCanvas::UpdateKnife)
      .Method("RemoveLayout", &KnifeCanvas::RemoveLayout);
}
