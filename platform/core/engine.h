// The engine: owns the stage objects of the loaded scenes, the scene list, the frame clock, the
// scheduled calls, timed sequences, tweens, the random source, the settings store, audio and input.
//
// One frame (Tick):
//   1. input events are delivered to the interface (pointer press/drag/release, text)
//   2. physics steps at the fixed step, as many as the elapsed time asks for (FixedUpdate, contacts)
//   3. Start of every component that has not started yet, then Update of every live component
//   4. scheduled calls that fell due, then timed sequences whose wait is over
//   5. tweens advance; audio advances
//   6. objects destroyed during the frame go (OnDestroy); a requested scene load happens
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/reflect_fwd.h"
#include "platform/core/scheduler.h"
#include "platform/core/tree_watcher.h"

namespace engine {

class SettingsStore;
class TweenManager;
class AudioBackend;
class PhysicsBridge;
class EventSystem;
class SceneData;

// Class-wide game state (an `instance`, a running flag) that a fresh engine must not inherit from the
// previous one in the same process: tests and the console start many games one after another.
void RegisterStaticReset(std::function<void()> reset);

struct SceneEntry {
  std::string name;
  std::filesystem::path file;
};

// A scene file built but not loaded: its objects and one copy of each template, none awake and
// none on the stage (checks and tools look at them).
struct ComposedScene {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::map<std::string, std::unique_ptr<GameObject>> templates;
};

struct EngineOptions {
  std::filesystem::path dataDir;         // scene files, animator files (the project's data folder)
  std::filesystem::path persistentDir;   // player data: settings store, photo, log
  std::shared_ptr<const void> persistentDirLock;  // held as long as the engine (a FolderLock)
  std::uint64_t seed = 0;
  bool seeded = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game code talks to (one per process at a time).
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- frame clock ----
  void Tick(double dt);
  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  // The frame's real duration, also while paused.
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  std::uint64_t frameCount() const { return frame_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // ---- pause ----
  // While something covers the whole game (a full-screen advert), the game clock stands still as
  // it does for an app sent to the background: time(), physics, scheduled calls, timed sequences
  // and tweens do not advance, Update gets a step of 0 s and the sound is held. Pointer and text
  // events still reach the interface (the cover's own buttons), and unscaledDeltaTime() keeps the
  // real frame time for what covers the game. Unpausing gives the sound back as it was.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // The game's own sound pause (its sound switch). While the engine is paused it is remembered
  // and applied when the pause ends.
  void SetSoundPaused(bool paused);
  bool soundPaused() const;

  // ---- scenes ----
  void SetSceneList(std::vector<SceneEntry> scenes);
  // Reads data/scenes/index.json (the build order of the scenes).
  bool LoadSceneList(std::string* error);
  const std::vector<SceneEntry>& sceneList() const { return scenes_; }
  // Requests a load; it happens at the end of the current frame. Unknown scenes log an error.
  bool LoadScene(int position);
  bool LoadScene(std::string_view name);
  // Loads at once (start-up, tests). Returns false with a message when the scene file is refused.
  bool LoadSceneNow(int position, std::string* error = nullptr);
  int activeScene() const { return activeScene_; }
  std::string activeSceneName() const;
  // Parses and checks a scene file (its parts and its templates included) without loading it.
  static bool ValidateSceneFile(Engine& engine, const std::filesystem::path& file, std::string* error);
  // Builds a scene file as a load would, without loading it; null with a message when refused.
  static std::unique_ptr<ComposedScene> ComposeSceneFile(Engine& engine, const std::filesystem::path& file,
                                                         std::string* error);

  // ---- objects ----
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies a template under `parent` (null: a scene root); the copy's components are created at once.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr, std::string* error = nullptr);
  // The same, placed at a world position and rotation before it wakes.
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
      for (auto& c : o.components())
        if (auto* t = c->template As<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindFirst() const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
      if (found) return;
      for (auto& c : o.components())
        if (auto* t = c->template As<T>(); t && !o.destroyed()) {
          found = t;
          return;
        }
    });
    return found;
  }
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  size_t LiveObjectCount() const;
  // Calls every operation named `method` (no arguments) on the object's components: animation events.
  void SendMessage(GameObject* object, std::string_view method);

  // ---- services ----
  Assets& assets() { return assets_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  SettingsStore& settings() { return *settings_; }
  void SetSettings(std::unique_ptr<SettingsStore> store);
  Input& input() { return input_; }
  EventSystem& events() { return *eventSystem_; }
  const EventSystem& events() const { return *eventSystem_; }
  void SetEventSystem(std::unique_ptr<EventSystem> events);
  AudioBackend& audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioBackend> audio);
  PhysicsBridge& physics() { return *physics_; }
  // Null puts back the bridge that does nothing.
  void SetPhysics(std::unique_ptr<PhysicsBridge> physics);
  const EngineOptions& options() const { return options_; }
  const std::filesystem::path& persistentDataPath() const { return options_.persistentDir; }
  const std::filesystem::path& dataPath() const { return options_.dataDir; }

  // Routines of one component.
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(const Component* owner);
  size_t RoutineCount() const { return routines_.size(); }

  // Counts changes to what is live: objects made, moved, reordered, (de)activated or destroyed,
  // components added, woken, enabled, disabled or removed. A cache of anything about the object
  // tree holds while it stands still.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Counts the changes to the tree itself: objects made, moved, reordered, (de)activated or
  // destroyed, components added or removed; not a component enabled, disabled or woken. What
  // depends only on which objects and components stand where (activeInHierarchy, an interface
  // element's way up to its canvas) holds while it stands still.
  std::uint64_t treeVersion() const { return treeVersion_; }
  // Something in the tree changed, anywhere (the scene builder, which edits it directly).
  void StructureChanged() { TreeChanged(nullptr); }
  // `where` changed: made, moved (said at the old place and at the new one), reordered,
  // (de)activated, destroyed, or a component added to it or about to be removed from it.
  void StructureChanged(const GameObject& where) { TreeChanged(&where); }

  // Tells `watcher` of every change to the tree from now on (tree_watcher.h), until removed.
  void AddTreeWatcher(TreeWatcher* watcher);
  void RemoveTreeWatcher(TreeWatcher* watcher);

  // Called before the end-of-frame scene load, and after it (the renderer and tools use these).
  std::function<void(int position)> onSceneLoaded;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneBuilder;
  struct RunningRoutine {
    Component* owner;
    std::weak_ptr<const void> alive;
    Routine routine;
  };

  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  GameObject* Copy(const Prefab& prefab, GameObject* parent, const Pose* pose, std::string* error);
  void AwakeTree(GameObject& object);
  // Wakes one component of an active object (Awake, then OnEnable when enabled and still active).
  // False when Awake destroyed the object.
  bool WakeComponent(Component& c);
  void RunStarts();
  void RunUpdates(float dt);
  void RunFixed(float dt);
  void RunRoutines();
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void ApplySceneLoad();
  bool BuildScene(int position, std::string* error);
  void TreeChanged(const GameObject* where);
  // A component was enabled, disabled or woken: the tree stands as it was.
  void ComponentSwitched(const Component& c);
  void CollectLive(GameObject& object, std::vector<Component*>& out);
  // Brings frameList_ up to date with the object tree (rebuilt only after a change).
  void RefreshLive();

  EngineOptions options_;
  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  std::optional<int> pendingScene_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  bool anyDestroyed_ = false;
  // Every live component (active object, enabled, awake) in tree order, as of liveVersion_.
  std::vector<Component*> frameList_;
  // The live components whose class has its own Update / FixedUpdate, in the same order.
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::uint64_t structureVersion_ = 1;
  std::uint64_t treeVersion_ = 1;
  std::vector<TreeWatcher*> treeWatchers_;
  // Counts the changes that may change the live lists: every change but a component that has
  // started switched on or off when its class has no Update or FixedUpdate (it stays out of
  // updateList_ and fixedList_, and Start is behind it). frameList_ is made again at the next
  // change of this count, so meanwhile it may still hold such a component switched off, or lack
  // one switched on; every use of it checks the component first.
  std::uint64_t listChanges_ = 1;
  std::uint64_t liveVersion_ = 0;
  bool startsDue_ = false;    // a live component may still need its Start
  bool allStarted_ = false;   // every component of frameList_ has started
  // Nothing changed since frameList_ was made and all of it has started: every component in the
  // lists is active, enabled, started and not destroyed.
  bool ListsHold() const { return allStarted_ && liveVersion_ == listChanges_; }

  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  bool paused_ = false;
  bool audioWasPaused_ = false;
  double fixedAccumulator_ = 0;
  float fixedDeltaTime_ = 0.02f;
  int targetFrameRate_ = -1;
  std::uint64_t frame_ = 0;

  Assets assets_;
  Random random_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<PhysicsBridge> physics_;
  std::unique_ptr<EventSystem> eventSystem_;
  Input input_;
  std::unordered_map<std::string, std::shared_ptr<SceneData>> sceneCache_;
  std::vector<std::unique_ptr<Component>> graveyard_;
  // Tells this engine's template plans from another's (a later engine may sit at the same address).
  std::uint64_t serial_;
};

}  // namespace engine
