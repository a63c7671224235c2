// The shop controller and its entries on a small catalogue of every kind, the stage lights, and
// the pose studio's lock and set pieces: what the console scripts of the shop cannot reach.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "photo/scene_pose_manager.h"
#include "photo/screen_recorder.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "shop/character_control.h"
#include "shop/market_manager.h"
#include "shop/market_object.h"
#include "shop/scene_light_object_market.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

bool LogHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// A shop with one record of each kind bought with likes, a skin and a background, on a page of
// its own; the entry template is the bare minimum the entries need.
constexpr const char* kShopScene = R"({"name": "TestShop", "objects": [
  {"name": "Wardrobe", "components": [{"type": "CharacterControl", "fields": {"marketItems": [
     {"itemType": "texture", "texture": "skin_1", "ItemCode": "1"}]}}]},
  {"name": "Performer", "components": [{"type": "DisplayPerformer", "fields": {}}], "children": [
     {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {"mesh": "performer"}}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {}}], "children": [
     {"name": "Content", "components": [{"type": "RectTransform", "fields": {}},
        {"type": "MarketPage", "fields": {"pages": [{"pageType": "page1", "marketItems": [
           {"itemType": "sprite", "price": 100, "ItemCode": "s"},
           {"itemType": "mesh", "mesh": "trophy", "price": 100, "ItemCode": "m"},
           {"itemType": "material", "material": {"color": [1, 0, 0, 1]}, "price": 100, "ItemCode": "t"},
           {"itemType": "sprite", "price": -50, "ItemCode": "free"},
           {"itemType": "background", "price": 0, "ItemCode": "0"}]}]}}]}]},
  {"name": "Shop", "components": [{"type": "MarketManager", "fields": {
     "characterMeshRenderer": "/Performer/Body", "PageRect": "/Canvas/Content", "Page": "/Canvas/Content",
     "marketObject": "Entry"}}]}],
 "templates": {"Entry": {"name": "Entry", "components": [{"type": "RectTransform", "fields": {}},
     {"type": "MarketObject", "fields": {"priceText": "^/Price"}}], "children": [
     {"name": "Price", "components": [{"type": "RectTransform", "fields": {}}, {"type": "Text", "fields": {}}]}]}}})";

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("encore-shop-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "shop.json") << kShopScene;
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    game->SetSceneList({{"TestShop", dir_ / "shop.json"}});
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    game->Tick(kFrame);  // the wardrobe starts
    ASSERT_NE(MarketManager::instance, nullptr);
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir_);
  }
  MarketObject* Entry(const std::string& code) {
    for (MarketObject* e : MarketManager::instance->entries())
      if (e->marketItem.ItemCode == code) return e;
    return nullptr;
  }
  engine::SettingsStore& store() { return game->settings(); }

  std::unique_ptr<engine::Engine> game;
  fs::path dir_;
};

// What the shop never does with an item that has no slot to wear it in: an owned picture, mesh or
// material only bounces; it is not worn, nothing is paid, the page stays as it is.
TEST_F(ShopTest, OwnedPicturesMeshesAndMaterialsOnlyBounce) {
  for (const char* code : {"s", "m", "t"}) {
    SCOPED_TRACE(code);
    store().SetInt(std::string("MarketItem_") + code, 1);
    store().SetInt("point", 1000);
    MarketManager::instance->refeshPage(MarketPageType::page1, true);
    game->Tick(kFrame);
    MarketObject* entry = Entry(code);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->priceText->text, "SELECT");
    const std::vector<MarketObject*> before = MarketManager::instance->entries();
    entry->BuyOrEquip();
    game->Tick(kFrame);
    EXPECT_LT(entry->transform().localScale.x, 1.0f) << "the press bounce";
    EXPECT_EQ(MarketManager::instance->entries(), before) << "no rebuild";
    EXPECT_EQ(store().GetInt("point"), 1000);
    EXPECT_FALSE(store().HasKey("active_MarketItem")) << "the skin stays on";
  }
}

TEST_F(ShopTest, BuyingAPictureMeshOrMaterialPaysItsLikesAndKeepsTheSkinOn) {
  store().SetInt("point", 250);
  for (const char* code : {"s", "m", "t"}) {
    SCOPED_TRACE(code);
    const int likes = store().GetInt("point");
    Entry(code)->BuyOrEquip();
    game->Tick(kFrame);
    EXPECT_EQ(store().GetInt(std::string("MarketItem_") + code), likes >= 100 ? 1 : 0);
    EXPECT_EQ(store().GetInt("point"), likes >= 100 ? likes - 100 : likes);
  }
  EXPECT_EQ(store().GetInt("point"), 50) << "two bought; the third was out of reach";
  EXPECT_EQ(CharacterControl::GetActiveItem(), "1");
}

// A record priced below nothing would pay the player for taking it.
TEST_F(ShopTest, ANegativePriceIsNotForSale) {
  store().SetInt("point", 10);
  engine::Log::TakeRecent();
  Entry("free")->BuyOrEquip();
  game->Tick(kFrame);
  EXPECT_EQ(store().GetInt("point"), 10);
  EXPECT_EQ(store().GetInt("MarketItem_free", 0), 0);
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "is not for sale"));
}

// The equipped background's entry asks the pose studio to show its set piece; in the shop there
// is no studio, and the entry is simply the equipped one.
TEST_F(ShopTest, TheEquippedBackgroundNeedsNoStudio) {
  ASSERT_EQ(ScenePoseManager::instance, nullptr);
  MarketObject* entry = Entry("0");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->priceText->text, "SELECTED");
}

// ---- the stage lights ----

class LightTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAllTypes(); }
  SceneLightObjectMarket* AddLight(std::vector<engine::Color> colours) {
    engine::GameObject* o = game.CreateObject("Light");
    auto* light = o->AddComponent<SceneLightObjectMarket>();
    light->Light = game.CreateObject("Beam", o)->AddComponent<engine::SpriteRenderer>();
    light->lightColors = std::move(colours);
    light->rot = {0, 0, 20};
    return light;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) game.Tick(kFrame);
  }
  static int Index(const SceneLightObjectMarket* light) {
    return light->type().FindField("i")->save(*light).get<int>();
  }
  static bool Open(const SceneLightObjectMarket* light) {
    return light->type().FindField("lightOpen")->save(*light).get<bool>();
  }
  engine::Engine game{engine::EngineOptions{}};
};

const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// One step every 0.2 s through the colours in order, however quickly the shop asks again; the
// cycle ends 3 s after the first of the quick calls and the light settles at a faint white.
TEST_F(LightTest, ColoursStepInTurnAndSettleFaint) {
  SceneLightObjectMarket* light = AddLight({kRed, kGreen, kBlue});
  game.Tick(kFrame);  // starts: tagged, open, on its way to red
  EXPECT_EQ(light->gameObject()->tag, "SceneLight");
  Run(0.2);
  EXPECT_EQ(Index(light), 1) << "red reached, on to green";
  EXPECT_GT(light->Light->color.r, light->Light->color.b);
  for (int k = 0; k < 3; ++k) light->OpenLight();  // three page rebuilds in one frame
  int steps = 0;
  for (int frame = 0, last = Index(light); frame < 60; ++frame) {
    game.Tick(kFrame);
    steps += Index(light) != last;
    last = Index(light);
  }
  EXPECT_GE(steps, 4) << "a step every 0.2 s";
  EXPECT_LE(steps, 5) << "one colour cycle, not one per call";
  Run(1.9);  // past 3 s since the light started, before 3 s since the quick calls
  EXPECT_FALSE(Open(light));
  Run(1.3);
  EXPECT_NEAR(light->Light->color.a, 0.1f, 1e-4);
  EXPECT_NEAR(light->Light->color.r, 1.0f, 1e-4);
  EXPECT_NEAR(std::fabs(light->transform().localRotation.w), 1.0f, 1e-4) << "swept out and back";
}

TEST_F(LightTest, OneColourHoldsAndNoColoursDoNothing) {
  SceneLightObjectMarket* one = AddLight({kGreen});
  SceneLightObjectMarket* none = AddLight({});
  game.Tick(kFrame);
  for (double t : {0.3, 0.6, 1.2}) {
    Run(t);
    EXPECT_EQ(one->Light->color, kGreen);
  }
  EXPECT_EQ(none->Light->color, engine::Color::White());
}

// ---- the pose studio ----

class StudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("encore-studio-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    o.dataDir = dir_;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
    Run(1);
    ASSERT_TRUE(game->LoadSceneNow(66, &error)) << error;
    Run(0.5);
    ASSERT_NE(ScenePoseManager::instance, nullptr);
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir_);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) game->Tick(kFrame);
  }
  std::unique_ptr<engine::Engine> game;
  fs::path dir_;
};

TEST_F(StudioTest, ASecondPressWhileThePhotoStartsTakesNoSecondPhoto) {
  ScenePoseManager* studio = ScenePoseManager::instance;
  engine::Log::TakeRecent();
  studio->TakeScreenShot();
  Run(0.25);
  studio->TakeScreenShot();
  Run(3);
  ScreenRecorder::instance->WaitForWrite();
  int written = 0;
  for (const std::string& line : engine::Log::TakeRecent()) written += line.find("Wrote screenshot") != std::string::npos;
  EXPECT_EQ(written, 1);
  EXPECT_FALSE(studio->isLockTakePicture);
  EXPECT_TRUE(fs::exists(dir_ / "pp.jpg"));
}

// Exactly the equipped background's set piece shows; a code that is not an index of the set
// pieces, written in decimal, shows none.
TEST_F(StudioTest, OnlyTheEquippedBackgroundsSetPieceShows) {
  ScenePoseManager* studio = ScenePoseManager::instance;
  ASSERT_EQ(studio->backgrounds.size(), 8u);
  struct Case {
    const char* code;
    int shown;  // -1: none
  } cases[] = {{"0", 0}, {"2", 2}, {"7", 7}, {"8", -1}, {"02", -1}, {"sky", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CharacterControl::instance->EquipBackground(c.code);
    studio->UpdateBackground();
    for (size_t i = 0; i < studio->backgrounds.size(); ++i)
      EXPECT_EQ(studio->backgrounds[i]->activeSelf(), static_cast<int>(i) == c.shown) << i;
  }
}

// Without the photo service (a studio scene on its own) the button must not lock itself for good.
TEST(StudioAloneTest, NoPhotoServiceLeavesTheButtonFree) {
  RegisterAllTypes();
  engine::Engine game{engine::EngineOptions{}};
  auto* studio = game.CreateObject("Studio")->AddComponent<ScenePoseManager>();
  engine::Log::TakeRecent();
  studio->TakeScreenShot();
  EXPECT_FALSE(studio->isLockTakePicture);
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "no profile photo taken"));
}

}  // namespace
