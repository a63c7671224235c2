// Glasses on the real Balance stage, with stage physics: thrown, they shatter on the floor or 4 s
// later, once either way; a loss shatters the rest from index 3 on without counting. And the
// performer: walk-in, the win variants and the final show's trophy.
#include "minigames/balance/glass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "minigames/balance/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_backend.h"
#include "platform/components/particle_system.h"
#include "platform/components/renderers.h"
#include "platform/physics/scene/colliders.h"
#include "minigames/balance/tests/balance_test_util.h"

namespace {

using Balance::GameManager;
using Balance::Glass;
using balance_test::BalanceTest;

// Counts what a shatter leaves behind, a sound and a root effect, so that a test can tell one
// break from two.
class GlassTest : public BalanceTest {
 protected:
  // Taking the events empties the queue, so each call reports just the shatters since the call
  // before. A test calls it once and ignores the result to start from zero.
  int ShatterSounds() {
    int n = 0;
    for (const engine::AudioEvent& e : game->audio().TakeEvents())
      n += e.kind == engine::AudioEventKind::kPlay && e.clip == "glass_shatter" ? 1 : 0;
    return n;
  }
  int ShatterEffects() const {
    int n = 0;
    // An effect that is destroyed but still listed among the roots does not count.
    for (auto& r : game->roots()) n += !r->destroyed() && r->name == "Shatter" ? 1 : 0;
    return n;
  }
};

// The first pass lets the glass land; the second takes the floor away, so just the timed fallback
// can break it. Each pass starts the level afresh, which is why the fail count is 1 in both.
TEST_F(GlassTest, AThrownGlassBreaksOnceWhetherItLandsOrNot) {
  for (bool floor : {true, false}) {
    GameManager* gm = StartLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    HoldTrayStill();
    if (!floor) game->Find("/Stage/Floor")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Glass* glass = gm->GlassParent->glasses.back();
    // Drops the sounds made so far, so the count at the end belongs to this glass alone.
    ShatterSounds();
    glass->SetDrop();
    EXPECT_EQ(glass->gameObject()->parent(), nullptr);
    double brokeAt = -1;
    // Steps one frame at a time and notes the time at the end of the frame that broke the glass.
    // If nothing breaks within 6 s, brokeAt stays -1 and the time checks below fail.
    for (double t = 0; t < 6 && brokeAt < 0; t += kFrame) {
      Run(kFrame);
      if (glass->isBroke) brokeAt = t + kFrame;
    }
    if (floor) {
      EXPECT_GT(brokeAt, 0.3) << "it jumps off the tray first";
      EXPECT_LT(brokeAt, 3.0);
      // Landing must also call off the pending fallback, or the same glass would break again at 4
      // s.
      EXPECT_FALSE(glass->IsInvoking("SetBroke"));
    } else {
      EXPECT_NEAR(brokeAt, 4.0, 0.05);
    }
    EXPECT_EQ(gm->failCount, 1) << floor;
    EXPECT_FALSE(glass->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(ShatterEffects(), 1) << floor;
    auto* collider = glass->gameObject()->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(collider->isTrigger);  // the pieces fall through the floor for a while
    // Long enough to pass the 4 s fallback even for a glass that landed at once, so a second break
    // would show in the counts below.
    Run(5.0);
    EXPECT_FALSE(collider->isTrigger);
    EXPECT_EQ(gm->failCount, 1) << floor;
    EXPECT_EQ(ShatterSounds(), 1) << floor;
    EXPECT_EQ(ShatterEffects(), 0) << floor;  // the pieces have settled
  }
}

TEST_F(GlassTest, TheShatterEffectTakesTheGlassColour) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  HoldTrayStill();
  Glass* glass = gm->GlassParent->glasses[0];
  // Read before the break, so the effect is compared with the place where the glass stood.
  const engine::Vec3 where = glass->transform().position();
  glass->SetBroke();
  engine::GameObject* effect = nullptr;
  for (auto& r : game->roots())
    if (r->name == "Shatter") effect = r.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->startColor, glass->color());
  EXPECT_NEAR((effect->transform().position() - where).Length(), 0.0f, 1e-4f);
  // The template itself keeps its own colour for the next glass.
  Glass* other = gm->GlassParent->glasses[1];
  // The first effect may still be among the roots, so the loop below looks for any effect in the
  // second glass's colour instead of taking the first one it finds.
  other->SetBroke();
  int tinted = 0;
  for (auto& r : game->roots())
    if (r->name == "Shatter")
      tinted += r->GetComponent<engine::ParticleSystem>()->startColor == other->color();
  EXPECT_GE(tinted, 1);
}

// With no glass lost, WinOrLose takes the winning path and ends the performance. A later SetBroke
// still marks the glass as broken, but adds no failure and leaves its collider solid.
TEST_F(GlassTest, GlassesBrokenAfterTheEndCountNothing) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  HoldTrayStill();
  gm->WinOrLose();
  ASSERT_FALSE(GameManager::isGameStart);
  Glass* glass = gm->GlassParent->glasses[0];
  glass->SetBroke();
  EXPECT_TRUE(glass->isBroke);
  EXPECT_EQ(gm->failCount, 0);
  EXPECT_FALSE(glass->gameObject()->GetComponent<engine::BoxCollider>()->isTrigger);
  // The win hid the tray with its glasses.
  EXPECT_FALSE(gm->GlassParent->gameObject()->activeInHierarchy());
  EXPECT_FALSE(gm->GlassParent->enabled());
}

// Throwing 6, 5 and 4 makes three failures and so the loss, which then shatters index 3 where it
// stands. Glasses 0 to 2 stay whole.
TEST_F(GlassTest, TheThirdBrokenGlassLosesAndShattersTheRestFromIndexThree) {
  GameManager* gm = StartLevel(kHardest);  // a practice level with seven glasses
  ASSERT_NE(gm, nullptr);
  HoldTrayStill();
  auto& glasses = gm->GlassParent->glasses;
  ASSERT_EQ(glasses.size(), 7u);
  ShatterSounds();
  // SetDrop is called directly, so neither the tilt nor an impulse decides which glasses go.
  for (size_t i : {6u, 5u, 4u}) glasses[i]->SetDrop();
  // The 5 s limit exceeds the 4 s fallback, so the loss comes in time even if a glass misses the
  // floor.
  ASSERT_TRUE(RunUntil([] { return !GameManager::isGameStart; }, 5.0));
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_EQ(SceneControl::instance->failCount, 3);
  EXPECT_TRUE(glasses[3]->isBroke);
  EXPECT_FALSE(glasses[3]->thrown());  // broke where it stood
  EXPECT_FALSE(glasses[3]->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
  for (size_t i : {0u, 1u, 2u}) EXPECT_FALSE(glasses[i]->isBroke) << i;
  Run(5.0);
  EXPECT_EQ(gm->failCount, 3);
  // Three thrown glasses and the one broken by the loss make four sounds, while the fail count
  // stays at 3.
  EXPECT_EQ(ShatterSounds(), 4);
  EXPECT_FALSE(gm->GlassParent->enabled());
  EXPECT_TRUE(
      gm->GlassParent->gameObject()->activeInHierarchy());  // a loss leaves the tray in view
  // ... on the floor, where it slipped to from the performer's hands.
  EXPECT_NEAR(gm->GlassParent->transform().position().y, 0.05f, 1e-3f);
}

// EnterLevel is used instead of StartLevel because the walk has to be seen from its first step,
// before the performance runs.
TEST_F(GlassTest, PerformerWalksInAndTurnsToTheAudience) {
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Balance::Character* performer = gm->character;
  EXPECT_EQ(performer->animator->currentState(), "walk");
  const engine::Vec3 start = performer->transform().position();
  const double distance = (performer->pos - start).Length();
  // The walk covers 7 units a second, so 0.1 s before arrival about 0.7 units remain, well over
  // the 0.3 checked. The next 0.8 s leave 0.7 s after arrival for the turn to the audience.
  Run(distance / 7.0 - 0.1);
  EXPECT_GT((performer->transform().position() - performer->pos).Length(), 0.3f);
  Run(0.8);
  EXPECT_NEAR((performer->transform().position() - performer->pos).Length(), 0.0f, 1e-3f);
  EXPECT_NEAR(performer->transform().localEulerAngles().y, 180.0f, 1e-2f);
  EXPECT_EQ(performer->animator->currentState(), "balance");
  // The equipped skin is on the body (the first child).
  auto* body =
      performer->gameObject()->children().front()->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->material.mainTexture, nullptr);
}

TEST_F(GlassTest, WinPlaysAVariantAndOnlyTheFinalShowHandsOverTheTrophy) {
  // Counts direct children of the performer by name, since the trophy is attached there when it is
  // handed over.
  auto trophies = [](GameManager* gm) {
    int n = 0;
    for (auto& c : gm->character->gameObject()->children()) n += c->name == "Trophy" ? 1 : 0;
    return n;
  };
  std::set<std::string> wins;
  for (int round = 0; round < 12; ++round) {
    GameManager* gm = StartLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    HoldTrayStill();
    gm->GameWin();
    // The state is read right after GameWin, before any frame runs, so it is the variant just
    // chosen.
    wins.insert(gm->character->animator->currentState());
    // The same wait as after the final show below, so finding no trophy here does not merely mean
    // looking too early.
    Run(2.5);
    EXPECT_EQ(trophies(gm), 0);
  }
  EXPECT_EQ(wins, (std::set<std::string>{"win1", "win2", "win3"}));

  GameManager* final = StartLevel(kFinalShow);
  ASSERT_NE(final, nullptr);
  ASSERT_TRUE(final->finalLevel);
  HoldTrayStill();
  final->GameWin();
  EXPECT_EQ(final->character->animator->currentState(), "win1");
  Run(2.5);
  EXPECT_EQ(trophies(final), 1);
}

}  // namespace
