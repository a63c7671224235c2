// The engine's lifecycle, scheduled calls, timed sequences and scene loading, on a fixed step.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/animate/animate.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace {

std::vector<std::string> g_events;

// Records what the engine calls on it.
class Probe : public engine::Component {
 public:
  std::string label = "p";
  int ticks = 0;
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  void Update(float) override { ++ticks; }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
  void Ping() { g_events.push_back(label + ".Ping@" + std::to_string(engine::Engine::Current().frameCount())); }
  engine::Routine Sequence() {
    g_events.push_back(label + ".seq0");
    co_await engine::Wait(0.2f);
    g_events.push_back(label + ".seq1@" + std::to_string(engine::Engine::Current().frameCount()));
    co_await engine::NextFrame();
    g_events.push_back(label + ".seq2@" + std::to_string(engine::Engine::Current().frameCount()));
  }
  static void Reflect(engine::TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label).State("ticks", &Probe::ticks).Method("Ping", &Probe::Ping);
  }
};

// Where its object stood when it woke.
class WakePlace : public engine::Component {
 public:
  engine::Vec3 woke;
  void Awake() override { woke = transform().position(); }
  static void Reflect(engine::TypeBuilder<WakePlace>&) {}
};

constexpr double kStep = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    engine::TypeRegistry::Get().Add<Probe>("Test.Probe");
    engine::TypeRegistry::Get().Add<WakePlace>("Test.WakePlace");
    g_events.clear();
    game = std::make_unique<engine::Engine>(engine::EngineOptions{});
  }
  Probe* MakeProbe(const std::string& label) {
    auto* o = game->CreateObject(label);
    auto* p = o->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Tick(kStep);
  }
  std::unique_ptr<engine::Engine> game;
};

TEST_F(EngineTest, StartRunsBeforeFirstUpdateAndDestroyWaitsForEndOfFrame) {
  Probe* p = MakeProbe("a");
  EXPECT_EQ(g_events, std::vector<std::string>{"p.Awake"});  // awake at once, before the label was set
  EXPECT_EQ(p->ticks, 0);
  Frames(1);
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[1], "a.Start");
  EXPECT_EQ(p->ticks, 1);
  game->Destroy(p->gameObject());
  EXPECT_TRUE(p->gameObject()->destroyed());
  EXPECT_EQ(g_events.back(), "a.Start");  // still there until the frame ends
  Frames(1);
  EXPECT_EQ(g_events.back(), "a.OnDestroy");
}

// A component added to an object that was switched off wakes, starts and updates once the
// object is switched on again (before, it never woke).
TEST_F(EngineTest, AComponentAddedWhileItsObjectIsOffWakesWhenItComesOn) {
  engine::GameObject* o = game->CreateObject("o");
  Frames(1);
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>();
  Frames(1);
  EXPECT_TRUE(g_events.empty());
  o->SetActive(true);
  EXPECT_EQ(g_events, std::vector<std::string>{"p.Awake"});
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.Start"}));
  EXPECT_EQ(p->ticks, 1);
}

TEST_F(EngineTest, ACopyPlacedSomewhereIsThereWhenItWakes) {
  engine::Prefab spark;
  spark.name = "Spark";
  spark.object = engine::Json::parse(
      R"({"name": "Spark", "position": [5, 5, 5], "components": [{"type": "Test.WakePlace"}]})");
  engine::GameObject* holder = game->CreateObject("Holder");
  holder->transform().localPosition = {10, 0, 0};
  for (engine::GameObject* parent : {static_cast<engine::GameObject*>(nullptr), holder}) {
    engine::GameObject* copy = game->Instantiate(spark, {1, 2, 3}, engine::Quat::Euler({0, 90, 0}), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    const engine::Vec3 woke = copy->GetComponent<WakePlace>()->woke;
    EXPECT_NEAR(woke.x, 1, 1e-5f);
    EXPECT_NEAR(woke.y, 2, 1e-5f);
    EXPECT_NEAR(woke.z, 3, 1e-5f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3f);
  }
  // Without a place it wakes where the template puts it.
  EXPECT_EQ(game->Instantiate(spark)->GetComponent<WakePlace>()->woke, (engine::Vec3{5, 5, 5}));
}

TEST_F(EngineTest, ScheduledCallsFireOnTheirFrameRepeatAndDieWithTheirObject) {
  Probe* p = MakeProbe("s");
  Frames(1);
  g_events.clear();
  p->Invoke("Ping", 0.5f);                  // 30 frames
  p->InvokeRepeating("Ping", 1.0f, 0.25f);  // frames 61, 76, 91 ...
  Frames(31);
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0], "s.Ping@31");
  Frames(60);
  EXPECT_EQ(g_events.size(), 4u);  // 61, 76, 91
  p->CancelInvoke("Ping");
  Frames(30);
  EXPECT_EQ(g_events.size(), 4u);
  p->InvokeRepeating("Ping", 0.1f, 0.1f);
  EXPECT_EQ(game->scheduler().PendingCount(), 1u);
  game->Destroy(p->gameObject());
  Frames(20);
  EXPECT_EQ(g_events.back(), "s.OnDestroy");
  EXPECT_EQ(game->scheduler().PendingCount(), 0u);
}

TEST_F(EngineTest, TimedSequenceWaitsAndEndsWithItsOwner) {
  Probe* p = MakeProbe("r");
  Frames(1);
  g_events.clear();
  p->StartRoutine(p->Sequence());
  ASSERT_EQ(g_events, std::vector<std::string>{"r.seq0"});  // first step at once
  Frames(12);                                                  // 0.2 s at frame 13
  EXPECT_EQ(g_events.back(), "r.seq1@13");
  Frames(1);
  EXPECT_EQ(g_events.back(), "r.seq2@14");

  g_events.clear();
  p->StartRoutine(p->Sequence());
  game->Destroy(p->gameObject());
  Frames(30);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.seq0", "r.OnDestroy"}));
  EXPECT_EQ(game->RoutineCount(), 0u);
}

TEST_F(EngineTest, PauseStopsTheGameClockUntilItEnds) {
  Probe* p = MakeProbe("z");
  Frames(1);
  g_events.clear();
  p->Invoke("Ping", 0.5f);
  p->StartRoutine(p->Sequence());
  float tweened = 0;
  engine::animate::Value(0.0f, 1.0f, 1.0f, [&](float v) { tweened = v; }, p);
  Frames(6);
  const double time = game->time();
  const float tweenedBefore = tweened;
  const int ticksBefore = p->ticks;
  game->SetPaused(true);
  Frames(120);  // two seconds under the cover: nothing of the game moves
  EXPECT_EQ(game->time(), time);
  EXPECT_EQ(tweened, tweenedBefore);
  EXPECT_EQ(g_events, std::vector<std::string>{"z.seq0"});
  EXPECT_EQ(p->ticks, ticksBefore + 120) << "Update still runs, with a step of 0 s";
  EXPECT_EQ(game->deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(game->unscaledDeltaTime(), static_cast<float>(kStep));
  EXPECT_TRUE(game->audio().paused());
  game->SetPaused(false);
  Frames(30);  // the rest of the half second, counted from where the pause began
  EXPECT_EQ(g_events.back(), "z.Ping@" + std::to_string(game->frameCount() - 6));
  EXPECT_GT(tweened, tweenedBefore);
  EXPECT_FALSE(game->audio().paused());
}

TEST_F(EngineTest, TheSoundSwitchIsHonouredAcrossAPause) {
  const struct Case {
    const char* name;
    bool offBefore;
    std::optional<bool> switchedDuring;
    bool offAfter;
  } cases[] = {
      {"on throughout", false, std::nullopt, false},
      {"off throughout", true, std::nullopt, true},
      {"switched off under the cover", false, true, true},
      {"switched on under the cover", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->SetSoundPaused(c.offBefore);
    game->SetPaused(true);
    EXPECT_TRUE(game->audio().paused());
    if (c.switchedDuring) game->SetSoundPaused(*c.switchedDuring);
    EXPECT_TRUE(game->audio().paused()) << "the pause holds the sound whatever the switch says";
    EXPECT_EQ(game->soundPaused(), c.offAfter);
    game->SetPaused(false);
    EXPECT_EQ(game->audio().paused(), c.offAfter);
  }
}

TEST_F(EngineTest, PersistentObjectsSurviveLoadsAndSecondCopyIsNotMade) {
  std::string error;
  auto dir = std::filesystem::temp_directory_path() / ("encore-engine-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  };
  auto a = write("a.json", R"({"name":"A","objects":[
      {"name":"Keeper","persistent":true,"components":[{"type":"Test.Probe","fields":{"label":"keeper"}}]},
      {"name":"Local","components":[{"type":"Test.Probe","fields":{"label":"local"}}]}]})");
  auto b = write("b.json", R"({"name":"B","objects":[{"name":"Other"}]})");
  game->SetSceneList({{"A", a}, {"B", b}});
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  ASSERT_TRUE(game->LoadSceneNow(1, &error)) << error;
  EXPECT_NE(game->Find("/Keeper"), nullptr);
  EXPECT_EQ(game->Find("/Local"), nullptr);
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;  // back to A: the keeper is not doubled
  int keepers = 0;
  for (auto& r : game->roots()) keepers += r->name == "Keeper" && !r->destroyed();
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "keeper.Awake"), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

class Switch : public engine::Component {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  static void Reflect(engine::TypeBuilder<Switch>&) {}
};

TEST(ActiveFlags, HidingAParentDisablesItsChildrenOnceAndShowingItEnablesThem) {
  RegisterAllTypes();
  engine::TypeRegistry::Get().Add<Switch>("Test.Switch");
  engine::Engine game({});
  engine::GameObject* parent = game.CreateObject("parent");
  engine::GameObject* child = game.CreateObject("child", parent);
  engine::GameObject* off = game.CreateObject("off", parent);
  auto* p = parent->AddComponent<Switch>();
  auto* c = child->AddComponent<Switch>();
  auto* o = off->AddComponent<Switch>();
  off->SetActive(false);
  EXPECT_EQ(o->disables, 1);
  parent->SetActive(false);
  EXPECT_EQ(p->disables, 1);
  EXPECT_EQ(c->disables, 1);
  EXPECT_EQ(o->disables, 1);  // was off already
  parent->SetActive(true);
  EXPECT_EQ(p->enables, 2);
  EXPECT_EQ(c->enables, 2);
  EXPECT_EQ(o->enables, 1);   // stays off by itself
  EXPECT_FALSE(off->activeInHierarchy());
}

}  // namespace
