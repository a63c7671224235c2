// Piano's part in the shared performance, on its own levels: how the stage is dressed (the
// furniture's colours, the song the remote value picks), the performer's walk to the stool and
// the start of the song and the playing, and a show level's mistake.
#include <gtest/gtest.h>

#include "minigames/piano/mouse_hand.h"
#include "minigames/piano/tests/piano_test_util.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/anim/animator.h"
#include "platform/components/renderers.h"
#include "scenes/scene_control.h"
#include "services/cloud_remote_config.h"
#include "stage/jury.h"

namespace {

using piano_test::PianoTest;

// The remote value is set before the level is entered and the clip is read straight after, so the
// song has to be chosen by the time entry is done. "0" must give music_stage1 and "1" piano_song.
TEST_F(PianoTest, TheStageIsDressedInTheControllersColoursAndTheRemoteValuePicksTheSong) {
  const struct {
    const char* music;
    const char* song;
  } cases[] = {{"0", "music_stage1"}, {"1", "piano_song"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    CloudRemoteConfig::music = c.music;
    Piano::GameManager* g = EnterLevel(kShow);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(song()->clip->name, c.song);
    // Each renderer is paired with the controller's colour for it. Only red, green and blue are
    // compared, not alpha.
    const struct {
      engine::MeshRenderer* renderer;
      engine::Color colour;
    } furniture[] = {{g->piano, g->pianoColor}, {g->stool, g->stoolColor}, {g->chair, g->chairColor}};
    for (const auto& f : furniture) {
      ASSERT_NE(f.renderer, nullptr);
      EXPECT_EQ(f.renderer->material.color.r, f.colour.r);
      EXPECT_EQ(f.renderer->material.color.g, f.colour.g);
      EXPECT_EQ(f.renderer->material.color.b, f.colour.b);
    }
  }
  // The value is static and outlives this test, so "0" is put back for the tests that follow.
  CloudRemoteConfig::music = "0";
}

TEST_F(PianoTest, ThePerformerSitsDownWithoutTurningThenTheSongAndThePlayingBegin) {
  Piano::GameManager* g = EnterLevel(kPractice);
  ASSERT_NE(g, nullptr);
  Piano::Character* performer = g->character;
  // The heading is taken before the walk and compared again half a second after sitting down, so a
  // turn begun on arrival would show.
  const engine::Vec3 facing = performer->transform().eulerAngles();
  ASSERT_TRUE(RunUntil([&] { return performer->animator->GetBool("sitDown"); }, 3.0));
  // One more frame lets the animator act on the flag before its state is read.
  Run(kFrame);
  EXPECT_EQ(performer->animator->currentState(), "sit");
  const engine::Vec3 at = performer->transform().position();
  EXPECT_NEAR(at.x, performer->pos.x, 1e-3);
  EXPECT_NEAR(at.z, performer->pos.z, 1e-3);
  Run(0.5);
  EXPECT_NEAR(performer->transform().eulerAngles().y, facing.y, 1e-3);

  ASSERT_TRUE(RunUntil([] { return Piano::GameManager::isGameStart; }, 3.0));
  EXPECT_FALSE(song()->isPlaying());
  // The song starts songDelay after the performance does; two spare frames absorb rounding to
  // whole frames.
  Run(performer->songDelay + 2 * kFrame);
  EXPECT_TRUE(song()->isPlaying());
  // Added to the wait above, this comes to animDelay plus three frames from the start of the
  // performance.
  Run(performer->animDelay - performer->songDelay + kFrame);
  EXPECT_EQ(performer->animator->currentState(), "piano");
}

TEST_F(PianoTest, AShowLevelMistakeDetunesTheSongAndSendsAMemberCrossing) {
  Piano::GameManager* g = StartLevel(kShow);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->modeJury);
  ASSERT_TRUE(RunToNextKey());
  Run(0.5);
  Press(unlit());
  EXPECT_LE(song()->pitch, 0.6f);
  EXPECT_EQ(g->failCount, 1);
  Run(0.3);
  // One mistake must mark exactly one member of the jury, and the show must go on after it.
  int crossed = 0;
  for (auto* member : g->juries) crossed += member->isClick ? 1 : 0;
  EXPECT_EQ(crossed, 1);
  EXPECT_TRUE(Piano::GameManager::isGameStart);
}

TEST_F(PianoTest, TheHandFollowsTheFingerWhileItIsDownAndGoesWhenItLifts) {
  ASSERT_NE(StartLevel(kPractice), nullptr);
  MouseHand* hand = MouseHand::instance;
  ASSERT_NE(hand, nullptr);
  auto* picture = hand->gameObject()->GetComponent<engine::ui::Image>();
  EXPECT_FALSE(picture->enabled());
  const engine::Vec2 at = stage::ScreenCentreOf(keyboard()->pianoKeys[1]->gameObject());
  // Only the Down is sent, where Press would also lift the finger, so the hand can be examined
  // while it is held.
  game->input().Push({engine::PointerEvent::Type::Down, 0, at});
  // The press is delivered in the first frame; the second leaves time for the hand to respond.
  Run(2 * kFrame);
  EXPECT_TRUE(picture->enabled());
  EXPECT_FLOAT_EQ(hand->transform().localScale.x, 0.9f);
  // Its middle stands `dif` from the finger (the rect is scaled about its middle).
  const engine::Vec2 centre = stage::ScreenCentreOf(hand->gameObject());
  EXPECT_NEAR(centre.x, at.x + hand->dif.x, 0.5f);
  EXPECT_NEAR(centre.y, at.y + hand->dif.y, 0.5f);
  game->input().Push({engine::PointerEvent::Type::Up, 0, at});
  Run(2 * kFrame);
  EXPECT_FLOAT_EQ(hand->transform().localScale.x, 1.0f);
  EXPECT_FALSE(picture->enabled());
}

}  // namespace
