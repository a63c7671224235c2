#include "minigames/dance/direction.h"

#include <algorithm>

#include "minigames/dance/circle.h"
#include "minigames/dance/game_manager.h"
#include "minigames/dance/streak.h"
#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/physics/scene/colliders_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Dance {

namespace {
// Physics steps between two looks at where an arrow is: a fast arrow moves 60 pixels meanwhile,
// and one comes on screen well before it reaches the circle.
constexpr int kLookEvery = 5;
// Pixels beyond the right edge of the screen at which an arrow starts to take part in contacts.
constexpr float kOnScreenMargin = 120;
}  // namespace

void Direction::Start() {
  GameManager = Dance::GameManager::instance;
  rect_ = gameObject()->GetComponent<engine::ui::RectTransform>();
  collider_ = gameObject()->GetComponent<engine::Collider2D>();
  if (Image) Image->color = _empty;
  GetRandomRot();
  if (GameManager) speed = GameManager->maxSpeed;
}

void Direction::GetRandomRot() {
  // The picture points right at 0 degrees; a quarter turn counter-clockwise points it up.
  static constexpr Dir kWays[] = {Dir::right, Dir::up, Dir::left, Dir::down};
  const int k = gameObject()->engine().random().Range(0, 4);
  dir = {0, 0, 90.0f * static_cast<float>(k)};
  currentDir = kWays[k];
  transform().SetLocalEulerAngles(dir);
}

void Direction::FixedUpdate(float) {
  if (!rect_) return;
  rect_->anchoredPosition.x -= speed;
  if (!judged_ && --lookIn_ <= 0) {
    lookIn_ = kLookEvery;
    Look();
  }
}

void Direction::Look() {
  // Its way up to the canvas is looked up again only when the tree has changed.
  const engine::GameObject& self = *gameObject();
  if (chainVersion_ != self.engine().treeVersion()) {
    chain_.Find(self);
    chainVersion_ = self.engine().treeVersion();
  }
  chain_.Place();
  const engine::Rect r = engine::ui::CanvasToScreen(chain_.frame().CanvasRect());
  const float beyond = r.x - (engine::kReferenceWidth + kOnScreenMargin);
  if (collider_) collider_->SetEnabled(beyond < 0);
  // Far off to the right, the next look is due about when it could come on screen.
  if (beyond > 0 && speed > 0) lookIn_ = std::max(kLookEvery, static_cast<int>(beyond / speed));
  // An arrow that got past the circle without being taken (it came while another one waited)
  // would never be judged, and the performance could not end: once off the left of the screen it
  // counts as missed.
  if (Dance::GameManager::isGameStart && speed > 0 && r.x + r.width < 0) SetColor(false);
}

void Direction::SetColor(bool value) {
  if (judged_) return;
  judged_ = true;
  Dance::GameManager* gm = GameManager ? GameManager : Dance::GameManager::instance;
  if (value) {
    if (gm) gm->IncrementAvailableAnimCount();
    if (Image) Image->color = _true;
    if (Streak::instance) Streak::instance->Right();
  } else {
    // The crossing of a jury member starts on this arrow (its 0.2 s wait ends before the arrow
    // goes); in health mode a heart empties.
    if (gm) gm->FailOn(this);
    if (Image) Image->color = _false;
    if (Streak::instance) Streak::instance->Wrong();
  }
  RemoveList();
  if (Circle::instance) Circle::instance->isAvailable = false;
  // Judged: it has no more business with the circle.
  if (collider_) collider_->SetEnabled(false);
  engine::GameObject* self = gameObject();
  engine::Engine* e = &self->engine();
  engine::animate::Scale(self, 1.2f, 0.2f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InBack)
      .OnComplete([e, self] { e->Destroy(self); });
}

void Direction::RemoveList() {
  Dance::GameManager* gm = GameManager ? GameManager : Dance::GameManager::instance;
  if (!gm) return;
  std::erase(gm->directions, this);
}

void Direction::Reflect(engine::TypeBuilder<Direction>& t) {
  t.Field("Image", &Direction::Image)
      .State("currentDir", &Direction::currentDir)
      .State("speed", &Direction::speed)
      .Field("_true", &Direction::_true)
      .Field("_false", &Direction::_false)
      .Field("_empty", &Direction::_empty)
      .State("dir", &Direction::dir)
      .State("GameManager", &Direction::GameManager)
      .State("judged", &Direction::judged_)
      .Method("GetRandomRot", &Direction::GetRandomRot)
      .Method("SetColor", &Direction::SetColor)
      .Method("RemoveList", &Direction::RemoveList);
}

}  // namespace Dance
