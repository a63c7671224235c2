// The photo service: the stage photo that ends a performance (timing, camera pose, hidden object,
// the popup), the profile photo and its file, and the file formats.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "photo/photo_file.h"
#include "photo/scene_pose_manager.h"
#include "photo/screen_recorder.h"
#include "photo/screen_shot_manager.h"
#include "platform/components/audio_source.h"
#include "platform/components/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/image/file_io.h"
#include "platform/image/image.h"
#include "platform/image/image_codec.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_control.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// Tests advance the engine in these fixed steps, so simulated time follows from the tick count
// alone: 1.6 s is 96 ticks, however slow the machine is.
constexpr double kFrame = 1.0 / 60;

// Stands in for the result popup: notes when it opened and where the camera was at that moment.
class PopupProbe : public engine::Component {
 public:
  // Static because the engine builds the probe from a prefab by its type name, leaving the test no
  // pointer to ask. The values below mean something only once `opened` is true, and TearDown puts
  // `opened` and `camera` back for the next test.
  static inline bool opened = false;
  static inline double time = 0;
  static inline engine::Camera* camera = nullptr;
  static inline Vec3 cameraPosition;
  static inline float fieldOfView = 0;

  // Records at the instant the popup is created rather than a frame later, so a camera still
  // standing in the photo pose at that point would be caught.
  void Awake() override {
    opened = true;
    time = gameObject()->engine().time();
    if (camera) {
      cameraPosition = camera->transform().position();
      fieldOfView = camera->fieldOfView;
    }
  }
  static void Reflect(engine::TypeBuilder<PopupProbe>&) {}
};

// What the renderer saw at each capture.
struct Capture {
  double time;
  Vec3 cameraPosition;
  float fieldOfView;
  // Read from the fixture's `performer` while the render call is running. A null performer counts
  // as inactive.
  bool hiddenObjectActive;
  int width, height;
};

// A picture the way the renderer hands it over, bottom row first: `bottom` below, `top` above.
std::shared_ptr<engine::Image> TwoTone(int w, int h, engine::Color bottom, engine::Color top) {
  // Three channels, as the recorder's pictures have. For h = 1920, rows 0 to 959 get `bottom` and
  // rows 960 to 1919 get `top`, so a photo that starts with the `top` colour has been flipped on
  // the way.
  auto img = std::make_shared<engine::Image>(w, h, 3);
  for (int y = 0; y < h; ++y) {
    const engine::Color c = y < h / 2 ? bottom : top;
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img->Row(y) + x * 3;
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
    }
  }
  return img;
}

// Compares three bytes with a colour, channel by channel. The wide tolerance leaves room for JPEG
// loss: with 40, pure red accepts 215 to 255 for red and 0 to 40 for green and blue, which still
// cannot be mistaken for blue or green.
bool Near(const uint8_t* p, engine::Color c, int tolerance = 40) {
  return std::abs(p[0] - static_cast<int>(c.r * 255)) <= tolerance &&
         std::abs(p[1] - static_cast<int>(c.g * 255)) <= tolerance &&
         std::abs(p[2] - static_cast<int>(c.b * 255)) <= tolerance;
}

const engine::Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0};

// A file that cannot be read comes back as an empty vector, the same as an empty file. Tests that
// rely on there being content check the size as well.
std::vector<uint8_t> Bytes(const fs::path& file) {
  auto bytes = engine::ReadFileBytes(file);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

bool LogHas(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class PhotoServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterAllTypes();
    // The registry outlives a single run of the suite, for instance when gtest repeats the tests
    // in one process, so the probe is added only if its name is not there yet.
    if (!engine::TypeRegistry::Get().Find("PopupProbe"))
      engine::TypeRegistry::Get().Add<PopupProbe>("PopupProbe");
  }

  void SetUp() override {
    static std::atomic<int> counter{0};
    // Process id plus counter gives each test its own folder, so neither a parallel run nor an
    // earlier test can leave a pp.jpg where this one looks.
    dir = fs::temp_directory_path() /
          ("encore_photo_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    top = kRed;
    // The hook is static and captures `this`, so TearDown has to clear it before the fixture goes.
    // It replaces the real renderer: it notes the state at the moment of capture and returns blue
    // below and the current `top` above. Changing `top` between captures is how tests tell one
    // photo from the next.
    engine::Camera::offscreenRenderer = [this](engine::Camera& camera, int w, int h) {
      captures.push_back({game->time(), camera.transform().position(), camera.fieldOfView,
                          performer && performer->activeSelf(), w, h});
      return TwoTone(w, h, kBlue, top);
    };
    Build(dir);
  }

  void TearDown() override {
    engine::Camera::offscreenRenderer = nullptr;
    // The recorder belongs to the engine, so the wait has to come before the reset. It also keeps
    // a late write from landing in the folder while it is being removed.
    if (recorder) recorder->WaitForWrite();
    game.reset();
    std::error_code ec;
    // A folder left read-only could not be emptied, so its rights come back first. The error code
    // keeps a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
    PopupProbe::opened = false;
    PopupProbe::camera = nullptr;
    // Taking the lines also drops them, so the next test does not find this one's messages.
    engine::Log::TakeRecent();
  }

  // The start-up scene's photo service, scene controller and a level's camera and performer,
  // made by hand. `persistent` is the player's data folder.
  void Build(const fs::path& persistent) {
    // Some tests call Build a second time. The old recorder must finish writing while it still
    // exists, and from the reset until the pointers below are set again they refer to destroyed
    // objects.
    if (recorder) recorder->WaitForWrite();
    // Reset on its own, because assigning the new engine directly would construct it while the old
    // one was still alive, and both would share static pointers such as
    // `ScreenShotManager::instance`.
    game.reset();
    engine::EngineOptions o;
    o.persistentDir = persistent;
    game = std::make_unique<engine::Engine>(o);

    sceneControl = game->CreateObject("SceneControl")->AddComponent<SceneControl>();
    auto popup = std::make_shared<engine::Prefab>();
    popup->name = "Popup";
    // The braces nest as a list holding one object holding one key and value. The type name has to
    // match the one registered in SetUpTestSuite.
    popup->object = engine::Json{{"name", "Popup"}, {"components", {{{"type", "PopupProbe"}}}}};
    sceneControl->gameStatePopupTemplate = popup;

    engine::GameObject* cameraObject = game->CreateObject("Main Camera");
    cameraObject->transform().localPosition = kHomePosition;
    camera = cameraObject->AddComponent<engine::Camera>();
    PopupProbe::camera = camera;
    performer = game->CreateObject("Performer");

    engine::GameObject* service = game->CreateObject("PhotoService");
    manager = service->AddComponent<ScreenShotManager>();
    recorder = service->AddComponent<ScreenRecorder>();
    manager->screenRecorder = recorder;
    manager->audioSource = service->AddComponent<engine::AudioSource>();
    recorder->hideObject = performer;
    recorder->Camera = camera;
    for (const char* name : {"Up", "Down"}) {
      engine::GameObject* bar = game->CreateObject(name, service);
      // Both bars start at zero size, which is the open shutter. The conditional picks which of
      // the manager's two members receives the new image.
      bar->AddComponent<engine::ui::RectTransform>()->sizeDelta = {0, 0};
      (std::string(name) == "Up" ? manager->up : manager->down) =
          bar->AddComponent<engine::ui::Image>();
    }
    // Whatever the first frame captures or logs is dropped below, so a test sees only what it
    // caused itself.
    game->Tick(kFrame);  // everything starts
    captures.clear();
    engine::Log::TakeRecent();
  }

  void Run(double seconds) {
    // The added 0.5 rounds to the nearest tick. Without it, a quotient that came out as 29.999 for
    // half a second would be cut to 29 ticks instead of 30.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) game->Tick(kFrame);
  }
  // One profile capture straight through the recorder, written to disk before it returns.
  void ProfileCapture(engine::Color color) {
    // Set before the capture because the render hook reads `top` only when it is called. Going
    // past the manager means no delay, no shutter and no camera move, so one tick is enough.
    top = color;
    recorder->CaptureScreenshot(true);
    game->Tick(kFrame);
    recorder->WaitForWrite();
  }
  engine::ui::RectTransform* BarRect(engine::ui::Image* bar) {
    return bar->gameObject()->GetComponent<engine::ui::RectTransform>();
  }

  // Differs from the photo position {0, 12, 0} used in the tests, so a camera that was not moved,
  // or not moved back, shows up.
  static constexpr Vec3 kHomePosition{0, 5, -10};
  fs::path dir;
  std::unique_ptr<engine::Engine> game;
  // This and the raw pointers below refer to objects owned by `game`. They hold until the next
  // Build, or until the test destroys the object.
  SceneControl* sceneControl = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* performer = nullptr;
  ScreenShotManager* manager = nullptr;
  ScreenRecorder* recorder = nullptr;
  std::vector<Capture> captures;
  engine::Color top = kRed;
};

TEST_F(PhotoServiceTest, StagePhotoOpensThePopupFromThePhotoPose) {
  ASSERT_EQ(ScreenShotManager::instance, manager);
  ASSERT_EQ(ScreenRecorder::instance, recorder);
  const double start = game->time();
  manager->TakeScreenShot(camera, true, {0, 12, 0}, 45);
  float tallestBar = 0;
  // The 3 s limit ends the loop if the popup never opens, and the assertion after it then reports
  // the failure.
  while (!PopupProbe::opened && game->time() - start < 3) {
    game->Tick(kFrame);
    // Sampled every frame because the shutter closes and opens again, so its greatest height can
    // be seen only while it is moving.
    tallestBar = std::max(tallestBar, BarRect(manager->up)->sizeDelta.y);
    ASSERT_TRUE(performer->activeSelf()) << "hidden only while the camera renders";
  }
  ASSERT_TRUE(PopupProbe::opened);
  EXPECT_NEAR(PopupProbe::time - start, 1.6, 0.05) << "1 s delay, 0.5 s shutter, 0.1 s wait";

  // One capture, from the photo pose, with the performer out of the picture.
  ASSERT_EQ(captures.size(), 1u);
  const Capture& c = captures[0];
  // The capture comes after the 1 s delay and the 0.5 s shutter, 0.1 s ahead of the popup. The
  // tolerance of 0.05 s is three frames.
  EXPECT_NEAR(c.time - start, 1.5, 0.05);
  EXPECT_EQ(c.cameraPosition, (Vec3{0, 12, 0}));
  EXPECT_EQ(c.fieldOfView, 45);
  // Together with the check inside the loop this pins down how long the performer is hidden:
  // inactive during the render call, active again by the time the tick returns.
  EXPECT_FALSE(c.hiddenObjectActive);
  EXPECT_EQ(c.width, 1080);
  EXPECT_EQ(c.height, 1920);

  // The camera is back in its own pose before the popup opens; the popup shows this photo.
  EXPECT_EQ(PopupProbe::cameraPosition, kHomePosition);
  // No test sets this value on the camera beforehand. It is the field of view the camera had
  // before the photo changed it to 45.
  EXPECT_EQ(PopupProbe::fieldOfView, 60);
  EXPECT_TRUE(sceneControl->isWin);
  ASSERT_NE(recorder->screenShotSprite, nullptr);
  EXPECT_EQ(sceneControl->screenShot, recorder->screenShotSprite);
  const engine::Sprite& photo = *recorder->screenShotSprite;
  EXPECT_EQ(photo.rect.width, 1080);
  EXPECT_EQ(photo.rect.height, 1920);
  EXPECT_EQ(photo.pivot, (engine::Vec2{0, 0}));
  EXPECT_EQ(photo.pixelsPerUnit, 650);
  const engine::Image& pixels = *photo.texture->pixels;
  // The hook returned blue in row 0 and red in row 1919, so finding them the other way round shows
  // that the recorder turned the picture over.
  EXPECT_TRUE(Near(pixels.Row(0), kRed)) << "the picture is kept top row first";
  EXPECT_TRUE(Near(pixels.Row(1919), kBlue));

  // The shutter closed over the whole screen and is open again; nothing went to disk.
  EXPECT_NEAR(tallestBar, 1920, 1);
  Run(0.6);
  EXPECT_EQ(BarRect(manager->up)->sizeDelta, (engine::Vec2{0, 0}));
  EXPECT_EQ(BarRect(manager->down)->sizeDelta, (engine::Vec2{0, 0}));
  // A stage photo must not touch the player's profile photo, either on disk or in memory.
  EXPECT_FALSE(fs::exists(dir / "pp.jpg"));
  EXPECT_EQ(sceneControl->profilePhoto, nullptr);
}

TEST_F(PhotoServiceTest, ProfilePhotoBecomesPpJpgAndTheNextOneReplacesIt) {
  engine::GameObject* studio = game->CreateObject("Studio");
  auto* pose = studio->AddComponent<ScenePoseManager>();
  pose->currentPP = game->CreateObject("Preview", studio)->AddComponent<engine::ui::Image>();
  pose->isLockTakePicture = true;
  recorder->Camera = camera;

  // Without arguments this takes a profile photo: no popup opens, and the camera goes to the
  // studio's own photo pose instead of one passed in.
  manager->TakeScreenShot();
  Run(0.5);
  // Loose by half a degree because the zoom may still be settling at this point. The value noted
  // at the capture itself has to be exactly 25.
  EXPECT_NEAR(camera->fieldOfView, 25, 0.5) << "zoomed in for the photo";
  EXPECT_FALSE(pose->isLockTakePicture) << "free again once the camera is in the photo pose";
  Run(1.5);
  recorder->WaitForWrite();
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0].fieldOfView, 25);
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3) << "back to the studio's resting pose";
  // The camera began with no rotation, so a pitch of 19 shows that it went to the studio's resting
  // pose and not back to wherever it was before the photo.
  EXPECT_NEAR(camera->transform().eulerAngles().x, 19, 0.01);
  EXPECT_FALSE(PopupProbe::opened) << "a profile photo opens no popup";

  // The file is what the next start loads; the picture is the new profile photo at once.
  const fs::path file = dir / "pp.jpg";
  std::shared_ptr<engine::Sprite> loaded = LoadProfilePhoto(dir);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->texture->width, 1080);
  EXPECT_EQ(loaded->texture->height, 1920);
  EXPECT_TRUE(Near(loaded->texture->pixels->Row(0), kRed)) << "the file is the right way up";
  EXPECT_TRUE(Near(loaded->texture->pixels->Row(1919), kBlue));
  // Compares pointers: the picture on show is the sprite just captured, not a copy read back from
  // the file.
  EXPECT_EQ(sceneControl->profilePhoto, recorder->screenShotSprite);
  EXPECT_EQ(pose->currentPP->sprite, recorder->screenShotSprite);
  const auto log = engine::Log::TakeRecent();
  EXPECT_TRUE(LogHas(log, "Wrote screenshot " + dir.string() + "/pp.jpg of size " +
                              std::to_string(fs::file_size(file))));

  // A second photo overwrites the same file, and leaves nothing else beside it.
  pose->isLockTakePicture = true;
  top = kGreen;
  manager->TakeScreenShot();
  Run(2);
  recorder->WaitForWrite();
  loaded = LoadProfilePhoto(dir);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(Near(loaded->texture->pixels->Row(0), kGreen));
  // Counts every entry in the folder, so a leftover temporary file or a second photo under another
  // name would both make this fail.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Every way a profile photo can be asked for without a camera to take it (none handed over, the
// studio's camera gone) keeps the player's photo, file and picture, instead of a black one.
TEST_F(PhotoServiceTest, ProfilePhotoWithoutACameraKeepsThePlayersPhoto) {
  // A real red photo comes first so that there is something to lose. With `top` then set to green,
  // a capture that slipped through would change the file as well as the sprite.
  ProfileCapture(kRed);
  const std::vector<uint8_t> before = Bytes(dir / "pp.jpg");
  const std::shared_ptr<engine::Sprite> shown = sceneControl->profilePhoto;
  ASSERT_NE(shown, nullptr);
  captures.clear();
  top = kGreen;
  const std::function<void()> paths[] = {
      [&] { recorder->CaptureScreenshot(true); },
      [&] { manager->TakeScreenShot(); },
      [&] { manager->TakePicture(true); },
      [&] { manager->DelayTakeScreenShot(true); },
  };
  // The null camera goes first because the destroyed one cannot be brought back within the test.
  for (bool cameraDestroyed : {false, true}) {
    if (cameraDestroyed) {
      // The recorder is given the camera before it is destroyed, so this round covers a camera
      // that was set and then went away. The tick lets the destruction take effect.
      recorder->Camera = camera;
      game->Destroy(camera->gameObject());
      game->Tick(kFrame);
    } else {
      recorder->Camera = nullptr;
    }
    for (size_t i = 0; i < std::size(paths); ++i) {
      // The manager has a camera of its own. Setting it again before each path gives all four the
      // same starting state.
      manager->Camera = recorder->Camera;
      paths[i]();
      // Longer than the 2 s a complete profile photo is given in the test above, so a delayed
      // capture would have had time to happen.
      Run(2.5);
      recorder->WaitForWrite();
      EXPECT_EQ(Bytes(dir / "pp.jpg"), before) << "path " << i << (cameraDestroyed ? ", camera gone" : "");
      EXPECT_EQ(sceneControl->profilePhoto, shown) << "path " << i;
    }
  }
  EXPECT_TRUE(captures.empty());
}

// Makes file writes fail while it lives: a read-only folder, or for root (who writes anywhere) a
// file size limit far below a photo's.
class FailingWrites {
 public:
  explicit FailingWrites(const fs::path& folder) : folder_(folder) {
    if (geteuid() != 0) {
      // Read and execute still allow the folder to be listed and its files opened, but no new file
      // can be created in it.
      fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
      return;
    }
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ =
        std::signal(SIGXFSZ, SIG_IGN);  // an over-long write then fails instead of killing us
    rlimit small = old_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again. The limit covers the whole process, including a write made on another
    // thread.
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    limited_ = true;
  }
  ~FailingWrites() {
    if (limited_) {
      // The limit goes back before the signal handler does. In the other order there would be a
      // moment when an over-long write could end the process.
      setrlimit(RLIMIT_FSIZE, &old_);
      std::signal(SIGXFSZ, oldSignal_);
    } else {
      fs::permissions(folder_, fs::perms::owner_all);
    }
  }

 private:
  fs::path folder_;
  bool limited_ = false;
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

TEST_F(PhotoServiceTest, FailedWriteKeepsTheOldFileAndStillShowsTheNewPhoto) {
  ProfileCapture(kRed);
  const std::vector<uint8_t> before = Bytes(dir / "pp.jpg");
  // Under the 512-byte limit a smaller photo could still be written, and the failure this test
  // depends on would not happen.
  ASSERT_GT(before.size(), 512u);
  engine::Log::TakeRecent();
  {
    // The block ends only after ProfileCapture has waited for the write, so the attempt is over
    // before the destructor makes writing possible again.
    FailingWrites failing(dir);
    ProfileCapture(kGreen);
  }
  EXPECT_EQ(Bytes(dir / "pp.jpg"), before) << "the old photo is untouched";
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "profile photo not saved"));
  ASSERT_NE(sceneControl->profilePhoto, nullptr);
  EXPECT_EQ(sceneControl->profilePhoto, recorder->screenShotSprite);
  EXPECT_TRUE(Near(sceneControl->profilePhoto->texture->pixels->Row(0), kGreen))
      << "in memory it is the new one";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "no temp file left";
}

TEST_F(PhotoServiceTest, NoUsableDataFolderStillUpdatesThePhoto) {
  // A data folder whose parent is a plain file; no data folder at all (never "/pp.jpg").
  std::ofstream(dir / "plain_file") << "x";
  const struct {
    fs::path folder;
    const char* logged;
  } cases[] = {{dir / "plain_file" / "data", "profile photo not saved"},
               {fs::path(), "no data folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    // Starts a new engine on the folder under test. `dir` itself stays as it is, so the plain file
    // is still there to block the first case.
    Build(c.folder);
    ProfileCapture(kGreen);
    ASSERT_NE(sceneControl->profilePhoto, nullptr);
    EXPECT_EQ(sceneControl->profilePhoto, recorder->screenShotSprite);
    EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), c.logged));
  }
}

TEST_F(PhotoServiceTest, FileFormatsAndTheirBytes) {
  // 3x2, every byte different, handed over bottom row first.
  recorder->captureWidth = 3;
  recorder->captureHeight = 2;
  // 3 pixels by 2 rows by 3 channels. The values run from 5 to 175 in steps of 10, so a swapped
  // row, pixel or channel changes the result.
  std::vector<uint8_t> bottomFirst(18);
  for (int i = 0; i < 18; ++i) bottomFirst[i] = static_cast<uint8_t>(10 * i + 5);
  engine::Camera::offscreenRenderer = [&](engine::Camera&, int w, int h) {
    auto img = std::make_shared<engine::Image>(w, h, 3);
    img->pixels = bottomFirst;
    return img;
  };
  // One row is 9 bytes, so the second half is the upper row. The expected order begins with 95 to
  // 175 and continues with 5 to 85.
  std::vector<uint8_t> topFirst(bottomFirst.begin() + 9, bottomFirst.end());
  topFirst.insert(topFirst.end(), bottomFirst.begin(), bottomFirst.begin() + 9);
  const std::string ppmHeader = "P6\n3 2\n255\n";

  struct Case {
    ScreenRecorder::Format format;
    const char* extension;
  } cases[] = {{ScreenRecorder::Format::RAW, "raw"},
               {ScreenRecorder::Format::PPM, "ppm"},
               {ScreenRecorder::Format::PNG, "png"},
               {ScreenRecorder::Format::JPG, "jpg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    recorder->format = c.format;
    const fs::path file = dir / (std::string("pp.") + c.extension);
    // Called with 1 by 1 while the capture size is 3 by 2, and the name is the same for either.
    EXPECT_EQ(recorder->uniqueFilename(1, 1), file.string()) << "the size never enters the name";
    engine::Log::TakeRecent();
    recorder->CaptureScreenshot(true);
    game->Tick(kFrame);
    recorder->WaitForWrite();
    const std::vector<uint8_t> bytes = Bytes(file);
    ASSERT_FALSE(bytes.empty());
    size_t dataSize = bytes.size();
    switch (c.format) {
      case ScreenRecorder::Format::RAW:
        EXPECT_EQ(bytes, bottomFirst) << "raw keeps the read-back order";
        break;
      case ScreenRecorder::Format::PPM: {
        std::vector<uint8_t> expected(ppmHeader.begin(), ppmHeader.end());
        expected.insert(expected.end(), topFirst.begin(), topFirst.end());
        EXPECT_EQ(bytes, expected) << "a PPM shows the photo the right way up";
        // The logged size counts pixel data without the header: the file has 29 bytes, 11 of them
        // header, and the log line says 18.
        dataSize -= ppmHeader.size();
        break;
      }
      case ScreenRecorder::Format::PNG: {
        engine::DecodeResult d = engine::DecodeImage(bytes);
        ASSERT_TRUE(d.ok()) << d.error;
        // PNG loses nothing, so the decoded pixels can be compared exactly. JPEG does not keep
        // exact values, so that case checks only the dimensions.
        EXPECT_EQ(d.image->pixels, topFirst);
        break;
      }
      case ScreenRecorder::Format::JPG: {
        engine::DecodeResult d = engine::DecodeImage(bytes);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.image->width, 3);
        EXPECT_EQ(d.image->height, 2);
        break;
      }
    }
    EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "Wrote screenshot " + file.string() +
                                                      " of size " + std::to_string(dataSize)));
  }
}

TEST_F(PhotoServiceTest, StageRenderTargetIsKeptOrMadeAfresh) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "made afresh");
    Build(dir);
    recorder->optimizeForManyScreenshots = keep;
    top = kRed;
    recorder->CaptureScreenshot(false);
    game->Tick(kFrame);
    std::shared_ptr<engine::Sprite> first = recorder->screenShotSprite;
    // Holding a shared pointer keeps the target alive, so the comparison after the second photo
    // cannot match a new target that happens to reuse the old address.
    std::shared_ptr<CaptureTarget> target = recorder->renderTexture;
    top = kGreen;
    recorder->CaptureScreenshot(false);
    game->Tick(kFrame);
    std::shared_ptr<engine::Sprite> second = recorder->screenShotSprite;
    ASSERT_EQ(captures.size(), 2u);
    if (keep) {
      EXPECT_NE(target, nullptr);
      EXPECT_EQ(recorder->renderTexture, target);
      // Each photo gets its own sprite but they share the texture, so the second capture
      // overwrites what the first sprite shows. Code that keeps an older stage photo has to allow
      // for this.
      EXPECT_EQ(first->texture, second->texture) << "one stage texture for every photo";
      EXPECT_TRUE(Near(first->texture->pixels->Row(0), kGreen))
          << "an earlier picture shows the newest photo";
    } else {
      EXPECT_EQ(recorder->renderTexture, nullptr);
      EXPECT_EQ(recorder->screenShot, nullptr);
      // With separate textures the first photo stays red after the second one is taken, at the
      // cost of a new texture for each capture.
      EXPECT_NE(first->texture, second->texture);
      EXPECT_TRUE(Near(first->texture->pixels->Row(0), kRed));
    }
    EXPECT_TRUE(Near(second->texture->pixels->Row(0), kGreen));
    EXPECT_FALSE(fs::exists(dir / "pp.jpg"));
    captures.clear();
  }
}

TEST_F(PhotoServiceTest, HeadlessCaptureIsBlackAtTheRightSize) {
  // With no renderer installed the capture still has to produce a picture of the requested size,
  // so the code after it has a sprite to work with.
  engine::Camera::offscreenRenderer = nullptr;
  recorder->captureWidth = 8;
  recorder->captureHeight = 4;
  recorder->Camera = camera;
  recorder->CaptureScreenshot(false);
  game->Tick(kFrame);
  ASSERT_NE(recorder->screenShotSprite, nullptr);
  const engine::Image& img = *recorder->screenShotSprite->texture->pixels;
  EXPECT_EQ(img.width, 8);
  EXPECT_EQ(img.height, 4);
  EXPECT_EQ(img.channels, 3);
  EXPECT_TRUE(std::all_of(img.pixels.begin(), img.pixels.end(), [](uint8_t b) { return b == 0; }));

  // A camera and an object to hide from a scene that has gone are not touched: still a blank
  // picture, and a log line.
  game->Destroy(camera->gameObject());
  game->Destroy(performer);
  // The object is gone after the next tick, so the fixture's pointer is cleared. The recorder's
  // own camera and hideObject are deliberately not reassigned, as the next capture is about how it
  // copes with them.
  performer = nullptr;
  game->Tick(kFrame);
  recorder->CaptureScreenshot(false);
  game->Tick(kFrame);
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "has gone"));
}

// Uses the game's own data instead of the hand-made objects above, so it checks that the start-up
// scene wires the manager, the recorder and both shutter bars together.
TEST(PhotoServiceStartup, StartUpSceneCarriesTheServiceAcrossScenes) {
  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  std::string error;
  auto game = CreateGame(o, &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  for (int i = 0; i < 120; ++i) game->Tick(kFrame);  // on to the menu
  ScreenShotManager* manager = ScreenShotManager::instance;
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(ScreenRecorder::instance, nullptr);
  EXPECT_EQ(manager->screenRecorder, ScreenRecorder::instance);
  EXPECT_NE(manager->up, nullptr);
  EXPECT_NE(manager->down, nullptr);
  // Being persistent is what lets the service live through the change from the start-up scene to
  // the menu.
  EXPECT_TRUE(manager->gameObject()->persistent());

  engine::GameObject* cameraObject = game->CreateObject("Stage Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The second argument is the result handed on to the popup, here a loss. The photo is taken
  // either way.
  manager->TakeScreenShot(camera, false, {0, 12, 0}, 45);
  // 120 ticks are 2 s, enough for the 1.6 s between the request and the popup.
  for (int i = 0; i < 120; ++i) game->Tick(kFrame);
  ASSERT_NE(SceneControl::instance, nullptr);
  EXPECT_NE(SceneControl::instance->screenShot, nullptr) << "the popup got the photo";
  EXPECT_EQ(SceneControl::instance->screenShot, ScreenRecorder::instance->screenShotSprite);
}

}  // namespace
