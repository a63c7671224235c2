// The row of knife icons (global: scenes name it "KnifeCanvas"). CreateKnife copies the icon
// template once per knife into KnifeParent, whose grid layout places them and is removed half a
// second later, so the icons keep those places. UpdateKnife blacks out the icons of the knives
// thrown: every icon from the number left onwards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class GameObject;
struct Prefab;
namespace ui {
class Image;
}
}  // namespace engine

class KnifeCanvas : public engine::Component {
 public:
  std::shared_ptr<engine::Prefab> KnifeImage;
  engine::GameObject* KnifeParent = nullptr;
  std::vector<engine::ui::Image*> KnifeList;

  void CreateKnife(std::uint8_t count);
  void UpdateKnife(std::uint8_t left);
  // The grid layout's job is done: it goes, the icons stay where it put them.
  void RemoveLayout();

  std::uint8_t iconCount() const { return totalKnifeCount; }

  static void Reflect(engine::TypeBuilder<KnifeCanvas>& t);

 private:
  std::uint8_t totalKnifeCount = 0;
};
