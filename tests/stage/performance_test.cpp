// The shared performance on the probe game's stage (the model row): health or jury mode from the
// level index, mistakes in both modes, the jury's crossing and applause, and a performance that
// ends exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/anim/animator.h"
#include "platform/components/audio_source.h"
#include "platform/components/particle_system.h"
#include "platform/ui/image.h"
#include "services/cloud_remote_config.h"
#include "stage/healt_properties.h"
#include "stage/jury.h"
#include "stage/sound_manager.h"
#include "tests/stage/stage_test_util.h"

namespace {

using GameManager = probe::GameManager<0>;
using stage_test::StageTest;

class PerformanceTest : public StageTest {
 protected:
  // Level indices of the first cycle (ModCount 10): 0..6 practice, 7..9 shows, 9 the final show.
  static constexpr int kPractice = 2;
  static constexpr int kShow = 7;

  GameManager* Start(int level) { return StartLevel(level); }
  std::string CrowdClip() const {
    auto* crowd = SoundManager::instance ? SoundManager::instance->audioSource : nullptr;
    return crowd && crowd->clip ? crowd->clip->name : "";
  }
  static int Crossed(GameManager* gm) {
    return static_cast<int>(
        std::count_if(gm->juries.begin(), gm->juries.end(), [](auto* j) { return j->isClick; }));
  }
  static int Crossing(GameManager* gm) {
    return static_cast<int>(
        std::count_if(gm->juries.begin(), gm->juries.end(), [](auto* j) { return j->crossing(); }));
  }
  static size_t Photos() { return CloudRemoteConfig::SentEvents().size(); }
};

TEST_F(PerformanceTest, LevelIndexDecidesPracticeShowAndFinalShow) {
  SceneControl::instance->partSettings.names = {"Ana", "Ben", "Cleo"};
  const struct {
    int level;
    bool jury, final;
  } cases[] = {{0, false, false}, {6, false, false},  {7, true, false},   {8, true, false},
               {9, true, true},   {10, false, false}, {16, false, false}, {19, true, true}};
  for (auto c : cases) {
    GameManager* gm = EnterLevel(c.level);
    ASSERT_NE(gm, nullptr) << "level " << c.level;
    EXPECT_EQ(gm->modeJury, c.jury) << "level " << c.level;
    EXPECT_EQ(gm->finalLevel, c.final) << "level " << c.level;
    EXPECT_EQ(SceneControl::instance->bonusPoint, c.jury) << "level " << c.level;
    EXPECT_EQ(gm->juryTable->activeSelf(), c.jury) << "level " << c.level;
    EXPECT_EQ(gm->canvas->activeSelf(), c.jury) << "level " << c.level;
    EXPECT_EQ(HealtProperties::instance->gameObject()->activeSelf(), !c.jury)
        << "level " << c.level;
    EXPECT_EQ(gm->sceneBg->activeSelf(), !c.jury) << "level " << c.level;
    EXPECT_EQ(gm->audioSource->clip, SceneControl::instance->defaultMusic2);
    if (c.jury) {
      // Name plates show the location's names; seats get the configured names and looks.
      EXPECT_EQ(gm->juryNames[1]->text, "Ben");
      EXPECT_EQ(gm->juries[2]->gameObject()->name, "Jury3");
      EXPECT_EQ(gm->juries[0]->meshRenderer->material.mainTexture->name, "jury_look1");
    }
  }
}

TEST_F(PerformanceTest, PracticeMistakesEmptyHeartsAndTheThirdLosesAtOnce) {
  GameManager* gm = Start(kPractice);
  ASSERT_NE(gm, nullptr);
  const auto& hearts = HealtProperties::instance->healts;
  ASSERT_EQ(hearts.size(), 3u);
  for (int m = 1; m <= 3; ++m) {
    gm->Fail();  // three in a row, a frame apart: each empties a different heart
    Run(kFrame);
    EXPECT_EQ(gm->failCount, m);
    EXPECT_TRUE(gm->anyMadeMistake);
    for (int h = 0; h < 3; ++h)
      EXPECT_EQ(hearts[static_cast<size_t>(h)]->color.a < 1.0f, h < m) << m << " " << h;
  }
  EXPECT_FALSE(GameManager::isGameStart);
  EXPECT_EQ(SceneControl::instance->failCount, 3);
  EXPECT_FALSE(SceneControl::instance->startCounter);
  EXPECT_EQ(CrowdClip().substr(0, 3), "boo");
  // Nothing counts once it is over.
  gm->Fail();
  EXPECT_EQ(gm->failCount, 3);
}

TEST_F(PerformanceTest, ShowMistakeCountsAtOnceAndTheMemberCrossesAFifthOfASecondLater) {
  GameManager* gm = Start(kShow);
  ASSERT_NE(gm, nullptr);
  auto* buzzer = SoundManager::instance->audioSourceBuzzer;
  gm->Fail();
  EXPECT_EQ(gm->failCount, 1);
  ASSERT_EQ(Crossing(gm), 1);
  stage::JuryBase* member =
      *std::find_if(gm->juries.begin(), gm->juries.end(), [](auto* j) { return j->crossing(); });
  EXPECT_EQ(member->animator->currentState(), "Idle1");
  EXPECT_FALSE(member->isClick);
  Run(0.1);
  EXPECT_FALSE(member->isClick);
  EXPECT_FALSE(buzzer->isPlaying());
  Run(0.12);
  EXPECT_TRUE(member->isClick);
  EXPECT_FALSE(member->animator->enabled());
  EXPECT_TRUE(buzzer->isPlaying());
  const size_t seat = static_cast<size_t>(std::find(gm->juries.begin(), gm->juries.end(), member) -
                                          gm->juries.begin());
  EXPECT_EQ(gm->juryCrosseds[seat]->Image->color, engine::Color(1, 0, 0, 1));
  Run(0.5);
  EXPECT_EQ(member->rightArm->transform().localPosition, gm->juryConfig.Settings.clickArmPos);

  // The third: lost right after the third cross turns red, not before.
  gm->Fail();
  Run(0.3);
  gm->Fail();
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_TRUE(GameManager::isGameStart);
  Run(0.1);
  EXPECT_TRUE(GameManager::isGameStart);
  Run(0.12);
  EXPECT_FALSE(GameManager::isGameStart);
  EXPECT_EQ(Crossed(gm), 3);
  EXPECT_EQ(SceneControl::instance->failCount, 3);
  // Every member has crossed: a further mistake is neither shown nor counted.
  EXPECT_EQ(gm->SelectRandomJury(), nullptr);
}

TEST_F(PerformanceTest, MistakesWithinTheCrossingWindowPickDifferentMembers) {
  GameManager* gm = Start(kShow);
  ASSERT_NE(gm, nullptr);
  for (int i = 0; i < 4; ++i) gm->Fail();  // the fourth finds nobody left to cross
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_EQ(Crossing(gm), 3);
  Run(0.25);
  EXPECT_EQ(Crossed(gm), 3);
  EXPECT_FALSE(GameManager::isGameStart);
}

TEST_F(PerformanceTest, SpontaneousApplauseStopsAtTheFirstMistake) {
  GameManager* gm = Start(kShow);
  ASSERT_NE(gm, nullptr);
  auto clapping = [&] {
    int n = 0;
    for (auto* j : gm->juries)
      if (j->animator->enabled() && j->animator->currentState().rfind("perfectClap", 0) == 0) ++n;
    return n;
  };
  EXPECT_TRUE(RunUntil([&] { return clapping() == 1; }, gm->pCounterDown + 0.1));
  gm->Fail();
  Run(0.3);
  // The clap clips end within two seconds and nothing starts a new one.
  Run(2.0);
  EXPECT_EQ(clapping(), 0);
  EXPECT_FALSE(RunUntil([&] { return clapping() > 0; }, 3.0 * gm->pCounterDown));
}

TEST_F(PerformanceTest, WinAfterTwoCrossingsLetsOnlyTheThirdMemberClap) {
  GameManager* gm = Start(kShow);
  ASSERT_NE(gm, nullptr);
  gm->Fail();
  gm->Fail();
  Run(0.3);
  ASSERT_EQ(Crossed(gm), 2);
  gm->GameWin();
  EXPECT_FALSE(GameManager::isGameStart);
  for (auto* j : gm->juries) {
    if (j->isClick) {
      EXPECT_FALSE(j->animator->enabled());
      EXPECT_EQ(j->animator->GetInteger("clap"), 0);
    } else {
      const int clap = j->animator->GetInteger("clap");
      EXPECT_GE(clap, 1);
      EXPECT_LE(clap, 3);
    }
  }
  EXPECT_EQ(SceneControl::instance->failCount, 2);
  EXPECT_EQ(CrowdClip().substr(0, 4), "clap");
}

// A member whose crossing is still on its way at a win has not crossed: it claps with the others
// and only then strikes its crossed pose; the crossing no longer counts for anything.
TEST_F(PerformanceTest, AMemberStillCrossingAtTheWinClapsToo) {
  GameManager* gm = Start(kShow);
  ASSERT_NE(gm, nullptr);
  gm->Fail();
  ASSERT_EQ(Crossing(gm), 1);
  gm->GameWin();
  for (auto* j : gm->juries) {
    const int clap = j->animator->GetInteger("clap");
    EXPECT_GE(clap, 1) << j->gameObject()->name;
    EXPECT_LE(clap, 3) << j->gameObject()->name;
  }
  Run(0.3);
  EXPECT_EQ(Crossed(gm), 1);
  Run(2.0);
  EXPECT_TRUE(SceneControl::instance->isWin);
}

TEST_F(PerformanceTest, FlawlessShowEndsWithEveryMemberClapping) {
  GameManager* gm = Start(kShow);
  ASSERT_NE(gm, nullptr);
  gm->WinOrLose();
  for (auto* j : gm->juries) EXPECT_EQ(j->animator->currentState().rfind("perfectClap", 0), 0u);
  // Practice levels have no jury step.
  GameManager* practice = Start(kPractice);
  ASSERT_NE(practice, nullptr);
  practice->GameWin();
  for (auto* j : practice->juries)
    EXPECT_NE(j->animator->currentState().rfind("perfectClap", 0), 0u);
}

// Won and Lost are final: one outcome, one photo, whatever arrives later.
TEST_F(PerformanceTest, APerformanceEndsExactlyOnce) {
  struct Case {
    const char* name;
    int level;
    std::function<void(GameManager*)> play;
    bool won;
  };
  const Case cases[] = {
      {"end of time after a loss", kPractice,
       [](GameManager* gm) {
         for (int i = 0; i < 3; ++i) gm->Fail();
         gm->WinOrLose();
       },
       false},
      {"a loss and another loss", kPractice,
       [](GameManager* gm) {
         gm->GameOver();
         gm->GameOver();
         gm->GameWin();
       },
       false},
      {"a win with the third crossing still pending", kShow,
       [this](GameManager* gm) {
         gm->Fail();
         gm->Fail();
         Run(0.3);
         gm->Fail();  // counted now, crossed out 0.2 s later
         gm->WinOrLose();
       },
       true},
  };
  for (const Case& c : cases) {
    Boot(7);
    GameManager* gm = Start(c.level);
    ASSERT_NE(gm, nullptr) << c.name;
    const size_t photos = Photos();
    c.play(gm);
    Run(3.0);  // past the crossing and the photo
    EXPECT_FALSE(GameManager::isGameStart) << c.name;
    EXPECT_EQ(Photos(), photos + 1) << c.name;
    EXPECT_EQ(SceneControl::instance->isWin, c.won) << c.name;
  }
}

TEST_F(PerformanceTest, ALevelLeftMidPerformanceDoesNotStartTheNextOneEarly) {
  ASSERT_NE(Start(kPractice), nullptr);
  ASSERT_TRUE(GameManager::isGameStart);
  GameManager* next = EnterLevel(kPractice);  // replayed while running
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(GameManager::isGameStart);
  next->Fail();
  EXPECT_EQ(next->failCount, 0);
  EXPECT_TRUE(RunUntil([] { return GameManager::isGameStart; }, next->startDelay + 0.2));
}

TEST_F(PerformanceTest, FireworksOnlyWithAtMostTwoMistakes) {
  GameManager* gm = Start(kPractice);
  ASSERT_NE(gm, nullptr);
  for (int mistakes : {0, 1, 2, 3}) {
    SceneControl::instance->FireworkEffect1->Stop();
    gm->failCount = static_cast<std::uint8_t>(mistakes);
    gm->StartFirework();
    EXPECT_EQ(SceneControl::instance->FireworkEffect1->isPlaying(), mistakes <= 2) << mistakes;
  }
}

}  // namespace
