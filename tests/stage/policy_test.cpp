// The rows of the performance table on the probe games: how the performance starts, its timer,
// level bar, fireworks and lights, who starts the music, which clip and how it ends, the names the
// scene data uses, the hooks around a mistake and the end, and the performer's walk-in and bows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/components/audio_source.h"
#include "platform/components/particle_system.h"
#include "platform/core/reflect.h"
#include "stage/performer.h"
#include "services/cloud_remote_config.h"
#include "stage/jury.h"
#include "tests/stage/stage_test_util.h"

namespace {

using stage_test::StageTest;
using Strings = std::vector<std::string>;

class PolicyTest : public StageTest {
 protected:
  template <int Row>
  probe::GameManager<Row>* Enter(int level) {
    UseProbe(Row);
    return EnterLevel<probe::GameManager<Row>>(level);
  }
  static bool Has(const Strings& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
  }
};

// Each row's start, timer and level bar, from the scene's start to the end of its length.
TEST_F(PolicyTest, HowEachRowStartsAndWhatItSchedules) {
  SceneControl* sc = SceneControl::instance;
  // The model: GameStart after the scene's 0.5 s, a timer, the bar, music after 0.2 s.
  {
    auto* gm = Enter<0>(2);
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->IsInvoking("GameStart"));
    ASSERT_TRUE(RunUntil([] { return probe::GameManager<0>::isGameStart; }, 0.6));
    EXPECT_EQ(gm->log, (Strings{"created", "sceneStart", "start"}));
    EXPECT_TRUE(gm->IsInvoking("WinOrLose"));
    EXPECT_TRUE(sc->startCounter);
    EXPECT_EQ(sc->totalCounter, 10);
    Run(0.25);
    EXPECT_TRUE(gm->audioSource->isPlaying());
    EXPECT_EQ(gm->audioSource->clip, sc->defaultMusic2);
    // The fireworks at 0.8 of the length, the end of time at the length.
    EXPECT_TRUE(RunUntil([&] { return sc->FireworkEffect1->isPlaying(); }, 8.2));
    EXPECT_TRUE(probe::GameManager<0>::isGameStart);
    Run(2.1);
    EXPECT_FALSE(probe::GameManager<0>::isGameStart);
    EXPECT_TRUE(Has(gm->log, "win"));
  }
  // StartGame after its code default of 0.5 s; the controller never starts the music.
  {
    sc->FireworkEffect1->Stop();
    auto* gm = Enter<1>(2);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->startDelay, 0.5f);
    EXPECT_TRUE(gm->IsInvoking("StartGame"));
    ASSERT_TRUE(RunUntil([] { return probe::GameManager<1>::isGameStart; }, 0.6));
    Run(1.0);
    EXPECT_FALSE(gm->MusicPlayer()->isPlaying());
    EXPECT_TRUE(gm->IsInvoking("WinOrLose"));
    // Fireworks at 0.7 of the ten seconds: not at 6.8 s, at 7.2 s.
    Run(5.8);
    EXPECT_FALSE(sc->FireworkEffect1->isPlaying());
    Run(0.4);
    EXPECT_TRUE(sc->FireworkEffect1->isPlaying());
  }
  // A split start: GameStart prepares and starts the music; play starts only with StartGame, once.
  {
    auto* gm = Enter<2>(2);
    ASSERT_NE(gm, nullptr);
    Run(1.0);
    EXPECT_FALSE(probe::GameManager<2>::isGameStart);
    EXPECT_EQ(gm->log, (Strings{"created", "sceneStart", "prepare"}));
    EXPECT_TRUE(gm->audioSource->isPlaying());
    gm->StartGame();
    gm->StartGame();
    EXPECT_TRUE(probe::GameManager<2>::isGameStart);
    EXPECT_EQ(gm->log, (Strings{"created", "sceneStart", "prepare", "start"}));
    EXPECT_FALSE(gm->IsInvoking("WinOrLose"));
    EXPECT_TRUE(sc->startCounter);
    Run(12.0);  // no timer: past its length it still runs
    EXPECT_TRUE(probe::GameManager<2>::isGameStart);
    gm->GameWin();
    EXPECT_FALSE(probe::GameManager<2>::isGameStart);
    gm->StartGame();  // won is final
    EXPECT_FALSE(probe::GameManager<2>::isGameStart);
  }
  // No length: StartGame after the code default 1 s, nothing timed, no bar.
  {
    sc->startCounter = false;
    auto* gm = Enter<3>(2);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->startDelay, 1.0f);
    Run(0.9);
    EXPECT_FALSE(probe::GameManager<3>::isGameStart);
    ASSERT_TRUE(RunUntil([] { return probe::GameManager<3>::isGameStart; }, 0.2));
    EXPECT_FALSE(gm->IsInvoking("WinOrLose"));
    EXPECT_FALSE(gm->IsInvoking("StartFirework"));
    EXPECT_FALSE(gm->IsInvoking("StartSceneLight"));
    EXPECT_TRUE(gm->IsInvoking("ControlPerfect"));
    EXPECT_FALSE(sc->startCounter);
  }
}

// The clip each row puts in its music player, and how the music ends with a win and a loss.
TEST_F(PolicyTest, MusicClipAndEndPerRow) {
  SceneControl* sc = SceneControl::instance;
  const std::string remote = CloudRemoteConfig::music;
  struct Case {
    const char* name;
    std::function<stage::PerformanceBase*()> enter;
    std::string remote;
    std::shared_ptr<engine::SoundClip> clip;
    float volumeAfterWin;
    bool playsOn;  // the music goes on after the end (faded) rather than stopping
  };
  auto sceneClip = game->assets().FindSound("music_stage1");
  const Case cases[] = {
      {"model", [&] { return Enter<0>(2); }, "1", sc->defaultMusic2, 0.3f, true},
      {"remote default", [&] { return Enter<1>(2); }, "0", sc->defaultMusic, 0.0f, true},
      {"remote keeps the scene's", [&] { return Enter<1>(2); }, "1", sceneClip, 0.0f, true},
      {"stopped dead", [&] { return Enter<3>(2); }, "0", sceneClip, 1.0f, false},
  };
  for (const Case& c : cases) {
    for (bool win : {true, false}) {
      CloudRemoteConfig::music = c.remote;
      stage::PerformanceBase* gm = c.enter();
      ASSERT_NE(gm, nullptr) << c.name;
      engine::AudioSource* player = gm->MusicPlayer();
      ASSERT_NE(player, nullptr) << c.name;
      EXPECT_EQ(player->clip, c.clip) << c.name;
      player->Play();
      ASSERT_TRUE(RunUntil([&] { return gm->running(); }, 1.2)) << c.name;
      if (win)
        gm->GameWin();
      else
        for (int i = 0; i < 3; ++i) gm->Fail();
      Run(1.1);
      if (win) {
        EXPECT_NEAR(player->volume, c.volumeAfterWin, 1e-3) << c.name;
      }
      EXPECT_EQ(player->isPlaying(), c.playsOn) << c.name << " win " << win;
      // The loss always has the performer lose.
      if (!win) {
        EXPECT_EQ(gm->performer()->animator->currentState(), "lose") << c.name;
      }
    }
  }
  CloudRemoteConfig::music = remote;
}

// Scene data names the shared fields as each row's data does, and only those it has.
TEST_F(PolicyTest, EachRowHasOnlyItsOwnFieldsAndOperationsUnderItsNames) {
  const engine::TypeRegistry& types = engine::TypeRegistry::Get();
  struct Case {
    const char* type;
    Strings fields, noFields, methods, noMethods;
  };
  const Case cases[] = {
      {"Probe0.GameManager", {"playSecond", "startDelay", "musicDelay", "audioSource", "tutorialCanvas"},
       {"gameStartDelay"}, {"GameStart", "PlayMusic", "WinOrLose", "StopMusic"}, {"StartGame"}},
      {"Probe1.GameManager", {"playSecond", "startDelay"}, {"musicDelay", "audioSource", "tutorialCanvas"},
       {"StartGame", "WinOrLose", "StopMusic"}, {"GameStart", "PlayMusic"}},
      {"Probe2.GameManager", {"playSecond", "gameStartDelay", "musicDelay", "audioSource"}, {"startDelay"},
       {"GameStart", "StartGame", "PlayMusic", "StopMusic"}, {"WinOrLose"}},
      {"Probe3.GameManager", {"startDelay", "audioSource", "tutorialCanvas"}, {"playSecond", "musicDelay"},
       {"StartGame", "GameWin", "GameOver", "Fail"}, {"GameStart", "PlayMusic", "WinOrLose", "StopMusic"}},
  };
  for (const Case& c : cases) {
    const engine::TypeInfo* t = types.Find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    for (const auto& f : c.fields) EXPECT_NE(t->FindField(f), nullptr) << c.type << " " << f;
    for (const auto& f : c.noFields) EXPECT_EQ(t->FindField(f), nullptr) << c.type << " " << f;
    for (const auto& m : c.methods) EXPECT_TRUE(t->HasMethod(m)) << c.type << " " << m;
    for (const auto& m : c.noMethods) EXPECT_FALSE(t->HasMethod(m)) << c.type << " " << m;
  }
  // The length is 8-bit where the row says so, 32-bit in the split row.
  auto* model = Enter<0>(2);
  ASSERT_NE(model, nullptr);
  engine::NullContext none;
  const engine::FieldInfo* byte = types.Find("Probe0.GameManager")->FindField("playSecond");
  EXPECT_NE(byte->load(*model, 300, none), "");
  EXPECT_EQ(byte->load(*model, 200, none), "");
  EXPECT_EQ(model->playSecond, 200);
  auto* split = Enter<2>(2);
  ASSERT_NE(split, nullptr);
  const engine::FieldInfo* wide = types.Find("Probe2.GameManager")->FindField("playSecond");
  EXPECT_EQ(wide->load(*split, 300, none), "");
  EXPECT_EQ(split->playSecond, 300);
}

// The hooks around a mistake, in both modes, and at the end; a crossing started on the object
// that saw the mistake ends with it.
TEST_F(PolicyTest, MistakeHooksRunAroundTheRoutineInBothModes) {
  using GM = probe::GameManager<0>;
  GM* gm = StartLevel(2);  // practice
  ASSERT_NE(gm, nullptr);
  gm->log.clear();
  gm->Fail();
  gm->Fail();
  gm->Fail();  // the third: the loss comes inside the routine, before the after-hook
  gm->Fail();  // over: not counted, no hooks
  EXPECT_EQ(gm->log, (Strings{"beforeMistake", "afterMistake", "beforeMistake", "afterMistake",
                              "beforeMistake", "lose", "afterMistake"}));

  gm = StartLevel(7);  // a show
  ASSERT_NE(gm, nullptr);
  gm->log.clear();
  engine::GameObject* witness = game->CreateObject("Witness");
  auto* owner = witness->AddComponent<engine::AudioSource>();
  gm->FailOn(owner);
  EXPECT_EQ(gm->log, (Strings{"beforeMistake", "afterMistake"}));
  EXPECT_EQ(gm->failCount, 1);
  game->Destroy(witness);  // gone before the member crossed out
  Run(0.3);
  int crossed = 0;
  for (auto* j : gm->juries) crossed += j->isClick;
  EXPECT_EQ(crossed, 0);
  gm->Fail();
  Run(0.3);
  crossed = 0;
  for (auto* j : gm->juries) crossed += j->isClick;
  EXPECT_EQ(crossed, 1);
  gm->GameWin();
  EXPECT_EQ(gm->log.back(), "win");
}

// The performer's walk-in and bows by row: trigger or flag on arrival, the turn, the win clip.
TEST_F(PolicyTest, PerformerWalksInAndBowsAsItsRowSays) {
  {
    auto* gm = Enter<0>(2);
    ASSERT_NE(gm, nullptr);
    probe::Character<0>* p = gm->character;
    EXPECT_EQ(p->animator->currentState(), "walk");
    ASSERT_TRUE(RunUntil([&] { return p->walksDone == 1; }, 3.0));
    EXPECT_NEAR(p->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(engine::DeltaAngle(180, p->transform().localEulerAngles().y), 0, 0.5);
    p->Win();
    EXPECT_EQ(p->animator->currentState().substr(0, 3), "win");
  }
  {
    auto* gm = Enter<1>(2);
    ASSERT_NE(gm, nullptr);
    probe::Character<1>* p = gm->character;
    ASSERT_TRUE(RunUntil([&] { return p->walksDone == 1; }, 3.0));
    EXPECT_TRUE(p->animator->GetBool("sitDown"));
    EXPECT_NEAR(engine::DeltaAngle(90, p->transform().localEulerAngles().y), 0, 0.5);  // no turn
    p->Win();
    EXPECT_EQ(p->animator->currentState(), "win");  // no variants
  }
  {
    auto* gm = Enter<2>(2);
    ASSERT_NE(gm, nullptr);
    probe::Character<2>* p = gm->character;
    ASSERT_TRUE(RunUntil([&] { return p->walksDone == 1; }, 3.0));
    EXPECT_NEAR(engine::DeltaAngle(100, p->transform().eulerAngles().y), 0, 0.5);
  }
}

}  // namespace
