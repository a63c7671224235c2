#include "platform/core/engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/audio/null_audio_backend.h"
#include "platform/core/event_system.h"
#include "platform/core/log.h"
#include "platform/core/physics_bridge.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_loader.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween.h"

namespace engine {

double RoutineClock::now = 0;
std::uint64_t RoutineClock::frame = 0;

namespace {
Engine* g_current = nullptr;
std::vector<std::function<void()>>& StaticResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

// ---------------------------------------------------------------------------------------------

namespace {
std::uint64_t NextEngineSerial() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), serial_(NextEngineSerial()) {
  if (options_.seeded) random_.Seed(options_.seed);
  tweens_ = std::make_unique<TweenManager>();
  settings_ = SettingsStore::InMemory();
  audio_ = std::make_unique<NullAudioBackend>();
  physics_ = std::make_unique<PhysicsBridge>();
  eventSystem_ = std::make_unique<EventSystem>(*this);
  g_current = this;
  for (auto& reset : StaticResets()) reset();
  TypeRegistry::Get().ResetInstances();
  RoutineClock::now = 0;
  RoutineClock::frame = 0;
}

Engine::~Engine() {
  // Everything goes, persistent or not; components see OnDestroy.
  for (auto& r : roots_) r->destroyed_ = true;
  StructureChanged();
  routines_.clear();
  while (!roots_.empty()) {
    std::unique_ptr<GameObject> root = std::move(roots_.back());
    roots_.pop_back();
    DestroyNow(*root);
  }
  tweens_.reset();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) { settings_ = std::move(store); }
void Engine::SetAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }
void Engine::SetEventSystem(std::unique_ptr<EventSystem> events) { eventSystem_ = std::move(events); }
void Engine::SetPhysics(std::unique_ptr<PhysicsBridge> physics) {
  physics_ = physics ? std::move(physics) : std::make_unique<PhysicsBridge>();
}

// ---- frame ----

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // The game's sound switch may have held the sound already; unpausing puts back what it said.
  if (paused) {
    audioWasPaused_ = audio_->paused();
    audio_->SetPaused(true);
  } else {
    audio_->SetPaused(audioWasPaused_);
  }
}

void Engine::SetSoundPaused(bool paused) {
  if (paused_) audioWasPaused_ = paused;
  else audio_->SetPaused(paused);
}

bool Engine::soundPaused() const { return paused_ ? audioWasPaused_ : audio_->paused(); }

void Engine::Tick(double frameTime) {
  g_current = this;
  frame_++;
  unscaledDeltaTime_ = frameTime;
  const double dt = paused_ ? 0.0 : frameTime;  // the game's step
  deltaTime_ = dt;
  time_ += dt;
  RoutineClock::now = time_;
  RoutineClock::frame = frame_;

  std::vector<PointerEvent> pointer;
  std::vector<TextEvent> text;
  input_.BeginFrame(pointer, text);
  if (!pointer.empty() || !text.empty()) eventSystem_->Process(pointer, text);

  fixedAccumulator_ += dt;
  // A step is due once its whole duration has passed (tiny float slack so 50 steps a second stay 50).
  while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime_) {
    fixedAccumulator_ -= fixedDeltaTime_;
    RunFixed(fixedDeltaTime_);
  }

  RunStarts();
  RunUpdates(static_cast<float>(dt));
  scheduler_.Run(time_);
  RunRoutines();
  tweens_->Update(static_cast<float>(dt));
  audio_->Update(dt);
  FlushDestroyed();
  ApplySceneLoad();
}

void Engine::CollectLive(GameObject& object, std::vector<Component*>& out) {
  if (!object.activeSelf_ || object.destroyed_) return;
  for (auto& c : object.components_)
    if (c->enabled_ && c->awoken_) out.push_back(c.get());
  for (auto& child : object.children_) CollectLive(*child, out);
}

void Engine::TreeChanged(const GameObject* where) {
  ++structureVersion_;
  ++treeVersion_;
  ++listChanges_;
  for (size_t i = 0; i < treeWatchers_.size(); ++i) treeWatchers_[i]->TreeChanged(where);
}

void Engine::ComponentSwitched(const Component& c) {
  ++structureVersion_;
  const bool updates = !c.type_ || c.type_->updates || c.type_->fixedUpdates;
  if (!c.started_ || updates) ++listChanges_;
}

void Engine::AddTreeWatcher(TreeWatcher* watcher) {
  if (std::find(treeWatchers_.begin(), treeWatchers_.end(), watcher) == treeWatchers_.end())
    treeWatchers_.push_back(watcher);
}

void Engine::RemoveTreeWatcher(TreeWatcher* watcher) { std::erase(treeWatchers_, watcher); }

void Engine::RefreshLive() {
#ifndef NDEBUG
  // Debug builds check that every change to the tree was counted.
  if (liveVersion_ == listChanges_) {
    // What of the list matters: every component that still needs its Start or has an Update or
    // FixedUpdate (a started one without either may be switched on or off meanwhile).
    auto listed = [](const std::vector<Component*>& list) {
      std::vector<Component*> out;
      for (Component* c : list)
        if (!c->started_ || !c->type_ || c->type_->updates || c->type_->fixedUpdates) out.push_back(c);
      return out;
    };
    std::vector<Component*> fresh;
    for (auto& r : roots_) CollectLive(*r, fresh);
    if (listed(fresh) != listed(frameList_)) {
      Log::Error("engine", "the live component list missed a change to the object tree");
      std::abort();
    }
  }
#endif
  if (liveVersion_ == listChanges_) return;
  frameList_.clear();
  updateList_.clear();
  fixedList_.clear();
  for (auto& r : roots_) CollectLive(*r, frameList_);
  allStarted_ = true;
  for (Component* c : frameList_) {
    allStarted_ = allStarted_ && c->started_;
    if (!c->type_ || c->type_->updates) updateList_.push_back(c);
    if (!c->type_ || c->type_->fixedUpdates) fixedList_.push_back(c);
  }
  startsDue_ = !allStarted_;
  liveVersion_ = listChanges_;
}

void Engine::RunStarts() {
  // The list as it stands when Start begins: what Start adds or wakes starts next frame.
  RefreshLive();
  if (!startsDue_) return;
  startsDue_ = false;
  const std::uint64_t version = listChanges_;
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
    c->started_ = true;
    c->RunStart();
  }
  // With nothing changed meanwhile, every listed component was live and has now started; after a
  // change the lists are made again (and the next pass starts whatever is left).
  if (version == listChanges_) allStarted_ = true;
}

void Engine::RunUpdates(float dt) {
  // updateList_ holds what was live when Start began (the lists are refreshed only at the start of
  // a fixed step or of Start); destruction is deferred, so the pointers stay valid until
  // FlushDestroyed. Once something changes, each component is checked before its call.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (!ListsHold() && (!c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_)) continue;
    c->Update(dt);
  }
}

void Engine::RunFixed(float dt) {
  RefreshLive();
  for (size_t i = 0, n = fixedList_.size(); i < n; ++i) {
    Component* c = fixedList_[i];
    if (!ListsHold() && (!c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_)) continue;
    c->FixedUpdate(dt);
  }
  physics_->Step(dt);
}

void Engine::StartRoutine(Component* owner, Routine routine) {
  if (routine.done()) return;
  auto running = std::make_unique<RunningRoutine>(RunningRoutine{owner, owner->LifeToken(), std::move(routine)});
  Routine::Handle h = running->routine.handle();
  RunningRoutine* raw = running.get();
  routines_.push_back(std::move(running));
  // The first step runs at once, up to the first wait.
  h.resume();
  if (h.promise().error) {
    Log::Error("routine", owner->type().name + ": a timed sequence failed");
    h.promise().error = nullptr;
  }
  (void)raw;
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner) r->routine.Reset();
}

void Engine::RunRoutines() {
  // Routines started while running (from a resumed step) wait for their own first wait.
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.routine.done() || r.alive.expired()) continue;
    Routine::Handle h = r.routine.handle();
    auto& p = h.promise();
    if (frame_ < p.minFrame || time_ + 1e-7 < p.wakeTime) continue;
    h.resume();
    if (p.error) {
      Log::Error("routine", "a timed sequence failed");
      p.error = nullptr;
    }
  }
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
    return r->routine.done() || r->alive.expired();
  });
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  if (parent) parent->children_.push_back(std::move(object));
  else roots_.push_back(std::move(object));
  if (!parent || parent->awakeDone_) raw->awakeDone_ = true;
  StructureChanged(*raw);
  return raw;
}

bool Engine::WakeComponent(Component& c) {
  GameObject& object = *c.owner_;
  c.awoken_ = true;
  ComponentSwitched(c);
  c.RunAwake();
  if (object.destroyed_) return false;
  if (c.enabled_ && object.activeInHierarchy()) c.OnEnable();
  return true;
}

void Engine::AwakeTree(GameObject& object) {
  if (!object.activeSelf_ || object.destroyed_) return;
  object.awakeDone_ = true;
  // Awake may add components or children; iterate by index.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->awoken_) continue;
    if (!WakeComponent(*c)) return;
  }
  for (size_t i = 0; i < object.children_.size(); ++i) AwakeTree(*object.children_[i]);
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent, std::string* error) {
  return Copy(prefab, parent, nullptr, error);
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  const Pose pose{position, rotation};
  return Copy(prefab, parent, &pose, nullptr);
}

GameObject* Engine::Copy(const Prefab& prefab, GameObject* parent, const Pose* pose, std::string* error) {
  // The first copy composes the tree; the next build from what it kept while the tree is unchanged.
  const BuildPlan* plan = prefab.object.plan_.get();
  if (plan && (plan->engine != serial_ || plan->name != prefab.name || plan->sourceFile != prefab.sourceFile ||
               plan->partFolder != prefab.partFolder))
    plan = nullptr;
  const std::string partKey =
      plan ? std::string() : "part:" + std::filesystem::path(prefab.sourceFile).lexically_normal().string();
  // A copy names the other templates of its file, as the file's objects do.
  std::shared_ptr<const SceneData> from;
  for (const std::string* key : {&prefab.sourceFile, plan ? &plan->partKey : &partKey})
    if (auto it = sceneCache_.find(*key); !from && it != sceneCache_.end()) from = it->second;
  SceneBuilder b(*this, sceneCache_, plan ? std::string() : prefab.sourceFile + " (template " + prefab.name + ")",
                 prefab.partFolder, from.get());
  GameObject* root = nullptr;
  bool built = false;
  if (plan) {
    built = b.Build(*plan, true);
    root = built ? b.roots().front().get() : nullptr;
  } else {
    root = b.AddTemplate(prefab);
    built = root && b.LoadFields();
    if (built) {
      if (std::shared_ptr<BuildPlan> made = b.MakePlan()) {
        made->engine = serial_;
        made->name = prefab.name;
        made->sourceFile = prefab.sourceFile;
        made->partFolder = prefab.partFolder;
        made->partKey = partKey;
        prefab.object.plan_ = std::move(made);
      }
    }
  }
  if (!built) {
    Log::Error("scene", b.error());
    if (error) *error = b.error();
    return nullptr;
  }
  std::unique_ptr<GameObject> owned = std::move(b.roots().front());
  owned->parent_ = parent;
  owned->persistent_ = false;
  if (parent) parent->children_.push_back(std::move(owned));
  else roots_.push_back(std::move(owned));
  StructureChanged(*root);
  // The copy is in its place when it wakes (an effect that bursts on waking bursts there).
  if (pose) {
    root->transform().SetPosition(pose->position);
    root->transform().SetRotation(pose->rotation);
  }
  if (!parent || parent->activeInHierarchy()) AwakeTree(*root);
  return root;
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.children_) mark(*c);
  };
  mark(*object);
  anyDestroyed_ = true;
  StructureChanged(*object);
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  GameObject* o = component->owner_;
  // Components go at the end of the frame as well: disable now, remove in FlushDestroyed.
  component->SetEnabled(false);
  component->life_.End();
  component->RunOnDestroy();
  scheduler_.Cancel(component, {});
  // Said while the object still holds it: watchers see what it was (a canvas, say).
  StructureChanged(*o);
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
  if (it != list.end()) {
    graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  anyDestroyed_ = true;
}

void Engine::DestroyNow(GameObject& object) {
  for (auto& child : object.children_) {
    child->destroyed_ = true;
    DestroyNow(*child);
  }
  for (auto& c : object.components_) {
    if (c->awoken_) {
      if (c->enabled_ && object.activeInHierarchy()) c->OnDisable();
      c->RunOnDestroy();
    }
    c->life_.End();
  }
  object.life_.End();
}

void Engine::FlushDestroyed() {
  graveyard_.clear();
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Remove destroyed subtrees, top-most first.
  std::function<void(std::vector<std::unique_ptr<GameObject>>&)> sweep = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    for (size_t i = 0; i < list.size();) {
      if (list[i]->destroyed_) {
        std::unique_ptr<GameObject> dead = std::move(list[i]);
        list.erase(list.begin() + static_cast<long>(i));
        DestroyNow(*dead);
        // OnDestroy handlers may destroy more; they are swept on the next flush.
      } else {
        sweep(list[i]->children_);
        ++i;
      }
    }
  };
  sweep(roots_);
  // What went was all destroyed, and the watchers heard of it then: they are not told again.
  ++structureVersion_;
  ++treeVersion_;
  ++listChanges_;
  graveyard_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

GameObject* Engine::Find(std::string_view path) const {
  size_t at = 0;
  const std::string_view first = NextName(path, &at);
  GameObject* root = first.empty() ? nullptr : FindRoot(roots_, first);
  return root ? Descend(root, path, 1) : nullptr;
}

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag == tag && o.activeInHierarchy() && !o.destroyed()) out.push_back(&o);
  });
  return out;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

size_t Engine::LiveObjectCount() const {
  size_t n = 0;
  ForEachObject([&](GameObject& o) { n += o.destroyed() ? 0 : 1; });
  return n;
}

void Engine::SendMessage(GameObject* object, std::string_view method) {
  if (!object) return;
  NullContext ctx;
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    const MethodInfo* m = c->type().FindMethod(method, 0);
    if (m && c->enabled_) m->invoke(c, Json::array(), ctx);
  }
}

// ---- scenes ----

void Engine::SetSceneList(std::vector<SceneEntry> scenes) { scenes_ = std::move(scenes); }

bool Engine::LoadSceneList(std::string* error) {
  std::filesystem::path index = options_.dataDir / "scenes" / "index.json";
  std::ifstream in(index);
  if (!in) {
    *error = index.string() + ": cannot open the scene list";
    return false;
  }
  Json j;
  try {
    j = Json::parse(in);
  } catch (const std::exception& e) {
    *error = index.string() + ": not valid JSON: " + e.what();
    return false;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    *error = index.string() + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}";
    return false;
  }
  std::vector<SceneEntry> list;
  for (const Json& e : j["scenes"]) {
    if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() ||
        !e["file"].is_string()) {
      *error = index.string() + ": entry " + std::to_string(list.size()) + " needs a name and a file";
      return false;
    }
    list.push_back({e["name"].get<std::string>(), options_.dataDir / "scenes" / e["file"].get<std::string>()});
  }
  scenes_ = std::move(list);
  return true;
}

std::string Engine::activeSceneName() const {
  return activeScene_ >= 0 && activeScene_ < static_cast<int>(scenes_.size()) ? scenes_[activeScene_].name : "";
}

bool Engine::LoadScene(int position) {
  if (position < 0 || position >= static_cast<int>(scenes_.size())) {
    Log::Error("scene", "no scene at list position " + std::to_string(position));
    return false;
  }
  pendingScene_ = position;
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return LoadScene(static_cast<int>(i));
  Log::Error("scene", "no scene named " + std::string(name));
  return false;
}

void Engine::ApplySceneLoad() {
  // Loads requested during this frame happen in order; the last one decides the scene.
  if (!pendingScene_) return;
  int position = *pendingScene_;
  pendingScene_.reset();
  std::string error;
  if (!BuildScene(position, &error)) Log::Error("scene", error);
}

bool Engine::LoadSceneNow(int position, std::string* error) {
  if (position < 0 || position >= static_cast<int>(scenes_.size())) {
    if (error) *error = "no scene at list position " + std::to_string(position);
    return false;
  }
  pendingScene_.reset();
  std::string e;
  bool ok = BuildScene(position, &e);
  if (!ok) {
    Log::Error("scene", e);
    if (error) *error = e;
  }
  return ok;
}

bool Engine::BuildScene(int position, std::string* error) {
  const SceneEntry& entry = scenes_[position];
  std::shared_ptr<SceneData>& data = sceneCache_[entry.file.string()];
  if (!data) {
    data = ReadSceneFile(entry.file, SceneFileKind::kScene, PartFolderOf(entry.file), error);
    if (!data) {
      sceneCache_.erase(entry.file.string());
      return false;
    }
  }
  // Kept by value: reading a part may add to the cache that holds `data`.
  const std::shared_ptr<SceneData> scene = data;
  SceneBuilder b(*this, sceneCache_, entry.file.string(), PartFolderOf(entry.file), scene.get());
  const Json& doc = scene->doc;
  bool built = true;
  // A persistent object kept from an earlier load changes what the file makes: composed afresh.
  if (scene->plan && !b.WouldKeepRoot(*scene->plan)) {
    built = b.Build(*scene->plan, false);
  } else {
    if (doc.contains("objects"))
      for (const Json& o : doc["objects"])
        if (!(built = b.Add(o, nullptr, true))) break;
    built = built && b.LoadFields();
    if (built && ++scene->builds > 1 && !b.keptAnyRoot()) scene->plan = b.MakePlan();
  }
  if (!built) {
    *error = b.error();
    return false;
  }
  // Accepted: the old scene goes, the new one comes.
  for (auto& r : roots_)
    if (!r->persistent_) Destroy(r.get());
  FlushDestroyed();
  activeScene_ = position;
  fixedDeltaTime_ = doc.value("fixedTimestep", 0.02f);
  std::vector<GameObject*> created;
  for (auto& r : b.roots()) {
    created.push_back(r.get());
    roots_.push_back(std::move(r));
  }
  StructureChanged();
  for (GameObject* o : created) AwakeTree(*o);
  if (onSceneLoaded) onSceneLoaded(position);
  return true;
}

std::unique_ptr<ComposedScene> Engine::ComposeSceneFile(Engine& engine, const std::filesystem::path& file,
                                                        std::string* error) {
  SceneCache cache;
  std::shared_ptr<SceneData> data = ReadSceneFile(file, SceneFileKind::kScene, PartFolderOf(file), error);
  if (!data) return nullptr;
  SceneBuilder b(engine, cache, file.string(), PartFolderOf(file), data.get());
  bool built = true;
  if (data->doc.contains("objects"))
    for (const Json& o : data->doc["objects"])
      if (!(built = b.Add(o, nullptr, true))) break;
  if (!built || !b.LoadFields()) {
    *error = b.error();
    return nullptr;
  }
  auto out = std::make_unique<ComposedScene>();
  // Each template is built as well: the scene's own, and those its parts brought that it does not
  // replace. A template may refer to the scene's objects.
  std::map<std::string, std::shared_ptr<Prefab>> templates = b.partTemplates();
  for (const auto& [name, prefab] : data->templates) templates[name] = prefab;
  for (const auto& [name, prefab] : templates) {
    SceneBuilder t(engine, cache, prefab->sourceFile + " (template " + name + ")", prefab->partFolder, data.get());
    t.SetExtraTemplates(&b.partTemplates());
    const size_t sceneRoots = b.roots().size();
    for (auto& r : b.roots()) t.roots().push_back(std::move(r));
    b.roots().clear();
    const bool ok = t.AddTemplate(*prefab) && t.LoadFields();
    for (size_t i = 0; i < t.roots().size(); ++i) {
      if (i < sceneRoots) b.roots().push_back(std::move(t.roots()[i]));
      else if (ok) out->templates[name] = std::move(t.roots()[i]);
    }
    if (!ok) {
      *error = t.error();
      return nullptr;
    }
  }
  out->objects = std::move(b.roots());
  return out;
}

bool Engine::ValidateSceneFile(Engine& engine, const std::filesystem::path& file, std::string* error) {
  return ComposeSceneFile(engine, file, error) != nullptr;
}

void EventSystem::Process(const std::vector<PointerEvent>&, const std::vector<TextEvent>&) {}

}  // namespace engine
