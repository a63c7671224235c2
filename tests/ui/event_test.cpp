/*
 * Checks how the interface picks the object under a pointer and what presses, drags and clicks
 * then do. The tests build small scenes of boxes on canvases, give a point or a gesture, and
 * compare the object hit, the draw list or the listeners' logs with fixed answers. The kept draw
 * tree is also compared with a freshly built one, and hits with a plain walk over the nodes.
 * Pointer tests send input and then run Frame before reading the results, while hit tests need no
 * frame. Box rectangles are x, y, width, height from the parent's top left corner, with y growing
 * downward.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/mask.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_actions.h"
#include "platform/ui/ui_types.h"
#include "tests/ui/test_components.h"
#include "tests/ui/ui_test_util.h"

namespace engine::ui::testing {
namespace {

// ---- hit-testing ----

class Raycast : public UiStage {
 protected:
  // Back fills the 1080 by 1920 canvas, so a point on the canvas that misses the other boxes still
  // hits something. A spans 100 to 400 and B 200 to 500 on both axes, and B is made last, so it
  // starts on top.
  Raycast() {
    Box("Back", canvas, {0, 0, 1080, 1920});
    a = Box("A", canvas, {100, 100, 300, 300});
    b = Box("B", canvas, {200, 200, 300, 300});
  }
  GameObject* a;
  GameObject* b;
  // Inside both A and B, so the answer here depends on order alone and not on shape.
  const Vec2 kOverlap{250, 250};
};

TEST_F(Raycast, TopmostFollowsSiblingAndCanvasOrder) {
  EXPECT_EQ(HitName(kOverlap), "B");
  a->SetAsLastSibling();
  EXPECT_EQ(HitName(kOverlap), "A");

  // A later canvas with a lower order is underneath; raising its order puts it on top.
  GameObject* overlay = NewCanvas("Overlay", -1);
  // Cover ends at y 600: it takes the overlap point once its canvas is on top, but leaves (250,
  // 1000) to Back.
  Box("Cover", overlay, {0, 0, 1080, 600});
  EXPECT_EQ(HitName(kOverlap), "A");
  overlay->GetComponent<Canvas>()->sortingOrder = 5;
  EXPECT_EQ(HitName(kOverlap), "Cover");
  EXPECT_EQ(HitName({250, 1000}), "Back");
}

TEST_F(Raycast, PassThroughBranches) {
  // blocksRaycasts=false lets pointers through the whole branch; alpha does not matter.
  auto* group = b->AddComponent<CanvasGroup>();
  // Placed relative to B, so it covers 250 to 260 on screen and (255, 255) lies in OnB, B, A and
  // Back at once. The steps below peel these off one by one, and each depends on the switches left
  // by the step before.
  GameObject* onB = Box("OnB", b, {50, 50, 10, 10});
  group->blocksRaycasts = false;
  EXPECT_EQ(HitName({255, 255}), "A");
  group->blocksRaycasts = true;
  group->alpha = 0;
  EXPECT_EQ(HitName({255, 255}), "OnB");

  // Only this graphic stops taking pointers; the object stays active and the hit falls to its
  // parent B, whose own image is still a target.
  onB->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName({255, 255}), "B");
  b->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(HitName({255, 255}), "A");
  a->SetActive(false);
  EXPECT_EQ(HitName({255, 255}), "Back");
  // Outside the canvas not even Back is there, so the answer is null and not a fallback object.
  EXPECT_EQ(HitAt({2000, 2000}), nullptr);
}

TEST_F(Raycast, MasksClipHits) {
  GameObject* view = Box("View", canvas, {600, 600, 200, 200});
  view->AddComponent<Mask>();
  // Item spans 700 to 1000 on screen but View ends at 800, so only 700 to 800 can be hit. (750,
  // 750) lies in both, (900, 900) only in the cut-off part, and (650, 650) in View before Item
  // starts.
  Box("Item", view, {100, 100, 300, 300});
  EXPECT_EQ(HitName({750, 750}), "Item");
  EXPECT_EQ(HitName({900, 900}), "Back");  // outside the mask
  EXPECT_EQ(HitName({650, 650}), "View");
}

TEST_F(Raycast, DrawListOrderAlphaAndClip) {
  GameObject* under = NewCanvas("Under", -2);
  Box("UnderBox", under, {0, 0, 10, 10});
  // Group alpha and image alpha multiply: 0.5 * 0.8 = 0.4, the value expected of the third item
  // below.
  a->AddComponent<CanvasGroup>()->alpha = 0.5f;
  a->GetComponent<Image>()->color.a = 0.8f;
  // The mask's own image leaves the draw list, which is why B is absent from the names, yet it
  // goes on clipping its children. InB is larger than B, so its clip must be B's screen rectangle
  // and not its own.
  b->AddComponent<Mask>()->showMaskGraphic = false;
  Box("InB", b, {0, 0, 1080, 1920});

  std::vector<DrawItem> items = CollectDrawList(engine);
  std::vector<std::string> names;
  for (const DrawItem& d : items) names.push_back(d.graphic->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"UnderBox", "Back", "A", "InB"}));
  EXPECT_NEAR(items[2].color.a, 0.4f, 1e-6f);
  ASSERT_TRUE(items[3].clip.has_value());
  ExpectRect(*items[3].clip, {200, 200, 300, 300});
  EXPECT_FALSE(items[2].clip.has_value());
}

// The last raycast target in draw order under `p`, found the plain way: walking every node.
GameObject* LastTargetInDrawOrder(const Engine& engine, Vec2 p) {
  GameObject* hit = nullptr;
  // Nodes come in draw order and later ones overwrite the result, so whatever is left at the end
  // is topmost. A node counts only if its branch takes pointers, the point is in its rectangle
  // and, where it has a clip, in that too. It has no early exit or kept state, which makes it slow
  // but a simple reference for HitAt.
  ForEachInDrawOrder(engine, [&](const UiNode& n) {
    if (!n.blocksRaycasts || !n.screenRect.Contains(p) || (n.clip && !n.clip->Contains(p))) return;
    for (const Graphic* g : n.graphics)
      if (g->enabled() && g->raycastTarget) hit = n.object;
  });
  return hit;
}

TEST_F(Raycast, TopmostIsTheLastTargetInDrawOrderEverywhere) {
  // Masks inside masks, an item sticking out of its mask, a pass-through branch with a part that
  // takes pointers again, a plain container without a graphic, a nested canvas and an overlay.
  GameObject* view = Box("View", canvas, {600, 50, 400, 400});
  view->AddComponent<Mask>();
  GameObject* inner = Box("Inner", view, {100, 100, 200, 200});
  inner->AddComponent<Mask>();
  // Spans 650 to 800 by 100 to 250 on screen, while Inner starts at (700, 150). Only the part from
  // there on can be hit.
  Box("Deep", inner, {-50, -50, 150, 150});  // partly outside Inner
  // Starts at (900, 350) and runs to (1200, 650), but View ends at (1000, 450). So (950, 400) hits
  // it and (950, 500) falls through to Back.
  Box("Out", view, {300, 300, 300, 300});
  auto* pass = b->AddComponent<CanvasGroup>();
  pass->blocksRaycasts = false;
  GameObject* again = Box("Again", b, {20, 20, 100, 100});
  auto* own = again->AddComponent<CanvasGroup>();
  // Cuts the branch loose from B's group, so its own blocksRaycasts decides. The loop below tries
  // both values.
  own->ignoreParentGroups = true;
  GameObject* holder = Box("Holder", canvas, {100, 1100, 400, 400}, false);
  Box("InHolder", holder, {0, 0, 200, 200});
  GameObject* nested = Box("Nested", holder, {100, 100, 300, 300}, false);
  nested->AddComponent<Canvas>()->sortingOrder = 9;
  Box("InNested", nested, {0, 0, 150, 150});
  GameObject* overlay = NewCanvas("Overlay", 3);
  Box("Cover", overlay, {1000, 0, 100, 2000});

  // The true pass must come last: the check further down that expects Again at (250, 250) relies
  // on the value this loop leaves behind.
  for (bool passing : {false, true}) {
    own->blocksRaycasts = passing;
    // Steps of 25 give 45 by 65 points, 2925 for each pass. They reach past the right edge of the
    // canvas and land on many box edges, where the two ways of testing must treat borders alike.
    for (float x = 0; x <= 1100; x += 25)
      for (float y = 0; y <= 1600; y += 25) {
        const Vec2 p{x, y};
        GameObject* want = LastTargetInDrawOrder(engine, p);
        ASSERT_EQ(HitAt(p), want) << x << "," << y << " want " << (want ? want->name : "none");
      }
  }
  // A few the plain walk must agree on, so the comparison above cannot pass vacuously.
  EXPECT_EQ(HitName({750, 200}), "Deep");
  EXPECT_EQ(HitName({850, 300}), "Inner");
  EXPECT_EQ(HitName({950, 400}), "Out");
  EXPECT_EQ(HitName({950, 500}), "Back");
  EXPECT_EQ(HitName({1050, 400}), "Cover");
  EXPECT_EQ(HitName({250, 250}), "Again");
  EXPECT_EQ(HitName({450, 450}), "Back");  // through B
  EXPECT_EQ(HitName({140, 140}), "InNested");  // the nested canvas spans the screen, drawn last
}

// Which canvases are roots changes as they come and go; each change shows at once, between
// frames too, after the interface has been walked once.
struct CanvasChange {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and must reach what they
  // change through these arguments. That is why they build objects by hand instead of using the
  // fixture's helpers.
  void (*apply)(Engine& engine, GameObject* top, GameObject* base);
  const char* hit;  // at the point both canvases cover
};

class CanvasChanges : public UiStage, public ::testing::WithParamInterface<CanvasChange> {};

TEST_P(CanvasChanges, HitTestSeesTheCanvasesAsTheyStand) {
  Box("Base", canvas, {0, 0, 500, 500});
  // A plain object with no canvas. It gives Top an ancestor that can be switched off while Top
  // remains a root canvas.
  GameObject* holder = engine.CreateObject("Holder");
  GameObject* top = NewCanvas("Top", 2);
  top->SetParent(holder);
  Box("TopBox", top, {0, 0, 500, 500});
  // Besides checking the start, this walks the interface once. Without it the change would be
  // applied before anything had been kept, and a stale result could not show.
  ASSERT_EQ(HitName({100, 100}), "TopBox");
  GetParam().apply(engine, top, canvas);
  // Asked before any frame has run, so the change has to be noticed by the query itself. The
  // second check makes sure that the frame does not bring back the old answer.
  EXPECT_EQ(HitName({100, 100}), GetParam().hit);
  Frame();
  EXPECT_EQ(HitName({100, 100}), GetParam().hit) << "after a frame";
}

// The name field becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Raycast, CanvasChanges,
    ::testing::Values(
        CanvasChange{"Unchanged", [](Engine&, GameObject*, GameObject*) {}, "TopBox"},
        CanvasChange{"Added",
                     [](Engine& e, GameObject*, GameObject*) {
                       GameObject* c = e.CreateObject("Third");
                       // 7 beats the 2 of Top, so the new canvas must win as soon as it exists.
                       c->AddComponent<Canvas>()->sortingOrder = 7;
                       GameObject* box = e.CreateObject("ThirdBox", c);
                       auto* rt = box->AddComponent<RectTransform>();
                       // Anchors at opposite corners with a zero sizeDelta stretch the box over
                       // the whole canvas, so it covers the tested point without a fixed size.
                       rt->anchorMin = {0, 0};
                       rt->anchorMax = {1, 1};
                       rt->sizeDelta = {0, 0};
                       box->AddComponent<Image>();
                     },
                     "ThirdBox"},
        CanvasChange{"SwitchedOff",
                     [](Engine&, GameObject* top, GameObject*) {
                       top->GetComponent<Canvas>()->SetEnabled(false);
                     },
                     "Base"},
        CanvasChange{"ParentDeactivated",
                     [](Engine&, GameObject* top, GameObject*) { top->parent()->SetActive(false); },
                     "Base"},
        CanvasChange{"Destroyed",
                     [](Engine& e, GameObject* top, GameObject*) { e.Destroy(top); }, "Base"},
        CanvasChange{"ComponentRemoved",
                     [](Engine& e, GameObject* top, GameObject*) {
                       // Only the component goes; the object and TopBox stay active. With no
                       // canvas above it any more, TopBox must stop being hit.
                       e.Destroy(top->GetComponent<Canvas>());
                     },
                     "Base"},
        // Moved into the base canvas it draws in place there, under the base's later children.
        CanvasChange{"ReparentedIntoAnother",
                     [](Engine&, GameObject* top, GameObject* base) {
                       GameObject* baseBox = base->children().front().get();
                       top->SetParent(base);
                       // Puts Base after Top among the siblings. Top still has sorting order 2, so
                       // a result of TopBox would mean that the order was applied to a canvas
                       // which is no longer a root.
                       baseBox->SetAsLastSibling();
                     },
                     "Base"},
        CanvasChange{"ReparentedToTheRoot",
                     [](Engine&, GameObject* top, GameObject*) {
                       // The move alone would leave Top in front with its order of 2. The lower
                       // order makes the result differ from the start, so a stale tree is caught.
                       top->GetComponent<Canvas>()->sortingOrder = -1;
                       top->SetParent(nullptr);
                     },
                     "Base"}),
    [](const ::testing::TestParamInfo<CanvasChange>& info) { return std::string(info.param.name); });

// The draw tree is kept between uses and only the lists of the canvases that changed are made
// again: after any change, used or not in between, it must be the tree a fresh walk makes.
struct TreeChange {
  const char* name;
  // Runs twice on the same pointers with no frame in between, so an entry must cope with the state
  // its first run left. Toggling entries use this to test both directions.
  void (*apply)(Engine& engine, GameObject* inFirst, GameObject* inSecond, GameObject* outside);
};

class KeptDrawTree : public UiStage, public ::testing::WithParamInterface<TreeChange> {};

TEST_P(KeptDrawTree, IsWhatAFreshWalkMakes) {
  GameObject* holder = Box("Holder", canvas, {0, 0, 600, 600});
  GameObject* inFirst = Box("InFirst", holder, {10, 10, 100, 100});
  // Overlaps InFirst from 50 to 110 on both axes, so changing the order of the two changes hits as
  // well as the tree.
  Box("After", holder, {50, 50, 100, 100});
  GameObject* second = NewCanvas("Second", 1);
  GameObject* inSecond = Box("InSecond", second, {300, 300, 100, 100});
  GameObject* outside = engine.CreateObject("Outside");
  engine.CreateObject("Child", outside);
  ASSERT_EQ(HitName({320, 320}), "InSecond");  // the tree is made and kept from here

  GetParam().apply(engine, inFirst, inSecond, outside);
  // The pointers are dereferenced so that the contents are compared. This use also brings the kept
  // tree up to date, so the next change starts from a current tree.
  EXPECT_TRUE(*CurrentDrawTree(engine) == *BuildDrawTree(engine));
  GetParam().apply(engine, inFirst, inSecond, outside);  // twice before one use
  Frame();
  EXPECT_TRUE(*CurrentDrawTree(engine) == *BuildDrawTree(engine)) << "after a frame";
  // The grid goes to 700, beyond Holder's edge at 600, so points where only a box added or moved
  // by the change can answer are tested too.
  for (float x = 0; x <= 700; x += 20)
    for (float y = 0; y <= 700; y += 20)
      ASSERT_EQ(HitAt({x, y}), LastTargetInDrawOrder(engine, {x, y})) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Raycast, KeptDrawTree,
    ::testing::Values(
        TreeChange{"ChildMade",
                   [](Engine& e, GameObject* in, GameObject*, GameObject*) {
                     GameObject* o = e.CreateObject("Made", in);
                     o->AddComponent<RectTransform>();
                     o->AddComponent<Image>();
                   }},
        TreeChange{"Destroyed", [](Engine& e, GameObject* in, GameObject*, GameObject*) { e.Destroy(in); }},
        TreeChange{"SwitchedOffAndOn",
                   [](Engine&, GameObject* in, GameObject* other, GameObject*) {
                     // The first run switches InFirst off and the second switches it on again. The
                     // other object goes off and on within one run, so its changes cancel out and
                     // must leave no trace.
                     in->SetActive(!in->activeSelf());
                     other->SetActive(false);
                     other->SetActive(true);
                   }},
        TreeChange{"ParentSwitchedOff",
                   [](Engine&, GameObject* in, GameObject*, GameObject*) { in->parent()->SetActive(false); }},
        TreeChange{"MovedToTheOtherCanvas",
                   [](Engine&, GameObject* in, GameObject* other, GameObject*) {
                     // The first run moves InFirst from Holder to the second canvas. On the second
                     // run it already sits beside InSecond, so it goes under InSecond instead and
                     // the call is a real move both times.
                     in->SetParent(in->parent() == other->parent() ? other : other->parent());
                   }},
        TreeChange{"MovedOutOfEveryCanvas",
                   [](Engine&, GameObject* in, GameObject*, GameObject* outside) { in->SetParent(outside); }},
        TreeChange{"Reordered",
                   [](Engine&, GameObject* in, GameObject*, GameObject*) { in->SetAsLastSibling(); }},
        TreeChange{"ComponentsAddedAndRemoved",
                   [](Engine& e, GameObject* in, GameObject* other, GameObject*) {
                     in->AddComponent<Mask>();
                     in->AddComponent<CanvasGroup>();
                     e.Destroy(other->GetComponent<Image>());
                   }},
        TreeChange{"NestedCanvasAdded",
                   [](Engine&, GameObject* in, GameObject*, GameObject*) { in->AddComponent<Canvas>(); }},
        TreeChange{"CanvasRemoved",
                   [](Engine& e, GameObject*, GameObject* other, GameObject*) {
                     // The second run may find the component already gone, hence the test before
                     // destroying it.
                     if (auto* c = other->parent()->GetComponent<Canvas>()) e.Destroy(c);
                   }},
        TreeChange{"CanvasSwitchedOffAndOn",
                   [](Engine&, GameObject*, GameObject* other, GameObject*) {
                     auto* c = other->parent()->GetComponent<Canvas>();
                     // Off after the first run and on again after the second, so the lists must be
                     // dropped and then come back complete.
                     c->SetEnabled(!c->enabled());
                   }},
        TreeChange{"CanvasObjectSwitchedOff",
                   [](Engine&, GameObject*, GameObject* other, GameObject*) { other->parent()->SetActive(false); }},
        TreeChange{"CanvasMadeOutside",
                   [](Engine& e, GameObject*, GameObject*, GameObject* outside) {
                     // Made two levels below a root that has no canvas, so a new root canvas must
                     // be found at depth and not just among the top objects. Two runs leave two of
                     // them with equal order, which also tests how ties are sorted.
                     GameObject* c = e.CreateObject("Late", outside->children().front().get());
                     c->AddComponent<Canvas>()->sortingOrder = 2;
                     GameObject* box = e.CreateObject("LateBox", c);
                     box->AddComponent<RectTransform>()->sizeDelta = {2000, 2000};
                     box->AddComponent<Image>();
                   }},
        TreeChange{"CanvasMovedOutside",
                   [](Engine&, GameObject*, GameObject* other, GameObject* outside) {
                     // Outside is switched off in the first run and on in the second. The canvas
                     // therefore vanishes through an ancestor it has only just gained, then
                     // returns.
                     other->parent()->SetParent(outside);
                     outside->SetActive(!outside->activeSelf());
                   }},
        TreeChange{"OutsideObjectsComeAndGo",
                   [](Engine& e, GameObject*, GameObject*, GameObject* outside) {
                     // These objects are under no canvas, so the tree must stay equal to a fresh
                     // one although objects come and go.
                     e.CreateObject("Prop", outside);
                     e.Destroy(outside->children().front().get());
                   }}),
    [](const ::testing::TestParamInfo<TreeChange>& info) { return std::string(info.param.name); });

// ---- buttons and bubbling ----

struct ClickCase {
  const char* name;
  Vec2 press;
  std::vector<Vec2> moves;
  Vec2 release;
  int playClicks, otherClicks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonClicks : public UiStage, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, PressAndReleaseOverTheSameButton) {
  const ClickCase& c = GetParam();
  Box("Back", canvas, {0, 0, 1080, 1920});
  // The listeners hold references to these locals, so no click may be delivered after the test
  // body returns.
  int play = 0, other = 0;
  Box("Play", canvas, {100, 100, 200, 100})
      ->AddComponent<Button>()
      ->onClick.AddListener([&](const Json&) { ++play; });
  Box("Other", canvas, {100, 400, 200, 100})
      ->AddComponent<Button>()
      ->onClick.AddListener([&](const Json&) { ++other; });
  Down(c.press);
  Frame();
  // A frame after each move lets the button see the pointer leave and come back, instead of only
  // the final position.
  for (Vec2 m : c.moves) {
    MoveTo(m);
    Frame();
  }
  Up(c.release);
  Frame();
  EXPECT_EQ(play, c.playClicks);
  EXPECT_EQ(other, c.otherClicks);
}

// Play covers 100 to 300 by 100 to 200 and Other the same width from y 400 to 500. MovedAway lets
// go over Other and still clicks neither. OutAndBack leaves at x 600 and returns to (210, 160),
// which counts as one click on Play.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClicks,
    ::testing::Values(ClickCase{"Tap", {200, 150}, {}, {200, 150}, 1, 0},
                      ClickCase{"MovedAway", {200, 150}, {{200, 450}}, {200, 450}, 0, 0},
                      ClickCase{
                          "OutAndBack", {200, 150}, {{600, 150}, {210, 160}}, {210, 160}, 1, 0},
                      ClickCase{"FromBackground", {600, 1000}, {}, {200, 150}, 0, 0},
                      ClickCase{"FromOtherButton", {200, 450}, {}, {200, 150}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiStage, ButtonShrinksWhileHeldAndRespectsInteractable) {
  GameObject* panel = Box("Panel", canvas, {0, 0, 1080, 1920}, false);
  GameObject* o = Box("Play", panel, {100, 100, 200, 100});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&](const Json&) { ++clicks; });
  auto* rt = o->GetComponent<RectTransform>();

  Down({200, 150});
  Frame();
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(rt->pressScale, Button::kPressedScale);
  // Switched off while held: the release still lets go, but there is no click.
  button->interactable = false;
  Up({200, 150});
  Frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(rt->pressScale, 1.0f);
  EXPECT_EQ(clicks, 0);

  // Hidden while held (a popup closing under the finger): it comes back released.
  button->interactable = true;
  Down({200, 150});
  Frame();
  // The release that follows arrives while the button is inactive, so the pressed state and the
  // scale must not depend on the button receiving it.
  panel->SetActive(false);
  Up({200, 150});
  Frame();
  panel->SetActive(true);
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(rt->pressScale, 1.0f);
  EXPECT_EQ(clicks, 0);

  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  std::string error;
  // Tap succeeds because the pointer can reach the object; it does not promise that the button
  // acts. The group only holds back the click, so the count stays 0 until the group is
  // interactable again.
  ASSERT_TRUE(Tap(engine, o, &error)) << error;
  Frame();
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  ASSERT_TRUE(Tap(engine, o, &error)) << error;
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiStage, BubblingFindsTheFirstHandlerOfEachKind) {
  RegisterTestTypes();
  GameObject* list = Box("List", canvas, {0, 0, 1080, 1920});
  auto* drag = list->AddComponent<Probe>();
  // The list offers to take clicks as well as drags, so an empty log after a tap proves that the
  // button stopped the click from going further up.
  drag->kinds = kPointerDrag | kPointerClick;
  GameObject* item = Box("Item", list, {100, 100, 400, 200});
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&](const Json&) { ++clicks; });
  // Made without an image, so the Text is the graphic that gets hit. It covers 150 to 250 by 150
  // to 200, around the point used below.
  GameObject* label = Box("Label", item, {50, 50, 100, 50}, false);
  label->AddComponent<Text>();

  // The label is hit; the click goes to the button, the list sees nothing.
  ASSERT_EQ(HitAt({200, 175}), label);
  Down({200, 175});
  Up({200, 175});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(drag->log.empty());

  // A drag goes to the list; it cancels the button's click and releases its press.
  Down({200, 175});
  Frame();
  EXPECT_TRUE(button->pressed());
  MoveTo({200, 180});  // under the drag threshold
  Frame();
  EXPECT_TRUE(drag->log.empty());
  // 85 units from the press, against 5 for the move before, so the drag begins here.
  MoveTo({200, 260});
  Frame();
  EXPECT_FALSE(button->pressed());
  // Let go exactly where it was pressed, over the button, to show that returning does not revive a
  // click once a drag has begun.
  Up({200, 175});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drag->log, (std::vector<std::string>{"begin", "drag", "end"}));

  // A disabled button is passed over: the click goes up to the list. A non-interactable one
  // keeps it and does nothing.
  drag->log.clear();
  button->interactable = false;
  Down({200, 175});
  Up({200, 175});
  Frame();
  EXPECT_TRUE(drag->log.empty());
  button->SetEnabled(false);
  Down({200, 175});
  Up({200, 175});
  Frame();
  EXPECT_EQ(drag->log, (std::vector<std::string>{"click"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiStage, EventTriggerGetsTheWholeGesture) {
  GameObject* pad = Box("Pad", canvas, {100, 100, 500, 500});
  auto* trigger = pad->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    // The log is captured by reference, but the text pointer is copied, because the parameter is
    // gone by the time an event fires. The names passed must outlive the listeners, as string
    // literals do.
    return [&log, what](const Json& v) {
      EXPECT_TRUE(v.is_null()) << what;
      log.push_back(what);
    };
  };
  trigger->onPointerDown.AddListener(note("down"));
  trigger->onPointerUp.AddListener(note("up"));
  trigger->onPointerClick.AddListener(note("click"));
  trigger->onBeginDrag.AddListener(note("begin"));
  trigger->onDrag.AddListener(note("drag"));
  trigger->onEndDrag.AddListener(note("end"));
  Down({200, 200});
  // A move of 50 passes the threshold and gives both begin and drag; the next gives only drag. The
  // pad handles the drag itself and the pointer is still over it at release, so unlike the button
  // inside a list it gets its click after end and up.
  MoveTo({250, 200});
  MoveTo({300, 200});
  Up({300, 200});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag", "drag", "end", "up", "click"}));

  // Inactive objects get nothing.
  log.clear();
  pad->SetActive(false);
  Down({200, 200});
  Up({200, 200});
  Frame();
  EXPECT_TRUE(log.empty());
}

// ---- scene bindings and the console's actions ----

class ByPath : public NullContext {
 public:
  explicit ByPath(Engine& e) : engine_(e) {}
  GameObject* FindObject(std::string_view path, std::string* error) override {
    // Resolves a binding's target by its path in the live engine, so the target has to exist
    // before the field is loaded. The error text is optional and is written only when nothing is
    // found.
    GameObject* o = engine_.Find(path);
    if (!o && error) *error = "no object " + std::string(path);
    return o;
  }

 private:
  Engine& engine_;
};

// Loads one field through its reflected loader, as scene data would. An empty string means
// success; otherwise it says what went wrong, including a field that is unknown or has no loader.
std::string LoadField(Component& c, const std::string& field, const Json& value, Engine& engine) {
  ByPath ctx(engine);
  const FieldInfo* f = c.type().FindField(field);
  if (!f || !f->load) return "no field " + field;
  return f->load(c, value, ctx);
}

TEST_F(UiStage, SceneBindingsCallOperationsByName) {
  RegisterTestTypes();
  GameObject* target = engine.CreateObject("Game");
  auto* counter = target->AddComponent<Counter>();
  GameObject* play = Box("Play", canvas, {100, 100, 200, 100});
  auto* button = play->AddComponent<Button>();
  GameObject* volume = Box("Volume", canvas, {100, 500, 800, 50});
  auto* slider = volume->AddComponent<Slider>();
  // Set before the drag, since 7.5 has to lie within the slider's range.
  slider->maxValue = 10;

  // Refused bindings say why.
  EXPECT_NE(
      LoadField(
          *button, "onClick",
          Json::parse(R"([{"target": "/Game", "component": "UiTestCounter", "method": "Nope"}])"),
          engine)
          .find("Nope"),
      std::string::npos);
  EXPECT_NE(
      LoadField(*button, "onClick",
                Json::parse(
                    R"([{"target": "/Nowhere", "component": "UiTestCounter", "method": "Bump"}])"),
                engine)
          .find("/Nowhere"),
      std::string::npos);
  ASSERT_EQ(
      LoadField(*button, "onClick",
                Json::parse(R"([{"target": "/Game", "component": "UiTestCounter", "method": "Bump"},
                                      {"target": "/Game", "component": "UiTestCounter", "method": "Add", "args": [5]}])"),
                engine),
      "");
  // No args are given here, so Add receives the value that the event carries, while the button's
  // binding above fixes its argument at 5.
  ASSERT_EQ(
      LoadField(
          *slider, "onValueChanged",
          Json::parse(R"([{"target": "/Game", "component": "UiTestCounter", "method": "Add"}])"),
          engine),
      "");
  std::string error;
  ASSERT_TRUE(Tap(engine, play, &error)) << error;
  Frame();
  EXPECT_EQ(counter->bumps, 1);
  EXPECT_FLOAT_EQ(counter->sum, 5.0f);

  ASSERT_TRUE(DragSlider(engine, slider, 7.5f, &error)) << error;
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 7.5f);
  // 5 from the button plus 7.5 from the slider. A second event with another non-zero value during
  // the drag would push the sum off 12.5.
  EXPECT_FLOAT_EQ(counter->sum, 12.5f);  // the slider passed its value
}

TEST_F(UiStage, InterfaceLoadsFromSceneData) {
  RegisterTestTypes();
  const char* kScene = R"({
    "name": "UiScene",
    "objects": [
      {"name": "Game", "components": [{"type": "UiTestCounter"}]},
      {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [300, 120], "anchoredPosition": [0, -200]}},
          {"type": "Image", "fields": {"color": "#ff8800", "type": "Filled", "fillMethod": "Radial360",
                                       "fillOrigin": 2, "fillAmount": 1.5}},
          {"type": "Button", "fields": {"onClick": [
            {"target": "/Game", "component": "UiTestCounter", "method": "Bump"}]}}],
         "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "<sprite=0> Play", "alignment": "MiddleCenter", "fontSize": 48,
                                        "raycastTarget": false}}]}]}]}]})";
  // The engine keeps parsed scene files, so each version goes to its own file.
  std::vector<std::filesystem::path> files;
  // The process id keeps parallel runs apart and the running count keeps the versions apart. The
  // stream is a temporary, closed at the end of its statement, so the file is complete before it
  // is loaded. The scene list is replaced, so index 0 is the latest version.
  auto write = [&](const std::string& text) {
    files.push_back(
        std::filesystem::temp_directory_path() /
        ("ui_scene_" + std::to_string(::getpid()) + "_" + std::to_string(files.size()) + ".json"));
    std::ofstream(files.back()) << text;
    engine.SetSceneList({{"UiScene", files.back()}});
  };
  write(kScene);
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow(0, &error)) << error;
  GameObject* play = engine.Find("/Hud/Play");
  ASSERT_NE(play, nullptr);
  // The centre of the canvas is (540, 960). An anchored y of -200 means 200 further down, to 1160,
  // and taking off half of 300 by 120 gives the corner (390, 1100).
  ExpectRect(ScreenRectOf(play), {390, 1100, 300, 120});
  auto* image = play->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  // The scene says 1.5, and the amount drawn is held to 1.
  EXPECT_FLOAT_EQ(image->DrawnFillAmount(), 1.0f);
  // The green byte of #ff8800 is 0x88, which is 136.
  EXPECT_FLOAT_EQ(image->color.g, 136.0f / 255);
  auto* label = engine.Find("/Hud/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(label->text, "<sprite=0> Play");

  ASSERT_TRUE(Tap(engine, play, &error)) << error;
  Frame();
  EXPECT_EQ(engine.FindFirst<Counter>()->bumps, 1);

  // A bad value names the field.
  std::string bad = kScene;
  // 14 is the length of the quoted word, 12 letters and two quotes, so the JSON stays well formed
  // and only the value is wrong.
  bad.replace(bad.find("\"MiddleCenter\""), 14, "\"Middle\"");
  write(bad);
  EXPECT_FALSE(engine.LoadSceneNow(0, &error));
  EXPECT_NE(error.find("Text.alignment"), std::string::npos) << error;
  for (const auto& f : files) std::filesystem::remove(f);
}

TEST_F(UiStage, TapRefusesWhatThePlayerCouldNotTap) {
  GameObject* play = Box("Play", canvas, {100, 100, 200, 100});
  play->AddComponent<Button>();
  // Lies over the middle of Play, so a tap there hits the child and not Play itself.
  Box("Label", play, {50, 20, 100, 60});
  std::string error;
  EXPECT_TRUE(Tap(engine, play, &error)) << "a child on top is part of the target";

  GameObject* popup = Box("Popup", canvas, {0, 0, 1080, 600});
  EXPECT_FALSE(Tap(engine, play, &error));
  EXPECT_NE(error.find("covered"), std::string::npos) << error;
  EXPECT_NE(error.find("/Canvas/Popup"), std::string::npos) << error;

  // The popup goes first, so that the next refusal can only come from Play being inactive and not
  // from being covered.
  popup->SetActive(false);
  play->SetActive(false);
  EXPECT_FALSE(Tap(engine, play, &error));
  EXPECT_NE(error.find("not active"), std::string::npos) << error;
  EXPECT_FALSE(Tap(engine, nullptr, &error));

  play->SetActive(true);
  // Has a place on the canvas but no graphic, so there is nothing on it for a pointer to hit.
  GameObject* bare = Box("Bare", canvas, {600, 1500, 100, 100}, false);
  EXPECT_FALSE(Tap(engine, bare, &error));
  EXPECT_NE(error.find("takes no pointers"), std::string::npos) << error;
  GameObject* loose = engine.CreateObject("Loose");
  loose->AddComponent<Image>();
  EXPECT_FALSE(Tap(engine, loose, &error));
  EXPECT_NE(error.find("not on an active canvas"), std::string::npos) << error;

  // Play is active and uncovered again by now, so its position is the only thing left to refuse:
  // 2000 to the right is past the 1080 wide canvas.
  play->GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
  EXPECT_FALSE(Tap(engine, play, &error));
  EXPECT_NE(error.find("off screen"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::ui::testing
