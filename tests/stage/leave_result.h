// Leaving a result popup as a player would, for the tests and benchmarks that play levels in a row:
// the popup's main button, then the full-screen advert a win may bring, closed once it may be
// closed (the advert holds the game until then). `run` plays the game on for some seconds.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_actions.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"

namespace stage_test {

inline void LeaveResult(engine::Engine& game, const std::function<void(double)>& run) {
  constexpr double kFrame = 1.0 / 60.0;
  if (SceneControl::instance)
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) popup->Button();
  run(2.0);
  for (double t = 0; t < 15 && game.Find("/AdsOverlay/Advert"); t += kFrame) {
    engine::GameObject* close = game.Find("/AdsOverlay/Advert/Panel/Close");
    std::string ignored;
    if (close && close->activeInHierarchy()) engine::ui::Tap(game, close, &ignored);
    run(kFrame);
  }
}

}  // namespace stage_test
