// The Balance jury member: the shared jury (stage/jury.h) bound to Balance's controller.
// Include "minigames/balance/game_manager.h" to use it.
#pragma once

#include "stage/jury.h"

namespace Balance {

class GameManager;

class Jury final : public stage::Jury<GameManager> {
 public:
  static void Reflect(engine::TypeBuilder<Jury>& t) { ReflectJury(t); }
};

}  // namespace Balance
