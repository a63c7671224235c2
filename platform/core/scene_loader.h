// Scene files and the parts they instance, read and built into stage objects (the engine's own
// loader; the file forms are in docs/ARCHITECTURE.md "Scene files").
//
// Building happens in two phases so that references may point forwards: first every object and
// component (instances of parts included, their overrides applied), then every field. Nothing joins
// the stage unless all of it was accepted; the engine attaches and wakes what the builder made.
#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace engine {

class Engine;

// No file may nest its JSON deeper than this, and no object may sit deeper than this many objects
// below a root once parts are instanced: real scenes stay within ten; a file nested thousands of
// levels deep would otherwise overflow the stack of everything that walks it.
inline constexpr int kMaxSceneNesting = 256;
inline constexpr int kMaxObjectDepth = 100;

enum class SceneFileKind { kScene, kPart };

// An object list composed and checked once (parts instanced, overrides applied, types and fields
// found by name), kept so that later builds of the same list only make the objects and load their
// fields: the same objects, names, order, placement, components and field values as composing it
// again. References, assets and records are still loaded from their text on every build, since
// they resolve against what exists then, and a value that no longer resolves is refused as it
// would be; a value that stands alone (a number, a text, a colour, a list of them) is decoded once
// and each build takes a copy of it, and an event binding list is read once and only its targets
// are found on each build.
struct BuildPlan {
  struct Object {
    std::string name;
    std::string tag;
    int parent = -1;  // an index into `objects`; -1: a root
    bool active = true;
    bool persistent = false;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    std::vector<std::pair<const TypeInfo*, bool>> components;  // type and enabled flag, in order
  };
  struct Field {
    const FieldInfo* info;
    Json value;
    int file;  // an index into `files`: where the value was written
    std::shared_ptr<const void> decoded;  // the value decoded, for info->assign; null: load `value`
  };
  struct Load {
    int object;
    int component;  // its place on the object
    std::vector<Field> fields;
  };
  std::vector<Object> objects;  // parents before their children, siblings in order
  std::vector<Load> loads;      // in the order a first build loads them
  std::vector<std::string> files;
  std::map<std::string, std::shared_ptr<Prefab>> partTemplates;

  // What a template's plan was made from (Engine::Instantiate checks it before each use).
  std::uint64_t engine = 0;
  std::string name, sourceFile, partFolder;
  std::string partKey;  // the template's file as the part cache names it
};

// A parsed scene or part file and its templates.
class SceneData {
 public:
  std::filesystem::path file;
  SceneFileKind kind = SceneFileKind::kScene;
  std::string name;  // a scene's "name"; a part is named by its file
  Json doc;
  std::map<std::string, std::shared_ptr<Prefab>> templates;
  // The scene's objects as a plan, made by its second load in this engine (most scenes load once).
  std::shared_ptr<const BuildPlan> plan;
  int builds = 0;
};

// Parsed files by path (parts under "part:" + path), kept for later loads.
using SceneCache = std::unordered_map<std::string, std::shared_ptr<SceneData>>;

// Reads and checks the outer form of a scene file or a part file. `parts` is the folder its
// instances name their parts in (its templates keep it for when they are copied).
std::shared_ptr<SceneData> ReadSceneFile(const std::filesystem::path& file, SceneFileKind kind,
                                         const std::filesystem::path& parts, std::string* error);
// The part folder of a scene file: "parts" beside it.
std::filesystem::path PartFolderOf(const std::filesystem::path& sceneFile);

// Object paths: "/Root/Child" split into names.
std::vector<std::string> SplitPath(std::string_view path);
// The next name of a path from *at on (empty at its end); *at moves past it.
std::string_view NextName(std::string_view path, size_t* at);
// Follows the path's names (and "." / "..") below `from`, from its name number `start` (0: the first).
GameObject* Descend(GameObject* from, std::string_view path, size_t start);
GameObject* FindRoot(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name);

class SceneBuilder : public LoadContext {
 public:
  // `file` names the file being built in messages; `parts` is where its instances find parts;
  // `scene` (may be null) provides the templates it may refer to.
  SceneBuilder(Engine& engine, SceneCache& cache, std::string file, std::filesystem::path parts,
               const SceneData* scene);

  // Phase 1: one entry of an object list (an object, or an instance of a part) under `parent`
  // (null: a root). `sceneRoot` marks the scene's own roots, where a persistent object that
  // survived an earlier load is kept and its copy not made. The objects made at this level are
  // appended to `made`. False (with error()) when the entry is refused.
  bool Add(const Json& entry, GameObject* parent, bool sceneRoot, std::vector<GameObject*>* made = nullptr);
  // Phase 1 for a template: its one root.
  GameObject* AddTemplate(const Prefab& prefab);
  // Phase 2: every field of every component made.
  bool LoadFields();

  // After both phases succeeded: what was built, as a plan (null if it cannot be one).
  std::shared_ptr<BuildPlan> MakePlan() const;
  // Both phases from a plan: its objects and fields, as composing its file again would make them.
  // `asTemplate`: its one root is the template root that "^/" names. False with error().
  bool Build(const BuildPlan& plan, bool asTemplate);
  // Persistent roots kept from an earlier load in place of this scene's copies.
  bool keptAnyRoot() const { return !skippedRoots_.empty(); }
  // Whether building the plan as a scene would keep a persistent root of an earlier load.
  bool WouldKeepRoot(const BuildPlan& plan) const;

  const std::string& error() const { return error_; }
  std::vector<std::unique_ptr<GameObject>>& roots() { return newRoots_; }
  // Templates the instanced parts brought, for the scene to refer to (its own come first).
  const std::map<std::string, std::shared_ptr<Prefab>>& partTemplates() const { return partTemplates_; }
  void SetExtraTemplates(const std::map<std::string, std::shared_ptr<Prefab>>* extra) { extraTemplates_ = extra; }

  // LoadContext
  GameObject* FindObject(std::string_view path, std::string* error) override;
  std::shared_ptr<Prefab> FindTemplate(std::string_view name, std::string* error) override;
  std::shared_ptr<Sprite> FindSprite(std::string_view name, std::string* error) override;
  std::shared_ptr<Texture> FindTexture(std::string_view name, std::string* error) override;
  std::shared_ptr<SoundClip> FindSound(std::string_view name, std::string* error) override;
  std::shared_ptr<AnimatorController> FindAnimator(std::string_view name, std::string* error) override;
  std::shared_ptr<MeshAsset> FindMesh(std::string_view name, std::string* error) override;

 private:
  // Where a field's value was written: the file (an index into files_) of the scene, the part or
  // the override that set it last.
  struct FieldSource {
    const Json* value;
    int file;
  };
  struct Pending {
    Component* component;  // null once an override removed it
    GameObject* object;
    std::map<std::string, FieldSource> fields;  // by name, as a flat file lists them
  };
  struct Instance;

  bool AddEntry(const Json& j, GameObject* parent, bool sceneRoot, int depth, std::vector<GameObject*>* made);
  bool AddObject(const Json& j, GameObject* parent, bool sceneRoot, int depth, std::vector<GameObject*>* made);
  bool AddInstance(const Json& j, GameObject* parent, bool sceneRoot, int depth, std::vector<GameObject*>* made);
  bool AddComponent(const Json& c, GameObject* object, bool mayPlace);
  bool SetPlacement(GameObject* object, const Json& j);
  bool ApplyOverrides(const Json& overrides, Instance& instance);
  bool ApplyChange(GameObject* object, const Json& change, const Instance& instance);
  void SetFields(Component* component, const Json& fields);
  // "Type" is the first component of that type on the object, "Type#2" the second.
  Component* FindComponent(GameObject* object, const std::string& key);
  void Forget(GameObject& object);
  void Forget(Component* component);
  std::shared_ptr<SceneData> LoadPart(const std::string& name, std::string* error);
  int FileIndex(const std::string& file);
  bool Fail(const std::string& objectPath, const std::string& message) { return FailIn(current_, objectPath, message); }
  bool FailIn(int file, const std::string& objectPath, const std::string& message);

  Engine& engine_;
  SceneCache& cache_;
  std::filesystem::path parts_;
  const SceneData* scene_;
  const std::map<std::string, std::shared_ptr<Prefab>>* extraTemplates_ = nullptr;
  std::map<std::string, std::shared_ptr<Prefab>> partTemplates_;
  std::vector<std::shared_ptr<SceneData>> heldParts_;  // the JSON that pending fields point into
  std::vector<std::string> files_;
  int current_ = 0;                      // the file whose entries are being built
  std::vector<std::string> partStack_;   // the parts being instanced, outermost first
  std::vector<std::string> skippedRoots_;
  GameObject* templateRoot_ = nullptr;
  GameObject* self_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> newRoots_;
  std::vector<Pending> pending_;
  std::unordered_map<const Component*, size_t> pendingOf_;
  std::string error_;
};

}  // namespace engine
