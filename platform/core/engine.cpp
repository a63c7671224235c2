#include "platform/core/engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/audio/null_audio_backend.h"
#include "platform/core/event_system.h"
#include "platform/core/log.h"
#include "platform/core/physics_bridge.h"
#include "platform/core/reflect.h"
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

// A parsed scene file and its templates.
class SceneData {
 public:
  std::filesystem::path file;
  std::string name;
  Json doc;
  std::map<std::string, std::shared_ptr<Prefab>> templates;
};

namespace {

std::shared_ptr<SceneData> ParseSceneFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = file.string() + ": cannot open scene file";
    return nullptr;
  }
  auto data = std::make_shared<SceneData>();
  data->file = file;
  try {
    data->doc = Json::parse(in);
  } catch (const std::exception& e) {
    *error = file.string() + ": not valid JSON: " + e.what();
    return nullptr;
  }
  const Json& d = data->doc;
  if (!d.is_object()) {
    *error = file.string() + ": a scene file holds one JSON object";
    return nullptr;
  }
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (it.key() != "name" && it.key() != "objects" && it.key() != "templates" && it.key() != "fixedTimestep" &&
        it.key() != "comment") {
      *error = file.string() + ": unknown scene key '" + it.key() + "'";
      return nullptr;
    }
  }
  if (!d.contains("name") || !d["name"].is_string()) {
    *error = file.string() + ": the scene needs a \"name\"";
    return nullptr;
  }
  data->name = d["name"].get<std::string>();
  if (d.contains("templates")) {
    if (!d["templates"].is_object()) {
      *error = file.string() + ": \"templates\" must be an object of name -> object";
      return nullptr;
    }
    for (auto it = d["templates"].begin(); it != d["templates"].end(); ++it) {
      auto p = std::make_shared<Prefab>();
      p->name = it.key();
      p->sourceFile = file.string();
      p->object = it.value();
      data->templates[it.key()] = std::move(p);
    }
  }
  return data;
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

GameObject* Descend(GameObject* from, const std::vector<std::string>& parts, size_t start) {
  GameObject* o = from;
  for (size_t i = start; o && i < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    if (parts[i] == "..") o = o->parent();
    else o = o->FindChild(parts[i]);
  }
  return o;
}

GameObject* FindRoot(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name) {
  for (auto& r : roots)
    if (r->name == name && !r->destroyed()) return r.get();
  return nullptr;
}

}  // namespace

// Builds stage objects from scene-file JSON: first every object and component, then every field (so
// references may point forwards), then nothing is attached unless all of it was accepted.
class SceneBuilder : public LoadContext {
 public:
  SceneBuilder(Engine& engine, std::string file, const SceneData* scene)
      : engine_(engine), file_(std::move(file)), scene_(scene) {}

  GameObject* FindObject(std::string_view path, std::string* error) override {
    GameObject* found = nullptr;
    std::vector<std::string> parts = SplitPath(path);
    if (path.starts_with("^")) {
      if (templateRoot_) found = Descend(templateRoot_, parts, 1);
    } else if (path.starts_with(".")) {
      if (self_) found = Descend(self_, parts, 0);
    } else if (path.starts_with("/") && !parts.empty()) {
      GameObject* root = FindRoot(newRoots_, parts[0]);
      if (!root) root = FindRoot(engine_.roots(), parts[0]);
      found = root ? Descend(root, parts, 1) : nullptr;
    }
    if (!found && error) *error = "no object at path \"" + std::string(path) + "\"";
    return found;
  }
  std::shared_ptr<Prefab> FindTemplate(std::string_view name, std::string* error) override {
    if (scene_) {
      auto it = scene_->templates.find(std::string(name));
      if (it != scene_->templates.end()) return it->second;
    }
    if (extraTemplates_) {
      auto it = extraTemplates_->find(std::string(name));
      if (it != extraTemplates_->end()) return it->second;
    }
    if (error) *error = "unknown template \"" + std::string(name) + "\"";
    return nullptr;
  }
  std::shared_ptr<Sprite> FindSprite(std::string_view name, std::string* error) override {
    auto s = engine_.assets().FindSprite(name);
    if (!s && engine_.assets().spriteFactory) {
      s = engine_.assets().spriteFactory(name);
      if (s) engine_.assets().Add(s);
    }
    if (!s && error) *error = "unknown sprite \"" + std::string(name) + "\"";
    return s;
  }
  std::shared_ptr<Texture> FindTexture(std::string_view name, std::string* error) override {
    auto t = engine_.assets().FindTexture(name);
    if (!t && engine_.assets().textureFactory) {
      t = engine_.assets().textureFactory(name);
      if (t) engine_.assets().Add(t);
    }
    if (!t && error) *error = "unknown texture \"" + std::string(name) + "\"";
    return t;
  }
  std::shared_ptr<SoundClip> FindSound(std::string_view name, std::string* error) override {
    auto s = engine_.assets().FindSound(name);
    if (!s && error) *error = "unknown sound \"" + std::string(name) + "\"";
    return s;
  }
  std::shared_ptr<AnimatorController> FindAnimator(std::string_view name, std::string* error) override {
    auto a = engine_.assets().FindAnimator(name);
    if (!a && error) *error = "unknown animator controller \"" + std::string(name) + "\"";
    return a;
  }
  std::shared_ptr<MeshAsset> FindMesh(std::string_view name, std::string* error) override {
    auto m = engine_.assets().FindMesh(name);
    if (!m && error) *error = "unknown mesh \"" + std::string(name) + "\"";
    return m;
  }

  // Phase 1. Returns null (with error_ set) when the object description is not acceptable.
  GameObject* Create(const Json& j, GameObject* parent, bool isRoot) {
    if (!j.is_object()) return Fail("", "an object must be a JSON object");
    std::string name = j.value("name", std::string("Object"));
    if (!j.contains("name") || !j["name"].is_string()) return Fail(name, "an object needs a string \"name\"");
    std::string path = (parent ? parent->Path() : std::string()) + "/" + name;
    for (auto it = j.begin(); it != j.end(); ++it) {
      static const char* kKeys[] = {"name",  "tag",      "active",     "persistent", "position",
                                    "rotation", "scale", "components", "children",   "comment"};
      if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
        return Fail(path, "unknown object key '" + it.key() + "'");
    }
    bool persistent = j.value("persistent", false);
    if (persistent && isRoot && !parent) {
      GameObject* existing = FindRoot(engine_.roots(), name);
      if (existing && existing->persistent()) {
        // The survivor of an earlier load keeps its place; this copy is not made.
        skipped_ = true;
        return nullptr;
      }
    }
    auto object = std::make_unique<GameObject>(engine_, name);
    GameObject* raw = object.get();
    raw->parent_ = parent;
    std::string error;
    NullContext none;
    if (j.contains("tag") && !(Codec<std::string>::Load(raw->tag, j["tag"], none)).empty())
      return Fail(path, "tag: expected a string");
    if (j.contains("active") && !j["active"].is_boolean()) return Fail(path, "active: expected true or false");
    raw->activeSelf_ = j.value("active", true);
    if (j.contains("position") && !(error = Codec<Vec3>::Load(raw->transform().localPosition, j["position"], none)).empty())
      return Fail(path, "position: " + error);
    if (j.contains("rotation")) {
      Vec3 euler;
      if (!(error = Codec<Vec3>::Load(euler, j["rotation"], none)).empty()) return Fail(path, "rotation: " + error);
      raw->transform().SetLocalEulerAngles(euler);
    }
    if (j.contains("scale") && !(error = Codec<Vec3>::Load(raw->transform().localScale, j["scale"], none)).empty())
      return Fail(path, "scale: " + error);
    if (persistent) raw->persistent_ = true;

    if (parent) parent->children_.push_back(std::move(object));
    else newRoots_.push_back(std::move(object));

    if (j.contains("components")) {
      if (!j["components"].is_array()) return Fail(path, "components: expected a list");
      for (const Json& c : j["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          return Fail(path, "a component needs a string \"type\"");
        for (auto it = c.begin(); it != c.end(); ++it)
          if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
            return Fail(path, "component " + c["type"].get<std::string>() + ": unknown key '" + it.key() + "'");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || !type->create) return Fail(path, "unknown component '" + typeName + "'");
        std::unique_ptr<Component> comp = type->create();
        comp->owner_ = raw;
        comp->type_ = type;
        if (c.contains("enabled")) {
          if (!c["enabled"].is_boolean()) return Fail(path, typeName + ".enabled: expected true or false");
          comp->enabled_ = c["enabled"].get<bool>();
        }
        if (c.contains("fields")) {
          if (!c["fields"].is_object()) return Fail(path, typeName + ": fields must be an object");
          pending_.push_back({comp.get(), &c["fields"], raw});
        }
        raw->components_.push_back(std::move(comp));
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) return Fail(path, "children: expected a list");
      for (const Json& child : j["children"]) {
        if (!Create(child, raw, false) && !error_.empty()) return nullptr;
      }
    }
    return raw;
  }

  // Phase 2.
  bool LoadFields() {
    for (const Pending& p : pending_) {
      self_ = p.object;
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* f = p.component->type().FindField(it.key());
        std::string where = p.object->Path();
        std::string field = p.component->type().name + "." + it.key();
        if (!f || !f->load) {
          Fail(where, "unknown field '" + field + "'");
          return false;
        }
        if (!f->editor) {
          Fail(where, "field '" + field + "' is run-time state, not an editor value");
          return false;
        }
        std::string error = f->load(*p.component, it.value(), *this);
        if (!error.empty()) {
          Fail(where, "field '" + field + "': " + error);
          return false;
        }
      }
    }
    self_ = nullptr;
    return true;
  }

  GameObject* Fail(const std::string& objectPath, const std::string& message) {
    if (error_.empty())
      error_ = file_ + ": object '" + (objectPath.empty() ? std::string("?") : objectPath) + "': " + message;
    return nullptr;
  }

  struct Pending {
    Component* component;
    const Json* fields;
    GameObject* object;
  };

  Engine& engine_;
  std::string file_;
  const SceneData* scene_;
  const std::map<std::string, std::shared_ptr<Prefab>>* extraTemplates_ = nullptr;
  GameObject* templateRoot_ = nullptr;
  GameObject* self_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> newRoots_;
  std::vector<Pending> pending_;
  std::string error_;
  bool skipped_ = false;
};

// ---------------------------------------------------------------------------------------------

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (options_.seeded) random_.Seed(options_.seed);
  tweens_ = std::make_unique<TweenManager>();
  settings_ = SettingsStore::InMemory();
  audio_ = std::make_unique<NullAudioBackend>();
  physics_ = std::make_unique<PhysicsBridge>();
  eventSystem_ = std::make_unique<EventSystem>(*this);
  g_current = this;
  for (auto& reset : StaticResets()) reset();
  RoutineClock::now = 0;
  RoutineClock::frame = 0;
}

Engine::~Engine() {
  // Everything goes, persistent or not; components see OnDestroy.
  for (auto& r : roots_) r->destroyed_ = true;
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

void Engine::Tick(double dt) {
  g_current = this;
  frame_++;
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

void Engine::RunStarts() {
  frameList_.clear();
  for (auto& r : roots_) CollectLive(*r, frameList_);
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunUpdates(float dt) {
  // frameList_ holds what was live at the start of the frame; destruction is deferred, so the
  // pointers stay valid until FlushDestroyed.
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (!c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
    c->Update(dt);
  }
}

void Engine::RunFixed(float dt) {
  std::vector<Component*> list;
  for (auto& r : roots_) CollectLive(*r, list);
  for (Component* c : list) {
    if (!c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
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
  return raw;
}

void Engine::AwakeTree(GameObject& object) {
  if (!object.activeSelf_ || object.destroyed_) return;
  object.awakeDone_ = true;
  // Awake may add components or children; iterate by index.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->awoken_) continue;
    c->awoken_ = true;
    c->Awake();
    if (object.destroyed_) return;
    if (c->enabled_ && object.activeInHierarchy()) c->OnEnable();
  }
  for (size_t i = 0; i < object.children_.size(); ++i) AwakeTree(*object.children_[i]);
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent, std::string* error) {
  SceneBuilder b(*this, prefab.sourceFile + " (template " + prefab.name + ")", nullptr);
  GameObject* root = b.Create(prefab.object, nullptr, false);
  if (root) {
    b.templateRoot_ = root;
    b.newRoots_.back()->name = prefab.object.value("name", prefab.name);
  }
  if (!root || !b.LoadFields()) {
    Log::Error("scene", b.error_);
    if (error) *error = b.error_;
    return nullptr;
  }
  std::unique_ptr<GameObject> owned = std::move(b.newRoots_.front());
  owned->parent_ = parent;
  owned->persistent_ = false;
  if (parent) parent->children_.push_back(std::move(owned));
  else roots_.push_back(std::move(owned));
  if (!parent || parent->activeInHierarchy()) AwakeTree(*root);
  return root;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject* o = Instantiate(prefab, parent);
  if (o) {
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
  }
  return o;
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.children_) mark(*c);
  };
  mark(*object);
  anyDestroyed_ = true;
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  GameObject* o = component->owner_;
  // Components go at the end of the frame as well: disable now, remove in FlushDestroyed.
  component->SetEnabled(false);
  component->life_.End();
  component->OnDestroy();
  scheduler_.Cancel(component, {});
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
      c->OnDestroy();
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
  graveyard_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

GameObject* Engine::Find(std::string_view path) const {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  GameObject* root = FindRoot(roots_, parts[0]);
  return root ? Descend(root, parts, 1) : nullptr;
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
    data = ParseSceneFile(entry.file, error);
    if (!data) return false;
  }
  SceneBuilder b(*this, entry.file.string(), data.get());
  const Json& doc = data->doc;
  if (doc.contains("objects")) {
    if (!doc["objects"].is_array()) {
      *error = entry.file.string() + ": \"objects\" must be a list";
      return false;
    }
    for (const Json& o : doc["objects"]) {
      b.skipped_ = false;
      if (!b.Create(o, nullptr, true) && !b.skipped_) break;
    }
  }
  if (!b.error_.empty() || !b.LoadFields()) {
    *error = b.error_;
    return false;
  }
  // Accepted: the old scene goes, the new one comes.
  for (auto& r : roots_)
    if (!r->persistent_) Destroy(r.get());
  FlushDestroyed();
  activeScene_ = position;
  fixedDeltaTime_ = doc.value("fixedTimestep", 0.02f);
  std::vector<GameObject*> created;
  for (auto& r : b.newRoots_) {
    created.push_back(r.get());
    roots_.push_back(std::move(r));
  }
  for (GameObject* o : created) AwakeTree(*o);
  if (onSceneLoaded) onSceneLoaded(position);
  return true;
}

bool Engine::ValidateSceneFile(Engine& engine, const std::filesystem::path& file, std::string* error) {
  std::shared_ptr<SceneData> data = ParseSceneFile(file, error);
  if (!data) return false;
  SceneBuilder b(engine, file.string(), data.get());
  if (data->doc.contains("objects")) {
    for (const Json& o : data->doc["objects"]) {
      b.skipped_ = false;
      if (!b.Create(o, nullptr, true) && !b.skipped_) break;
    }
  }
  if (!b.error_.empty() || !b.LoadFields()) {
    *error = b.error_;
    return false;
  }
  // Templates are checked by building each of them as well.
  for (auto& [name, prefab] : data->templates) {
    SceneBuilder t(engine, file.string() + " (template " + name + ")", data.get());
    for (auto& r : b.newRoots_) t.newRoots_.push_back(std::move(r));  // let templates refer to scene objects
    GameObject* root = t.Create(prefab->object, nullptr, false);
    if (root) t.templateRoot_ = root;
    if (!root || !t.LoadFields()) {
      *error = t.error_;
      return false;
    }
    for (auto& r : t.newRoots_) b.newRoots_.push_back(std::move(r));
  }
  return true;
}

void EventSystem::Process(const std::vector<PointerEvent>&, const std::vector<TextEvent>&) {}

}  // namespace engine
