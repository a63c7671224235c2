// The note cards on Sing's own levels, tapped through the interface: how mistakes are counted, what
// a tap shows and sings, the song out of tune and back in time, the loss at the third mistake, the
// lock before the end, the hints of the first levels and the dancers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/sing/dancer.h"
#include "minigames/sing/sing_art.h"
#include "platform/audio/audio_clip.h"
#include "minigames/sing/tests/sing_test_util.h"
#include "photo/screen_recorder.h"
#include "platform/anim/animator.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "services/cloud_remote_config.h"
#include "stage/auto_player.h"

namespace {

using sing_test::SingTest;

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
  EXPECT_TRUE(actual.r == expected.r && actual.g == expected.g && actual.b == expected.b && actual.a == expected.a)
      << what << ": " << actual.r << " " << actual.g << " " << actual.b << " " << actual.a;
}

TEST_F(SingTest, EachCardCountsAtMostOneMistakeAndSingsTheTappedNote) {
  Sing::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(ScreenRecorder::instance->Camera, gm->Camera);
  Sing::TargetManager* d = Dispenser();
  engine::ui::Image* display = d->selectedImage;

  // A wrong tap: a mistake at once, the display red, the wanted note shown green, the tapped one
  // red, and the tapped note sung flat.
  Sing::Target* card = NextCard();
  ASSERT_NE(card, nullptr);
  engine::ui::Image* wrong = Button(*card, false);
  engine::ui::Image* right = Button(*card, true);
  Tap(wrong);
  EXPECT_EQ(gm->failCount, 1);
  ExpectColor(display->color, kRed, "display after a wrong tap");
  ExpectColor(right->color, card->_trueColor, "the wanted note");
  ExpectColor(wrong->color, card->_falseColor, "the tapped note");
  EXPECT_TRUE(d->voice->isPlaying());
  EXPECT_EQ(d->voice->clip, wrong->gameObject()->GetComponent<Sing::Nota>()->sound);
  EXPECT_LT(d->voice->pitch, 1.0f);
  // The card takes no second tap, right or not.
  Tap(right);
  EXPECT_EQ(gm->failCount, 1);
  ExpectColor(display->color, kRed, "display after a second tap");

  // Replaced, the wrong-tapped card costs nothing more; one left alone costs one.
  card = NextCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(gm->failCount, 1);
  ExpectColor(display->color, engine::Color::White(), "display of a new card");
  EXPECT_EQ(display->sprite, d->selectedNota);
  card = NextCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(gm->failCount, 2);

  // A right tap: the display green, the note in tune, and nothing counted when it is replaced.
  right = Button(*card, true);
  Tap(right);
  ExpectColor(display->color, kGreen, "display after a right tap");
  ExpectColor(right->color, card->_trueColor, "the tapped note");
  EXPECT_EQ(d->voice->clip, right->gameObject()->GetComponent<Sing::Nota>()->sound);
  EXPECT_EQ(d->voice->pitch, 1.0f);
  ASSERT_NE(NextCard(), nullptr);
  EXPECT_EQ(gm->failCount, 2);
  EXPECT_TRUE(Sing::GameManager::isGameStart);
}

TEST_F(SingTest, CardsComeOnTheSongsBeatAndCloserFromOneLocationToTheNext) {
  float lastGap = 1e9f;
  for (int level : {6, 15, 24, 33, 42, 49, 60}) {
    SCOPED_TRACE(level);
    Sing::GameManager* gm = EnterLevel(level);
    ASSERT_NE(gm, nullptr);
    // Whichever song plays (the level's own, or the stage's default the remote value asks for)
    // loops over whole beats, and the cards are whole beats apart.
    const std::shared_ptr<engine::SoundClip>& clip = gm->character->audioSource->clip;
    ASSERT_NE(clip, nullptr);
    const double beat = 60.0 / Sing::kSongBpm;
    const double songBeats = clip->Pcm()->Length() / beat;
    EXPECT_NEAR(songBeats, std::round(songBeats), 1e-3) << clip->name;
    const float gap = Dispenser()->secondPer;
    EXPECT_NEAR(gap / beat, std::round(gap / beat), 1e-4);
    EXPECT_LE(gap, lastGap);
    lastGap = gap;
  }
  for (const char* music : {"0", "1"}) {
    SCOPED_TRACE(music);
    CloudRemoteConfig::music = music;
    Sing::GameManager* gm = EnterLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->character->audioSource->clip->name, music == std::string("0") ? "music_stage1" : "sing_song_2");
  }
}

TEST_F(SingTest, AMistakeDetunesTheSongUntilTheFirstFixAndTheSongComesBackInTime) {
  Sing::GameManager* gm = StartLevel(kFourBeats);
  ASSERT_NE(gm, nullptr);
  engine::AudioSource* song = gm->character->audioSource;
  const float length = song->clip->Pcm()->Length();

  // Two mistakes 1.6 s apart, well within the two seconds out of tune.
  Sing::Target* card = NextCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(song->isPlaying());
  Tap(Button(*card, false));
  const double first = game->time();
  EXPECT_GE(song->pitch, 0.5f);
  EXPECT_LE(song->pitch, 0.6f);
  Run(1.6);
  Tap(Button(*NextCard(), false));
  ASSERT_EQ(gm->failCount, 2);
  EXPECT_LT(song->pitch, 0.61f);

  // Back in tune when the first mistake's fix comes, and where the song would be had it not slowed.
  ASSERT_TRUE(RunUntil([&] { return game->time() >= first + gm->failSecond - 0.05; }, 3.0));
  EXPECT_LT(song->pitch, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return song->pitch == 1.0f; }, 0.2));
  EXPECT_NEAR(game->time() - first, gm->failSecond, 0.02);
  const double expected = std::fmod(game->time() - gm->character->songStart(), length);
  EXPECT_NEAR(song->time(), expected, 0.02);
}

TEST_F(SingTest, TheThirdMistakeLosesAtOnceAndNoFurtherCardIsDealt) {
  Sing::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Sing::TargetManager* d = Dispenser();
  // Two wrong taps, then a card left alone: its replacement is the third mistake.
  for (int k = 0; k < 2; ++k) {
    Sing::Target* card = NextCard();
    ASSERT_NE(card, nullptr) << k;
    Tap(Button(*card, false));
  }
  ASSERT_NE(NextCard(), nullptr);
  ASSERT_TRUE(RunUntil([] { return !Sing::GameManager::isGameStart; }, d->secondPer + 0.1));
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_EQ(d->selectedTarget, nullptr);  // the lost performance deals no new card
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_FALSE(d->enabled());
  EXPECT_EQ(gm->character->animator->currentState(), "lose");
  for (Dancer* dancer : gm->character->dancers) EXPECT_EQ(dancer->animator->currentState(), "idle");

  // The song fades to silence, the cards stay away, and the performance is lost.
  Run(1.2);
  EXPECT_EQ(gm->character->audioSource->volume, 0.0f);
  Run(2 * d->secondPer);
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_EQ(d->selectedTarget, nullptr);
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 3.0));
  EXPECT_FALSE(SceneControl::instance->openPopup()->isWin);
  EXPECT_EQ(SceneControl::instance->failCount, 3);
}

TEST_F(SingTest, TheCardShownWhenTheDispenserLocksIsNeverJudged) {
  Sing::GameManager* gm = StartLevel(kTutorial);
  ASSERT_NE(gm, nullptr);
  const double start = game->time();
  const double lock = start + Sing::TargetManager::kLockShare * gm->playSecond;
  ASSERT_NE(stage::SetAutoPlay(*game, stage::BotStyle::kWin), nullptr);
  // The bot plays every card until one comes that would still be up at the lock; that one is left.
  Sing::TargetManager* d = Dispenser();
  for (;;) {
    Sing::Target* card = NextCard();
    ASSERT_NE(card, nullptr);
    if (game->time() + d->secondPer > lock) break;
  }
  stage::SetAutoPlay(*game, std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return d->locked; }, 3.0));
  EXPECT_NEAR(game->time(), lock, 0.02);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_FALSE(d->selectedTarget->isClicked);
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 5.0));
  EXPECT_TRUE(SceneControl::instance->openPopup()->isWin);
  EXPECT_EQ(gm->failCount, 0);
}

TEST_F(SingTest, HintsPointAtTheWantedNoteOnlyOnTheFirstLevelsOfTheCycle) {
  const struct {
    const char* label;
    int level;
    bool displayHasHint;
    bool hints;
  } cases[] = {{"first level", kTutorial, true, true},
               {"past the hints", kPractice, true, false},
               {"display without a hint", kTutorial, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Boot(7);
    ASSERT_NE(EnterLevel(c.level), nullptr);
    Sing::TargetManager* d = Dispenser();
    engine::GameObject* displayHint = d->selectedImage->gameObject()->children().front().get();
    if (!c.displayHasHint) game->Destroy(displayHint);
    for (int k = 0; k < 3; ++k) {
      Sing::Target* card = NextCard();
      ASSERT_NE(card, nullptr);
      for (engine::ui::Image* b : card->buttons()) {
        auto* hint = b->gameObject()->children().front()->GetComponent<engine::ui::Image>();
        EXPECT_EQ(hint->enabled(), c.hints && b == d->trueNota()) << b->gameObject()->name;
      }
      if (c.displayHasHint) {
        EXPECT_EQ(displayHint->GetComponent<engine::ui::Image>()->enabled(), c.hints);
      }
      Tap(Button(*card, true));
    }
  }
}

TEST_F(SingTest, DancersDanceToTheSongWhereTheyStandOrAfterWalkingInAndStopAtTheEnd) {
  for (int level : {kTutorial, kWalkIn}) {
    SCOPED_TRACE(level);
    Boot(7);
    Sing::GameManager* gm = StartLevel(level);
    ASSERT_NE(gm, nullptr);
    const std::vector<Dancer*>& dancers = gm->character->dancers;
    ASSERT_FALSE(dancers.empty());
    Run(gm->character->dancerDelay + Dancer::kWalkSeconds + 0.5);
    for (Dancer* dancer : dancers) {
      EXPECT_EQ(dancer->WalkAfterDance, level == kWalkIn);
      const engine::Vec3 at = dancer->transform().position();
      EXPECT_NEAR(at.x, dancer->walkPos.x, 1e-3);
      EXPECT_NEAR(at.z, dancer->walkPos.z, 1e-3);
      const engine::Vec3 facing = dancer->transform().rotation() * engine::Vec3{0, 0, 1};
      EXPECT_NEAR(facing.z, -1, 1e-3);  // towards the audience
      EXPECT_EQ(dancer->animator->currentState(), "dance" + std::to_string(dancer->danceNumber));
    }
    gm->GameWin();
    for (Dancer* dancer : dancers) EXPECT_EQ(dancer->animator->currentState(), "idle");
    EXPECT_EQ(gm->character->animator->currentState().substr(0, 3), "win");
  }
}

TEST_F(SingTest, TheFinalShowEndsWithTheFirstWinAndTheTrophy) {
  Sing::GameManager* gm = StartLevel(kFinalShow);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->modeJury && gm->finalLevel);
  ASSERT_NE(stage::SetAutoPlay(*game, stage::BotStyle::kWin), nullptr);
  ASSERT_TRUE(RunUntil([] { return !Sing::GameManager::isGameStart; }, gm->playSecond + 1.0));
  EXPECT_EQ(gm->character->animator->currentState(), "win1");
  EXPECT_EQ(gm->character->gameObject()->children().size(), 2u);  // the body and the shadow
  Run(1.1);  // the first win clip hands the trophy over one second in
  bool trophy = false;
  for (const auto& child : gm->character->gameObject()->children()) trophy |= child->name == "Trophy";
  EXPECT_TRUE(trophy);
}

}  // namespace
