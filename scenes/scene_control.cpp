/*
 * Moves the player between the menu and the levels behind a fader, and holds the state that must
 * outlive both scenes. Awake keeps one instance across scene loads and runs the start-up loading,
 * which ends in the first GetScene. GetScene only starts the fade; AfterFadeIn swaps the scene
 * once the screen is covered, and Update checks on a later frame that a level scene really came.
 * At the end of a level CreatePopup works out the points and opens the result popup, and NextScene
 * or RestartScene enters the cycle again.
 */
#include "scenes/scene_control.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "photo/photo_file.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/components/particle_system.h"
#include "platform/core/background_work.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/image/file_io.h"
#include "platform/image/image_codec.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game_state_popup.h"
#include "scenes/progress_store.h"
#include "services/cloud_remote_config.h"
#include "stage/healt_properties.h"
#include "stage/sound_manager.h"

using engine::animate::Fade;
using engine::animate::FillAmount;

// False until the start-up screen has been passed, then true. Being static, it lets a later
// instance skip the loading and go straight to the menu.
bool SceneControl::firstOpen = false;

namespace {

// Float to int the way a game expects it: truncation toward zero, and a value too big for 32 bits
// sticks at the limit instead of wrapping round to a negative count.
int TruncateToInt(float v) {
  // NaN fails both comparisons below and would reach the cast, where its conversion to int is
  // undefined.
  if (std::isnan(v)) return 0;
  // As a float this constant rounds up to 2147483648, so >= catches every value too big for an
  // int.
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Takes a null component, so callers test only the result.
engine::ui::RectTransform* RectOf(const engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Stops every tween of an object tree: its transforms' and its components'.
void KillTreeTweens(engine::GameObject& object) {
  // Tweens are stopped by target, and PlayNewLocation starts them on game objects, rects and the
  // bar image, so the object and each of its components need their own call.
  engine::animate::KillTweens(&object);
  for (const auto& c : object.components()) engine::animate::KillTweens(c.get());
  for (const auto& child : object.children()) KillTreeTweens(*child);
}

}  // namespace

void SceneControl::Awake() {
  // The tween engine runs with recycling off, safe mode on and errors-only logging (its defaults).
  engine::Engine& e = gameObject()->engine();
  e.SetTargetFrameRate(60);
  // A second copy, such as one brought in by loading its scene again, removes itself before it
  // changes anything shared. An instance that is no longer alive does not count and is replaced.
  if (instance && instance != this && instance->alive()) {
    e.Destroy(gameObject());
    return;
  }
  instance = this;
  e.DontDestroyOnLoad(gameObject());
  // The resting places are noted before any flight moves the rects. PlayNewLocation starts from
  // and returns to them, so a flight cut short cannot shift the next one.
  if (engine::ui::RectTransform* rt = RectOf(plane)) planeHome_ = rt->anchoredPosition;
  if (engine::ui::RectTransform* rt = RectOf(nextLocationImage)) nextLocationHome_ = rt->anchoredPosition;
  if (firstOpen) {
    GetScene(false);
    return;
  }
  // The start-up screen: what the game will show and play is got ready on worker threads behind
  // the loading bar (a run that draws nothing has nothing to do), then the first scene change.
  std::vector<std::function<void()>> work = e.assets().PreloadWork();
  // With no work the bar is full at once, and the division in StepLoading is never reached with a
  // size of zero.
  if (loadingBar) loadingBar->fillAmount = work.empty() ? 1.0f : 0.0f;
  if (work.empty()) {
    SceneLoading();
    return;
  }
  loading_ = std::make_unique<engine::BackgroundWork>(std::move(work));
}

// Called by Update on each frame while loading. With 30 of 120 pieces done the bar stands at 0.25.
void SceneControl::StepLoading() {
  if (loadingBar)
    loadingBar->fillAmount = static_cast<float>(loading_->done()) / static_cast<float>(loading_->size());
  if (!loading_->finished()) return;
  loading_.reset();
  SceneLoading();
}

// Waits for the start-up screen's workers still running, if the game quits mid-way.
SceneControl::~SceneControl() = default;

// Ends the start-up, either from StepLoading or directly from Awake when there was nothing to
// load. The saved photo is read before the menu is asked for.
void SceneControl::SceneLoading() {
  LoadFilePP();
  firstOpen = true;
  if (loadingText) loadingText->gameObject()->SetActive(false);
  // The start-up screen goes while the fader still covers everything: nothing of it may show
  // over the menu's first frames.
  if (loadingScreen) Fade(loadingScreen, 0.0f, 0.5f);
  GetScene(false);
}

// Starts a change of scene: true for the current level, false for the menu. The scene is swapped
// only in AfterFadeIn, 0.75 s later, so code after this call still runs in the old scene.
void SceneControl::GetScene(bool gameScene) {
  // A level started while the new-location card plays ends the card: it must not stay over the
  // level taking its presses, nor fade the fader out when its bar fills.
  if (gameScene) HideNewLocation();
  // AfterFadeIn decides about the overlay from this copy, so the stored flag has to be written
  // before GetScene is called, as NextScene does.
  isLocationCompleted = GetIsLocationCompleted();
  if (soundManager) soundManager->StopMusic();
  if (FireworkEffect1) FireworkEffect1->Stop();
  if (FireworkEffect2) FireworkEffect2->Stop();
  // PassMusicStop turns this volume down after each change, so it goes back to full before the
  // source plays again.
  if (AudioSource1) AudioSource1->SetVolume(1.0f);
  // The two sources start together or not at all: one missing clip keeps both silent.
  if (gameScene && AudioSource2 && AudioSource2->clip && AudioSource1 && AudioSource1->clip) {
    AudioSource1->Play();
    AudioSource2->Play();
  }
  Fade(Fader, 1.0f, 0.75f).OnComplete([this, gameScene] { AfterFadeIn(gameScene); });
}

void SceneControl::AfterFadeIn(bool gameScene) {
  engine::Engine& e = gameObject()->engine();
  if (AudioSource2) AudioSource2->Stop();
  currentLevel = LevelManager::GetLevel();
  // A count of zero or less is taken as 1, since fmod by zero would give NaN.
  int count = maxLevelCount > 0 ? maxLevelCount : 1;
  double r = std::fmod(static_cast<double>(currentLevel), static_cast<double>(count));
  if (r < 0) r += count;
  // Level scenes are numbered from 1 and repeat after maxLevelCount: with 10 of them, level index
  // 23 leaves 3 and loads scene 4.
  _levelCount = static_cast<int>(r) + 1;
  ShowText();
  if (levelBar) levelBar->fillAmount = 0;

  if (gameScene) {
    if (CanvasUI) CanvasUI->SetActive(true);
    e.LoadScene(_levelCount);
    // Update compares this with the active scene on a later frame, because the load has not
    // happened yet at this point.
    awaitedLevelScene_ = _levelCount;
    if (healtProperties) {
      healtProperties->gameObject()->SetActive(true);
      healtProperties->FillHealt();
    }
    Fade(Fader, 0.0f, 0.75f);
  } else {
    // Level 18 opens a new location, so the overlay is due unless the flag says it was already
    // shown. Level 0 also divides by 9 but is the start of the game, with no location left behind.
    bool overlay = currentLevel % 9 == 0 && isLocationCompleted == 0 && LevelManager::GetLevel() != 0;
    if (overlay && newLocationParent) {
      // No fade out here: PlayNewLocation clears the fader itself when its bar is full.
      PlayNewLocation();
    } else {
      // Without a card object the flag is still set, so this location change counts as shown.
      if (overlay) SetIsLocationCompleted(1);
      if (newLocationParent) newLocationParent->SetActive(false);
      Fade(Fader, 0.0f, 0.75f);
    }
    if (CanvasUI) CanvasUI->SetActive(false);
    if (healtProperties) healtProperties->gameObject()->SetActive(false);
    e.LoadScene("MainScene");
  }
  PassMusicStop();
}

// Needs newLocationParent, which AfterFadeIn has checked. The pictures and names on the card come
// from MainManager::Show.
void SceneControl::PlayNewLocation() {
  newLocationParent->SetActive(true);
  if (plane)
    engine::animate::Scale(plane->gameObject(), 1.1f, 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
  // Stored at the start of the card and not at its end, so quitting halfway does not bring it up
  // again on the next run.
  SetIsLocationCompleted(1);
  // The new flag flies in with its name from the right...
  if (engine::ui::RectTransform* rt = RectOf(nextLocationImage)) {
    // Moved aside at once, since the tween waits 0.2 s and the flag would otherwise be seen in its
    // final place first.
    rt->anchoredPosition = nextLocationHome_ + engine::Vec2{1100, 0};
    engine::animate::AnchoredPosition(rt, nextLocationHome_, 0.7f).SetEase(engine::Ease::OutBack).SetDelay(0.2f);
  }
  // ...and the plane flies from the flag of the place left, on an arc, nose along its path, to
  // the mirror place on the right (the destination pin), arriving before the bar is full.
  if (engine::ui::RectTransform* rt = RectOf(plane)) {
    // Only x changes sign: a plane resting at (-300, 40) lands at (300, 40).
    const engine::Vec2 from = planeHome_, to{-planeHome_.x, planeHome_.y};
    constexpr float kArc = 150;
    engine::GameObject* body = plane->gameObject();
    // An earlier flight leaves the plane wherever and however it ended, so position and rotation
    // are both put back.
    rt->anchoredPosition = from;
    body->transform().localRotation = engine::Quat();
    // Delay and flight take 0.3 + 5.2 = 5.5 s, half a second less than the bar. Passing rt as the
    // last argument ties the tween to that rect, so KillTreeTweens can find it.
    engine::animate::Value(
        0.0f, 1.0f, 5.2f,
        [rt, body, from, to](float t) {
          // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the plane rises kArc above the
          // straight line in the middle and still lands exactly on its target.
          rt->anchoredPosition = {from.x + (to.x - from.x) * t,
                                  from.y + (to.y - from.y) * t + kArc * 4 * t * (1 - t)};
          // The slope of that arc: 600 at the start, 0 in the middle, -600 at the end. For a
          // flight 600 wide the nose points 45 degrees up, then level, then 45 degrees down.
          const float climb = kArc * 4 * (1 - 2 * t);  // height per unit of t
          const float degrees = std::atan2(climb, to.x - from.x) * engine::kRadToDeg;
          body->transform().localRotation = engine::Quat::Euler({0, 0, degrees});
        },
        rt)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(0.3f);
  }
  if (newLocationBar) newLocationBar->fillAmount = 0;
  engine::GameObject* parent = newLocationParent;
  std::weak_ptr<const void> parentAlive = parent->LifeToken();
  // The bar is the clock of the card: after 6 s the fader goes, and 0.75 s later the card is
  // switched off. The card may have been destroyed by then, so its life token is checked before
  // the pointer is used.
  FillAmount(newLocationBar, 1.0f, 6.0f).OnComplete([this, parent, parentAlive] {
    Fade(Fader, 0.0f, 0.75f).OnComplete([parent, parentAlive] {
      if (!parentAlive.expired()) parent->SetActive(false);
    });
  });
}

// Stops the tweens, then hides the card. Nothing is put back here, because PlayNewLocation sets
// the positions, the plane's rotation and the bar anew each time.
void SceneControl::HideNewLocation() {
  if (!newLocationParent) return;
  KillTreeTweens(*newLocationParent);
  newLocationParent->SetActive(false);
}

// The order matters: the level is raised, then the flag settled, and only then does GetScene read
// it.
void SceneControl::NextScene() {
  LevelManager::IncrementLevel();
  currentLevel = LevelManager::GetLevel();
  // Clearing the flag on ordinary levels arms the overlay for the next location. Reaching level 8
  // clears it, reaching 9 leaves it at 0 so the card plays and sets it, and reaching 10 clears it
  // again.
  if (currentLevel % 9 != 0) SetIsLocationCompleted(0);
  GetScene(false);
}

// The stored level is not raised, so the same level scene comes up again.
void SceneControl::RestartScene() { GetScene(true); }

std::uint8_t SceneControl::GetIsLocationCompleted() {
  // A flag: any other stored number reads as set, so the overlay is not shown again.
  return gameObject()->engine().settings().GetInt("isLocationCompleted", 0) != 0 ? 1 : 0;
}

void SceneControl::SetIsLocationCompleted(std::uint8_t value) {
  gameObject()->engine().settings().SetInt("isLocationCompleted", value);
}

void SceneControl::LoadFilePP() {
  std::shared_ptr<engine::Sprite> photo = LoadProfilePhoto(gameObject()->engine().persistentDataPath());
  // Without a loaded photo the present one is kept; NewLoadPP, in contrast, takes a null and so
  // clears it.
  if (photo) profilePhoto = std::move(photo);
}

void SceneControl::NewLoadPP(std::shared_ptr<engine::Sprite> newPP) { profilePhoto = std::move(newPP); }

void SceneControl::PassMusicStop() {
  engine::AudioSource* source = AudioSource1;
  // The tween belongs to the audio source or, if there is none, to this component, so it has a
  // target either way.
  engine::animate::Value(1.0f, 0.0f, 1.0f,
                         [source](float v) {
                           if (source) source->SetVolume(v);
                         },
                         AudioSource1 ? static_cast<const engine::Component*>(AudioSource1) : this)
      .SetEase(engine::Ease::Flash);
}

// Sets the length of the level bar in seconds and rewinds it. The bar does not move until
// SetStartCounter is called.
void SceneControl::SetLevelCount(int levelCounter) {
  counter = 0;
  totalCounter = static_cast<float>(levelCounter);
}

void SceneControl::SetStartCounter() { startCounter = true; }

void SceneControl::CheckLevelLoaded() {
  engine::Engine& e = gameObject()->engine();
  const int asked = awaitedLevelScene_;
  // Cleared before the check, so each request is judged once.
  awaitedLevelScene_ = -1;
  if (e.activeScene() == asked) return;
  // The scene that was there stays (the menu): hearts, level label and bar must not cover it.
  if (CanvasUI) CanvasUI->SetActive(false);
  if (healtProperties) healtProperties->gameObject()->SetActive(false);
  if (levelBar) levelBar->fillAmount = 0;
  // The bar would otherwise go on filling over the menu.
  startCounter = false;
  engine::Log::Error("scene", "level scene " + std::to_string(asked) +
                                  " could not be loaded; staying on " + e.activeSceneName());
}

void SceneControl::Update(float dt) {
  // Scene loads happen at the end of the frame that asked: by now it has loaded or been refused.
  if (awaitedLevelScene_ >= 0) CheckLevelLoaded();
  if (loading()) {
    StepLoading();
    return;
  }
  if (!startCounter) return;
  // The test comes before the addition, so the last step may pass the total: with 2 s and frames
  // of 0.5 s the counter stops at 2.5.
  if (counter <= totalCounter) {
    counter += dt;
    if (levelBar) levelBar->fillAmount = totalCounter != 0 ? counter / totalCounter : 1.0f;
  } else {
    startCounter = false;
  }
}

// Glides to the given share in half a second, 3 of 4 giving 0.75. A total of 0 counts as full and
// avoids the division.
void SceneControl::SetLevelBar(float c, float total) {
  FillAmount(levelBar, total != 0 ? c / total : 1.0f, 0.5f).SetEase(engine::Ease::Linear);
}

void SceneControl::StartFirework(std::uint8_t mistakeCount) {
  // Each mistake thins the firework by 30: 100 with none, 70 with one, 10 with three.
  float rate = static_cast<float>(100 - 30 * static_cast<int>(mistakeCount));
  for (engine::ParticleSystem* effect : {FireworkEffect1, FireworkEffect2}) {
    if (!effect) continue;
    effect->SetEmissionRate(rate);
    effect->Play();
  }
}

// gameStatePopup is a plain pointer that can outlive its popup, so it is handed out only while the
// life token says the popup still exists.
GameStatePopup* SceneControl::openPopup() const {
  return gameStatePopup && !popupAlive_.expired() ? gameStatePopup : nullptr;
}

// The shot, the points and the cloud event are handled on every call. While a popup is open the
// call stops there, so isWin and the popup keep the first result.
void SceneControl::CreatePopup(bool win, std::shared_ptr<engine::Sprite> shot) {
  screenShot = std::move(shot);
  likePoint = GetLikePoint(failCount);
  followerPoint = GetFollowerPoint(failCount);
  CloudRemoteConfig::SendEventCloud(win);
  if (openPopup()) return;
  engine::Engine& e = gameObject()->engine();
  if (win && particleBlast) e.Instantiate(*particleBlast, gameObject());
  isWin = win;
  CreatePopupDelay();
}

// Creates the popup at once, with no wait of its own, from the values CreatePopup stored.
void SceneControl::CreatePopupDelay() {
  if (!gameStatePopupTemplate) return;
  engine::Engine& e = gameObject()->engine();
  engine::GameObject* copy = e.Instantiate(*gameStatePopupTemplate, CanvasUI);
  if (!copy) return;
  copy->SetAsLastSibling();
  gameStatePopup = copy->GetComponentInChildren<GameStatePopup>();
  // If the copy holds no GameStatePopup, the token is emptied too, so openPopup reports none.
  popupAlive_ = gameStatePopup ? gameStatePopup->LifeToken() : std::weak_ptr<const void>();
  if (gameStatePopup) gameStatePopup->Show(isWin, screenShot, likePoint, followerPoint);
}

void SceneControl::ShowText() {
  if (levelText) levelText->text = "Level " + std::to_string(currentLevel + 1);
}

// The result is base * (4 - fails) * m, so each fail costs a quarter of the full reward. With
// likedFactor 10, ModCount 5, level index 7, one fail and no bonus: base 80, cycle 2, growth 4.5,
// m 9, which gives 2880 - 720 = 2160. The result is also kept in likePoint.
int SceneControl::GetLikePoint(std::uint8_t fails) {
  const int L = currentLevel;
  const int mod = ModCount > 0 ? ModCount : 1;
  const float base = likedFactor * static_cast<float>(L + 1);
  // Whole rounds of mod levels: the first round pays 1 times, the next ones 2, 4, 6 and so on.
  const int q = L / mod;
  const float cycle = q == 0 ? 1.0f : 2.0f * static_cast<float>(q);
  const float bonus = bonusPoint ? 3.0f : 1.0f;
  const float growth = static_cast<float>(L) * 0.5f + 1.0f;
  const float m = cycle * (bonus * growth);
  const float result = (base * 4.0f) * m - (base * static_cast<float>(fails)) * m;
  likePoint = TruncateToInt(result);
  return likePoint;
}

// Same sum as GetLikePoint except for its own factor and for growth, which counts from L + 1. With
// factor 10 and the other numbers of that example growth is 5, m is 10, and the result is 3200 -
// 800 = 2400.
int SceneControl::GetFollowerPoint(std::uint8_t fails) {
  const int L = currentLevel;
  const int mod = ModCount > 0 ? ModCount : 1;
  const float base = followerFactor * static_cast<float>(L + 1);
  const int q = L / mod;
  const float cycle = q == 0 ? 1.0f : 2.0f * static_cast<float>(q);
  const float bonus = bonusPoint ? 3.0f : 1.0f;
  const float growth = static_cast<float>(L + 1) * 0.5f + 1.0f;
  const float m = cycle * (bonus * growth);
  const float result = (base * 4.0f) * m - (base * static_cast<float>(fails)) * m;
  followerPoint = TruncateToInt(result);
  return followerPoint;
}

void PartSettings::Reflect(engine::RecordBuilder<PartSettings>& b) {
  b.Field("names", &PartSettings::names).Field("Country", &PartSettings::Country);
}

// Two names differ only in their first letter: "GameStatePopup" is the template set in scene data,
// while "gameStatePopup" reads the popup now open.
void SceneControl::Reflect(engine::TypeBuilder<SceneControl>& t) {
  t.StaticState("firstOpen", &firstOpen)
      .State("_levelCount", &SceneControl::_levelCount)
      .State("currentLevel", &SceneControl::currentLevel)
      .Field("ModCount", &SceneControl::ModCount)
      .Field("cityMod", &SceneControl::cityMod)
      .Field("juryMod", &SceneControl::juryMod)
      .Field("trophy", &SceneControl::trophy)
      .Field("likedFactor", &SceneControl::likedFactor)
      .Field("followerFactor", &SceneControl::followerFactor)
      .Field("healtProperties", &SceneControl::healtProperties)
      .Field("defaultMusic", &SceneControl::defaultMusic)
      .Field("defaultMusic2", &SceneControl::defaultMusic2)
      .Field("Fader", &SceneControl::Fader)
      .Field("CanvasUI", &SceneControl::CanvasUI)
      .Field("profilePhoto", &SceneControl::profilePhoto)
      // The photo's size in pixels, [width, height] (null without a photo): what a photo file
      // loaded or a photo taken gives, for the console.
      .Getter("profilePhotoSize",
              [](const SceneControl& s) {
                if (!s.profilePhoto || !s.profilePhoto->texture) return engine::Json(nullptr);
                return engine::Json::array({s.profilePhoto->texture->width, s.profilePhoto->texture->height});
              })
      .Field("SoundManager", &SceneControl::soundManager)
      .Field("AudioSource1", &SceneControl::AudioSource1)
      .Field("AudioSource2", &SceneControl::AudioSource2)
      .Field("StartIcon", &SceneControl::StartIcon)
      .Field("loadingText", &SceneControl::loadingText)
      .Field("newLocationBar", &SceneControl::newLocationBar)
      .Field("newLocationParent", &SceneControl::newLocationParent)
      .Field("nextLocationImage", &SceneControl::nextLocationImage)
      .Field("currentLocationImage", &SceneControl::currentLocationImage)
      .Field("plane", &SceneControl::plane)
      .Field("nextLocationName", &SceneControl::nextLocationName)
      .Field("nextLocationMap", &SceneControl::nextLocationMap)
      .Field("loadingScreen", &SceneControl::loadingScreen)
      .Field("loadingBar", &SceneControl::loadingBar)
      .Field("levelBar", &SceneControl::levelBar)
      .State("counter", &SceneControl::counter)
      .State("totalCounter", &SceneControl::totalCounter)
      .State("startCounter", &SceneControl::startCounter)
      .State("bonusPoint", &SceneControl::bonusPoint)
      .Field("FireworkEffect1", &SceneControl::FireworkEffect1)
      .Field("FireworkEffect2", &SceneControl::FireworkEffect2)
      .Field("particleBlast", &SceneControl::particleBlast)
      .Field("GameStatePopup", &SceneControl::gameStatePopupTemplate)
      .Field("levelText", &SceneControl::levelText)
      .Field("maxLevelCount", &SceneControl::maxLevelCount)
      .Getter("gameStatePopup", [](const SceneControl& s) { return engine::DescribeComponentRef(s.openPopup()); })
      .State("partSettings", &SceneControl::partSettings)
      .State("isLocationCompleted", &SceneControl::isLocationCompleted)
      .State("isWin", &SceneControl::isWin)
      .State("likePoint", &SceneControl::likePoint)
      .State("followerPoint", &SceneControl::followerPoint)
      .State("failCount", &SceneControl::failCount)
      .State("screenShot", &SceneControl::screenShot)
      .Method("SceneLoading", &SceneControl::SceneLoading)
      .Method("GetScene", &SceneControl::GetScene)
      .Method("NextScene", &SceneControl::NextScene)
      .Method("RestartScene", &SceneControl::RestartScene)
      .Method("GetIsLocationCompleted", &SceneControl::GetIsLocationCompleted)
      .Method("SetIsLocationCompleted", &SceneControl::SetIsLocationCompleted)
      .Method("LoadFilePP", &SceneControl::LoadFilePP)
      .Method("NewLoadPP", &SceneControl::NewLoadPP)
      .Method("PassMusicStop", &SceneControl::PassMusicStop)
      .Method("SetLevelCount", &SceneControl::SetLevelCount)
      .Method("SetStartCounter", &SceneControl::SetStartCounter)
      .Method("SetLevelBar", &SceneControl::SetLevelBar)
      .Method("CreatePopup", &SceneControl::CreatePopup)
      .Method("CreatePopupDelay", &SceneControl::CreatePopupDelay)
      .Method("StartFirework", &SceneControl::StartFirework)
      .Method("ShowText", &SceneControl::ShowText)
      .Method("GetLikePoint", &SceneControl::GetLikePoint)
      .Method("GetFollowerPoint", &SceneControl::GetFollowerPoint);
}

void RegisterSceneControlTypes() {
  engine::TypeRegistry::Get().Add<SceneControl>("SceneControl");
  // A static outlives the scene objects, so it needs this reset for the start-up screen to run
  // again.
  engine::RegisterStaticReset([] {
    SceneControl::firstOpen = false;
  });
}
