/*
 * Turns scene and part files into trees of objects and components. ReadSceneFile parses and checks
 * one file; SceneBuilder then works in two passes. The first makes objects and components and only
 * notes their field values in pending_, as pointers into the JSON, which must therefore outlive
 * the second. The second, LoadFields, decodes the values once the whole tree stands, so a field
 * may refer to an object made after its own. MakePlan flattens a built tree into indexed lists
 * from which Build repeats the work without reading JSON files. Failures return false or null, and
 * FailIn keeps the first message.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <fstream>

#include "platform/core/engine.h"

namespace engine {

namespace {

const char* KindName(SceneFileKind kind) { return kind == SceneFileKind::kPart ? "part file" : "scene file"; }

// A path to quote in a message: one many levels deep keeps its first and last names.
std::string ShortPath(const std::string& path) {
  // Up to 8 names pass unchanged. With 9, such as /a/b/c/d/e/f/g/h/i, the first and last three
  // stay and the result is "/a/b/c/... (3 more)/g/h/i".
  const std::vector<std::string> names = SplitPath(path);
  if (names.size() <= 8) return path;
  std::string out;
  for (size_t i = 0; i < 3; ++i) out += "/" + names[i];
  out += "/... (" + std::to_string(names.size() - 6) + " more)";
  for (size_t i = names.size() - 3; i < names.size(); ++i) out += "/" + names[i];
  return out;
}

// Walks the document without recursion and refuses one nested deeper than kMaxSceneNesting; the
// message names the deepest object reached (by the names of the objects on the way down).
std::string CheckNesting(const Json& doc) {
  struct Step {
    const Json* value;
    int depth;
    int named;  // the nearest enclosing object with a name, an index into `names`
  };
  // Names form chains through `parent`, so an open branch needs no path string of its own; the
  // path is put together only when a message needs it. The string pointers lead into the document,
  // which does not change during the walk.
  struct Name {
    const std::string* name;
    int parent;
  };
  // The document's own "name" is the scene's, not an object's.
  std::vector<Step> stack;
  // The document itself is level 1, so its direct values start at level 2, with -1 for "no named
  // object above".
  for (const Json& child : doc) stack.push_back({&child, 2, -1});
  std::vector<Name> names;
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    const Json& value = *step.value;
    int named = step.named;
    if (value.is_object()) {
      auto it = value.find("name");
      if (it != value.end() && it->is_string()) {
        names.push_back({&it->get_ref<const std::string&>(), named});
        named = static_cast<int>(names.size()) - 1;
      }
    }
    // Scalars count as a level too. A value at exactly kMaxSceneNesting passes; its children, one
    // level further down, do not.
    if (step.depth > kMaxSceneNesting) {
      std::string path;
      // Runs from the innermost name outwards, hence each name is put in front of what is there.
      for (int i = named; i >= 0; i = names[static_cast<size_t>(i)].parent)
        path = "/" + *names[static_cast<size_t>(i)].name + path;
      return "object '" + (path.empty() ? std::string("?") : ShortPath(path)) + "': the file nests deeper than " +
             std::to_string(kMaxSceneNesting) + " levels here";
    }
    if (value.is_structured())
      for (const Json& child : value) stack.push_back({&child, step.depth + 1, named});
  }
  return {};
}

// With no '/' and no '.' allowed, a name such as "../x" is refused, and LoadPart can join the name
// to the part folder without leaving it.
bool IsPartName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// An object counts as within itself; ApplyOverrides leaves out that case by comparing targets
// first.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A root has depth 0, its child 1.
int DepthOf(const GameObject* object) {
  int depth = 0;
  for (const GameObject* o = object->parent(); o; o = o->parent()) ++depth;
  return depth;
}

// `j` must be a JSON object, since key() throws on other kinds; callers check that first. Stops at
// the first key not in the list and hands it back for the message.
template <class List>
bool OnlyKeys(const Json& j, const List& allowed, std::string* unknown) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(allowed), std::end(allowed), it.key()) == std::end(allowed)) {
      *unknown = it.key();
      return false;
    }
  return true;
}

}  // namespace

// "levels/dock.json" gives "levels/parts", so scenes in one folder share their parts.
std::filesystem::path PartFolderOf(const std::filesystem::path& sceneFile) {
  return sceneFile.parent_path() / "parts";
}

// `error` must not be null: it is written without a test. The checks run from the outside in, and
// each later one relies on the earlier: keys are looked up only after the document is known to be
// an object, and values are read only after their kind is known.
std::shared_ptr<SceneData> ReadSceneFile(const std::filesystem::path& file, SceneFileKind kind,
                                         const std::filesystem::path& parts, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = file.string() + ": cannot open " + KindName(kind);
    return nullptr;
  }
  auto data = std::make_shared<SceneData>();
  data->file = file;
  data->kind = kind;
  try {
    data->doc = Json::parse(in);
  } catch (const std::exception& e) {
    *error = file.string() + ": not valid JSON: " + e.what();
    return nullptr;
  }
  const Json& d = data->doc;
  if (!d.is_object()) {
    *error = file.string() + ": a " + KindName(kind) + " holds one JSON object";
    return nullptr;
  }
  // Comes before the build, where AddEntry and AddObject recurse through children, so the depth of
  // a file cannot exhaust the call stack there.
  if (std::string nesting = CheckNesting(d); !nesting.empty()) {
    *error = file.string() + ": " + nesting;
    return nullptr;
  }
  static const std::string kSceneKeys[] = {"name", "objects", "templates", "fixedTimestep", "comment"};
  static const std::string kPartKeys[] = {"objects", "templates", "comment"};
  std::string unknown;
  if (kind == SceneFileKind::kScene && !OnlyKeys(d, kSceneKeys, &unknown)) {
    *error = file.string() + ": unknown scene key '" + unknown + "'";
    return nullptr;
  }
  if (kind == SceneFileKind::kPart && !OnlyKeys(d, kPartKeys, &unknown)) {
    *error = file.string() + ": unknown part key '" + unknown + "'" +
             (unknown == "name" ? " (a part is named by its file)"
              : unknown == "fixedTimestep" ? " (the fixed step belongs to the scene)"
                                           : "");
    return nullptr;
  }
  if (kind == SceneFileKind::kScene) {
    // contains() has to come first: operator[] on a const Json with a missing key is undefined
    // behavior, not a null value.
    if (!d.contains("name") || !d["name"].is_string()) {
      *error = file.string() + ": the scene needs a \"name\"";
      return nullptr;
    }
    // 0.02 and 1 pass; 0, -0.5, 1.5 and "0.02" as a string are refused.
    if (d.contains("fixedTimestep") && (!d["fixedTimestep"].is_number() || !(d["fixedTimestep"].get<double>() > 0) ||
                                        d["fixedTimestep"].get<double>() > 1)) {
      *error = file.string() + ": \"fixedTimestep\" is the physics step in seconds, a number above 0, at most 1";
      return nullptr;
    }
    data->name = d["name"].get<std::string>();
  } else {
    // "parts/door.json" becomes "door", the same name an "instance" entry uses for it.
    data->name = file.stem().string();
  }
  if (d.contains("objects") && !d["objects"].is_array()) {
    *error = file.string() + ": \"objects\" must be a list";
    return nullptr;
  }
  if (d.contains("templates")) {
    if (!d["templates"].is_object()) {
      *error = file.string() + ": \"templates\" must be an object of name -> object";
      return nullptr;
    }
    // The template bodies are not checked here; a malformed one fails when it is built. The part
    // folder goes along because a template's entry may itself be an instance, which needs a folder
    // to find its part in.
    for (auto it = d["templates"].begin(); it != d["templates"].end(); ++it) {
      auto p = std::make_shared<Prefab>();
      p->name = it.key();
      p->sourceFile = file.string();
      p->object = it.value();
      p->partFolder = parts.string();
      data->templates[it.key()] = std::move(p);
    }
  }
  return data;
}

// Empty names vanish: "/A//B/" gives {"A", "B"}, and "/" gives an empty list, which ApplyOverrides
// refuses.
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

// The same splitting as SplitPath, one name at a time and without allocating. For "/Root/Child"
// with *at 0 it returns "Root" and leaves *at at 5, then "Child" and 11, then an empty view, which
// means the end. The views point into `path`.
std::string_view NextName(std::string_view path, size_t* at) {
  while (*at < path.size() && path[*at] == '/') ++*at;
  const size_t begin = *at;
  while (*at < path.size() && path[*at] != '/') ++*at;
  return path.substr(begin, *at - begin);
}

// `start` counts the leading names the caller has already resolved. From Root with "/Root/A/../B"
// and start 1, "Root" is skipped, A is entered and left again, and Root's child B is returned. A
// missing child, or ".." above a root, makes `o` null and ends the loop. A path with no names left
// returns `from` itself.
GameObject* Descend(GameObject* from, std::string_view path, size_t start) {
  GameObject* o = from;
  size_t at = 0;
  for (size_t i = 0; o; ++i) {
    const std::string_view name = NextName(path, &at);
    if (name.empty()) break;
    if (i < start || name == ".") continue;
    if (name == "..") o = o->parent();
    else o = o->FindChild(name);
  }
  return o;
}

// Destroyed objects may still be in the list and are passed over. With two live roots of one name
// the first wins.
GameObject* FindRoot(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name) {
  for (auto& r : roots)
    if (r->name == name && !r->destroyed()) return r.get();
  return nullptr;
}

// ---- the builder ----------------------------------------------------------------------------

// One instance of a part being built: what it made, and where.
struct SceneBuilder::Instance {
  std::string part;
  // Null when the part's roots go into newRoots_ instead of under an object.
  GameObject* parent;
  std::vector<GameObject*> roots;    // the part's roots as made here (removed ones leave)
  std::vector<std::string> skipped;  // persistent roots kept from an earlier load
};

SceneBuilder::SceneBuilder(Engine& engine, SceneCache& cache, std::string file, std::filesystem::path parts,
                           const SceneData* scene)
    : engine_(engine), cache_(cache), parts_(std::move(parts)), scene_(scene) {
  // Index 0 is the file being loaded; FailIn takes a higher index to mean a part.
  files_.push_back(std::move(file));
}

// The first character picks the starting point: "^" the template's root, "." the object whose
// fields are being loaded, "/" a root by name. Any other path finds nothing, as do "^" without a
// template root and "." outside field loading, when self_ is null.
GameObject* SceneBuilder::FindObject(std::string_view path, std::string* error) {
  GameObject* found = nullptr;
  if (path.starts_with("^")) {
    if (templateRoot_) found = Descend(templateRoot_, path, 1);
  } else if (path.starts_with(".")) {
    if (self_) found = Descend(self_, path, 0);
  } else if (path.starts_with("/")) {
    size_t at = 0;
    const std::string_view first = NextName(path, &at);
    // Objects being built come before those already in the engine, so a new root hides an old one
    // of the same name. Once a new root matches, a missing child is an error; the old root is not
    // tried.
    GameObject* root = first.empty() ? nullptr : FindRoot(newRoots_, first);
    if (!root && !first.empty()) root = FindRoot(engine_.roots(), first);
    found = root ? Descend(root, path, 1) : nullptr;
  }
  if (!found && error) *error = "no object at path \"" + std::string(path) + "\"";
  return found;
}

std::shared_ptr<Prefab> SceneBuilder::FindTemplate(std::string_view name, std::string* error) {
  using Templates = std::map<std::string, std::shared_ptr<Prefab>>;
  // The order decides between equal names: the scene's own templates, then the extra ones, then
  // those brought in by parts. A scene can thus replace a part's template by using its name.
  const Templates* lists[] = {scene_ ? &scene_->templates : nullptr, extraTemplates_, &partTemplates_};
  for (const Templates* list : lists) {
    if (!list) continue;
    auto it = list->find(std::string(name));
    if (it != list->end()) return it->second;
  }
  if (error) *error = "unknown template \"" + std::string(name) + "\"";
  return nullptr;
}

std::shared_ptr<Sprite> SceneBuilder::FindSprite(std::string_view name, std::string* error) {
  auto s = engine_.assets().FindSprite(name);
  // The factory is the fallback for a sprite not yet among the assets. What it makes is handed to
  // Add, so the asset store knows it too; a null from the factory ends as "unknown sprite".
  if (!s && engine_.assets().spriteFactory) {
    s = engine_.assets().spriteFactory(name);
    if (s) engine_.assets().Add(s);
  }
  if (!s && error) *error = "unknown sprite \"" + std::string(name) + "\"";
  return s;
}

// Finds or makes a texture by the same steps as FindSprite.
std::shared_ptr<Texture> SceneBuilder::FindTexture(std::string_view name, std::string* error) {
  auto t = engine_.assets().FindTexture(name);
  if (!t && engine_.assets().textureFactory) {
    t = engine_.assets().textureFactory(name);
    if (t) engine_.assets().Add(t);
  }
  if (!t && error) *error = "unknown texture \"" + std::string(name) + "\"";
  return t;
}

// Unlike sprites and textures, sounds have no factory to fall back on, so they must already be
// among the assets. The same goes for animator controllers and meshes below.
std::shared_ptr<SoundClip> SceneBuilder::FindSound(std::string_view name, std::string* error) {
  auto s = engine_.assets().FindSound(name);
  if (!s && error) *error = "unknown sound \"" + std::string(name) + "\"";
  return s;
}

std::shared_ptr<AnimatorController> SceneBuilder::FindAnimator(std::string_view name, std::string* error) {
  auto a = engine_.assets().FindAnimator(name);
  if (!a && error) *error = "unknown animator controller \"" + std::string(name) + "\"";
  return a;
}

std::shared_ptr<MeshAsset> SceneBuilder::FindMesh(std::string_view name, std::string* error) {
  auto m = engine_.assets().FindMesh(name);
  if (!m && error) *error = "unknown mesh \"" + std::string(name) + "\"";
  return m;
}

// Entry point for a caller outside the recursion. The depth is worked out from the parent, so the
// nesting limit counts from the real root: under a parent at depth 2 the entry starts at 3.
bool SceneBuilder::Add(const Json& entry, GameObject* parent, bool sceneRoot, std::vector<GameObject*>* made) {
  return AddEntry(entry, parent, sceneRoot, parent ? DepthOf(parent) + 1 : 0, made);
}

// Both children and a part's own objects come through here, which is why an instance may stand
// wherever an object may, also inside another part.
bool SceneBuilder::AddEntry(const Json& entry, GameObject* parent, bool sceneRoot, int depth,
                            std::vector<GameObject*>* made) {
  if (entry.is_object() && entry.contains("instance")) return AddInstance(entry, parent, sceneRoot, depth, made);
  return AddObject(entry, parent, sceneRoot, depth, made);
}

// Call this before LoadFields, because "^" paths in fields need templateRoot_. The entry may be an
// instance, and a part with two roots is refused here with "not 2". sceneRoot is false, so a
// persistent template is made even if a root of that name lives on in the engine.
GameObject* SceneBuilder::AddTemplate(const Prefab& prefab) {
  std::vector<GameObject*> made;
  if (!Add(prefab.object.json(), nullptr, false, &made)) return nullptr;
  if (made.size() != 1) {
    Fail("/", "template \"" + prefab.name + "\" must make one object, not " + std::to_string(made.size()));
    return nullptr;
  }
  templateRoot_ = made.front();
  return templateRoot_;
}

bool SceneBuilder::AddObject(const Json& j, GameObject* parent, bool sceneRoot, int depth,
                             std::vector<GameObject*>* made) {
  // Paths are made only for a message.
  auto under = [parent] { return parent ? parent->Path() : std::string(); };
  if (!j.is_object()) return Fail(under() + "/?", "an object must be a JSON object");
  auto nameAt = j.find("name");
  if (nameAt == j.end() || !nameAt->is_string()) return Fail(under() + "/?", "an object needs a string \"name\"");
  // A reference into the JSON, not a copy; `j` has to stay alive for the whole call.
  const std::string& name = nameAt->get_ref<const std::string&>();
  auto path = [&] { return under() + "/" + name; };
  // Roots are depth 0, so the deepest object accepted is at kMaxObjectDepth - 1.
  if (depth >= kMaxObjectDepth)
    return Fail(path(), "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep here");
  static const std::string kKeys[] = {"name",  "tag",        "active",   "persistent", "position",
                                      "rotation", "scale", "components", "children", "comment"};
  std::string unknown;
  if (!OnlyKeys(j, kKeys, &unknown)) return Fail(path(), "unknown object key '" + unknown + "'");
  // Has to precede value() below, which throws when the key is present with another type.
  if (j.contains("persistent") && !j["persistent"].is_boolean())
    return Fail(path(), "persistent: expected true or false");
  const bool persistent = j.value("persistent", false);
  // Applies to scene roots alone. Success is returned with nothing added to `made`; the name goes
  // to skippedRoots_, from which AddInstance learns that a root is absent on purpose.
  if (persistent && sceneRoot && !parent) {
    GameObject* existing = FindRoot(engine_.roots(), name);
    if (existing && existing->persistent()) {
      // The survivor of an earlier load keeps its place; this copy is not made.
      skippedRoots_.push_back(name);
      return true;
    }
  }
  auto object = std::make_unique<GameObject>(engine_, name);
  GameObject* raw = object.get();
  // Set before SetPlacement so that a message from there shows the full path.
  raw->parent_ = parent;
  if (!SetPlacement(raw, j)) return false;
  if (persistent) raw->persistent_ = true;
  // The object is linked only after its placement was accepted; until then a failure destroys it
  // with the unique_ptr. `raw` stays good after the move because the object itself does not move.
  if (parent) parent->children_.push_back(std::move(object));
  else newRoots_.push_back(std::move(object));
  engine_.StructureChanged();
  if (made) made->push_back(raw);

  if (j.contains("components")) {
    if (!j["components"].is_array()) return Fail(path(), "components: expected a list");
    for (const Json& c : j["components"])
      if (!AddComponent(c, raw, false)) return false;
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) return Fail(path(), "children: expected a list");
    // Null for `made`: the caller is told of the entry's own object, not of its descendants.
    for (const Json& child : j["children"])
      if (!AddEntry(child, raw, false, depth + 1, nullptr)) return false;
  }
  return true;
}

// Shared by new objects and overrides. Keys that are absent leave their value alone, so an
// override with just "position" keeps the part's rotation and scale. A Codec returns an empty
// string for success and the message otherwise.
bool SceneBuilder::SetPlacement(GameObject* object, const Json& j) {
  NullContext none;
  std::string error;
  if (j.contains("tag") && !(error = Codec<std::string>::Load(object->tag, j["tag"], none)).empty())
    return Fail(object->Path(), "tag: expected a string");
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) return Fail(object->Path(), "active: expected true or false");
    object->activeSelf_ = j["active"].get<bool>();
    engine_.StructureChanged();
  }
  if (j.contains("position") &&
      !(error = Codec<Vec3>::Load(object->transform().localPosition, j["position"], none)).empty())
    return Fail(object->Path(), "position: " + error);
  if (j.contains("rotation")) {
    // The file holds Euler angles while the transform keeps a rotation of another form, hence the
    // detour through a local value.
    Vec3 euler;
    if (!(error = Codec<Vec3>::Load(euler, j["rotation"], none)).empty())
      return Fail(object->Path(), "rotation: " + error);
    object->transform().SetLocalEulerAngles(euler);
  }
  if (j.contains("scale") && !(error = Codec<Vec3>::Load(object->transform().localScale, j["scale"], none)).empty())
    return Fail(object->Path(), "scale: " + error);
  return true;
}

// Makes the component and notes its fields without loading them. `mayPlace` is true for components
// added by an override, which may use "before" to choose their position; those of a plain object
// go to the end in file order.
bool SceneBuilder::AddComponent(const Json& c, GameObject* object, bool mayPlace) {
  // The object's path, made only for a message.
  struct LazyPath {
    const GameObject* object;
    operator std::string() const { return object->Path(); }
  } path{object};
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    return Fail(path, "a component needs a string \"type\"");
  const std::string typeName = c["type"].get<std::string>();
  static const std::string kKeys[] = {"type", "enabled", "fields"};
  static const std::string kAddedKeys[] = {"type", "enabled", "fields", "before"};
  std::string unknown;
  if (mayPlace ? !OnlyKeys(c, kAddedKeys, &unknown) : !OnlyKeys(c, kKeys, &unknown))
    return Fail(path, "component " + typeName + ": unknown key '" + unknown + "'");
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  // Types without a create function are refused here, so Build can call create on a plan's types
  // without asking again.
  if (!type || !type->create) return Fail(path, "unknown component '" + typeName + "'");
  std::unique_ptr<Component> comp = type->create();
  comp->owner_ = object;
  comp->SetType(type);
  if (c.contains("enabled")) {
    if (!c["enabled"].is_boolean()) return Fail(path, typeName + ".enabled: expected true or false");
    comp->enabled_ = c["enabled"].get<bool>();
  }
  if (c.contains("fields") && !c["fields"].is_object()) return Fail(path, typeName + ": fields must be an object");
  auto at = object->components_.end();
  if (c.contains("before")) {
    if (!c["before"].is_string()) return Fail(path, typeName + ".before: expected a component type");
    // The new component is not in the list yet, so "before" can name only those already there.
    // "Type#2" puts it ahead of the second of that type.
    const Component* next = FindComponent(object, c["before"].get<std::string>());
    if (!next) return Fail(path, typeName + ".before: no component '" + c["before"].get<std::string>() + "' here");
    at = std::find_if(object->components_.begin(), object->components_.end(),
                      [&](const std::unique_ptr<Component>& p) { return p.get() == next; });
  }
  Component* raw = comp.get();
  object->components_.insert(at, std::move(comp));
  engine_.StructureChanged();
  // Maps the component to its slot in pending_. Slots are not erased or reordered, which keeps
  // these indices right.
  pendingOf_[raw] = pending_.size();
  pending_.push_back({raw, object, {}});
  if (c.contains("fields")) SetFields(raw, c["fields"]);
  return true;
}

// The component must come from AddComponent and not be forgotten, or at() throws. A later value
// for a key replaces the earlier one along with its file: if a part writes speed 2 and the
// override 5, only 5 is loaded, and a fault in it names the overriding file.
void SceneBuilder::SetFields(Component* component, const Json& fields) {
  Pending& p = pending_[pendingOf_.at(component)];
  for (auto it = fields.begin(); it != fields.end(); ++it) p.fields[it.key()] = {&it.value(), current_};
}

Component* SceneBuilder::FindComponent(GameObject* object, const std::string& key) {
  std::string typeName = key;
  int nth = 0;
  // "Type#2" gives index 1, and a bare "Type" index 0. Three digits at most keep stoi in range;
  // "Type#0" becomes -1 and finds nothing.
  if (auto hash = key.find('#'); hash != std::string::npos) {
    typeName = key.substr(0, hash);
    const std::string number = key.substr(hash + 1);
    if (number.empty() || number.size() > 3 || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return nullptr;
    nth = std::stoi(number) - 1;
    if (nth < 0) return nullptr;
  }
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  return type ? object->GetComponent(*type, nth) : nullptr;
}

bool SceneBuilder::AddInstance(const Json& j, GameObject* parent, bool sceneRoot, int depth,
                               std::vector<GameObject*>* made) {
  const std::string where = parent ? parent->Path() : std::string("/");
  static const std::string kKeys[] = {"instance", "overrides", "comment"};
  std::string unknown;
  if (!OnlyKeys(j, kKeys, &unknown)) return Fail(where, "unknown instance key '" + unknown + "'");
  if (!j["instance"].is_string()) return Fail(where, "\"instance\" names a part: a file in " + parts_.string());
  const std::string part = j["instance"].get<std::string>();
  if (!IsPartName(part)) return Fail(where, "a part is named by letters, digits, '_' and '-', not \"" + part + "\"");
  // partStack_ holds the parts open at this moment, so using one part twice side by side is fine.
  // If a instances b and b instances a, the message reads "a -> b -> a".
  if (auto first = std::find(partStack_.begin(), partStack_.end(), part); first != partStack_.end()) {
    std::string chain;
    for (auto it = first; it != partStack_.end(); ++it) chain += *it + " -> ";
    return Fail(where, "part \"" + part + "\" instances itself: " + chain + part);
  }
  std::string error;
  std::shared_ptr<SceneData> data = LoadPart(part, &error);
  if (!data) return Fail(where, error);

  // The part's objects, built as its own file writes them.
  Instance instance{part, parent, {}, {}};
  // While the part is built, fields and failures belong to its file. The old index is put back
  // before the overrides, which are written in the outer file.
  const int outer = current_;
  current_ = FileIndex(data->file.string());
  partStack_.push_back(part);
  // Names added to skippedRoots_ beyond this count are this instance's, including those from parts
  // nested in it.
  const size_t skippedBefore = skippedRoots_.size();
  bool ok = true;
  if (data->doc.contains("objects"))
    for (const Json& o : data->doc["objects"])
      if (!(ok = AddEntry(o, parent, sceneRoot, depth, &instance.roots))) break;
  partStack_.pop_back();
  current_ = outer;
  if (!ok) return false;
  instance.skipped.assign(skippedRoots_.begin() + static_cast<long>(skippedBefore), skippedRoots_.end());

  for (const auto& [name, prefab] : data->templates) {
    auto [it, added] = partTemplates_.emplace(name, prefab);
    // Two uses of one part bring the same Prefab, since LoadPart hands out the cached data; a
    // different Prefab under the same name is a clash.
    if (!added && it->second != prefab)
      return Fail(where, "template \"" + name + "\" comes from two parts: " + it->second->sourceFile + " and " +
                             prefab->sourceFile);
  }
  if (j.contains("overrides") && !ApplyOverrides(j["overrides"], instance)) return false;
  // Comes after the overrides, so roots they removed are not handed on as dangling pointers. Parts
  // nested in this one have had their own overrides applied by now, so where both set a value, the
  // outer one wins.
  if (made) made->insert(made->end(), instance.roots.begin(), instance.roots.end());
  return true;
}

// Resolves the paths first, then checks for conflicts, makes the changes and removes objects last.
// An override therefore cannot reach an object that another one in the same block adds through
// "addChildren".
bool SceneBuilder::ApplyOverrides(const Json& overrides, Instance& instance) {
  const std::string under = instance.parent ? instance.parent->Path() : std::string();
  const std::string ofPart = "part \"" + instance.part + "\"";
  if (!overrides.is_object())
    return Fail(under.empty() ? "/" : under, "\"overrides\" maps object paths of " + ofPart + " to changes");
  // Every path names an object of the part as the part makes it, before any change here.
  struct Target {
    GameObject* object;
    const Json* change;
    bool remove;
  };
  std::vector<Target> targets;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& key = it.key();
    const std::vector<std::string> names = SplitPath(key);
    const std::string path = under + (key.starts_with("/") ? key : "/" + key);
    // "." and ".." would let a path leave the part, so they are refused along with paths lacking
    // the leading '/'.
    const bool plain = std::none_of(names.begin(), names.end(), [](const std::string& n) { return n == "." || n == ".."; });
    if (!key.starts_with("/") || names.empty() || !plain)
      return Fail(path, "an override names an object of " + ofPart + " by its path from the part's roots (\"/Root/Child\")");
    GameObject* o = nullptr;
    for (GameObject* r : instance.roots)
      if (r->name == names[0]) {
        o = r;
        break;
      }
    // Skips the whole entry, also for paths further down, since "/Player/Hat" starts with the kept
    // root's name as well.
    if (!o && std::find(instance.skipped.begin(), instance.skipped.end(), names[0]) != instance.skipped.end())
      continue;  // a persistent object kept from an earlier load stays as it is
    for (size_t i = 1; o && i < names.size(); ++i) o = o->FindChild(names[i]);
    if (!o) return Fail(path, "no such object in " + ofPart);
    const Json& change = it.value();
    if (!change.is_object()) return Fail(o->Path(), "an override is an object of changes");
    bool remove = false;
    if (change.contains("remove")) {
      if (change["remove"] != true) return Fail(o->Path(), "remove: write true, or leave it out");
      for (auto k = change.begin(); k != change.end(); ++k)
        if (k.key() != "remove" && k.key() != "comment")
          return Fail(o->Path(), "\"remove\" goes alone: the object goes with all it holds ('" + k.key() + "')");
      remove = true;
    }
    targets.push_back({o, &change, remove});
  }
  // Removing an object together with a change to, or removal of, something inside it is an error.
  // This also keeps the removal loop from meeting a target already destroyed with its ancestor.
  for (const Target& gone : targets) {
    if (!gone.remove) continue;
    for (const Target& t : targets)
      if (&t != &gone && IsWithin(t.object, gone.object))
        return Fail(t.object->Path(), "inside " + gone.object->Path() + ", which this instance removes");
  }
  for (const Target& t : targets)
    if (!t.remove && !ApplyChange(t.object, *t.change, instance)) return false;
  for (const Target& t : targets) {
    if (!t.remove) continue;
    // Forget must run while the components still exist; otherwise pending_ would keep pointers to
    // destroyed ones and LoadFields would use them.
    Forget(*t.object);
    std::erase(instance.roots, t.object);
    // Erasing the unique_ptr from its owner's list destroys the object with its children.
    auto& list = t.object->parent_ ? t.object->parent_->children_ : newRoots_;
    std::erase_if(list, [&](const std::unique_ptr<GameObject>& p) { return p.get() == t.object; });
    engine_.StructureChanged();
  }
  return true;
}

// The order is part of the meaning: components are removed, then added, then given fields, so
// "fields" can address a component added in the same change, and "#2" there counts the list after
// both steps.
bool SceneBuilder::ApplyChange(GameObject* object, const Json& change, const Instance& instance) {
  const std::string path = object->Path();
  const std::string inPart = " in part \"" + instance.part + "\"";
  static const std::string kKeys[] = {"comment",  "active", "tag",           "position",         "rotation",
                                      "scale",    "fields", "addComponents", "removeComponents", "addChildren"};
  std::string unknown;
  if (!OnlyKeys(change, kKeys, &unknown)) return Fail(path, "unknown override key '" + unknown + "'");
  auto component = [&](const Json& key, Component** out) {
    if (!key.is_string()) return Fail(path, "a component is named by its type, \"Type\" or \"Type#2\"");
    const std::string name = key.get<std::string>();
    *out = FindComponent(object, name);
    if (*out) return true;
    // The number is cut off before the lookup, so "Lamp#3" on an object with one Lamp is told as
    // missing there, not as an unknown type.
    if (!TypeRegistry::Get().Find(name.substr(0, name.find('#')))) return Fail(path, "unknown component '" + name + "'");
    return Fail(path, "no component '" + name + "' on this object" + inPart);
  };
  if (change.contains("removeComponents")) {
    if (!change["removeComponents"].is_array()) return Fail(path, "removeComponents: expected a list of types");
    // Each name is looked up in the list as it stands by then. With two components of a type,
    // "Type#2" followed by "Type" names both, but after "Type" there is no "Type#2" left.
    for (const Json& key : change["removeComponents"]) {
      Component* gone = nullptr;
      if (!component(key, &gone)) return false;
      Forget(gone);
      std::erase_if(object->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == gone; });
      engine_.StructureChanged();
    }
  }
  if (change.contains("addComponents")) {
    if (!change["addComponents"].is_array()) return Fail(path, "addComponents: expected a list");
    for (const Json& c : change["addComponents"])
      if (!AddComponent(c, object, true)) return false;
  }
  if (change.contains("fields")) {
    const Json& byType = change["fields"];
    if (!byType.is_object()) return Fail(path, "fields: expected an object of component type -> fields");
    for (auto it = byType.begin(); it != byType.end(); ++it) {
      Component* target = nullptr;
      if (!component(Json(it.key()), &target)) return false;
      if (!it.value().is_object()) return Fail(path, it.key() + ": fields must be an object");
      SetFields(target, it.value());
    }
  }
  if (!SetPlacement(object, change)) return false;
  if (change.contains("addChildren")) {
    if (!change["addChildren"].is_array()) return Fail(path, "addChildren: expected a list");
    for (const Json& child : change["addChildren"])
      if (!AddEntry(child, object, false, DepthOf(object) + 1, nullptr)) return false;
  }
  return true;
}

// Covers the whole subtree, because removing an object destroys its descendants too.
void SceneBuilder::Forget(GameObject& object) {
  for (auto& c : object.components_) Forget(c.get());
  for (auto& child : object.children_) Forget(*child);
}

void SceneBuilder::Forget(Component* component) {
  auto it = pendingOf_.find(component);
  if (it == pendingOf_.end()) return;
  // The slot is emptied, not erased: erasing would shift the later ones and break the indices in
  // pendingOf_. LoadFields and MakePlan skip empty slots.
  pending_[it->second].component = nullptr;
  pendingOf_.erase(it);
}

std::shared_ptr<SceneData> SceneBuilder::LoadPart(const std::string& name, std::string* error) {
  if (parts_.empty()) {
    *error = "no part \"" + name + "\": no part folder is known here";
    return nullptr;
  }
  const std::filesystem::path file = parts_ / (name + ".json");
  // The normalized path makes different spellings of one folder share an entry:
  // "s/../s/parts/a.json" and "s/parts/a.json" are the same key.
  const std::string key = "part:" + file.lexically_normal().string();
  std::shared_ptr<SceneData> data;
  if (auto it = cache_.find(key); it != cache_.end()) data = it->second;
  // A null entry in the cache counts as a miss. A failed read is not stored, so the next request
  // tries the file again.
  if (!data) {
    data = ReadSceneFile(file, SceneFileKind::kPart, parts_, error);
    if (!data) {
      *error = "no part \"" + name + "\": " + *error;
      return nullptr;
    }
    cache_[key] = data;
  }
  // Keeps the document alive for as long as the builder holds it, even if the cache lets go,
  // because pending_ points at values inside it.
  heldParts_.push_back(data);
  return data;
}

// Returns the existing index for a known file, so several instances of a part share one.
int SceneBuilder::FileIndex(const std::string& file) {
  auto it = std::find(files_.begin(), files_.end(), file);
  if (it != files_.end()) return static_cast<int>(it - files_.begin());
  files_.push_back(file);
  return static_cast<int>(files_.size()) - 1;
}

// Run once everything is added. Each value is loaded with this builder as the context, so
// references resolve through FindObject and the other Find methods. Stops at the first failure,
// leaving the fields before it set.
bool SceneBuilder::LoadFields() {
  for (const Pending& p : pending_) {
    if (!p.component) continue;
    // Gives "." paths their starting object.
    self_ = p.object;
    for (const auto& entry : p.fields) {
      const auto& key = entry.first;
      const auto& source = entry.second;
      const FieldInfo* f = p.component->type().FindField(key);
      // Named only when something is wrong.
      auto fail = [&](const std::string& what) {
        const std::string field = p.component->type().name + "." + key;
        return FailIn(source.file, p.object->Path(), "field '" + field + "'" + what);
      };
      if (!f || !f->load) {
        const std::string field = p.component->type().name + "." + key;
        return FailIn(source.file, p.object->Path(), "unknown field '" + field + "'");
      }
      // A field can be loadable and still not be allowed in a file; those marked as not for the
      // editor end here.
      if (!f->editor) return fail(" is run-time state, not an editor value");
      std::string error = f->load(*p.component, *source.value, *this);
      if (!error.empty()) return fail(": " + error);
    }
  }
  self_ = nullptr;
  return true;
}

// Records the tree as it stands at the call, with indices in place of pointers. A root R with
// children A and B, where A holds C, becomes R (parent -1), A (0), C (1), B (0). Returns null
// where no faithful plan can be made.
std::shared_ptr<BuildPlan> SceneBuilder::MakePlan() const {
  auto plan = std::make_shared<BuildPlan>();
  std::unordered_map<const Component*, std::pair<int, int>> placeOf;
  // Depth first, as the objects hang: a parent before its children.
  std::vector<std::pair<const GameObject*, int>> stack;
  // Pushed in reverse because the stack hands back the last one first; this keeps roots, and below
  // them children, in their original order.
  for (auto it = newRoots_.rbegin(); it != newRoots_.rend(); ++it) stack.emplace_back(it->get(), -1);
  while (!stack.empty()) {
    const auto [object, parent] = stack.back();
    stack.pop_back();
    const int index = static_cast<int>(plan->objects.size());
    BuildPlan::Object o;
    o.name = object->name;
    o.tag = object->tag;
    o.parent = parent;
    o.active = object->activeSelf_;
    o.persistent = object->persistent_;
    o.position = object->transform().localPosition;
    o.rotation = object->transform().localRotation;
    o.scale = object->transform().localScale;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      const Component* c = object->components_[i].get();
      o.components.emplace_back(&c->type(), c->enabled_);
      placeOf[c] = {index, static_cast<int>(i)};
    }
    plan->objects.push_back(std::move(o));
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
      stack.emplace_back(it->get(), index);
  }
  for (const Pending& p : pending_) {
    if (!p.component) continue;
    auto place = placeOf.find(p.component);
    // A pending component not found under newRoots_ has no index to record, so there is no plan.
    if (place == placeOf.end()) return nullptr;
    BuildPlan::Load load{place->second.first, place->second.second, {}};
    for (const auto& [key, source] : p.fields) {
      const FieldInfo* f = p.component->type().FindField(key);
      // The same fields LoadFields would refuse.
      if (!f || !f->load || !f->editor) return nullptr;
      std::shared_ptr<const void> decoded;
      std::string error;
      // Decoding ahead needs both halves, decode here and assign in Build. The message is not
      // looked at: with a null result Build falls back to load, which reports the fault with its
      // object and file.
      if (f->decode && f->assign) decoded = f->decode(*source.value, &error);
      load.fields.push_back({f, *source.value, source.file, std::move(decoded)});
    }
    plan->loads.push_back(std::move(load));
  }
  plan->files = files_;
  plan->partTemplates = partTemplates_;
  return plan;
}

// Build makes each root in the plan without looking for survivors of an earlier load. A caller
// that must keep such roots has to ask here first and take the AddObject way if the answer is
// true.
bool SceneBuilder::WouldKeepRoot(const BuildPlan& plan) const {
  for (const BuildPlan::Object& o : plan.objects) {
    if (o.parent >= 0 || !o.persistent) continue;
    const GameObject* existing = FindRoot(engine_.roots(), o.name);
    if (existing && existing->persistent()) return true;
  }
  return false;
}

// Makes the whole tree before loading fields, as the first build did, so references to later
// objects resolve.
bool SceneBuilder::Build(const BuildPlan& plan, bool asTemplate) {
  // The file indices stored in the plan's fields refer to this list, so it must be in place before
  // FailIn can be reached.
  files_ = plan.files;
  partTemplates_ = plan.partTemplates;
  std::vector<GameObject*> made;
  made.reserve(plan.objects.size());
  for (const BuildPlan::Object& o : plan.objects) {
    // The parent's index is smaller than the child's own, so made[] already holds it.
    GameObject* parent = o.parent >= 0 ? made[static_cast<size_t>(o.parent)] : nullptr;
    auto object = std::make_unique<GameObject>(engine_, o.name);
    GameObject* raw = object.get();
    raw->tag = o.tag;
    raw->activeSelf_ = o.active;
    raw->persistent_ = o.persistent;
    raw->parent_ = parent;
    raw->transform().localPosition = o.position;
    raw->transform().localRotation = o.rotation;
    raw->transform().localScale = o.scale;
    raw->components_.reserve(o.components.size());
    for (const auto& [type, enabled] : o.components) {
      std::unique_ptr<Component> comp = type->create();
      comp->owner_ = raw;
      comp->SetType(type);
      comp->enabled_ = enabled;
      raw->components_.push_back(std::move(comp));
    }
    if (parent) parent->children_.push_back(std::move(object));
    else newRoots_.push_back(std::move(object));
    made.push_back(raw);
  }
  // One notice for the whole tree, where the step-by-step build gives one per change.
  engine_.StructureChanged();
  // Index 0 is the first root. Set before the fields load because they may use "^" paths.
  if (asTemplate) templateRoot_ = made.empty() ? nullptr : made.front();
  for (const BuildPlan::Load& load : plan.loads) {
    GameObject* object = made[static_cast<size_t>(load.object)];
    // Components were added in plan order, so the recorded index still names the same one.
    Component* component = object->components_[static_cast<size_t>(load.component)].get();
    self_ = object;
    for (const BuildPlan::Field& f : load.fields) {
      // A value decoded by MakePlan is just assigned; the others go through the same load as in
      // LoadFields.
      std::string error = f.decoded ? f.info->assign(*component, f.decoded.get(), *this)
                                    : f.info->load(*component, f.value, *this);
      if (!error.empty())
        return FailIn(f.file, object->Path(), "field '" + component->type().name + "." + f.info->name + "': " + error);
    }
  }
  self_ = nullptr;
  return true;
}

// Returns false in each case, so callers can end with `return Fail(...)`. The first message stays;
// later calls do not replace it. A fault in the part file "parts/door.json" met while loading
// "dock.json" starts with the part's file and ends with "(loading dock.json)".
bool SceneBuilder::FailIn(int file, const std::string& objectPath, const std::string& message) {
  if (error_.empty()) {
    error_ = files_[static_cast<size_t>(file)] + ": object '" +
             (objectPath.empty() ? std::string("?") : ShortPath(objectPath)) + "': " + message;
    // A fault inside a part: say which load met it.
    if (file != 0) error_ += " (loading " + files_.front() + ")";
  }
  return false;
}

}  // namespace engine
