/*
 * Turns JSON into C++ values and back for colours, object references, assets and records, and
 * keeps the registry of type tables. Loaders report failure through the returned text, where empty
 * means success, so callers pass errors outward and each level may prefix its own position.
 * TypeRegistry owns each table once in types_, while its two maps only point into that list for
 * lookup by name or by C++ type.
 */
#include "platform/core/reflect.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {

std::string LoadFloats(float* out, int n, const Json& j) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    return "expected an array of " + std::to_string(n) + " numbers, got " + j.dump();
  // Elements are stored as they are checked, so a bad third entry leaves the first two already
  // overwritten.
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return "expected numbers, got " + j.dump();
    out[i] = j[i].get<float>();
  }
  return {};
}

std::string Codec<Color>::Load(Color& v, const Json& j, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length test decides which form applies, and the count makes sure each pair was read.
    // "#ff8000" gives 255, 128, 0 with alpha left at 255, so about (1, 0.5, 0, 1).
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) return "expected a colour \"#rrggbb\" or [r, g, b, a], got " + j.dump();
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return {};
  }
  if (j.is_array() && j.size() == 3) {
    float c[3];
    auto e = LoadFloats(c, 3, j);
    if (!e.empty()) return e;
    v = {c[0], c[1], c[2], 1.0f};
    return {};
  }
  // Writes through r into g, b and a, which relies on the four floats lying next to each other in
  // that order.
  return LoadFloats(&v.r, 4, j);
}

std::string Codec<GameObject*>::Load(GameObject*& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return {};
  }
  if (!j.is_string()) return "expected an object path, got " + j.dump();
  std::string error;
  v = ctx.FindObject(j.get<std::string>(), &error);
  return v ? std::string() : error;
}

Json DescribeObjectRef(const GameObject* object) {
  // A destroyed object is reported as JSON null, the same as no object.
  if (!object || object->destroyed()) return nullptr;
  return Json{{"path", object->Path()}, {"active", object->activeInHierarchy()}};
}

Json DescribeComponentRef(const Component* component) {
  if (!component || !component->alive() || !component->gameObject()) return nullptr;
  return Json{{"path", component->gameObject()->Path()},
              {"component", component->type().name},
              {"active", component->isActiveAndEnabled()}};
}

const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject* object) {
  return object->components();
}

// Fields that the JSON doesn't name keep their values. Loading stops at the first error, with
// earlier fields already set.
std::string LoadRecord(void* object, const std::vector<RecordField>& fields, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return "expected an object, got " + j.dump();
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto f = std::find_if(fields.begin(), fields.end(), [&](const RecordField& rf) { return rf.name == it.key(); });
    if (f == fields.end()) return "unknown field '" + it.key() + "'";
    std::string e = f->load(object, it.value(), ctx);
    if (!e.empty()) return it.key() + ": " + e;
  }
  return {};
}

Json SaveRecord(const void* object, const std::vector<RecordField>& fields) {
  Json out = Json::object();
  for (const RecordField& f : fields) out[f.name] = f.save(object);
  return out;
}

#define ENGINE_ASSET_SAVE(Type)                                           \
  Json Codec<std::shared_ptr<Type>>::Save(const std::shared_ptr<Type>& v) { \
    return v ? Json(v->name) : Json(nullptr);                             \
  }
ENGINE_ASSET_SAVE(Sprite)
ENGINE_ASSET_SAVE(Texture)
ENGINE_ASSET_SAVE(SoundClip)
ENGINE_ASSET_SAVE(MeshAsset)
ENGINE_ASSET_SAVE(Prefab)
#undef ENGINE_ASSET_SAVE

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

// Given overloads with 0 and 1 parameters, arity 1 picks the second and -1 whichever was
// registered first.
const MethodInfo* TypeInfo::FindMethod(std::string_view method, int arity) const {
  for (const MethodInfo& m : methods)
    if (m.name == method && (arity < 0 || m.arity == arity)) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
  if (auto it = byName_.find(info->name); it != byName_.end()) return *it->second;  // registered twice
  // Taken before the move below. The table stays at this address when types_ grows, so the maps'
  // pointers remain valid.
  const TypeInfo* raw = info.get();
  byName_[raw->name] = raw;
  // void marks a table without a C++ type. For a type registered under two names, emplace keeps
  // the first.
  if (raw->type != std::type_index(typeid(void))) byType_.emplace(raw->type, raw);
  types_.push_back(std::move(info));
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

void TypeRegistry::ResetInstances() const {
  // Only classes with a published instance set this function, and calling an empty std::function
  // would throw.
  for (const auto& t : types_)
    if (t->resetInstance) t->resetInstance();
}

}  // namespace engine
