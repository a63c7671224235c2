/*
 * Drives sliders, input fields and scroll views with pointer and text events and checks their
 * values, focus and notifications. Input is queued first and takes effect when Frame() ticks the
 * engine, whereas direct calls such as SetValue or SetText act at once. The Field and Scroll
 * fixtures build one ready widget each, record its events or drag it, and leave the checks to the
 * tests. Two plain tests without an engine cover the UTF-8 helpers and the splitting of sprite
 * tags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/reflect.h"
#include "platform/ui/input_field.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_actions.h"
#include "platform/ui/utf8.h"
#include "tests/ui/ui_test_util.h"

namespace engine::ui::testing {
namespace {

// ---- slider ----

struct SliderCase {
  const char* name;
  float minValue, maxValue;
  bool wholeNumbers;
  float pressX;
  float dragX;  // NaN: no drag
  float want;
};
void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case runs on its own stage, so values and listeners do not carry over.
class SliderFromX : public UiStage, public ::testing::WithParamInterface<SliderCase> {};

// The slider spans x 140..940.
TEST_P(SliderFromX, PressAndDragSetTheValue) {
  const SliderCase& c = GetParam();
  auto* slider = Box("Slider", canvas, {140, 900, 800, 40})->AddComponent<Slider>();
  slider->minValue = c.minValue;
  slider->maxValue = c.maxValue;
  slider->wholeNumbers = c.wholeNumbers;
  slider->value = c.minValue;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](const Json& v) { seen.push_back(v.get<float>()); });
  // Press, move and release are all queued before a single tick, so the slider has to handle the
  // whole gesture within one frame.
  Down({c.pressX, 920});
  float releaseX = std::isnan(c.dragX) ? c.pressX : c.dragX;
  if (!std::isnan(c.dragX)) MoveTo({c.dragX, 930});
  Up({releaseX, 930});
  Frame();
  EXPECT_NEAR(slider->value, c.want, 1e-5f);
  // A case that ends at the minimum also starts there, so its listener need not have fired.
  // Otherwise only the last notification is compared, since the press and the drag may each send
  // one.
  if (c.want != c.minValue) {
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), c.want, 1e-5f);
  }
}

// Off-screen positions such as -50 are real drag targets, so "no drag" needs a value outside the
// numbers. NaN is unequal even to itself, which is why the test uses isnan.
const float kNoDrag = std::numeric_limits<float>::quiet_NaN();
// The value is min + (x - 140) / 800 * (max - min), then rounded for whole numbers. WholeRounds:
// 220 / 800 * 10 = 2.75, so 3. OffsetRange: 2 + 0.6 * 2 = 3.2, so 3. DragWithinWhole: -5 + 0.7 *
// 10 = 2. Drags beyond either end clamp to the limits.
INSTANTIATE_TEST_SUITE_P(Cases, SliderFromX,
                         ::testing::Values(SliderCase{"Centre", 0, 10, false, 540, kNoDrag, 5},
                                           SliderCase{"Quarter", 0, 10, false, 340, kNoDrag, 2.5f},
                                           SliderCase{"WholeRounds", 0, 10, true, 360, kNoDrag, 3},
                                           SliderCase{"OffsetRange", 2, 4, true, 620, kNoDrag, 3},
                                           SliderCase{"DragPastRight", 0, 10, false, 540, 1100, 10},
                                           SliderCase{"DragPastLeft", 0, 10, false, 540, -50, 0},
                                           SliderCase{"DragWithinWhole", -5, 5, true, 140, 700, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiStage, SliderOperationsClampAndNotify) {
  GameObject* o = Box("Slider", canvas, {140, 900, 800, 40});
  auto* slider = o->AddComponent<Slider>();
  slider->maxValue = 4;
  slider->wholeNumbers = true;
  // The slider shows its value by moving the right anchor of this rect to the filled fraction of
  // the range.
  auto* fill = Box("Fill", o, {0, 0, 10, 40}, true)->GetComponent<RectTransform>();
  slider->fillRect = fill;
  int events = 0;
  slider->onValueChanged.AddListener([&](const Json&) { ++events; });

  // Clamped to the maximum of 4, which counts as one change and fills the whole width.
  slider->SetValue(9);
  EXPECT_EQ(slider->value, 4);
  EXPECT_EQ(events, 1);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
  slider->SetValue(4.2f);  // rounds to the same value: no event
  EXPECT_EQ(events, 1);
  // Rounds to 1 and still updates the fill to 1 / 4; only the event is left out.
  slider->SetValueWithoutNotify(1.4f);
  EXPECT_EQ(slider->value, 1);
  EXPECT_EQ(events, 1);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);

  std::string error;
  // Unlike SetValue, the drag action refuses a value out of range instead of clamping it, and says
  // why.
  EXPECT_FALSE(DragSlider(engine, slider, 5, &error));
  EXPECT_NE(error.find("outside the range"), std::string::npos) << error;
  slider->interactable = false;
  // 2 lies within the range, so only the interactable flag can cause this refusal.
  EXPECT_FALSE(DragSlider(engine, slider, 2, &error));
  EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
  // A non-interactable slider ignores the pointer too.
  Down({900, 920});
  Up({900, 920});
  Frame();
  // x 900 stands for 0.95 * 4 = 3.8, which would have rounded to 4.
  EXPECT_EQ(slider->value, 1);
}

// ---- input field ----

class Field : public UiStage {
 protected:
  // The two texts carry no image, and the field's own box is what presses land on. The listeners
  // store every change and every finished edit for the tests to inspect.
  Field() {
    GameObject* o = Box("Name", canvas, {100, 300, 600, 100});
    field = o->AddComponent<InputField>();
    label = Box("Label", o, {10, 10, 580, 80}, false)->AddComponent<Text>();
    placeholder = Box("Hint", o, {10, 10, 580, 80}, false)->AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = placeholder;
    field->onValueChanged.AddListener(
        [this](const Json& v) { changes.push_back(v.get<std::string>()); });
    field->onEndEdit.AddListener([this](const Json& v) { ended.push_back(v.get<std::string>()); });
    Frame();
  }
  // Sends a raw event to whatever holds the focus, without focusing anything itself. The second
  // member of the event asks for a backspace and the third for a submit.
  void Type(const TextEvent& e) {
    engine.input().PushText(e);
    Frame();
  }
  InputField* field;
  Text* label;
  Text* placeholder;
  std::vector<std::string> changes, ended;
};

TEST_F(Field, TypesMultiByteTextAndBackspacesWholeCharacters) {
  EXPECT_TRUE(placeholder->enabled());
  Type({"lost"});  // not focused yet: goes nowhere
  EXPECT_EQ(field->text, "");

  std::string error;
  // TypeText gives the field the focus by itself, unlike Type above; the text is there after the
  // next tick.
  ASSERT_TRUE(TypeText(engine, field, "Zoë🎤", &error)) << error;
  Frame();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text, "Zoë🎤");
  EXPECT_EQ(label->text, "Zoë🎤");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(changes.back(), "Zoë🎤");

  // The microphone takes four bytes and the ë two. Removing single bytes would leave broken UTF-8
  // behind.
  Type({"", true});
  EXPECT_EQ(field->text, "Zoë");
  Type({"", true});
  EXPECT_EQ(field->text, "Zo");
  Type({"a\xff\n!"});  // malformed bytes and control characters are dropped
  EXPECT_EQ(field->text, "Zoa!");
  // Typing and deleting report changes only; the end of the edit is a separate event.
  EXPECT_TRUE(ended.empty());

  // Pressing elsewhere ends the edit.
  Down({900, 1500});
  Up({900, 1500});
  Frame();
  EXPECT_FALSE(field->isFocused());
  // Exactly one entry, holding the text as it stood when the focus left.
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoa!"}));
  Type({"x"});
  EXPECT_EQ(field->text, "Zoa!");
}

TEST_F(Field, CharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 4;
  std::string error;
  ASSERT_TRUE(TypeText(engine, field, "ñé", &error)) << error;
  Frame();
  // Two of the four places are taken, so € and the microphone fit and "ab" is dropped. The result
  // is 11 bytes long, so a limit counted in bytes would have cut it much earlier.
  ASSERT_TRUE(TypeText(engine, field, "€🎤ab", &error)) << error;
  Frame();
  EXPECT_EQ(field->text, "ñé€🎤");
  EXPECT_EQ(CountCodePoints(field->text), 4u);
  // The field is full, so a character has to go before "z" can enter.
  Type({"", true});
  Type({"z"});
  EXPECT_EQ(field->text, "ñé€z");
  // Text set from code is cut to the limit as well.
  field->SetText("abcdef");
  EXPECT_EQ(field->text, "abcd");
  // Submitting ends the edit with the text.
  Type({"", false, true});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(), "abcd");
}

TEST_F(Field, CaretBlinksWhileFocused) {
  EXPECT_FALSE(field->caretVisible());
  // Focus and caret change at once, with no tick in between.
  field->ActivateInputField();
  EXPECT_TRUE(field->caretVisible());
  for (int i = 0; i < 40; ++i) Frame();  // 0.67 s: past half a blink (0.59 s at 0.85 per second)
  EXPECT_FALSE(field->caretVisible());
  // Typing restarts the blink, so the caret shows again although it was in its hidden half.
  Type({"a"});
  EXPECT_TRUE(field->caretVisible());
  // Hiding the field (a popup closing) drops the focus without ending the edit.
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(field->isFocused());
  // The event system has to let go too, or later text would still be sent to the hidden field.
  EXPECT_EQ(EventsOf(engine)->focused(), nullptr);
  EXPECT_TRUE(ended.empty());
}

struct Utf8Case {
  std::string text;
  size_t codePoints;
  std::string afterBackspace;
};

// Counting and deleting must agree on what one character is, even for malformed bytes, so both run
// on the same strings.
TEST(Utf8, CountsAndBackspaces) {
  const Utf8Case cases[] = {
      {"", 0, ""},
      {"abc", 3, "ab"},
      {"ë", 1, ""},
      {"a🎤", 2, "a"},
      {"a\xff", 2, "a"},          // a stray byte is one character
      {"€\x80", 2, "€"},          // so is a stray continuation byte
      {"a\xe2\x82", 3, "a\xe2"},  // a cut-off sequence goes byte by byte
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(CountCodePoints(c.text), c.codePoints) << c.text;
    std::string s = c.text;
    // The return value tells whether anything was removed, so it is false only for the empty
    // string.
    EXPECT_EQ(PopCodePoint(s), !c.text.empty());
    EXPECT_EQ(s, c.afterBackspace) << c.text;
  }
  EXPECT_TRUE(IsValidUtf8("Zoë🎤"));
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // surrogate
  // The cut falls after two characters, which is four bytes here.
  EXPECT_EQ(FirstCodePoints("ñé€", 2), "ñé");
}

TEST(RichText, SpriteTagsSplitTheText) {
  // A piece is either text with sprite -1 or a sprite with empty text. A tag at the very start
  // yields no empty text piece before it.
  EXPECT_EQ(SplitRichText("<sprite=0> 250"), (std::vector<TextPiece>{{"", 0}, {" 250", -1}}));
  EXPECT_EQ(SplitRichText("x<sprite=12>y"),
            (std::vector<TextPiece>{{"x", -1}, {"", 12}, {"y", -1}}));
  // A tag with no number and one with no closing bracket both stay as literal text, in a single
  // piece.
  EXPECT_EQ(SplitRichText("<sprite=>a<sprite=3"),
            (std::vector<TextPiece>{{"<sprite=>a<sprite=3", -1}}));
}

// ---- scroll view ----

class Scroll : public UiStage {
 protected:
  // A viewport at {100, 200, 600, 800} and a 2000-high content hanging from its top.
  Scroll() {
    // Content 2000 high in an 800-high view can travel 1200 pixels: anchoredPosition.y runs from 0
    // at the top to 1200 at the bottom.
    GameObject* view = Box("View", canvas, {100, 200, 600, 800});
    view->AddComponent<Mask>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* c = engine.CreateObject("Content", view);
    content = c->AddComponent<RectTransform>();
    // Anchored along the top edge and stretched sideways, so the width follows the view while
    // sizeDelta.y is the full height.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 2000};
    c->AddComponent<Image>();
    scroll->content = content;
    Frame();
  }
  // Drags up by `step` pixels per frame for `frames` frames, starting at the viewport's middle.
  void DragUp(float step, int frames, bool release = true) {
    // One tick per move gives the scroll view a speed to measure: 20 pixels a frame is 1200 a
    // second. A negative step drags down. With `release` false the finger stays down and the test
    // must lift it itself.
    Vec2 p{400, 600};
    Down(p);
    Frame();
    for (int i = 0; i < frames; ++i) {
      p.y -= step;
      MoveTo(p);
      Frame();
    }
    if (release) {
      Up(p);
      Frame();
    }
  }
  ScrollRect* scroll;
  RectTransform* content;
};

TEST_F(Scroll, DragMovesTheContentThenItCoastsAndSlowsDown) {
  DragUp(20, 5, false);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);  // finger up, content up
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
  EXPECT_TRUE(scroll->dragging());
  // Released where the last move ended, 600 - 5 * 20 = 500, so lifting the finger adds no movement
  // of its own.
  Up({400, 500});
  Frame();
  EXPECT_GT(scroll->velocity.y, 0);

  // The huge first step lets the opening comparison pass; after that each step must be shorter
  // than the one before.
  float last = content->anchoredPosition.y, lastStep = 1e9f;
  int frames = 0;
  // The cap of 1200 frames, 20 seconds, turns a coast that does not end into a failure instead of
  // a hang.
  while (scroll->velocity.y != 0 && frames < 1200) {
    Frame();
    float step = content->anchoredPosition.y - last;
    EXPECT_GT(step, 0);
    EXPECT_LT(step, lastStep);
    last = content->anchoredPosition.y;
    lastStep = step;
    ++frames;
  }
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 1200) << "never came to rest";
  EXPECT_GT(content->anchoredPosition.y, 100);
  // Short of the bottom end, so the content stopped by slowing down and not by reaching the limit.
  EXPECT_LT(content->anchoredPosition.y, 1200);
}

TEST_F(Scroll, ContentNeverLeavesAGap) {
  DragUp(-100, 5);  // pulling down at the top end
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_EQ(scroll->velocity.y, 0);

  // 6 * 300 = 1800 pixels, more than the 1200 available, so the end must hold both during the drag
  // and while coasting.
  DragUp(300, 6);  // a hard flick towards the bottom end
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1200);  // content bottom on the viewport bottom
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-6f);
  // Normalised y is 1 at the top and 0 at the bottom, opposite to the direction of
  // anchoredPosition.y.
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(Scroll, ShortContentAndNoInertia) {
  scroll->inertia = false;
  DragUp(30, 4);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 120);
  EXPECT_EQ(scroll->velocity.y, 0);
  // Another tick after the release shows that nothing coasts: the content stays at 4 * 30 = 120.
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 120);

  // Back to the top first, so the final 0 can only mean that the second drag moved nothing.
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {0, 500};  // shorter than the viewport: it does not scroll
  DragUp(30, 4);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace engine::ui::testing
