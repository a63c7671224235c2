// Interface colliders: elements meet where they are drawn on the reference screen, with the enter
// and exit calls of the stage physics, after the FixedUpdate of the step that made them meet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/scene/colliders_2d.h"
#include "platform/physics/scene/scene_physics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"
#include "tests/physics_scene/contact_log.h"

namespace {

using contact_test::Listener;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Vec2;
using contact_test::Lines;
using contact_test::Sorted;

// An arrow of the row: moves left by `speed` canvas units every physics step.
class ScrollLeft : public engine::Component {
 public:
  float speed = 10;
  void FixedUpdate(float) override {
    gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x -= speed;
  }
  static void Reflect(engine::TypeBuilder<ScrollLeft>&) {}
};

class InterfaceColliders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::RegisterUiTypes();
    engine::RegisterPhysicsSceneTypes();
    contact_test::RegisterTypes();
    auto& r = engine::TypeRegistry::Get();
    if (!r.Find("ScrollLeft")) r.Add<ScrollLeft>("ScrollLeft");
  }
  void SetUp() override {
    physics = &engine::InstallScenePhysics(game);
    marker = game.CreateObject("Marker")->AddComponent<contact_test::StepMarker>();
    marker->log = &log;
    canvas = Canvas("Canvas");
  }

  GameObject* Canvas(const std::string& name) {
    GameObject* c = game.CreateObject(name);
    c->AddComponent<engine::ui::Canvas>();
    return c;
  }
  // An element centred at `centre` (canvas units from the bottom-left corner, y up).
  GameObject* Element(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
    GameObject* o = game.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    o->AddComponent<engine::ui::Image>();
    o->AddComponent<Listener>()->log = &log;
    return o;
  }
  // An element whose contacts go unlogged (a holder, or a box that only carries others).
  GameObject* QuietElement(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
    GameObject* o = Element(name, parent, centre, size);
    o->GetComponent<Listener>()->log = nullptr;
    return o;
  }
  // The 100x100 box at (100, 100) that the cases below bring things onto.
  GameObject* TargetBox() {
    GameObject* target = Element("Target", canvas, {100, 100}, {100, 100});
    target->AddComponent<BoxCollider2D>();
    return target;
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) game.Tick(1.0 / 60);
  }

  engine::Engine game{engine::EngineOptions{}};
  engine::ScenePhysics* physics = nullptr;
  contact_test::StepMarker* marker = nullptr;
  GameObject* canvas = nullptr;
  contact_test::Log log;
};

TEST_F(InterfaceColliders, ElementsMeetWhereTheyAreDrawn) {
  // A: a 100x100 box at (100, 100); B: a 100x100 box at (250, 100), 50 apart. Each case changes
  // something and says how (if at all) the two meet.
  struct Case {
    const char* what;
    std::function<void(GameObject* a, GameObject* b)> change;
    const char* meets;  // "trigger", "collision" or null
  };
  auto rect = [](GameObject* o) { return o->GetComponent<engine::ui::RectTransform>(); };
  auto box = [](GameObject* o) { return o->GetComponent<BoxCollider2D>(); };
  const Case cases[] = {
      {"apart", [](auto*, auto*) {}, nullptr},
      {"edges touching", [&](auto*, GameObject* b) { rect(b)->anchoredPosition.x = 200; }, nullptr},
      {"overlapping by a pixel", [&](auto*, GameObject* b) { rect(b)->anchoredPosition.x = 199; },
       "trigger"},
      {"a wider explicit size reaches",
       [&](auto*, GameObject* b) {
         box(b)->size = {220, 0};
       },
       "trigger"},
      {"the offset moves it over",
       [&](auto*, GameObject* b) {
         box(b)->offset = {-60, 0};
       },
       "trigger"},
      {"a smaller explicit size keeps overlapping pictures apart",
       [&](auto*, GameObject* b) {
         rect(b)->anchoredPosition.x = 190;
         box(b)->size = {60, 60};
       },
       nullptr},
      {"a long bar reaches across",
       [&](GameObject* a, auto*) {
         rect(a)->sizeDelta = {300, 20};
       },
       "trigger"},
      {"the same bar turned a quarter no longer does",
       [&](GameObject* a, auto*) {
         rect(a)->sizeDelta = {300, 20};
         a->transform().SetLocalEulerAngles({0, 0, 90});
       },
       nullptr},
      {"scaled up about its middle",
       [](GameObject* a, auto*) {
         a->transform().localScale = {2.2f, 2.2f, 1};
       },
       "trigger"},
      {"a parent's scale counts too",
       [&](GameObject* a, auto*) {
         GameObject* holder = Element("Holder", canvas, {0, 0}, {0, 0});
         holder->GetComponent<Listener>()->log = nullptr;
         rect(holder)->pivot = {0, 0};
         holder->transform().localScale = {1.6f, 1, 1};
         a->SetParent(holder, false);
       },
       "trigger"},
      // A round picture at the corner: the circle's bounds reach the box, the circle does not.
      {"circle off a box corner",
       [&](GameObject* a, GameObject* b) {
         box(a)->SetEnabled(false);
         a->AddComponent<CircleCollider2D>();
         rect(b)->anchoredPosition = {195, 195};
       },
       nullptr},
      {"circle with a wider radius",
       [&](GameObject* a, GameObject* b) {
         box(a)->SetEnabled(false);
         a->AddComponent<CircleCollider2D>()->radius = 70;
         rect(b)->anchoredPosition = {195, 195};
       },
       "trigger"},
      {"on another canvas at the same place",
       [&](auto*, GameObject* b) {
         b->SetParent(Canvas("Other canvas"), false);
         rect(b)->anchoredPosition.x = 190;
       },
       "trigger"},
      {"under a disabled canvas",
       [&](auto*, GameObject* b) {
         rect(b)->anchoredPosition.x = 190;
         canvas->GetComponent<engine::ui::Canvas>()->SetEnabled(false);
       },
       nullptr},
      {"outside any canvas (said in the log)",
       [&](auto*, GameObject* b) {
         b->SetParent(nullptr, false);
         rect(b)->anchoredPosition.x = 190;
       },
       nullptr},
      {"collider disabled",
       [&](auto*, GameObject* b) {
         rect(b)->anchoredPosition.x = 190;
         box(b)->SetEnabled(false);
       },
       nullptr},
      {"object inactive",
       [&](auto*, GameObject* b) {
         rect(b)->anchoredPosition.x = 190;
         b->SetActive(false);
       },
       nullptr},
      {"unusable radius (said in the log)",
       [&](GameObject* a, GameObject* b) {
         box(a)->SetEnabled(false);
         a->AddComponent<CircleCollider2D>()->radius = -5;
         rect(b)->anchoredPosition.x = 190;
       },
       nullptr},
      {"neither a trigger",
       [&](GameObject* a, GameObject* b) {
         rect(b)->anchoredPosition.x = 190;
         box(a)->isTrigger = false;
         box(b)->isTrigger = false;
       },
       "collision"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* a = Element("A", canvas, {100, 100}, {100, 100});
    a->AddComponent<BoxCollider2D>();
    GameObject* b = Element("B", canvas, {250, 100}, {100, 100});
    b->AddComponent<BoxCollider2D>();
    c.change(a, b);
    Run(0.1f);
    // Which side hears first depends on the pair's ids (reused between cases), so sorted.
    const std::string kind = c.meets ? c.meets : "";
    EXPECT_EQ(Sorted(log.Calls()),
              c.meets ? Lines({"A " + kind + " enter B", "B " + kind + " enter A"}) : Lines{});
    log.lines.clear();
    // Apart again: the pair ends with its exits.
    if (b->parent()) b->SetParent(canvas, false);
    b->SetActive(true);
    rect(b)->anchoredPosition = {900, 1800};
    canvas->GetComponent<engine::ui::Canvas>()->SetEnabled(true);
    Run(0.1f);
    EXPECT_EQ(Sorted(log.Calls()),
              c.meets ? Lines({"A " + kind + " exit B", "B " + kind + " exit A"}) : Lines{});
    game.Destroy(a);
    game.Destroy(b);
    Run(0.05f);
    log.lines.clear();
  }
}

TEST_F(InterfaceColliders, ArrowsScrollThroughTheHitCircleOneAtATime) {
  // The row: four 80x80 arrow pictures 200 apart, turned to their directions, moving 10 units left
  // every physics step; the hit circle (radius 50) sits at x = 300.
  GameObject* circle = Element("Circle", canvas, {300, 600}, {100, 100});
  circle->AddComponent<CircleCollider2D>();
  GameObject* bar = Element("Bar", canvas, {0, 0}, {0, 0});
  bar->GetComponent<Listener>()->log = nullptr;
  for (int i = 0; i < 4; ++i) {
    GameObject* arrow =
        Element("Arrow" + std::to_string(i), bar, {600.0f + 200 * i, 600}, {80, 80});
    arrow->tag = "direction";
    arrow->transform().SetLocalEulerAngles({0, 0, 90.0f * i});
    arrow->AddComponent<BoxCollider2D>();
    arrow->AddComponent<ScrollLeft>();
    arrow->GetComponent<Listener>()->log = nullptr;
  }
  Run(2.2f);

  Lines expected;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Arrow" + std::to_string(i) + " (direction)";
    expected.push_back("Circle trigger enter " + name);
    expected.push_back("Circle trigger exit " + name);
  }
  EXPECT_EQ(log.Calls(), expected);
  // Arrow 0 starts at 600 and is at 600 - 10k after the k-th step's FixedUpdate. Its left edge
  // (x - 40) passes the circle's right edge (350) at step 22; its right edge leaves the circle's
  // left edge (250) at step 39. Each call follows the FixedUpdate of the step that caused it.
  const int enter = log.IndexOf("Circle trigger enter Arrow0 (direction)");
  const int exit = log.IndexOf("Circle trigger exit Arrow0 (direction)");
  ASSERT_GE(enter, 1);
  ASSERT_GE(exit, 1);
  EXPECT_EQ(log.lines[enter - 1], "step 22");
  EXPECT_EQ(log.lines[exit - 1], "step 39");
}

TEST_F(InterfaceColliders, CollidersUnderOneParentFollowWhatChangesAboveThemBetweenSteps) {
  // Two 100x100 boxes in a row (its rect at (400, 400), the boxes at its left edge and 300 to the
  // right of it) and a target box at (100, 100); the step's shared frames must not outlive the step.
  // Each case changes something above the boxes after a step has placed them, and says which box
  // meets the target in the next step.
  struct Case {
    const char* what;
    std::function<void(GameObject* row, GameObject* other)> change;
    const char* meets;  // "First", "Second" or null
  };
  auto rect = [](GameObject* o) { return o->GetComponent<engine::ui::RectTransform>(); };
  const Case cases[] = {
      {"the row moves", [&](GameObject* row, auto*) { rect(row)->anchoredPosition = {100, 100}; }, "First"},
      {"the row grows (a wider rect moves its children's anchor)",
       [&](GameObject* row, auto*) {
         rect(row)->anchoredPosition = {250, 100};
         rect(row)->sizeDelta = {300, 0};
       },
       "First"},
      {"the row is scaled about its pivot",
       [&](GameObject* row, auto*) {
         rect(row)->anchoredPosition = {400, 100};
         row->transform().localScale = {-1, 1, 1};
       },
       "Second"},
      {"the row is turned half round",
       [&](GameObject* row, auto*) {
         rect(row)->anchoredPosition = {400, 100};
         row->transform().SetLocalEulerAngles({0, 0, 180});
       },
       "Second"},
      {"the row goes under a parent that sits elsewhere",
       [&](GameObject* row, GameObject* other) { row->SetParent(other, false); }, "First"},
      {"the row's canvas is switched off",
       [&](GameObject* row, auto*) {
         rect(row)->anchoredPosition = {100, 100};
         canvas->GetComponent<engine::ui::Canvas>()->SetEnabled(false);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* target = TargetBox();
    GameObject* row = QuietElement("Row", canvas, {400, 400}, {0, 0});
    // A parent whose rect puts the row's centre at (100, 100) (the row is anchored at its corner).
    GameObject* other = QuietElement("Other", canvas, {-300, -300}, {0, 0});
    for (auto [name, x] : {std::pair{"First", 0.0f}, std::pair{"Second", 300.0f}}) {
      GameObject* box = Element(name, row, {x, 0}, {100, 100});
      rect(box)->anchorMin = rect(box)->anchorMax = {0, 0.5f};
      box->AddComponent<BoxCollider2D>();
    }
    Run(0.1f);
    ASSERT_EQ(log.Calls(), Lines{});
    c.change(row, other);
    Run(0.1f);
    const std::string who = c.meets ? c.meets : "";
    EXPECT_EQ(Sorted(log.Calls()),
              c.meets ? Lines({who + " trigger enter Target", "Target trigger enter " + who}) : Lines{});
    canvas->GetComponent<engine::ui::Canvas>()->SetEnabled(true);
    game.Destroy(target);
    game.Destroy(row);
    game.Destroy(other);
    Run(0.05f);
    log.lines.clear();
  }
}

// A collider's shape is kept while nothing it is made from changes, to the bit: after any one
// change, in the element, above it or in the collider, it must be the shape a collider placed
// afresh gets (a change to the tree makes every collider look its element up again).
TEST_F(InterfaceColliders, KeptShapesAreTheShapesPlacedAfresh) {
  using Turn = engine::Vec3;
  struct Case {
    const char* what;
    std::function<void(GameObject* box, GameObject* row, GameObject* holder)> change;
  };
  auto rect = [](GameObject* o) { return o->GetComponent<engine::ui::RectTransform>(); };
  const Case cases[] = {
      {"the element moves", [&](GameObject* b, auto*, auto*) { rect(b)->anchoredPosition.x -= 12; }},
      {"the element is resized", [&](GameObject* b, auto*, auto*) { rect(b)->sizeDelta = {80, 120}; }},
      {"the element's pivot moves", [&](GameObject* b, auto*, auto*) { rect(b)->pivot = {0, 1}; }},
      {"the element's anchors stretch", [&](GameObject* b, auto*, auto*) { rect(b)->anchorMax = {1, 0.5f}; }},
      {"the element is pressed", [&](GameObject* b, auto*, auto*) { rect(b)->pressScale = 0.9f; }},
      {"the element is scaled", [&](GameObject* b, auto*, auto*) { b->transform().localScale = {1.2f, 1.2f, 1}; }},
      {"the element turns", [&](GameObject* b, auto*, auto*) { b->transform().SetLocalEulerAngles(Turn{0, 0, 90}); }},
      {"the row moves", [&](auto*, GameObject* r, auto*) { rect(r)->anchoredPosition.y += 7; }},
      {"the row is mirrored", [&](auto*, GameObject* r, auto*) { r->transform().localScale = {-1, 1, 1}; }},
      {"the holder turns", [&](auto*, auto*, GameObject* h) { h->transform().SetLocalEulerAngles(Turn{0, 0, 30}); }},
      {"the holder is resized", [&](auto*, auto*, GameObject* h) { rect(h)->sizeDelta = {500, 300}; }},
      {"the collider's offset moves",
       [&](GameObject* b, auto*, auto*) { b->GetComponent<BoxCollider2D>()->offset = {5, -5}; }},
      {"the collider's size changes",
       [&](GameObject* b, auto*, auto*) { b->GetComponent<BoxCollider2D>()->size = {30, 40}; }},
      {"the circle's radius changes",
       [&](GameObject* b, auto*, auto*) { b->GetComponent<CircleCollider2D>()->radius = 20; }},
  };
  auto floats = [](const std::optional<engine::Shape2D>& s) {
    std::vector<float> out;
    if (!s) return out;
    if (const auto* q = std::get_if<engine::Quad2D>(&*s))
      for (Vec2 c : q->corners) out.insert(out.end(), {c.x, c.y});
    else if (const auto* c = std::get_if<engine::Circle2D>(&*s))
      out = {c->centre.x, c->centre.y, c->radius, -1};
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* holder = QuietElement("Holder", canvas, {500, 500}, {400, 400});
    GameObject* row = QuietElement("Row", holder, {50, 60}, {300, 100});
    GameObject* box = QuietElement("Box", row, {20, 30}, {60, 60});
    box->transform().SetLocalEulerAngles(Turn{0, 0, 45});
    box->AddComponent<BoxCollider2D>();
    box->AddComponent<CircleCollider2D>();
    Run(0.05f);
    const engine::Collider2D* colliders[] = {box->GetComponent<BoxCollider2D>(),
                                             box->GetComponent<CircleCollider2D>()};
    std::vector<float> before[2];
    for (int i = 0; i < 2; ++i) before[i] = floats(colliders[i]->ScreenShape());
    c.change(box, row, holder);
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
      const std::vector<float> kept = floats(colliders[i]->ScreenShape());
      game.Destroy(game.CreateObject("Elsewhere"));  // a change to the tree: looked up afresh
      EXPECT_EQ(kept, floats(colliders[i]->ScreenShape())) << colliders[i]->type().name;
      changed = changed || kept != before[i];
    }
    EXPECT_TRUE(changed) << "the change moves neither shape";
    Run(0.05f);
    game.Destroy(holder);
    Run(0.05f);
    log.lines.clear();
  }
}

TEST_F(InterfaceColliders, CollidersFollowTheTreeChangingAboveThemBetweenSteps) {
  // A 100x100 box below a row whose rect is the point (400, 400), and a target box at (100, 100).
  // Each case places the box (`at`, from the row's point), lets a step place it away from the
  // target, changes the tree or a turn above it, and the next step must find it on the target.
  struct Case {
    const char* what;
    Vec2 at;
    std::function<void(GameObject* row)> before;
    std::function<void(GameObject* row, GameObject* nest)> change;
  };
  auto nothing = [](GameObject*) {};
  const Case cases[] = {
      {"the row becomes a canvas (its children start over at the whole screen)", {100, 100}, nothing,
       [](GameObject* row, auto*) { row->AddComponent<engine::ui::Canvas>(); }},
      {"the row loses its rect transform (it takes its parent's rect)", {100, 100}, nothing,
       [this](GameObject* row, auto*) { game.Destroy(row->GetComponent<engine::ui::RectTransform>()); }},
      {"the row goes deep under elements that carry it down and left", {0, 0}, nothing,
       [](GameObject* row, GameObject* nest) { row->SetParent(nest, false); }},
      {"the row is turned straight again about its point", {-300, -300},
       [](GameObject* row) { row->transform().SetLocalEulerAngles({0, 0, 180}); },
       [](GameObject* row, auto*) { row->transform().SetLocalEulerAngles({0, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* target = TargetBox();
    GameObject* row = QuietElement("Row", canvas, {400, 400}, {0, 0});
    // Ten elements inside one another, each 30 down and left of its parent's corner: more levels
    // than a collider keeps at hand.
    GameObject* nest = canvas;
    GameObject* outer = nullptr;
    for (int i = 0; i < 10; ++i) {
      nest = QuietElement("Nest", nest, {-30, -30}, {0, 0});
      if (!outer) outer = nest;
    }
    GameObject* box = Element("Box", row, c.at, {100, 100});
    box->AddComponent<BoxCollider2D>();
    c.before(row);
    Run(0.1f);
    ASSERT_EQ(log.Calls(), Lines{});
    c.change(row, nest);
    Run(0.1f);
    EXPECT_EQ(Sorted(log.Calls()), Lines({"Box trigger enter Target", "Target trigger enter Box"}));
    game.Destroy(target);
    game.Destroy(row);
    game.Destroy(outer);
    Run(0.05f);
    log.lines.clear();
  }
}

TEST_F(InterfaceColliders, ExitsOfASwitchedOffColliderComeFirstInTheNextStep) {
  GameObject* circle = Element("Circle", canvas, {300, 600}, {100, 100});
  circle->AddComponent<CircleCollider2D>();
  GameObject* early = Element("Early", canvas, {900, 600}, {80, 80});
  early->AddComponent<BoxCollider2D>();
  GameObject* late = Element("Late", canvas, {300, 600}, {80, 80});
  late->AddComponent<BoxCollider2D>();
  Run(0.1f);
  ASSERT_EQ(log.Calls(), Lines({"Circle trigger enter Late", "Late trigger enter Circle"}));
  log.lines.clear();

  // In one frame: the waiting one is switched off and the next one arrives. The pair of the
  // earlier collider sorts first, but every exit of a step comes before its enters.
  late->SetActive(false);
  early->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x = 300;
  game.Tick(1.0 / 50);
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_TRUE(log.lines[0].starts_with("step "));
  EXPECT_EQ(Lines(log.lines.begin() + 1, log.lines.end()),
            Lines({"Circle trigger exit Late", "Circle trigger enter Early",
                   "Early trigger enter Circle"}));
}

TEST_F(InterfaceColliders, PhysicsInstalledLaterTakesInTheCollidersAlreadyThere) {
  GameObject* a = Element("A", canvas, {100, 100}, {100, 100});
  a->AddComponent<BoxCollider2D>();
  GameObject* b = Element("B", canvas, {150, 100}, {100, 100});
  b->AddComponent<CircleCollider2D>();
  physics = &engine::InstallScenePhysics(game);
  EXPECT_EQ(physics->InterfaceColliderCount(), 2u);
  Run(0.1f);
  EXPECT_EQ(Sorted(log.Calls()), Lines({"A trigger enter B", "B trigger enter A"}));
}

TEST_F(InterfaceColliders, SceneFilesNameThem) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("encore_interface_colliders_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "dance.json") << R"({"name": "Dance", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Circle", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                               "anchoredPosition": [300, 600], "sizeDelta": [100, 100]}},
          {"type": "CircleCollider2D", "fields": {"radius": 40, "offset": [0, 10], "isTrigger": true}},
          {"type": "ContactTestListener"}]},
        {"name": "Arrow", "tag": "direction", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                               "anchoredPosition": [380, 600], "sizeDelta": [80, 80]}},
          {"type": "BoxCollider2D", "fields": {"size": [80, 0], "offset": [0, 0]}}]}]}]})";
  game.SetSceneList({{"Dance", dir / "dance.json"}});
  std::string error;
  ASSERT_TRUE(game.LoadSceneNow(0, &error)) << error;
  GameObject* circle = game.Find("/Canvas/Circle");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetComponent<CircleCollider2D>()->radius, 40);
  circle->GetComponent<Listener>()->log = &log;
  EXPECT_EQ(physics->InterfaceColliderCount(), 2u);
  // The arrow's left edge (340) meets the circle's rightmost point (centre 300, radius 40).
  Run(0.1f);
  EXPECT_TRUE(log.Calls().empty()) << "edge to edge is not an overlap";
  game.Find("/Canvas/Arrow")->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x = 370;
  Run(0.1f);
  EXPECT_EQ(log.Calls(), Lines({"Circle trigger enter Arrow (direction)"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
