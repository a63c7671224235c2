// The hit circle. An arrow entering it waits there for an answer (`isAvailable`); the first arrow
// to arrive starts the performance. A waiting arrow that leaves unanswered is a miss. It holds one
// waiting arrow at a time: one that arrives while another waits is not taken.
#pragma once

#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace Dance {

class Direction;

class Circle : public engine::Component, public engine::ClassInstance<Circle> {
 public:
  Direction* currentDirection = nullptr;  // the arrow being judged
  bool isAvailable = false;               // currentDirection waits for an answer

  void OnTriggerEnter(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;
  void SetAvailable(bool value) { isAvailable = value; }

  static void Reflect(engine::TypeBuilder<Circle>& t);

 private:
  Direction* _currentDirection = nullptr;  // the arrow of the latest contact
};

}  // namespace Dance
