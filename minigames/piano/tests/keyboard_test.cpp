// The keyboard on the game's own Piano levels, played through pointer presses on the keys: what a
// tap before the first key, a right tap, a wrong tap, a second tap and a missed key count; the
// song going out of tune and coming back in time; the end of the lighting; the hints.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/piano/tests/piano_test_util.h"
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace {

using piano_test::PianoTest;

bool SameColour(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
         std::fabs(a.a - b.a) < 1e-4f;
}

TEST_F(PianoTest, ATapBeforeTheFirstKeyIsAMistakeAndTheFirstKeyPutsTheSongRight) {
  Piano::GameManager* g = StartLevel(kPractice);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(keyboard()->litCount(), 0);
  Press(keyboard()->pianoKeys[0]);
  EXPECT_EQ(g->failCount, 1);
  EXPECT_TRUE(keyboard()->IsClicked);
  ASSERT_TRUE(RunToNextKey(0.5));
  // The tap was judged at once: the first key does not count it again, and brings the pitch back.
  EXPECT_EQ(g->failCount, 1);
  EXPECT_EQ(song()->pitch, 1.0f);
  EXPECT_FALSE(keyboard()->IsClicked);
  EXPECT_TRUE(lit()->isSelected);
}

TEST_F(PianoTest, OnlyTheFirstTapOfALitKeyCounts) {
  Piano::GameManager* g = StartLevel(kPractice);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(RunToNextKey());
  Piano::PianoKey* key = lit();
  Press(key);
  EXPECT_FALSE(key->isSelected);
  EXPECT_TRUE(SameColour(key->image->color, keyboard()->_true));
  // Further taps, on it or on another key, change nothing until the next key lights.
  Piano::PianoKey* other = unlit();
  Press(other);
  Press(key);
  EXPECT_EQ(g->failCount, 0);
  EXPECT_TRUE(SameColour(other->image->color, keyboard()->_empty));
  EXPECT_EQ(song()->pitch, 1.0f);
  ASSERT_TRUE(RunToNextKey());
  EXPECT_EQ(g->failCount, 0);

  // The same after a wrong first tap: one mistake, and the lit key's tap that follows is ignored.
  Piano::PianoKey* wrong = unlit();
  Piano::PianoKey* right = lit();
  Press(wrong);
  Press(right);
  EXPECT_EQ(g->failCount, 1);
  EXPECT_TRUE(SameColour(wrong->image->color, keyboard()->_false));
  EXPECT_TRUE(SameColour(right->image->color, keyboard()->_true));
  EXPECT_TRUE(right->isSelected);  // never rightly tapped
}

TEST_F(PianoTest, AWrongTapDetunesTheSongUntilTheNextKeyWhichBringsItBackInTime) {
  Piano::GameManager* g = StartLevel(kPractice);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(RunToNextKey());
  Run(0.5);  // the song has begun
  ASSERT_TRUE(song()->isPlaying());
  // Where the song stands against the clock while in tune (the voice runs a frame ahead of it).
  const double lead = song()->time() - g->character->SongTimeInTune();
  Press(unlit());
  EXPECT_EQ(g->failCount, 1);
  EXPECT_GE(song()->pitch, 0.5f);
  EXPECT_LE(song()->pitch, 0.6f);
  // Dragging at about half speed, the song falls behind the keys...
  Run(0.3);
  const double length = song()->clip->Pcm()->Length();
  EXPECT_LT(song()->time(), std::fmod(g->character->SongTimeInTune() + lead, length) - 0.1);
  // ...and the next key counts nothing more, restores the pitch and puts the song back in time.
  ASSERT_TRUE(RunToNextKey());
  EXPECT_EQ(g->failCount, 1);
  EXPECT_EQ(song()->pitch, 1.0f);
  EXPECT_NEAR(song()->time(), std::fmod(g->character->SongTimeInTune() + lead, length), 1e-3);
}

TEST_F(PianoTest, AMissedKeyCountsAtTheNextKeyAndTheSongStaysOutOfTuneThroughMisses) {
  Piano::GameManager* g = StartLevel(kPractice);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(RunToNextKey());
  ASSERT_TRUE(RunToNextKey());  // the first key went untapped
  EXPECT_EQ(g->failCount, 1);
  const float detuned = song()->pitch;
  EXPECT_GE(detuned, 0.5f);
  EXPECT_LE(detuned, 0.6f);
  ASSERT_TRUE(RunToNextKey());  // and the second
  EXPECT_EQ(g->failCount, 2);
  EXPECT_LE(song()->pitch, 0.6f);
  // A tapped key, then the next one lights: in tune again.
  Press(lit());
  EXPECT_LE(song()->pitch, 0.6f);
  ASSERT_TRUE(RunToNextKey());
  EXPECT_EQ(g->failCount, 2);
  EXPECT_EQ(song()->pitch, 1.0f);
}

TEST_F(PianoTest, TheThirdMistakeLosesAndTheKeyboardHides) {
  Piano::GameManager* g = StartLevel(kPractice);
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunToNextKey());
    Press(unlit());
  }
  EXPECT_EQ(g->failCount, 3);
  EXPECT_FALSE(Piano::GameManager::isGameStart);
  EXPECT_FALSE(keyboard()->gameObject()->activeSelf());
  // The song fades to silence and plays on.
  Run(1.1);
  EXPECT_EQ(song()->volume, 0.0f);
  EXPECT_TRUE(song()->isPlaying());
}

TEST_F(PianoTest, LightingStopsAtTheLastStretchAndTheLastKeyIsNeverJudged) {
  Piano::GameManager* g = StartLevel(kPractice);
  ASSERT_NE(g, nullptr);
  // Keys light 0.3 s in and every newKeySecond after, up to 0.94 of the performance.
  const int keys = 1 + static_cast<int>((0.94 * g->playSecond - 0.3) / keyboard()->newKeySecond);
  // Every key is tapped but the last one.
  while (keyboard()->litCount() < keys) {
    ASSERT_TRUE(RunToNextKey());
    if (keyboard()->litCount() < keys) Press(lit());
  }
  EXPECT_TRUE(keyboard()->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([] { return keyboard()->locked; }, keyboard()->newKeySecond + 0.1));
  EXPECT_FALSE(keyboard()->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([] { return !Piano::GameManager::isGameStart; }, 0.06 * g->playSecond + 0.1));
  EXPECT_EQ(keyboard()->litCount(), keys);
  EXPECT_EQ(g->failCount, 0);
  EXPECT_FALSE(g->anyMadeMistake);
  // Won, the song fades to silence.
  Run(1.1);
  EXPECT_EQ(song()->volume, 0.0f);
}

TEST_F(PianoTest, OnAHintLevelTheHintFollowsTheLitKeyForItsSeconds) {
  ASSERT_NE(StartLevel(kHintPractice), nullptr);
  auto shown = [&] {
    int n = 0;
    for (Piano::PianoKey* k : keyboard()->pianoKeys) n += k->hint()->enabled() ? 1 : 0;
    return n;
  };
  int hinted = 0;
  for (;;) {
    ASSERT_TRUE(RunToNextKey());
    if (!keyboard()->hintWindowOpen()) break;
    ++hinted;
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(lit()->hint()->enabled());
    Press(lit());
    EXPECT_FALSE(lit()->hint()->enabled());  // a right tap puts it away
  }
  // Six seconds of keys every three beats.
  EXPECT_EQ(hinted, 5);
  // Past the window the keys light without hints.
  EXPECT_EQ(shown(), 0);
  ASSERT_TRUE(RunToNextKey());
  EXPECT_EQ(shown(), 0);
}

TEST_F(PianoTest, TheHintLevelsSceneReplayedPastTheFirstLevelsShowsNoHint) {
  // The same scene as the first Piano level, a cycle of the level plan later.
  ASSERT_NE(StartLevel(kHintPractice + 63), nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunToNextKey());
    for (Piano::PianoKey* k : keyboard()->pianoKeys) {
      ASSERT_NE(k->hint(), nullptr);
      EXPECT_FALSE(k->hint()->enabled());
    }
  }
}

TEST_F(PianoTest, AKeyIntervalThatCannotBePlayedIsReportedAndAStandardOneUsed) {
  for (float interval : {0.0f, -1.0f}) {
    SCOPED_TRACE(interval);
    ASSERT_NE(EnterLevel(kPractice), nullptr);
    keyboard()->newKeySecond = interval;
    engine::Log::TakeRecent();
    ASSERT_TRUE(RunUntil([] { return Piano::GameManager::isGameStart; }, 3.0));
    bool reported = false;
    for (const std::string& line : engine::Log::TakeRecent())
      reported = reported || line.find("newKeySecond") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(keyboard()->newKeySecond, 1.0f);
    Run(2.35);  // keys at 0.3, 1.3 and 2.3 s
    EXPECT_EQ(keyboard()->litCount(), 3);
  }
}

}  // namespace
