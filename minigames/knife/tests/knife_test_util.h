// Knife's tests play its own levels of the plan: 8 (the first location's show, with the swipe
// hint), 17 (a show past the hint), 26 (a practice with ten knives) and 62 (the hardest). Knives
// are thrown by the thrower's clip as in play; a test that wants only its own knives stops the
// thrower's animator once the performance runs and sends knives itself.
#pragma once

#include <string>

#include "minigames/knife/character.h"
#include "minigames/knife/game_manager.h"
#include "minigames/knife/knife_prefab.h"
#include "minigames/knife/target.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "tests/stage/stage_test_util.h"

namespace knife_test {

class KnifeTest : public stage_test::GameLevelTest<Knife::GameManager> {
 protected:
  static constexpr int kTutorialShow = 8;
  static constexpr int kShow = 17;
  static constexpr int kPractice = 26;  // ten knives
  static constexpr int kHardest = 62;

  // Starts a level with the thrower standing still: only the test's own knives fly.
  Knife::GameManager* StartQuietLevel(int level) {
    Knife::GameManager* gm = StartLevel(level);
    if (gm && gm->character && gm->character->animator) gm->character->animator->SetEnabled(false);
    return gm;
  }
  static Target* Board() { return Target::instance; }
  engine::GameObject* Figure(const std::string& part) { return game->Find("/Board/Face/" + part); }

  // A marker at the world point `at` (in front of the board), as CreateAim places one.
  Aim* MarkerAt(engine::Vec3 at) {
    Target* board = Board();
    board->CreateAim();
    Aim* m = board->currentAim();
    engine::Vec3 local = board->garbage->transform().InverseTransformPoint(at);
    local.z = -0.3f;
    m->transform().localPosition = local;
    return m;
  }
  // A marker in front of the figure part `part` / on the board's rim, clear of the figure.
  Aim* MarkerOn(const std::string& part) { return MarkerAt(Figure(part)->transform().position()); }
  Aim* ClearMarker() {
    Target* board = Board();
    const engine::Vec3 rim = board->transform().TransformPoint({-0.9f, 0, 0});  // beside the waist
    return MarkerAt(rim);
  }
  // A knife from the controller's template thrown at `marker` from in front of the stage, as the
  // thrower's ThrowKnife does.
  Knife::KnifePrefab* Throw(Aim* marker) {
    Knife::GameManager* gm = Knife::GameManager::instance;
    engine::GameObject* o = game->Instantiate(*gm->knifePrefab, nullptr);
    o->transform().SetPosition({-2, 4, 12.5f});
    auto* knife = o->GetComponent<Knife::KnifePrefab>();
    --gm->KnifeCount;
    gm->UpdateKnifeCanvas();
    knife->Go(marker, Board()->gameObject());
    return knife;
  }
  // Runs until the knife has come to rest (stuck or on the figure).
  bool Rest(const Knife::KnifePrefab* knife) {
    std::weak_ptr<const void> life = knife->LifeToken();
    return RunUntil(
        [&] {
          return life.expired() || knife->flight() == Knife::KnifePrefab::Flight::kStuck ||
                 knife->flight() == Knife::KnifePrefab::Flight::kStabbed;
        },
        3.0);
  }
};

}  // namespace knife_test
