// What the engine keeps between frames about its object tree (the live components, each object's
// active-in-hierarchy, which classes have an Update, what each class casts to) must follow every
// change made in the middle of a frame: the calls come exactly as a fresh walk would give them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace {

std::vector<std::string> g_log;

std::string At(const std::string& what) {
  return std::to_string(engine::Engine::Current().frameCount()) + ":" + what;
}

// Logs its Start, Update and OnDestroy; runs `act` once, in its Update of frame `actFrame`.
class Rec : public engine::Component {
 public:
  std::string label = "?";
  std::uint64_t actFrame = 0;
  std::function<void()> act;
  void Start() override { g_log.push_back(At(label + ".Start")); }
  void Update(float) override {
    if (label != "actor") g_log.push_back(At(label + ".Update"));
    if (act && engine::Engine::Current().frameCount() == actFrame) std::exchange(act, nullptr)();
  }
  void OnDestroy() override { g_log.push_back(At(label + ".OnDestroy")); }
  static void Reflect(engine::TypeBuilder<Rec>&) {}
};

// No Update of its own, but its base has one.
class InheritsUpdate : public Rec {
 public:
  static void Reflect(engine::TypeBuilder<InheritsUpdate>&) {}
};

// Only FixedUpdate.
class FixedOnly : public engine::Component {
 public:
  int steps = 0;
  void FixedUpdate(float) override { ++steps; }
  static void Reflect(engine::TypeBuilder<FixedOnly>&) {}
};

// Only a Start: switched on or off once started, it changes no list the engine steps through.
class Quiet : public engine::Component {
 public:
  void Start() override { g_log.push_back(At("quiet.Start")); }
  static void Reflect(engine::TypeBuilder<Quiet>&) {}
};

struct PointerMixin {
  virtual ~PointerMixin() = default;
};
class WithMixin : public engine::Component, public PointerMixin {
 public:
  static void Reflect(engine::TypeBuilder<WithMixin>&) {}
};

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  if (r.Find("LiveTree.Rec")) return;
  r.Add<Rec>("LiveTree.Rec");
  r.Add<InheritsUpdate>("LiveTree.InheritsUpdate");
  r.Add<FixedOnly>("LiveTree.FixedOnly");
  r.Add<WithMixin>("LiveTree.WithMixin");
  r.Add<Quiet>("LiveTree.Quiet");
}

struct World {
  engine::Engine game{engine::EngineOptions{}};
  engine::GameObject* actor = nullptr;  // first in tree order: acts before the others update
  engine::GameObject* holder = nullptr;  // an active root
  engine::GameObject* off = nullptr;     // an inactive root
  engine::GameObject* b = nullptr;       // the object the cases change, under holder
  engine::GameObject* c = nullptr;       // a sibling of b after it
  Rec* actorRec = nullptr;

  World() {
    actor = game.CreateObject("actor");
    actorRec = actor->AddComponent<Rec>();
    actorRec->label = "actor";
    holder = game.CreateObject("holder");
    off = game.CreateObject("off");
    off->SetActive(false);
    b = Make("b", holder);
    c = Make("c", holder);
  }
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = game.CreateObject(name, parent);
    o->AddComponent<Rec>()->label = name;
    return o;
  }
  Rec* RecOf(engine::GameObject* o) { return o->GetComponent<Rec>(); }
};

struct MidFrameCase {
  const char* name;
  std::function<void(World&)> before;  // before the first frame
  std::function<void(World&)> act;     // during the actor's Update of frame 2
  std::vector<std::string> frames2and3;
};

class MidFrameChange : public ::testing::TestWithParam<MidFrameCase> {};

TEST_P(MidFrameChange, CallsFollowTheTreeAsItIsWhenEachPhaseBegins) {
  RegisterTypes();
  World w;
  const MidFrameCase& tc = GetParam();
  if (tc.before) tc.before(w);
  w.actorRec->actFrame = 2;
  w.actorRec->act = [&] { tc.act(w); };
  w.game.Tick(1.0 / 60.0);
  g_log.clear();
  w.game.Tick(1.0 / 60.0);
  w.game.Tick(1.0 / 60.0);
  EXPECT_EQ(g_log, tc.frames2and3);
}

using V = std::vector<std::string>;
const V kUnchanged = {"2:b.Update", "2:c.Update", "3:b.Update", "3:c.Update"};

INSTANTIATE_TEST_SUITE_P(
    LiveTree, MidFrameChange,
    ::testing::Values(
        MidFrameCase{"Deactivated", nullptr, [](World& w) { w.b->SetActive(false); },
                     {"2:c.Update", "3:c.Update"}},
        MidFrameCase{"ParentDeactivated", nullptr, [](World& w) { w.holder->SetActive(false); }, {}},
        MidFrameCase{"Activated", [](World& w) { w.b->SetActive(false); },
                     [](World& w) { w.b->SetActive(true); },
                     {"2:c.Update", "3:b.Start", "3:b.Update", "3:c.Update"}},
        MidFrameCase{"MovedUnderAnInactiveParent", nullptr, [](World& w) { w.b->SetParent(w.off); },
                     {"2:c.Update", "3:c.Update"}},
        MidFrameCase{"MovedOutOfAnInactiveParent", [](World& w) { w.c->SetParent(w.off); },
                     [](World& w) { w.c->SetParent(w.holder); },
                     {"2:b.Update", "3:c.Start", "3:b.Update", "3:c.Update"}},
        MidFrameCase{"ReorderedAmongSiblings", nullptr, [](World& w) { w.b->SetAsLastSibling(); },
                     {"2:b.Update", "2:c.Update", "3:c.Update", "3:b.Update"}},
        MidFrameCase{"Destroyed", nullptr, [](World& w) { w.game.Destroy(w.b); },
                     {"2:c.Update", "2:b.OnDestroy", "3:c.Update"}},
        MidFrameCase{"ComponentDisabled", nullptr, [](World& w) { w.RecOf(w.b)->SetEnabled(false); },
                     {"2:c.Update", "3:c.Update"}},
        MidFrameCase{"ComponentReenabled", [](World& w) { w.RecOf(w.b)->SetEnabled(false); },
                     [](World& w) { w.RecOf(w.b)->SetEnabled(true); },
                     {"2:c.Update", "3:b.Start", "3:b.Update", "3:c.Update"}},
        MidFrameCase{"ComponentDestroyed", nullptr, [](World& w) { w.game.Destroy(w.RecOf(w.b)); },
                     {"2:b.OnDestroy", "2:c.Update", "3:c.Update"}},
        MidFrameCase{"ComponentAdded", nullptr,
                     [](World& w) { w.b->AddComponent<Rec>()->label = "b2"; },
                     {"2:b.Update", "2:c.Update", "3:b2.Start", "3:b.Update", "3:b2.Update", "3:c.Update"}},
        MidFrameCase{"ObjectCreated", nullptr, [](World& w) { w.Make("d", w.holder); },
                     {"2:b.Update", "2:c.Update", "3:d.Start", "3:b.Update", "3:c.Update", "3:d.Update"}},
        MidFrameCase{"QuietComponentSwitchedOffAndOn",
                     [](World& w) { w.b->AddComponent<Quiet>(); },
                     [](World& w) {
                       w.b->GetComponent<Quiet>()->SetEnabled(false);
                       w.b->GetComponent<Quiet>()->SetEnabled(true);
                       w.RecOf(w.c)->SetEnabled(false);
                     },
                     {"2:b.Update", "3:b.Update"}},
        // Added switched off, it has never started: switched on, it starts.
        MidFrameCase{"QuietComponentSwitchedOnForTheFirstTime",
                     [](World& w) { w.b->AddComponent<Quiet>()->SetEnabled(false); },
                     [](World& w) { w.b->GetComponent<Quiet>()->SetEnabled(true); },
                     {"2:b.Update", "2:c.Update", "3:quiet.Start", "3:b.Update", "3:c.Update"}},
        MidFrameCase{"QuietComponentSwitchedOffThenAnUpdaterAdded",
                     [](World& w) { w.c->AddComponent<Quiet>(); },
                     [](World& w) {
                       w.c->GetComponent<Quiet>()->SetEnabled(false);
                       w.Make("d", w.holder);
                     },
                     {"2:b.Update", "2:c.Update", "3:d.Start", "3:b.Update", "3:c.Update", "3:d.Update"}},
        MidFrameCase{"NothingChanged", nullptr, [](World&) {}, kUnchanged}),
    [](const ::testing::TestParamInfo<MidFrameCase>& info) { return std::string(info.param.name); });

TEST(LiveTree, ActiveInHierarchyFollowsActivationAndReparentingOfAncestors) {
  RegisterTypes();
  World w;
  engine::GameObject* leaf = w.game.CreateObject("leaf", w.b);
  EXPECT_TRUE(leaf->activeInHierarchy());
  w.holder->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  w.b->SetParent(nullptr);  // out from under the hidden holder
  EXPECT_TRUE(leaf->activeInHierarchy());
  w.b->SetParent(w.off);
  EXPECT_FALSE(leaf->activeInHierarchy());
  w.off->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  leaf->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(w.b->activeInHierarchy());
}

TEST(LiveTree, StepsGoToTheClassesThatHaveThemInheritedOnesIncluded) {
  RegisterTypes();
  World w;
  auto* inherits = w.c->AddComponent<InheritsUpdate>();
  inherits->label = "inherited";
  auto* fixed = w.c->AddComponent<FixedOnly>();
  for (int i = 0; i < 60; ++i) w.game.Tick(1.0 / 60.0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "60:inherited.Update"), 1);
  EXPECT_EQ(fixed->steps, 50);
}

TEST(LiveTree, EachClassCastsToItsOwnBasesAndMixins) {
  RegisterTypes();
  World w;
  engine::GameObject* o = w.game.CreateObject("o");
  Rec* plain = o->AddComponent<Rec>();
  auto* derived = o->AddComponent<InheritsUpdate>();
  auto* mixed = o->AddComponent<WithMixin>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
    EXPECT_EQ(o->GetComponent<Rec>(), plain);
    EXPECT_EQ(o->GetComponent<InheritsUpdate>(), derived);
    EXPECT_EQ(o->GetComponent<PointerMixin>(), static_cast<PointerMixin*>(mixed));
    EXPECT_EQ(w.b->GetComponent<InheritsUpdate>(), nullptr);
    EXPECT_EQ(w.b->GetComponent<PointerMixin>(), nullptr);
    EXPECT_EQ(w.game.FindAll<InheritsUpdate>(), std::vector<InheritsUpdate*>{derived});
  }
}

}  // namespace
