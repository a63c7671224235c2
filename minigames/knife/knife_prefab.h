// One thrown knife (a copy of the controller's knife template). Go sends it to the world position
// of its aim marker over KnifeSpeed seconds, on an arc that comes in square to the board's face,
// turning its blade into the board as it flies. On
// arrival the marker goes, the knife sticks in the board (attached keeping its world position, so
// it turns with the board), the board shakes, the level bar moves on and the thud plays; the win
// with the last knife is decided once the physics has seen the knife at rest, so a last knife that
// lands on the figure is the mistake it is. A trigger contact with the figure (tag "target") stops
// the flight where it is, with blood, the splash and a mistake; a knife counts one hit at most.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

class Aim;

namespace Knife {

class GameManager;

class KnifePrefab : public engine::Component {
 public:
  static constexpr const char* kFigureTag = "target";

  enum class Flight { kInHand, kFlying, kLanding, kStuck, kStabbed };

  std::shared_ptr<engine::Prefab> bloodEffect;

  void Awake() override;
  void FixedUpdate(float dt) override;
  void Update(float dt) override;
  void OnTriggerEnter(engine::GameObject& other) override;

  // Flies to the marker's world position as it is now; `board` is what it sticks in.
  void Go(Aim* marker, engine::GameObject* board);

  bool stabbed() const { return isStab; }
  Flight flight() const { return flight_; }
  Aim* marker() const;

  static void Reflect(engine::TypeBuilder<KnifePrefab>& t);

 private:
  void Land();
  void Rest();
  void StopMeeting();
  void RemoveMarker();
  void MoveLevelBar() const;

  bool isStab = false;
  Aim* aim = nullptr;
  std::weak_ptr<const void> aimLife_;
  engine::GameObject* target = nullptr;
  GameManager* gameManager = nullptr;
  Flight flight_ = Flight::kInHand;
  int stepsSinceLanding_ = 0;
  engine::TweenHandle flightTween_;
};

}  // namespace Knife
