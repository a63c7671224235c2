// The class-wide `instance` the engine publishes and withdraws: when it appears (before Awake, or
// before Start for PublishAt::kStart), that a second object never takes it over, that it is still
// readable in OnDestroy and gone after, and that a new engine starts with none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_instance.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace {

// Log of callbacks in the order they ran, shared by both components and the test cases. It
// outlives any engine, so it has to be cleared between runs.
std::vector<std::string> g_seen;

// Published before its Awake.
class Early final : public engine::Component, public engine::ClassInstance<Early> {
 public:
  void Awake() override { g_seen.push_back(std::string("Early.Awake ") + Mine()); }
  void Start() override { g_seen.push_back(std::string("Early.Start ") + Mine()); }
  void OnDestroy() override { g_seen.push_back(std::string("Early.OnDestroy ") + Mine()); }
  static void Reflect(engine::TypeBuilder<Early>&) {}

 private:
  // Tells apart this object being published, another one being published, and none at all. Each
  // class inherits its own `instance`, because ClassInstance is instantiated per class.
  const char* Mine() const { return instance == this ? "mine" : instance ? "other" : "none"; }
};

// Published before its Start.
class Late final : public engine::Component,
                   public engine::ClassInstance<Late, engine::PublishAt::kStart> {
 public:
  void Awake() override { g_seen.push_back(std::string("Late.Awake ") + Mine()); }
  void Start() override { g_seen.push_back(std::string("Late.Start ") + Mine()); }
  static void Reflect(engine::TypeBuilder<Late>&) {}

 private:
  const char* Mine() const { return instance == this ? "mine" : instance ? "other" : "none"; }
};

// Registers both component types before building an engine, and gives each test a fresh engine and
// an empty log.
class ClassInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TypeRegistry::Get().Add<Early>("Test.Early");
    engine::TypeRegistry::Get().Add<Late>("Test.Late");
    g_seen.clear();
    game = std::make_unique<engine::Engine>(engine::EngineOptions{});
  }
  // One frame of 1/60 s. Objects get their Start here, while an active object has its Awake as
  // soon as the component is added.
  void Frame() { game->Tick(1.0 / 60); }

  std::unique_ptr<engine::Engine> game;
};

TEST_F(ClassInstanceTest, PublishedAtItsMomentAndWithdrawnAfterOnDestroy) {
  struct Case {
    const char* name;
    std::function<void(engine::Engine&)> play;
    std::vector<std::string> seen;
  };
  // Each `play` sets up its scene and leaves the closing frame to the loop below, so the expected
  // log includes what that frame triggers.
  const Case cases[] = {
      {"published before Awake, kept through Start",
       [](engine::Engine& g) { g.CreateObject("a")->AddComponent<Early>(); },
       {"Early.Awake mine", "Early.Start mine"}},
      {"published at Start only",
       [](engine::Engine& g) { g.CreateObject("a")->AddComponent<Late>(); },
       {"Late.Awake none", "Late.Start mine"}},
      {"a second object does not take it over",
       [](engine::Engine& g) {
         // Order matters: the first object publishes itself, and the second must then see "other"
         // in both its Awake and its Start.
         g.CreateObject("a")->AddComponent<Early>();
         g.CreateObject("b")->AddComponent<Early>();
       },
       {"Early.Awake mine", "Early.Awake other", "Early.Start mine", "Early.Start other"}},
      {"an inactive object publishes when it wakes",
       [](engine::Engine& g) {
         engine::GameObject* o = g.CreateObject("a");
         o->SetActive(false);
         o->AddComponent<Early>();
         // Logged between adding the component and waking the object, which pins down that adding
         // alone neither runs Awake nor publishes while the object is inactive.
         g_seen.push_back(Early::instance ? "published while asleep" : "none while asleep");
         o->SetActive(true);
       },
       {"none while asleep", "Early.Awake mine", "Early.Start mine"}},
      {"still readable in OnDestroy, gone after",
       [](engine::Engine& g) {
         engine::GameObject* o = g.CreateObject("a");
         o->AddComponent<Early>();
         // Runs Start before the object is destroyed; the loop's own frame follows the Destroy.
         g.Tick(1.0 / 60);
         g.Destroy(o);
       },
       {"Early.Awake mine", "Early.Start mine", "Early.OnDestroy mine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine must go before the new one is built; a plain assignment would construct the
    // new one first. The log is cleared after the reset, since tearing down the old engine may
    // still add OnDestroy entries.
    game.reset();
    g_seen.clear();
    game = std::make_unique<engine::Engine>(engine::EngineOptions{});
    // Earlier cases leave live objects behind, so this also proves that destroying an engine
    // withdraws what its objects had published.
    EXPECT_EQ(Early::instance, nullptr) << "a new engine starts with none";
    EXPECT_EQ(Late::instance, nullptr);
    c.play(*game);
    Frame();
    EXPECT_EQ(g_seen, c.seen);
  }
  // The last case destroyed its object: nothing is left published.
  EXPECT_EQ(Early::instance, nullptr);
}

TEST_F(ClassInstanceTest, ANewObjectPublishesOnceTheOldOneIsGone) {
  engine::GameObject* o = game->CreateObject("a");
  o->AddComponent<Early>();
  // Both kinds sit on one object, so a single Destroy has to withdraw both. The frame after it
  // lets Late reach its Start, without which its pointer would still be null.
  o->AddComponent<Late>();
  Frame();
  ASSERT_NE(Early::instance, nullptr);
  ASSERT_NE(Late::instance, nullptr);
  game->Destroy(o);
  Frame();
  EXPECT_EQ(Early::instance, nullptr);
  EXPECT_EQ(Late::instance, nullptr);
  // A fresh object after the old one went publishes itself.
  game->CreateObject("b")->AddComponent<Early>();
  // No frame runs before this check: a component published before Awake is visible as soon as
  // AddComponent returns.
  EXPECT_NE(Early::instance, nullptr);
}

}  // namespace
