// What the console scripts cannot reach: raw bytes in the name field, the popup's count-up frame by
// frame and its removal, a drag on the performer, and the frame-time readout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/present/interface_draw.h"
#include "platform/render/font.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/utf8.h"
#include "scenes/character_rotate.h"
#include "scenes/fps.h"
#include "scenes/game_state_popup.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "scenes/username_popup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kCountSecondsAndAFrame = GameStatePopup::kCountSeconds + 2 * kFrame;

// The whole game on a fresh settings store, started and on the menu.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    Run(2.0);
    ASSERT_EQ(game->activeSceneName(), "MainScene");
  }
  void Run(double seconds) {
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) game->Tick(kFrame);
  }
  std::unique_ptr<engine::Engine> game;
};

// ---- the user name ----

TEST(UsernameCleaning, OnlyPrintableValidTextOfBoundedLengthIsKept) {
  const struct {
    std::string typed, kept;
  } cases[] = {
      {"Bob", "Bob"},                          // case is lowered later, on storing
      {"B\xffob", "Bob"},                      // a stray byte
      {"Bo\xc3", "Bo"},                        // a sequence cut short at the end
      {"\xc0\xafo\xe0\x80\xafx", "ox"},        // overlong encodings of '/'
      {"\xed\xa0\x80zed", "zed"},              // an encoded surrogate
      {"M\ta\nr\ri\x7fon", "Marion"},          // control characters and DEL
      {"ev\xc2\x85il", "evil"},                // a C1 control (U+0085)
      {"\xe2\x80\xaeMax\xe2\x80\x8b", "Max"},  // right-to-left override, zero-width space
      {"  Ana  ", "Ana"},                      // spaces at the ends
      {"Ana Lu", "Ana Lu"},                    // but not inside
      {"\xc3\x89lodie", "\xc3\x89lodie"},      // accents stay
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},  // 16 characters
      {std::string(20, '\x01'), ""},
      // Names that draw nothing at all: fillers, blank signs, spaces of every width, lone marks,
      // tags and variation selectors.
      {"\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4", ""},  // U+3164 Hangul filler
      {"\xe2\xa0\x80\xe2\xa0\x80\xe2\xa0\x80", ""},              // U+2800 braille blank
      {"\xc2\xa0\xe2\x80\x83 \xe3\x80\x80\xe1\x9a\x80", ""},    // no-break, em, ideographic, ogham
      {"\xcc\x81\xcc\x81\xcc\x81\xcc\x81", ""},                  // combining acute with no letter
      {"\xf3\xa0\x81\x81\xf3\xa0\x81\x82\xef\xb8\x8f", ""},     // tag letters, variation selector
      {"\xc2\xad\xcd\x8f\xe2\x81\xa0\xef\xbe\xa0", ""},         // soft hyphen, CGJ, word joiner, filler
      // ... and around visible letters they go, blanks shrinking to one space.
      {"A\xe2\x80\x8d\xe2\x80\x8d" "B", "AB"},
      {"Ana \xe2\x80\x83\xe3\x85\xa4 Lu", "Ana Lu"},
      {"e\xcc\x81", "e\xcc\x81"},                                 // a letter keeps its mark
      {"a\xcc\x81\xcc\x82\xcc\x83\xcc\x84\xcc\x85\xcc\x86" "b", "a\xcc\x81\xcc\x82\xcc\x83" "b"},  // no pile-ups
      {"abcdefghijklmno pq", "abcdefghijklmno"},                    // never ends in a space
  };
  for (const auto& c : cases) EXPECT_EQ(UsernamePopup::CleanName(c.typed), c.kept) << c.typed;
  // The cap counts characters, not bytes: sixteen two-byte letters fit, the seventeenth goes.
  std::string accents;
  for (int i = 0; i < 17; ++i) accents += "\xc3\xa9";
  EXPECT_EQ(UsernamePopup::CleanName(accents), accents.substr(0, 32));
}

class UsernamePopupTest : public GameTest {
 protected:
  UsernamePopup* Popup() {
    UsernamePopup* p = game->FindFirst<UsernamePopup>();
    EXPECT_NE(p, nullptr);
    return p;
  }
  void Confirm(const std::string& rawText) {
    UsernamePopup* p = Popup();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->InputField, nullptr);
    p->InputField->text = rawText;  // straight into the field, past its own filtering
    p->UpdateUsername();
    Run(0.5);
  }
};

TEST_F(UsernamePopupTest, RawBytesAndControlsInTheFieldNeverReachTheStore) {
  const struct {
    std::string raw, stored;
  } cases[] = {
      {"J\xffo\x01y", "joy"},
      {"\xe2\x80\xaeMAX\n", "max"},
      {"ZoeZoeZoeZoeZoeZoeZoe", "zoezoezoezoezoez"},
  };
  for (const auto& c : cases) {
    game->settings().SetString("username", "username");
    ASSERT_TRUE(game->LoadSceneNow(SceneControl::kMainScenePosition));
    Run(0.1);
    Confirm(c.raw);
    EXPECT_EQ(game->settings().GetString("username", ""), c.stored) << c.raw;
    EXPECT_TRUE(engine::ui::IsValidUtf8(game->settings().GetString("username", "")));
  }
  // Only stray bytes and controls typed: too short once cleaned, nothing stored.
  game->settings().SetString("username", "username");
  ASSERT_TRUE(game->LoadSceneNow(SceneControl::kMainScenePosition));
  Run(0.1);
  Confirm("\x01\x02\xff\xfe");
  EXPECT_EQ(game->settings().GetString("username", ""), "username");
  // Long enough in characters, but nothing a reader can see: still locked, nothing stored.
  ASSERT_TRUE(game->LoadSceneNow(SceneControl::kMainScenePosition));
  Run(0.1);
  Popup()->InputField->text = "\xe3\x85\xa4\xe3\x85\xa4\xe2\xa0\x80\xe2\x80\x83\xcc\x81";
  Popup()->ControlUsername();
  EXPECT_TRUE(Popup()->locked());
  Confirm(Popup()->InputField->text);
  EXPECT_EQ(game->settings().GetString("username", ""), "username");
}

TEST_F(UsernamePopupTest, TheFieldAcceptsNoMoreThanTheCap) {
  UsernamePopup* p = Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->InputField->characterLimit, UsernamePopup::kMaxLength);
}

// ---- the result popup ----

class PopupTest : public GameTest {
 protected:
  GameStatePopup* Open(bool win, int likes, int followers) {
    SceneControl* sc = SceneControl::instance;
    EXPECT_NE(sc, nullptr);
    sc->CanvasUI->SetActive(true);  // as in a level scene
    engine::GameObject* copy = game->Instantiate(*sc->gameStatePopupTemplate, sc->CanvasUI);
    EXPECT_NE(copy, nullptr);
    auto* popup = copy->GetComponent<GameStatePopup>();
    popup->Show(win, nullptr, likes, followers);
    return popup;
  }
};

TEST_F(PopupTest, CountUpShowsTheRunningNumberAndTheStoredTotalWhileItIsZero) {
  game->settings().SetInt("point", 2500);
  game->settings().SetInt("follower", 40);
  // No likes earned: the likes line shows the stored total all along.
  GameStatePopup* none = Open(false, 0, 5);
  EXPECT_EQ(LikeManager::GetPoint(), 2500);
  EXPECT_EQ(FollowerManager::GetFollower(), 45);  // banked at once
  for (int frame = 0; frame < 130; ++frame) {
    game->Tick(kFrame);
    EXPECT_EQ(none->likedCounter->text, "2.500 Liked") << frame;
  }
  EXPECT_EQ(none->followerCounter->text, "45");
  EXPECT_FALSE(none->heart->gameObject()->activeSelf());  // lost: no heart
  game->Destroy(none->gameObject());

  // 1200 likes: counted up over 2 s, never past the end, and banked before the first frame.
  GameStatePopup* won = Open(true, 1200, 0);
  EXPECT_EQ(LikeManager::GetPoint(), 3700);
  int last = 0;
  for (int frame = 0; frame < 119; ++frame) {
    game->Tick(kFrame);
    const int shown = LikeManager::ConvertToIntLikePoint(
        won->likedCounter->text.substr(0, won->likedCounter->text.find(' ')));
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, 1200);
    last = shown;
    EXPECT_FALSE(won->heart->gameObject()->activeSelf())
        << "heart before the count-up ended, frame " << frame;
  }
  game->Tick(kFrame);
  EXPECT_EQ(won->likedCounter->text, "1.200 Liked");
  EXPECT_EQ(won->followerCounter->text, "45");  // 0 followers earned: the stored total
  // The heart comes with the last step of the count-up and beats once.
  game->Tick(kFrame);
  EXPECT_TRUE(won->heart->gameObject()->activeInHierarchy());
  EXPECT_GT(won->heart->gameObject()->transform().localScale.x, 1.0f);
  Run(1.0);
  EXPECT_FLOAT_EQ(won->heart->gameObject()->transform().localScale.x, 1.0f);
  EXPECT_EQ(LikeManager::GetPoint(), 3700);
}

TEST_F(PopupTest, ThePhotoFillsItsFrameCutEvenlyRoundItsMiddle) {
  SceneControl* sc = SceneControl::instance;
  sc->CanvasUI->SetActive(true);
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 1080;
  texture->height = 1920;
  const auto photo = engine::MakeSprite(texture, {0, 0}, 650);
  engine::GameObject* copy = game->Instantiate(*sc->gameStatePopupTemplate, sc->CanvasUI);
  auto* popup = copy->GetComponent<GameStatePopup>();
  popup->Show(true, photo, 10, 1);
  const engine::Rect frame = engine::ui::FrameOf(popup->ScreenImage->gameObject()).rect;
  const engine::Sprite& shown = *popup->ScreenImage->sprite;
  EXPECT_EQ(shown.texture, texture);
  EXPECT_NEAR(shown.rect.width / shown.rect.height, frame.width / frame.height, 1e-3);
  // The photo is taller than its frame: the same share goes off the top and the bottom.
  EXPECT_FLOAT_EQ(shown.rect.width, 1080);
  EXPECT_NEAR(shown.rect.y, (1920 - shown.rect.height) / 2, 1e-3);
  EXPECT_EQ(photo->rect.height, 1920) << "the photo itself is left whole";
}

// Ten-digit totals (the stored values top out near 2^31) stay inside their boxes: the map's pills
// and the popup's rows, laid out with the game's font as the renderer lays them out.
TEST_F(PopupTest, TenDigitTotalsFitTheirBoxes) {
  std::string error;
  const std::unique_ptr<engine::gfx::Font> font = engine::gfx::Font::LoadDefault(&error);
  if (!font) GTEST_SKIP() << "no font here: " << error;
  game->settings().SetInt("point", 1999999999);
  game->settings().SetInt("follower", 1999999999);
  game->LoadScene("MainScene");
  Run(1.0);
  GameStatePopup* popup = Open(true, 1999999999, 0);
  Run(kCountSecondsAndAFrame);
  ASSERT_EQ(popup->likedCounter->text, "1.999.999.999 Liked");
  const char* labels[] = {"/Canvas/LikeTotal/Value", "/Canvas/FollowerTotal/Value",
                          "/SceneControl/CanvasUI/GameStatePopup/Holder/Card/LikedCounter",
                          "/SceneControl/CanvasUI/GameStatePopup/Holder/Card/FollowerCounter"};
  for (const char* path : labels) {
    SCOPED_TRACE(path);
    engine::GameObject* o = game->Find(path);
    ASSERT_NE(o, nullptr);
    const auto* text = o->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("999.999"), std::string::npos) << text->text;
    const engine::Rect box = engine::ui::ScreenRectOf(o);
    engine::gfx::TextStyle style = engine::present::TextStyleOf(*text, 1, 1);
    style.icons = {nullptr};
    const engine::gfx::TextLayout layout = font->Layout(text->text, box, style);
    EXPECT_GE(layout.bounds.x, box.x - 0.5f);
    EXPECT_LE(layout.bounds.x + layout.bounds.width, box.x + box.width + 0.5f);
    EXPECT_EQ(layout.line_count, 1);
  }
}

TEST(CropToAspect, CutsTheLongerSideEvenly) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 200;
  texture->height = 100;
  const auto wide = engine::MakeSprite(texture, {0.5f, 0.5f}, 100);
  const struct {
    float aspect;
    engine::Rect rect;
  } cases[] = {
      {1.0f, {50, 0, 100, 100}},   // a wide picture into a square: the sides go
      {4.0f, {0, 25, 200, 50}},    // into a wider frame: top and bottom go
      {2.0f, {0, 0, 200, 100}},    // the same shape: untouched
      {0.0f, {0, 0, 200, 100}},    // no usable shape: untouched
      {-1.0f, {0, 0, 200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspect);
    const auto cut = engine::CropToAspect(wide, c.aspect);
    EXPECT_EQ(cut->rect.x, c.rect.x);
    EXPECT_EQ(cut->rect.y, c.rect.y);
    EXPECT_EQ(cut->rect.width, c.rect.width);
    EXPECT_EQ(cut->rect.height, c.rect.height);
    EXPECT_EQ(cut->texture, texture);
  }
  EXPECT_EQ(engine::CropToAspect(nullptr, 1.0f), nullptr);
}

TEST_F(PopupTest, TheButtonActsOnceAndThePopupGoesAtTheEndOfTheFrame) {
  SceneControl* sc = SceneControl::instance;
  game->settings().SetInt("level", 4);
  sc->CreatePopup(true, nullptr);
  GameStatePopup* popup = sc->openPopup();
  ASSERT_NE(popup, nullptr);
  popup->Button();
  popup->Button();  // a double tap lands before the popup is gone
  popup->Liked2XButton();
  EXPECT_EQ(LevelManager::GetLevel(), 5);
  EXPECT_TRUE(popup->gameObject()->destroyed());
  EXPECT_EQ(sc->openPopup(), popup);  // still there until the frame ends
  game->Tick(kFrame);
  EXPECT_EQ(sc->openPopup(), nullptr);
  EXPECT_EQ(game->Find("/SceneControl/CanvasUI/GameStatePopup"), nullptr);
}

// ---- drag to turn ----

TEST(CharacterRotateTest, ADragStepTurnsMinusFourDegreesPerUnitOfMouseX) {
  RegisterAllTypes();
  engine::Engine engine{engine::EngineOptions{}};
  engine::ui::Install(engine);
  engine::GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* area = engine.CreateObject("DragArea", canvas);
  auto* rect = area->AddComponent<engine::ui::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  area->AddComponent<engine::ui::Image>();
  auto* rotate = area->AddComponent<CharacterRotate>();
  engine::GameObject* performer = engine.CreateObject("Performer");
  rotate->character = performer;
  engine.Tick(kFrame);

  auto push = [&](engine::PointerEvent::Type type, float x) {
    engine.input().Push({type, 0, {x, 900}});
  };
  // Yaw in (-180, 180].
  auto yaw = [&] {
    float y = performer->transform().localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  };
  push(engine::PointerEvent::Type::Down, 500);
  engine.Tick(kFrame);
  push(engine::PointerEvent::Type::Move, 550);  // 50 px right: "Mouse X" 5, a turn of -20 degrees
  engine.Tick(kFrame);
  EXPECT_NEAR(yaw(), -20.0f, 1e-3f);
  // Two moves in one frame: the frame's movement (30 px) turns once.
  push(engine::PointerEvent::Type::Move, 560);
  push(engine::PointerEvent::Type::Move, 580);
  engine.Tick(kFrame);
  EXPECT_NEAR(yaw(), -32.0f, 1e-3f);
  // Back to the left turns the other way; a frame without movement does nothing.
  push(engine::PointerEvent::Type::Move, 530);
  engine.Tick(kFrame);
  engine.Tick(kFrame);
  EXPECT_NEAR(yaw(), -12.0f, 1e-3f);
  push(engine::PointerEvent::Type::Up, 530);
  engine.Tick(kFrame);
  EXPECT_NEAR(yaw(), -12.0f, 1e-3f);
}

// ---- frame time ----

TEST(FpsTest, SmoothsTheFrameTimeAndShowsItOnlyWhenAskedFor) {
  EXPECT_EQ(FPS::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(FPS::Format(0.0333f), "33.3 ms (30 fps)");

  RegisterAllTypes();
  engine::Engine engine{engine::EngineOptions{}};
  ::unsetenv(FPS::kEnvFlag);
  engine::GameObject* hidden = engine.CreateObject("Hidden");
  auto* quiet = hidden->AddComponent<FPS>();
  EXPECT_EQ(hidden->FindChild("FPSLabel"), nullptr);

  ::setenv(FPS::kEnvFlag, "1", 1);
  engine::GameObject* shown = engine.CreateObject("Shown");
  auto* fps = shown->AddComponent<FPS>();
  ::unsetenv(FPS::kEnvFlag);
  engine::GameObject* label = shown->FindChild("FPSLabel");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<engine::ui::Text>();
  auto* rect = label->GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(text->fontSize, 38);  // 2% of 1920
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 38.0f);
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 1.0f);
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.0f);
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);

  engine.Tick(0.02);
  EXPECT_NEAR(fps->smoothedFrameTime(), 0.002f, 1e-6f);  // a tenth of the way
  for (int i = 0; i < 200; ++i) engine.Tick(0.02);
  EXPECT_NEAR(fps->smoothedFrameTime(), 0.02f, 1e-5f);
  EXPECT_EQ(text->text, "20.0 ms (50 fps)");
  EXPECT_NEAR(quiet->smoothedFrameTime(), 0.02f, 1e-5f);  // measures even when hidden
}

}  // namespace
