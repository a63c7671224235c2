// Enter and exit calls of the stage's 3D colliders: contacts that end because a side leaves, bodies
// rebuilt mid-contact, and colliders moved by tweens and code meeting every other kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/rigidbody.h"
#include "platform/physics/scene/scene_physics.h"
#include "tests/physics_scene/contact_log.h"

namespace {

using contact_test::Listener;
using engine::BoxCollider;
using engine::GameObject;
using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;

// One engine with stage physics and a log every listener writes to.
struct Stage {
  Stage() {
    engine::RegisterPhysicsSceneTypes();
    contact_test::RegisterTypes();
    physics = &engine::InstallScenePhysics(game);
  }
  GameObject* Object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject* o = game.CreateObject(name, parent);
    o->transform().localPosition = position;
    o->AddComponent<Listener>()->log = &log;
    return o;
  }
  BoxCollider* Box(GameObject* o, Vec3 size, bool trigger = false) {
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) game.Tick(1.0 / 60);
  }
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = log.Calls();
    std::sort(calls.begin(), calls.end());
    log.lines.clear();
    return calls;
  }

  engine::Engine game{engine::EngineOptions{}};
  engine::ScenePhysics* physics = nullptr;
  contact_test::Log log;
};

using contact_test::Lines;
using contact_test::Sorted;

TEST(ContactCalls, ASideLeavingMidContactEndsItByTheRules) {
  // A box floating inside a static trigger zone; then the box (or the zone) leaves, and where it
  // can, comes back while still overlapping.
  struct Scene {
    Stage& stage;
    GameObject* zone;
    GameObject* box;
    GameObject* holder;  // the box's parent
  };
  using Action = std::function<void(Scene&)>;
  struct Case {
    const char* what;
    Action leave;
    Lines afterLeaving;
    Action back;  // null: no way back
    Lines afterBack;
  };
  const Lines bothExit = {"Box trigger exit Zone", "Zone trigger exit Box"};
  const Lines bothEnter = {"Box trigger enter Zone", "Zone trigger enter Box"};
  const Case cases[] = {
      {"box destroyed: it sends and hears nothing more",
       [](Scene& s) { s.stage.game.Destroy(s.box); },
       {},
       nullptr,
       {}},
      {"zone destroyed", [](Scene& s) { s.stage.game.Destroy(s.zone); }, {}, nullptr, {}},
      {"box deactivated: only the zone hears the exit",
       [](Scene& s) { s.box->SetActive(false); },
       {"Zone trigger exit Box"},
       [](Scene& s) { s.box->SetActive(true); },
       bothEnter},
      {"box's parent deactivated",
       [](Scene& s) { s.holder->SetActive(false); },
       {"Zone trigger exit Box"},
       [](Scene& s) { s.holder->SetActive(true); },
       bothEnter},
      {"box's collider disabled: both still active objects hear the exit",
       [](Scene& s) { s.box->GetComponent<BoxCollider>()->SetEnabled(false); }, bothExit,
       [](Scene& s) { s.box->GetComponent<BoxCollider>()->SetEnabled(true); }, bothEnter},
      {"zone's collider disabled",
       [](Scene& s) { s.zone->GetComponent<BoxCollider>()->SetEnabled(false); }, bothExit,
       [](Scene& s) { s.zone->GetComponent<BoxCollider>()->SetEnabled(true); }, bothEnter},
      {"box's collider destroyed on its own",
       [](Scene& s) { s.stage.game.Destroy(s.box->GetComponent<BoxCollider>()); },
       bothExit,
       nullptr,
       {}},
      // The body is rebuilt for the new size; the pair goes on without a word.
      {"box resized",
       [](Scene& s) {
         s.box->GetComponent<BoxCollider>()->size = {1.2f, 1, 1};
       },
       {},
       nullptr,
       {}},
      {"box given a kinematic Rigidbody",
       [](Scene& s) { s.box->GetComponent<Rigidbody>()->isKinematic = true; },
       {},
       nullptr,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage;
    Scene s{stage, stage.Object("Zone", {0, 0, 0}), nullptr, stage.Object("Holder", {0, 0, 0})};
    stage.Box(s.zone, {3, 3, 3}, true);
    s.holder->GetComponent<Listener>()->log = nullptr;
    s.box = stage.Object("Box", {0, 0, 0}, s.holder);
    stage.Box(s.box, {1, 1, 1});
    s.box->AddComponent<Rigidbody>()->useGravity = false;
    stage.Run(0.1f);
    ASSERT_EQ(stage.TakeCalls(), bothEnter);

    c.leave(s);
    stage.Run(0.2f);
    EXPECT_EQ(stage.TakeCalls(), Sorted(c.afterLeaving));
    if (c.back) {
      c.back(s);
      stage.Run(0.2f);
      EXPECT_EQ(stage.TakeCalls(), Sorted(c.afterBack)) << "back while overlapping: a new enter";
    }
    // Whatever happened, nothing is left half-told: the pairs the ledger keeps are real ones.
    stage.Run(0.2f);
    EXPECT_TRUE(stage.TakeCalls().empty());
  }
}

TEST(ContactCalls, SideLeavingInsideAHandlerIsToldAtTheNextStep) {
  // The zone's handler switches the box off while the enter is being told: the box does not hear
  // the enter, the zone hears the exit one step later.
  class SwitchOff : public engine::Component {
   public:
    void OnTriggerEnter(GameObject& other) override { other.SetActive(false); }
    static void Reflect(engine::TypeBuilder<SwitchOff>&) {}
  };
  if (!engine::TypeRegistry::Get().Find("SwitchOffInHandler"))
    engine::TypeRegistry::Get().Add<SwitchOff>("SwitchOffInHandler");
  Stage stage;
  GameObject* zone = stage.Object("Zone", {0, 0, 0});
  stage.Box(zone, {3, 3, 3}, true);
  zone->AddComponent<SwitchOff>();
  auto* marker = zone->AddComponent<contact_test::StepMarker>();
  marker->log = &stage.log;
  GameObject* box = stage.Object("Box", {0, 0, 0});
  stage.Box(box, {1, 1, 1});
  box->AddComponent<Rigidbody>()->useGravity = false;
  stage.Run(0.1f);
  const auto& lines = stage.log.lines;
  const int enter = stage.log.IndexOf("Zone trigger enter Box");
  const int exit = stage.log.IndexOf("Zone trigger exit Box");
  ASSERT_GE(enter, 1);
  ASSERT_GT(exit, enter);
  EXPECT_EQ(lines[enter - 1], "step 1");
  EXPECT_EQ(lines[exit - 1], "step 2") << "the exit follows after the next step's FixedUpdate";
  EXPECT_EQ(stage.log.Count("Box trigger enter Zone"), 0);
  EXPECT_EQ(stage.log.Calls().size(), 2u);
}

TEST(ContactCalls, MovingCollidersMeetEveryKindOfCollider) {
  // A trigger carried by code across the x axis passes through a solid collider at the origin:
  // one enter and one exit on each side, whatever the two are.
  enum class Kind { kStatic, kKinematic, kMovedStatic, kDynamic };
  struct Case {
    const char* what;
    bool moverHasRigidbody;  // kinematic Rigidbody, or a bare collider moved by code
    Kind other;
  };
  const Case cases[] = {
      {"kinematic trigger vs static", true, Kind::kStatic},
      {"kinematic trigger vs kinematic", true, Kind::kKinematic},
      {"kinematic trigger vs moved static", true, Kind::kMovedStatic},
      {"kinematic trigger vs dynamic", true, Kind::kDynamic},
      {"moved trigger vs static", false, Kind::kStatic},
      {"moved trigger vs kinematic", false, Kind::kKinematic},
      {"moved trigger vs moved static", false, Kind::kMovedStatic},
      {"moved trigger vs dynamic", false, Kind::kDynamic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage;
    GameObject* other = stage.Object("Other", {0, 0, 0});
    stage.Box(other, {0.5f, 2, 2});
    if (c.other == Kind::kKinematic) other->AddComponent<Rigidbody>()->isKinematic = true;
    if (c.other == Kind::kDynamic) other->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* mover = stage.Object("Mover", {-3, 0, 0});
    stage.Box(mover, {0.2f, 0.2f, 0.2f}, true);
    if (c.moverHasRigidbody) mover->AddComponent<Rigidbody>()->isKinematic = true;
    for (int frame = 0; frame < 60; ++frame) {
      mover->transform().localPosition.x += 0.1f;
      if (c.other == Kind::kMovedStatic) other->transform().localPosition.y += 0.001f;
      stage.game.Tick(1.0 / 60);
    }
    EXPECT_EQ(stage.log.Calls(), Lines({"Other trigger enter Mover", "Mover trigger enter Other",
                                        "Other trigger exit Mover", "Mover trigger exit Other"}));
    EXPECT_NEAR(other->transform().position().x, 0, 1e-6f) << "a trigger pushes nothing";
  }
}

TEST(ContactCalls, ThrownKnifeStopsInTheFigureOnTheSpinningBoardAndTurnsWithIt) {
  Stage stage;
  GameObject* board = stage.Object("Board", {0, 0, 0});
  board->tag = "board";
  stage.Box(board, {4, 4, 0.2f});
  GameObject* figure = stage.Object("Figure", {0, 1, 0}, board);
  figure->tag = "target";
  stage.Box(figure, {1, 1.2f, 0.4f});
  GameObject* knife = stage.Object("Knife", {0, 1, 6});
  BoxCollider* blade = stage.Box(knife, {0.05f, 0.05f, 0.4f}, true);
  knife->AddComponent<Rigidbody>()->isKinematic = true;
  auto spin = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      board->transform().Rotate({0, 0, 1}, 0.5f);  // the player drags the board round
      stage.game.Tick(1.0 / 60);
    }
  };
  spin(6);

  // Thrown at the figure's centre as it is now; the figure turns away a little during the flight
  // but the knife still ends inside it.
  engine::animate::Move(knife, figure->transform().position(), 0.5f);
  spin(45);
  Lines knifeCalls;
  for (const std::string& l : stage.log.Calls())
    if (l.starts_with("Knife")) knifeCalls.push_back(l);
  EXPECT_EQ(Sorted(knifeCalls),
            Lines({"Knife trigger enter Board (board)", "Knife trigger enter Figure (target)"}));
  EXPECT_EQ(stage.log.Count("Figure trigger enter Knife"), 1);
  stage.log.lines.clear();

  // Stuck in the board: it turns with it, its body with it, and the figure never lets it go.
  knife->SetParent(board, true);
  const Vec3 onBoard = board->transform().InverseTransformPoint(knife->transform().position());
  spin(120);
  EXPECT_TRUE(stage.log.Calls().empty());
  const Vec3 p = knife->transform().position();
  const Vec3 expected = board->transform().TransformPoint(onBoard);
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_GT(std::fabs(p.x), 0.3f) << "a quarter turn and more carried the knife sideways";
  const engine::BodyId body = stage.physics->BodyOf(*blade);
  const Vec3 bodyAt = stage.physics->world().Position(body);
  EXPECT_NEAR(bodyAt.x, p.x, 1e-4f);
  EXPECT_NEAR(bodyAt.y, p.y, 1e-4f);
  const Quat r = stage.physics->world().Rotation(body);
  const Quat t = knife->transform().rotation();
  EXPECT_NEAR(std::fabs(r.x * t.x + r.y * t.y + r.z * t.z + r.w * t.w), 1, 1e-4f)
      << "the body turned with the board";
}

}  // namespace
