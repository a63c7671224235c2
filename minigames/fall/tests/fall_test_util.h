// Fall's tests play its own levels of the plan: 16 (the second location, a practice) and 7 (the
// first location's show, the tutorial level), and the bot plays all seven.
#pragma once

#include "minigames/fall/air_stream.h"
#include "minigames/fall/character.h"
#include "minigames/fall/fan_settings.h"
#include "minigames/fall/game_manager.h"
#include "platform/ui/slider.h"
#include "stage/slider_control.h"
#include "tests/stage/stage_test_util.h"

namespace fall_test {

class FallTest : public stage_test::LevelTest {
 protected:
  static constexpr int kPractice = 16;
  static constexpr int kShow = 7;
  // The plan's seven Fall levels, one per location, easiest first.
  static constexpr int kLevels[] = {7, 16, 25, 34, 43, 52, 61};

  Fall::GameManager* EnterLevel(int level) {
    return LevelTest::EnterLevel<Fall::GameManager>(level);
  }
  Fall::GameManager* StartLevel(int level) {
    return LevelTest::StartLevel<Fall::GameManager>(level);
  }

  static Fall::Character* Performer() {
    return Fall::GameManager::instance ? Fall::GameManager::instance->character : nullptr;
  }
  static engine::ui::Slider* Slider() { return Performer() ? Performer()->slider : nullptr; }
  static engine::Vec3 At() { return Performer()->transform().position(); }
  static void PlaceAt(float x) {
    engine::Vec3 p = At();
    p.x = x;
    Performer()->transform().SetPosition(p);
  }
  // Still air: no gust for the rest of the performance.
  static void Calm() {
    Fall::Character* c = Performer();
    c->timerMove = 1e6f;
    c->SetGust(0);
  }
};

}  // namespace fall_test
