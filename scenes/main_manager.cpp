/*
 * Draws the level map from the stored level and answers the presses made on the menu. Awake fills
 * the location table, which has to be there before Start calls Show. Show turns the level into a
 * location and a place in it, sets the pictures, names and icons of this location and the next,
 * hands SceneControl what its new-location overlay displays, and sets the icon animation going. A
 * press either leaves for another scene or, on a locked shop, makes the button bounce.
 */
#include "scenes/main_manager.h"

#include <string>

#include "art/locations.h"
#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/level_button.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"

namespace {

// One way takes the given seconds and the second Yoyo loop plays it back, so the object ends at
// the size it started from: 0.9 in 0.1 s shrinks and recovers in 0.2 s.
void Bounce(engine::GameObject* object, float scale, float seconds) {
  engine::animate::Scale(object, scale, seconds)
      .SetEase(engine::Ease::OutQuad)
      .SetLoops(2, engine::LoopType::Yoyo);
}

// An image the scene does not have is skipped; a null sprite is still assigned and replaces the
// former picture.
void ShowPicture(engine::ui::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image) image->sprite = sprite;
}

}  // namespace

// Level 20 gives 20 / 9 = 2, the third location; level 63 gives 7 % 7 = 0, so the cycle starts
// over. Negative levels are caught first because % keeps the sign in C++ and could return a
// negative location.
int MainManager::LocationOf(int level) {
  return level < 0 ? 0 : (level / kLevelsPerLocation) % kLocationCount;
}
// Level 20 gives 20 % 9 = 2, the third icon; the result stays within 0 ... 8.
int MainManager::PlaceOf(int level) {
  return level < 0 ? 0 : level % kLevelsPerLocation;
}

void MainManager::Awake() {
  FillCountrySettings();
}

void MainManager::Start() {
  // May be null, so each later use checks it; the map itself works without it.
  sceneControl_ = SceneControl::instance;
  // GetUsername returns the default both when no name was chosen and when nothing is left of the
  // stored one after cleaning, so either case asks for a name.
  if (UsernameManager::GetUsername() == UsernameManager::kDefaultName && usernamePopupTemplate)
    gameObject()->engine().Instantiate(*usernamePopupTemplate, canvas);
  Show();
}

void MainManager::FillCountrySettings() {
  // A table set in the scene is kept as a whole; it is not topped up from art::Locations, even if
  // it has fewer entries.
  if (!countrySettings.empty()) return;
  engine::Assets& assets = gameObject()->engine().assets();
  for (const art::Location& location : art::Locations()) {
    CountrySettings c;
    c.title = std::string(location.name);
    c.Country = assets.FindSprite(location.flagSprite);
    c.Background = assets.FindSprite(location.mapSprite);
    c.OpenSprite = openSprite;
    c.LockSprite = lockSprite;
    c.CompletedSprite = completedSprite;
    for (auto name : location.juryNames) c.names.emplace_back(name);
    // The entry is added even without its pictures: dropping it would shift every later location
    // away from its index.
    if (!c.Country || !c.Background)
      engine::Log::Error("menu", "location " + c.title + " has no flag or map picture registered");
    countrySettings.push_back(std::move(c));
  }
}

// Wraps the index in both directions by the table's real size, so Show can ask for c + 1 and c - 1
// without checks. With seven entries, -1 gives (-1 + 7) % 7 = 6 and 7 gives 0. The pointer goes
// into countrySettings and holds only while that vector is left unchanged.
const CountrySettings* MainManager::Location(int index) const {
  if (countrySettings.empty()) return nullptr;
  const int n = static_cast<int>(countrySettings.size());
  return &countrySettings[static_cast<size_t>(((index % n) + n) % n)];
}

// The shop opens at lockLevel itself: with 3, level index 2 is locked and 3 is open. Opening
// paints the picture plain white, which removes any tint; a locked picture keeps the colour it
// has. GoLocked makes the same comparison, and the two must agree or an open-looking shop would
// refuse.
void MainManager::ShowLock(int lockLevel, engine::ui::Image* lock, engine::ui::Image* picture) {
  const bool locked = LevelManager::GetLevel() < lockLevel;
  if (lock) lock->gameObject()->SetActive(locked);
  if (!locked && picture) picture->color = engine::Color{1, 1, 1, 1};
}

void MainManager::Show() {
  ShowLock(marketLockLevel, marketShopLock, marketShop);
  ShowLock(poseLockLevel, poseShopLock, poseShop);

  // The 0 is not an amount: both converters take it as a request for the stored total.
  if (LikePoint) LikePoint->text = "<sprite=0>" + LikeManager::ConvertToStringLikePoint(0);
  if (FollowerPoint)
    FollowerPoint->text = "<sprite=0>" + FollowerManager::ConvertToStringFollowerPoint(0);

  const int level = LevelManager::GetLevel();
  const int c = LocationOf(level);
  const int p = PlaceOf(level);
  const CountrySettings* here = Location(c);
  const CountrySettings* next = Location(c + 1);
  const CountrySettings* left = Location(c - 1);
  // Location returns null only for an empty table, so this one check covers next and left as well.
  if (!here) {
    engine::Log::Error("menu", "the level map has no locations");
    return;
  }

  ShowPicture(currentBackground, here->Background);
  ShowPicture(currentCountryImage, here->Country);
  if (currentCountryName) currentCountryName->text = here->title;
  // Level 20 has p = 2 and starts at 18, so the icons read 19, 20, "Level 21", 22 and on to 27.
  const int firstLevelHere = level < 0 ? 0 : level - p;  // level index of icon 0
  for (size_t i = 0; i < currentLevelsImage.size(); ++i) {
    LevelButton* icon = currentLevelsImage[i];
    if (!icon) continue;
    const int index = static_cast<int>(i);
    // LevelButton::GoScene reads this flag, so only the icon at place p can start a level.
    icon->isAvailable = index == p;
    icon->SetSprite(index < p    ? here->CompletedSprite
                    : index == p ? here->OpenSprite
                                 : here->LockSprite);
    if (icon->label) {
      const std::string number = std::to_string(firstLevelHere + index + 1);
      icon->label->text = index == p ? "Level " + number : number;
    }
    if (icon->glow) icon->glow->SetActive(index == p);
  }

  ShowPicture(NextCountryImage, next->Country);
  ShowPicture(nextBackground, next->Background);
  if (nextCountryName) nextCountryName->text = next->title;
  for (engine::ui::Image* icon : nextLevelsImage) ShowPicture(icon, next->LockSprite);

  if (sceneControl_) {
    // What the new-location overlay shows on the way in: the location left and the one entered.
    if (engine::ui::Image* image = sceneControl_->nextLocationImage) {
      image->SetEnabled(true);
      // "Next" is meant from the traveller's side: NextScene has already raised the stored level,
      // so the location of that level is the one being entered. At level 9 this is location 1, and
      // the one left is location 0.
      image->sprite = here->Country;
    }
    if (engine::ui::Image* image = sceneControl_->currentLocationImage) {
      image->SetEnabled(true);
      image->sprite = left->Country;
    }
    if (engine::ui::Text* name = sceneControl_->nextLocationName) name->text = here->title;
    ShowPicture(sceneControl_->nextLocationMap, here->Background);
    PartSettings& part = sceneControl_->partSettings;
    // Slots beyond this location's names are emptied so that none from an earlier location remain,
    // and names beyond the slots are dropped.
    part.Country = here->Country;
    for (size_t i = 0; i < part.names.size(); ++i)
      part.names[i] = i < here->names.size() ? here->names[i] : "";
  }

  StartRoutine(LevelIconAnim(p));
}

engine::Routine MainManager::LevelIconAnim(int currentLevel) {
  for (size_t i = 0; i < currentLevelsImage.size(); ++i) {
    // The wait comes before the null check, so an empty slot still takes its 0.1 s and the rhythm
    // holds. Icon 0 moves after 0.1 s, icon 2 after 0.3 s.
    co_await engine::Wait{0.1f};
    LevelButton* icon = currentLevelsImage[i];
    if (!icon) continue;
    const int index = static_cast<int>(i);
    if (index < currentLevel) {
      Bounce(icon->gameObject(), 1.15f, 0.2f);
    } else if (index == currentLevel) {
      // A loop count of -1 never ends. Icons after this one stay still.
      engine::animate::Scale(icon->gameObject(), 1.15f, 0.4f)
          .SetEase(engine::Ease::OutQuad)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
}

void MainManager::GoScene() {
  if (sceneControl_) sceneControl_->GetScene(true);
}

// Reads the level again at the press instead of relying on what Show drew. An open shop is loaded
// directly by scene position, without SceneControl's fade.
void MainManager::GoLocked(int lockLevel, int position, engine::GameObject* button) {
  if (LevelManager::GetLevel() >= lockLevel) {
    gameObject()->engine().LoadScene(position);
    return;
  }
  Bounce(button, 0.9f, 0.1f);
}

void MainManager::GoSceneMarket() {
  GoLocked(marketLockLevel, SceneControl::kShopPosition, marketShopButton);
}
void MainManager::GoScenePose() {
  GoLocked(poseLockLevel, SceneControl::kPoseStudioPosition, poseShopButton);
}

void CountrySettings::Reflect(engine::RecordBuilder<CountrySettings>& b) {
  b.Field("title", &CountrySettings::title)
      .Field("Country", &CountrySettings::Country)
      .Field("OpenSprite", &CountrySettings::OpenSprite)
      .Field("LockSprite", &CountrySettings::LockSprite)
      .Field("CompletedSprite", &CountrySettings::CompletedSprite)
      .Field("Background", &CountrySettings::Background)
      .Field("names", &CountrySettings::names);
}

// Each field is registered under its member's own name except usernamePopupTemplate. sceneControl_
// is left out because Start sets it.
void MainManager::Reflect(engine::TypeBuilder<MainManager>& t) {
  t.Field("LockParts", &MainManager::LockParts)
      .Field("nextLevelsImage", &MainManager::nextLevelsImage)
      .Field("currentLevelsImage", &MainManager::currentLevelsImage)
      .Field("nextBackground", &MainManager::nextBackground)
      .Field("currentBackground", &MainManager::currentBackground)
      .Field("canvas", &MainManager::canvas)
      .Field("UsernamePopup", &MainManager::usernamePopupTemplate)
      .Field("NextCountryImage", &MainManager::NextCountryImage)
      .Field("countrySettings", &MainManager::countrySettings)
      .Field("openSprite", &MainManager::openSprite)
      .Field("lockSprite", &MainManager::lockSprite)
      .Field("completedSprite", &MainManager::completedSprite)
      .Field("LikePoint", &MainManager::LikePoint)
      .Field("FollowerPoint", &MainManager::FollowerPoint)
      .Field("poseShop", &MainManager::poseShop)
      .Field("poseShopLock", &MainManager::poseShopLock)
      .Field("poseShopButton", &MainManager::poseShopButton)
      .Field("poseLockLevel", &MainManager::poseLockLevel)
      .Field("marketShop", &MainManager::marketShop)
      .Field("marketShopLock", &MainManager::marketShopLock)
      .Field("marketShopButton", &MainManager::marketShopButton)
      .Field("marketLockLevel", &MainManager::marketLockLevel)
      .Field("currentCountryImage", &MainManager::currentCountryImage)
      .Field("currentCountryName", &MainManager::currentCountryName)
      .Field("nextCountryName", &MainManager::nextCountryName)
      .Method("Show", &MainManager::Show)
      .Method("GoScene", &MainManager::GoScene)
      .Method("GoSceneMarket", &MainManager::GoSceneMarket)
      .Method("GoScenePose", &MainManager::GoScenePose);
}
