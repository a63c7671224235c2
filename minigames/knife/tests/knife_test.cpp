// The Knife mechanics on the game's own level scenes: knives thrown at markers, stuck in the board
// or stopped on the figure, the knife row, the fireworks and lights by the knives left, the win
// with the last knife and the loss at the third mistake, the spin input and the swipe hint.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/knife/knife_canvas.h"
#include "minigames/knife/mouse_control.h"
#include "minigames/knife/tests/knife_test_util.h"
#include "minigames/knife/tutorial.h"
#include "platform/components/audio_source.h"
#include "platform/components/particle_system.h"
#include "platform/core/input.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/healt_properties.h"
#include "stage/scene_light_object.h"

namespace {

using knife_test::KnifeTest;
using Flight = Knife::KnifePrefab::Flight;

TEST_F(KnifeTest, AKnifeOnAClearMarkerSticksInTheBoardAndTurnsWithIt) {
  Knife::GameManager* gm = StartQuietLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Aim* marker = ClearMarker();
  const engine::Vec3 spot = marker->transform().position();
  Knife::KnifePrefab* knife = Throw(marker);
  EXPECT_EQ(gm->knivesInFlight(), 1);
  ASSERT_TRUE(Rest(knife));
  EXPECT_EQ(knife->flight(), Flight::kStuck);
  EXPECT_FALSE(knife->stabbed());
  EXPECT_EQ(gm->failCount, 0);
  EXPECT_EQ(gm->knivesInFlight(), 0);
  EXPECT_LT((knife->transform().position() - spot).Length(), 0.05f);  // the board shakes as it lands
  EXPECT_EQ(knife->gameObject()->parent(), Board()->gameObject());
  EXPECT_EQ(Board()->currentAim(), nullptr);  // the marker went with the landing
  // Spinning the board carries the stuck knife round with it.
  engine::GameObject* spinner = game->Find("/Board");
  const engine::Vec3 before = knife->transform().position();
  spinner->transform().Rotate({0, 0, 1}, 90);
  const engine::Vec3 centre = spinner->transform().position();
  const engine::Vec3 a = before - centre, b = knife->transform().position() - centre;
  EXPECT_NEAR(a.x * b.x + a.y * b.y, 0, 1e-3f);  // a quarter turn about the board's axis
  EXPECT_NEAR(std::hypot(a.x, a.y), std::hypot(b.x, b.y), 1e-3f);
}

TEST_F(KnifeTest, AKnifeOnTheFigureStopsThereWithBloodAndCountsOnce) {
  Knife::GameManager* gm = StartQuietLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Aim* marker = MarkerOn("Body");
  const engine::Vec3 spot = marker->transform().position();
  Knife::KnifePrefab* knife = Throw(marker);
  ASSERT_TRUE(Rest(knife));
  EXPECT_TRUE(knife->stabbed());
  EXPECT_EQ(knife->flight(), Flight::kStabbed);
  EXPECT_EQ(gm->failCount, 1);
  EXPECT_FALSE(HealtProperties::instance->healts[0]->color.a == 1 && gm->failCount == 0);
  EXPECT_EQ(knife->gameObject()->parent(), Board()->gameObject());
  EXPECT_GT((knife->transform().position() - spot).Length(), 0.05f);  // stopped short of the marker
  EXPECT_EQ(Board()->currentAim(), nullptr);
  EXPECT_NE(knife->gameObject()->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
  // The same knife touching the figure again is no second mistake.
  knife->OnTriggerEnter(*Figure("Head"));
  knife->OnTriggerEnter(*Figure("ArmLeft"));
  Run(0.5);
  EXPECT_EQ(gm->failCount, 1);
  EXPECT_TRUE(Knife::GameManager::isGameStart);
}

TEST_F(KnifeTest, TheThrowCycleActsOnlyWhileThePerformanceRunsAndKnivesAreLeft) {
  Knife::GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Knife::Character* thrower = gm->character;
  auto cycle = [&] {
    thrower->CreateKnife();
    thrower->CreateAim();
    thrower->ThrowKnife();
  };
  ASSERT_FALSE(Knife::GameManager::isGameStart);
  cycle();
  EXPECT_EQ(thrower->knifeInHand(), nullptr);
  EXPECT_EQ(Board()->currentAim(), nullptr);
  EXPECT_EQ(gm->KnifeCount, 10);
  ASSERT_TRUE(RunUntil([] { return Knife::GameManager::isGameStart; }, 5.0));
  thrower->animator->SetEnabled(false);  // only this test's calls from here on
  // No knife left: a knife comes to the hand and a marker to the board, but nothing is thrown,
  // and the next round keeps the same knife in the hand.
  gm->KnifeCount = 0;
  cycle();
  Knife::KnifePrefab* held = thrower->knifeInHand();
  ASSERT_NE(held, nullptr);
  EXPECT_NE(Board()->currentAim(), nullptr);
  EXPECT_EQ(gm->knivesInFlight(), 0);
  EXPECT_EQ(held->gameObject()->parent(), thrower->knifePos);
  thrower->CreateKnife();
  EXPECT_EQ(thrower->knifeInHand(), held);
  EXPECT_EQ(thrower->knifePos->children().size(), 1u);
  // With a knife left the held one flies to the newest marker.
  gm->KnifeCount = 1;
  thrower->ThrowKnife();
  EXPECT_EQ(thrower->knifeInHand(), nullptr);
  EXPECT_EQ(held->gameObject()->parent(), nullptr);
  EXPECT_EQ(held->flight(), Flight::kFlying);
  EXPECT_EQ(gm->KnifeCount, 0);
  EXPECT_EQ(gm->knifeCanvas->KnifeList[0]->color, (engine::Color{0, 0, 0, 1}));
}

TEST_F(KnifeTest, TheKnifeRowAndTheStageFollowTheKnivesLeft) {
  // Ten knives: the lights start when five are left, the fireworks when two are; thrown knives'
  // icons go black.
  Knife::GameManager* gm = StartQuietLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->totalKnifeCount, 10);
  Run(1.0);  // the lights' opening swing is over
  KnifeCanvas* row = gm->knifeCanvas;
  ASSERT_EQ(row->KnifeList.size(), 10u);
  EXPECT_EQ(row->KnifeParent->GetComponent<engine::ui::GridLayoutGroup>(), nullptr);  // its places kept
  engine::ParticleSystem* fireworks = SceneControl::instance->FireworkEffect1;
  struct Step {
    int left;
    bool lights, fireworks;
  };
  const Step steps[] = {{9, false, false}, {6, false, false}, {5, true, false}, {3, true, false}, {2, true, true}};
  for (const Step& s : steps) {
    gm->KnifeCount = static_cast<std::uint8_t>(s.left);
    gm->UpdateKnifeCanvas();
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(row->KnifeList[i]->color == (engine::Color{0, 0, 0, 1}), i >= s.left) << s.left << " icon " << i;
    EXPECT_EQ(fireworks->isPlaying(), s.fireworks) << s.left;
    bool swinging = false;
    for (engine::GameObject* o : game->FindWithTag(SceneLightObject::kTag))
      swinging = swinging || game->tweens().IsTweening(o);
    EXPECT_EQ(swinging, s.lights) << s.left;
  }
}

TEST_F(KnifeTest, TheLastKnifeWinsOnceItRestsEvenAfterAMistakeInPractice) {
  Knife::GameManager* gm = StartQuietLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->audioSource->isPlaying());  // the act's music, from the scene's start
  gm->KnifeCount = 2;
  Knife::KnifePrefab* first = Throw(ClearMarker());
  Run(0.1);
  Knife::KnifePrefab* last = Throw(MarkerOn("Head"));  // two in flight: the win waits for both
  ASSERT_TRUE(Rest(last));
  EXPECT_TRUE(last->stabbed());
  EXPECT_EQ(gm->failCount, 1);
  EXPECT_EQ(first->flight(), Flight::kFlying);
  EXPECT_TRUE(Knife::GameManager::isGameStart);
  ASSERT_TRUE(Rest(first));
  EXPECT_FALSE(Knife::GameManager::isGameStart);
  EXPECT_FALSE(gm->knifeCanvas->gameObject()->activeSelf());
  EXPECT_FALSE(gm->audioSource->isPlaying());  // stopped dead, not faded
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 4.0));
  EXPECT_TRUE(SceneControl::instance->openPopup()->isWin);
  EXPECT_EQ(SceneControl::instance->failCount, 1);
  // The thrower bows to the audience.
  EXPECT_NEAR(gm->character->transform().eulerAngles().y, Knife::Character::kWinTurn, 0.01f);
}

TEST_F(KnifeTest, ALastKnifeThatArrivesOnTheFigureIsAMistakeNotACleanWin) {
  // A knife with no flight time lands before the physics sees it pass: the hit is found at rest.
  Knife::GameManager* gm = StartQuietLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  gm->KnifeCount = 1;
  gm->KnifeSpeed = 0;
  Knife::KnifePrefab* last = Throw(MarkerOn("Body"));
  ASSERT_TRUE(Rest(last));
  EXPECT_TRUE(last->stabbed());
  EXPECT_EQ(gm->failCount, 1);
  EXPECT_FALSE(Knife::GameManager::isGameStart);
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 4.0));
  EXPECT_EQ(SceneControl::instance->failCount, 1);
}

TEST_F(KnifeTest, TheThirdCrossEndsTheShowAndKnivesStillFlyingChangeNothing) {
  Knife::GameManager* gm = StartQuietLevel(kShow);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->modeJury);
  for (const char* part : {"Head", "ArmLeft"}) ASSERT_TRUE(Rest(Throw(MarkerOn(part))));
  Knife::KnifePrefab* third = Throw(MarkerOn("LegRight"));
  ASSERT_TRUE(Rest(third));
  EXPECT_EQ(gm->failCount, 3);
  Knife::KnifePrefab* late = Throw(ClearMarker());  // thrown before the loss took effect
  ASSERT_TRUE(RunUntil([] { return !Knife::GameManager::isGameStart; }, 1.0));
  ASSERT_TRUE(Rest(late));
  EXPECT_EQ(late->flight(), Flight::kStuck);
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 4.0));
  EXPECT_FALSE(SceneControl::instance->openPopup()->isWin);
  EXPECT_EQ(SceneControl::instance->failCount, 3);
  EXPECT_GT(gm->KnifeCount, 0);
  EXPECT_EQ(gm->character->animator->currentState(), "lose");
  EXPECT_FALSE(gm->audioSource->isPlaying());
}

TEST_F(KnifeTest, ADragTurnsTheBoardOnceAFrameAndOnlyWhileThePerformanceRuns) {
  Knife::GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  engine::GameObject* spinner = game->Find("/Board");
  const float speed = Knife::MouseControl::instance->horizontalSpeed;
  auto drag = [&](std::initializer_list<float> xs) {
    game->input().Push({engine::PointerEvent::Type::Down, 0, {300, 1000}});
    game->Tick(kFrame);
    for (float x : xs) game->input().Push({engine::PointerEvent::Type::Move, 0, {x, 1000}});
    game->Tick(kFrame);
    game->input().Push({engine::PointerEvent::Type::Up, 0, {*(xs.end() - 1), 1000}});
    game->Tick(kFrame);
  };
  ASSERT_FALSE(Knife::GameManager::isGameStart);
  drag({400});
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, 0, 1e-3f);
  ASSERT_TRUE(RunUntil([] { return Knife::GameManager::isGameStart; }, 5.0));
  // Three drag events in one frame: 200 pixels in all, turned once.
  drag({350, 420, 500});
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, speed * 20, 1e-2f);
}

TEST_F(KnifeTest, TheSwipeHintShowsOnTheFirstCycleOnly) {
  ASSERT_NE(EnterLevel(kTutorialShow), nullptr);
  Knife::Tutorial* hint = game->Find("/Tutorial")->GetComponent<Knife::Tutorial>();
  ASSERT_NE(hint, nullptr);
  auto* hand = hint->hand->GetComponent<engine::ui::RectTransform>();
  const float home = hand->anchoredPosition.x;
  Run(0.4);
  EXPECT_GT(hand->anchoredPosition.x, home + 50);  // on its way right
  Run(0.8);
  EXPECT_LT(hand->anchoredPosition.x, home - 50);  // and then left
  Run(1.7);
  EXPECT_NE(game->Find("/Tutorial"), nullptr);  // the second round
  Run(0.5);
  EXPECT_EQ(game->Find("/Tutorial"), nullptr);  // two swipes each way (3.2 s), then gone
  ASSERT_NE(EnterLevel(kShow), nullptr);
  EXPECT_EQ(game->Find("/Tutorial"), nullptr);
}

TEST_F(KnifeTest, MarkersLandOnTheRingAtWholeDegrees) {
  ASSERT_NE(EnterLevel(kHardest), nullptr);
  Target* board = Board();
  for (int i = 0; i < 300; ++i) {
    const engine::Vec3 p = board->GetRandomPos();
    const float r = std::hypot(p.x, p.y);
    EXPECT_GE(r, board->SmallRadius - 1e-5f);
    EXPECT_LE(r, board->BigRadius + 1e-5f);
    EXPECT_EQ(p.z, -0.3f);
    const float degrees = std::atan2(p.x, p.y) * engine::kRadToDeg;  // 0 on +Y, growing towards +X
    EXPECT_NEAR(degrees, std::round(degrees), 0.01f);
  }
}

}  // namespace
