// Stage feedback: the lights' swing and colour cycle, a seat's cross with the screen flash, and the
// jury's animation variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/ui/image.h"
#include "stage/alert_image.h"
#include "stage/jury.h"
#include "stage/scene_light_object.h"
#include "stage/sound_manager.h"
#include "tests/stage/stage_test_util.h"

namespace {

using GameManager = probe::GameManager<0>;
using engine::Color;
using stage_test::StageTest;

class StageFeedbackTest : public StageTest {};

// Colours a light showed in order, each counted when the light reached it.
struct ColourLog {
  std::vector<Color> palette;
  std::vector<int> seen;
  void Watch(Color c) {
    for (size_t i = 0; i < palette.size(); ++i)
      if (c == palette[i] && (seen.empty() || seen.back() != static_cast<int>(i)))
        seen.push_back(static_cast<int>(i));
  }
};

TEST_F(StageFeedbackTest, LightSwingsOnceCyclesColoursAndFadesOutThenCyclesForever) {
  engine::GameObject* lamp = game->CreateObject("Lamp");
  auto* sprite = lamp->AddComponent<engine::SpriteRenderer>();
  auto* light = lamp->AddComponent<SceneLightObject>();
  light->Light = sprite;
  light->rot = {0, 0, 30};
  ColourLog log{{Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)}, {}};
  light->lightColors = log.palette;

  Run(kFrame);
  EXPECT_EQ(lamp->tag, "SceneLight");
  for (int f = 0; f < 60 * 4; ++f) {  // the opening show: 4 s of colours
    Run(kFrame);
    log.Watch(sprite->color);
  }
  ASSERT_GE(log.seen.size(), 12u);  // a step every 0.2 s (and a frame)
  for (size_t i = 0; i < log.seen.size(); ++i) EXPECT_EQ(log.seen[i], static_cast<int>(i % 3)) << i;
  EXPECT_NEAR(lamp->transform().eulerAngles().z, 0.0f, 1e-3f);  // one swing out and back
  Run(1.3);  // ColorStop at 4 s: the cycle ends and the light fades to nothing
  EXPECT_EQ(sprite->color, Color(0, 0, 0, 0));
  log.seen.clear();
  Run(1.0);
  EXPECT_EQ(sprite->color, Color(0, 0, 0, 0));

  // Half-time: endless swing and colours. Asked twice, it still steps once every 0.2 s.
  light->RotateLight(true);
  light->RotateLight(true);
  for (int f = 0; f < 60 * 3; ++f) {
    Run(kFrame);
    log.Watch(sprite->color);
  }
  EXPECT_GE(log.seen.size(), 13u);
  EXPECT_LE(log.seen.size(), 15u);
  for (size_t i = 1; i < log.seen.size(); ++i)
    EXPECT_EQ(log.seen[i], (log.seen[i - 1] + 1) % 3) << i;
  float z = engine::DeltaAngle(0, lamp->transform().eulerAngles().z);
  EXPECT_GT(std::fabs(z), 1.0f);  // still swinging
}

TEST_F(StageFeedbackTest, CrossTurnsRedPulsesFlashesTheScreenAndSoundsTheBuzzer) {
  GameManager* gm = StartLevel(7);
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(AlertImage::instance, nullptr);
  auto* alert = AlertImage::instance->gameObject()->GetComponent<engine::ui::Image>();
  ASSERT_EQ(alert->color.a, 0.0f);
  JuryCrossed* cross = gm->juryCrosseds[1];
  cross->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(cross->Image->color, Color(1, 0, 0, 1));
  auto* buzzer = SoundManager::instance->audioSourceBuzzer;
  EXPECT_TRUE(buzzer->isPlaying());
  EXPECT_EQ(buzzer->clip->name, "buzzer");

  float peak = 0, dip = 1, biggest = 1;
  for (int f = 1; f <= 80; ++f) {  // 1.33 s
    Run(kFrame);
    const float t = f * static_cast<float>(kFrame);
    if (t <= 0.9f) peak = std::max(peak, alert->color.a);
    if (t > 0.45f && t < 0.75f) dip = std::min(dip, alert->color.a);
    biggest = std::max(biggest, cross->gameObject()->transform().localScale.x);
  }
  EXPECT_NEAR(peak, 0.5f, 0.01f);
  EXPECT_NEAR(dip, 0.3f, 0.02f);
  EXPECT_EQ(alert->color.a, 0.0f);  // gone 1.3 s after the alert
  EXPECT_GT(biggest, 1.15f);
  EXPECT_NEAR(cross->gameObject()->transform().localScale.x, 1.0f,
              1e-4f);  // one pulse, back to size
}

TEST_F(StageFeedbackTest, JuryVariantsAreAlwaysOneToThree) {
  GameManager* gm = EnterLevel(7);
  ASSERT_NE(gm, nullptr);
  Run(kFrame);
  stage::JuryBase* member = gm->juries[0];
  engine::Animator* anim = member->animator;
  std::set<std::string> claps, idles;
  std::set<int> clapParams;
  for (int i = 0; i < 200; ++i) {
    member->PerfectClap();
    claps.insert(anim->currentState());
    member->TurnIdle();
    idles.insert(anim->currentState());
    EXPECT_EQ(anim->currentState(), "Idle" + std::to_string(anim->GetInteger("Idle")));
    EXPECT_EQ(anim->GetInteger("clap"), 0);
    member->ShowOver(false);
    EXPECT_EQ(anim->GetInteger("clap"), 0);
    member->ShowOver(true);
    clapParams.insert(anim->GetInteger("clap"));
  }
  EXPECT_EQ(claps, (std::set<std::string>{"perfectClap1", "perfectClap2", "perfectClap3"}));
  EXPECT_EQ(idles, (std::set<std::string>{"Idle1", "Idle2", "Idle3"}));
  EXPECT_EQ(clapParams, (std::set<int>{1, 2, 3}));
  // A clap entered through the parameter ends in a fresh idle (its clip calls TurnIdle).
  Run(2.0);
  EXPECT_EQ(anim->currentState().rfind("Idle", 0), 0u);
  EXPECT_EQ(anim->GetInteger("clap"), 0);
}

}  // namespace
