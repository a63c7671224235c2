// Sing's tests play its own levels of the plan: 6 (the first location's practice, with the
// hints), 15 (a practice past the hints), 33 (dancers walking in), 42 (four beats a card), 49 (the
// final show) and 60 (the hardest). A test taps the cards through the interface, as a player does.
#pragma once

#include <memory>
#include <string>

#include "minigames/sing/character.h"
#include "minigames/sing/game_manager.h"
#include "minigames/sing/nota.h"
#include "minigames/sing/target.h"
#include "minigames/sing/target_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_actions.h"
#include "tests/stage/stage_test_util.h"

namespace sing_test {

class SingTest : public stage_test::LevelTest {
 protected:
  static constexpr int kTutorial = 6;
  static constexpr int kPractice = 15;
  static constexpr int kWalkIn = 33;
  static constexpr int kFourBeats = 42;
  static constexpr int kFinalShow = 49;
  static constexpr int kHardest = 60;

  Sing::GameManager* EnterLevel(int level) { return LevelTest::EnterLevel<Sing::GameManager>(level); }
  Sing::GameManager* StartLevel(int level) { return LevelTest::StartLevel<Sing::GameManager>(level); }

  static Sing::TargetManager* Dispenser() { return Sing::TargetManager::instance; }

  // Runs until the card after the one it returned last has picked its note (the first call: until
  // a card is there); null if none comes within 5 s.
  Sing::Target* NextCard() {
    Sing::Target* card = nullptr;
    RunUntil(
        [&] {
          Sing::TargetManager* d = Dispenser();
          card = d && d->selectedTarget && d->selectedTarget->ready() && lastCard_.expired()
                     ? d->selectedTarget
                     : nullptr;
          return card != nullptr;
        },
        5.0);
    if (card) lastCard_ = card->LifeToken();
    return card;
  }
  // The card's button with the wanted note, or one with another note.
  static engine::ui::Image* Button(const Sing::Target& card, bool right) {
    for (engine::ui::Image* b : card.buttons())
      if ((b->sprite == Dispenser()->selectedNota) == right) return b;
    return nullptr;
  }
  // A tap on the button through the interface; the frame that delivers it has run on return.
  void Tap(engine::ui::Image* button) {
    ASSERT_NE(button, nullptr);
    std::string error;
    ASSERT_TRUE(engine::ui::Tap(*game, button->gameObject(), &error)) << error;
    Run(kFrame);
  }

 private:
  std::weak_ptr<const void> lastCard_;  // a new card may take the old one's address
};

}  // namespace sing_test
