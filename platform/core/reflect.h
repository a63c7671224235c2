// One small reflection table per component type: its fields (loaded from scene data and readable by the
// console) and its public operations by name (called by UI and animation events, scheduled calls and the
// console). Every value crosses this boundary as JSON, so scene files, console lines and event bindings
// share one set of conversions (the Codec<T> specialisations below).
//
// The full machinery, with nlohmann/json: include it only in .cpp files that define tables (a
// Reflect body, TypeRegistry::Add) or work with Json values. Headers include
// platform/core/reflect_fwd.h.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/class_instance.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/reflect_fwd.h"

namespace engine {

class Engine;
struct Sprite;
struct Texture;
struct SoundClip;
struct AnimatorController;
struct MeshAsset;

// What a reference or asset name in scene data (or on a console line) is resolved against.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Object paths: "/Root/Child" from the scene roots, "./Child" below the object being loaded,
  // "^/Child" below the root of the template being copied.
  virtual GameObject* FindObject(std::string_view path, std::string* error) = 0;
  virtual std::shared_ptr<Prefab> FindTemplate(std::string_view name, std::string* error) = 0;
  virtual std::shared_ptr<Sprite> FindSprite(std::string_view name, std::string* error) = 0;
  virtual std::shared_ptr<Texture> FindTexture(std::string_view name, std::string* error) = 0;
  virtual std::shared_ptr<SoundClip> FindSound(std::string_view name, std::string* error) = 0;
  virtual std::shared_ptr<AnimatorController> FindAnimator(std::string_view name, std::string* error) = 0;
  virtual std::shared_ptr<MeshAsset> FindMesh(std::string_view name, std::string* error) = 0;
};

// A context that resolves nothing (calls without arguments).
class NullContext : public LoadContext {
 public:
  GameObject* FindObject(std::string_view, std::string* e) override { return Fail(e), nullptr; }
  std::shared_ptr<Prefab> FindTemplate(std::string_view, std::string* e) override { return Fail(e), nullptr; }
  std::shared_ptr<Sprite> FindSprite(std::string_view, std::string* e) override { return Fail(e), nullptr; }
  std::shared_ptr<Texture> FindTexture(std::string_view, std::string* e) override { return Fail(e), nullptr; }
  std::shared_ptr<SoundClip> FindSound(std::string_view, std::string* e) override { return Fail(e), nullptr; }
  std::shared_ptr<AnimatorController> FindAnimator(std::string_view, std::string* e) override {
    return Fail(e), nullptr;
  }
  std::shared_ptr<MeshAsset> FindMesh(std::string_view, std::string* e) override { return Fail(e), nullptr; }

 private:
  static void Fail(std::string* e) {
    if (e) *e = "no references can be resolved here";
  }
};

const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject* object);

// ---- plain values ----
template <>
struct Codec<bool> {
  static std::string Load(bool& v, const Json& j, LoadContext&) {
    if (!j.is_boolean()) return "expected true or false, got " + j.dump();
    v = j.get<bool>();
    return {};
  }
  static Json Save(const bool& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Load(T& v, const Json& j, LoadContext&) {
    if (!j.is_number_integer()) return "expected an integer, got " + j.dump();
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return "integer out of range: " + j.dump();
      v = static_cast<T>(u);
      return {};
    }
    auto s = j.get<std::int64_t>();
    if (s < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      return "integer out of range: " + j.dump();
    v = static_cast<T>(s);
    return {};
  }
  static Json Save(const T& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Load(T& v, const Json& j, LoadContext&) {
    if (!j.is_number()) return "expected a number, got " + j.dump();
    v = j.get<T>();
    return {};
  }
  static Json Save(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
  static std::string Load(std::string& v, const Json& j, LoadContext&) {
    if (!j.is_string()) return "expected a string, got " + j.dump();
    v = j.get<std::string>();
    return {};
  }
  static Json Save(const std::string& v) { return v; }
};

template <>
struct Codec<Json> {
  static std::string Load(Json& v, const Json& j, LoadContext&) {
    v = j;
    return {};
  }
  static Json Save(const Json& v) { return v; }
};

std::string LoadFloats(float* out, int n, const Json& j);

template <>
struct Codec<Vec2> {
  static std::string Load(Vec2& v, const Json& j, LoadContext&) { return LoadFloats(&v.x, 2, j); }
  static Json Save(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static std::string Load(Vec3& v, const Json& j, LoadContext&) { return LoadFloats(&v.x, 3, j); }
  static Json Save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Color> {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static std::string Load(Color& v, const Json& j, LoadContext&);
  static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// ---- references ----
template <>
struct Codec<GameObject*> {
  static std::string Load(GameObject*& v, const Json& j, LoadContext& ctx);
  static Json Save(GameObject* const& v) { return DescribeObjectRef(v); }
};

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Load(T*& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return {};
    }
    GameObject* object = nullptr;
    std::string error = Codec<GameObject*>::Load(object, j, ctx);
    if (!error.empty()) return error;
    for (auto& c : ComponentsOf(object))
      if (auto* t = dynamic_cast<T*>(c.get())) {
        v = t;
        return {};
      }
    return "object " + j.dump() + " has no component of the expected type";
  }
  static Json Save(T* const& v) { return DescribeComponentRef(v); }
};

#define ENGINE_ASSET_CODEC(Type, Finder)                                                          \
  template <>                                                                                      \
  struct Codec<std::shared_ptr<Type>> {                                                            \
    static std::string Load(std::shared_ptr<Type>& v, const Json& j, LoadContext& ctx) {           \
      if (j.is_null()) {                                                                           \
        v = nullptr;                                                                               \
        return {};                                                                                 \
      }                                                                                            \
      if (!j.is_string()) return "expected an asset name, got " + j.dump();                        \
      std::string error;                                                                           \
      v = ctx.Finder(j.get<std::string>(), &error);                                                \
      return v ? std::string() : error;                                                            \
    }                                                                                              \
    static Json Save(const std::shared_ptr<Type>& v);                                              \
  };

ENGINE_ASSET_CODEC(Sprite, FindSprite)
ENGINE_ASSET_CODEC(Texture, FindTexture)
ENGINE_ASSET_CODEC(SoundClip, FindSound)
ENGINE_ASSET_CODEC(AnimatorController, FindAnimator)
ENGINE_ASSET_CODEC(MeshAsset, FindMesh)
ENGINE_ASSET_CODEC(Prefab, FindTemplate)
#undef ENGINE_ASSET_CODEC

template <class T>
struct Codec<std::vector<T>> {
  static std::string Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return "expected an array, got " + j.dump();
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string error = Codec<T>::Load(out[i], j[i], ctx);
      if (!error.empty()) return "[" + std::to_string(i) + "]: " + error;
    }
    v = std::move(out);
    return {};
  }
  static Json Save(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& e : v) out.push_back(Codec<T>::Save(e));
    return out;
  }
};

// ---- records: plain structs with a static Reflect(RecordBuilder<T>&) ----
template <class T>
concept Reflectable = requires(RecordBuilder<T>& b) { T::Reflect(b); };

struct RecordField {
  std::string name;
  std::function<std::string(void*, const Json&, LoadContext&)> load;
  std::function<Json(const void*)> save;
};

template <class T>
class RecordBuilder {
 public:
  template <class F>
  RecordBuilder& Field(std::string name, F T::*member) {
    fields_.push_back({std::move(name),
                       [member](void* o, const Json& j, LoadContext& c) {
                         return Codec<F>::Load(static_cast<T*>(o)->*member, j, c);
                       },
                       [member](const void* o) { return Codec<F>::Save(static_cast<const T*>(o)->*member); }});
    return *this;
  }
  std::vector<RecordField>& fields() { return fields_; }

 private:
  std::vector<RecordField> fields_;
};

template <class T>
const std::vector<RecordField>& RecordFields() {
  static const std::vector<RecordField> fields = [] {
    RecordBuilder<T> b;
    T::Reflect(b);
    return b.fields();
  }();
  return fields;
}

std::string LoadRecord(void* object, const std::vector<RecordField>& fields, const Json& j, LoadContext& ctx);
Json SaveRecord(const void* object, const std::vector<RecordField>& fields);

template <Reflectable T>
struct Codec<T> {
  static std::string Load(T& v, const Json& j, LoadContext& ctx) { return LoadRecord(&v, RecordFields<T>(), j, ctx); }
  static Json Save(const T& v) { return SaveRecord(&v, RecordFields<T>()); }
};

// ---- enums: an enum with a names table (EnumNames<E>::kNames = {"A", "B", ...}, values 0..n-1) ----
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::kNames; };

template <NamedEnum E>
struct Codec<E> {
  static std::string Load(E& v, const Json& j, LoadContext&) {
    const auto& names = EnumNames<E>::kNames;
    if (j.is_number_integer()) {
      auto n = j.get<long long>();
      if (n < 0 || n >= static_cast<long long>(std::size(names))) return "enum value out of range: " + j.dump();
      v = static_cast<E>(n);
      return {};
    }
    if (j.is_string()) {
      for (size_t i = 0; i < std::size(names); ++i)
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return {};
        }
    }
    return "unknown value " + j.dump();
  }
  static Json Save(const E& v) {
    auto i = static_cast<size_t>(v);
    return i < std::size(EnumNames<E>::kNames) ? Json(EnumNames<E>::kNames[i]) : Json(static_cast<int>(i));
  }
};

// ---- values that stand alone ----
// A value whose text decodes to the same value wherever and whenever it is read: numbers, text,
// colours, names from a list and lists of those. Its decoded form may be kept and handed to every
// copy of a template. Not references or assets (they resolve against what exists when loaded), nor
// records (their text sets only the fields it names, over what the member held before).
template <class T>
struct StandsAlone : std::false_type {};
template <class T>
  requires std::is_arithmetic_v<T>
struct StandsAlone<T> : std::true_type {};
template <NamedEnum E>
struct StandsAlone<E> : std::true_type {};
template <>
struct StandsAlone<std::string> : std::true_type {};
template <>
struct StandsAlone<Json> : std::true_type {};
template <>
struct StandsAlone<Vec2> : std::true_type {};
template <>
struct StandsAlone<Vec3> : std::true_type {};
template <>
struct StandsAlone<Color> : std::true_type {};
template <class T>
struct StandsAlone<std::vector<T>> : StandsAlone<T> {};

// A codec that reads what its text names once (Decode, into Codec<T>::Decoded) and finds it in
// what exists on each load (Bind): Decode followed by Bind gives what Load gives.
template <class T>
concept ReadsAhead = requires(T& v, typename Codec<T>::Decoded& d, const Json& j, LoadContext& ctx) {
  { Codec<T>::Decode(d, j) } -> std::same_as<std::string>;
  { Codec<T>::Bind(v, std::as_const(d), ctx) } -> std::same_as<std::string>;
};

// ---- type tables ----
struct FieldInfo {
  std::string name;
  bool editor = true;  // false: run-time state, readable but not settable from scene data
  std::function<std::string(Component&, const Json&, LoadContext&)> load;
  std::function<Json(const Component&)> save;
  std::function<Json()> saveStatic;  // class-wide values: readable without a live object
  // Text that can be read once for many loads: `decode` reads what it says whatever exists (a value
  // that stands alone, or the names of an event binding), `assign` gives a component that value,
  // resolving against `ctx` what must be found anew, with what `load` of the same text gives (the
  // same value or the same message). Empty for values loaded from their text every time.
  std::function<std::shared_ptr<const void>(const Json&, std::string* error)> decode;
  std::function<std::string(Component&, const void*, LoadContext&)> assign;
};

struct CallResult {
  Json value;          // null when the operation returns nothing
  bool returns = false;
  std::string error;   // set when the arguments did not fit
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  // `self` is null for class-wide operations.
  std::function<CallResult(Component* self, const Json& args, LoadContext& ctx)> invoke;
  bool isStatic = false;
};

struct TypeInfo {
  std::string name;  // "SceneControl", "Balance.GameManager"
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;  // empty for static accessor classes
  std::function<Component*()> instance;                 // the class-wide `instance`, where there is one
  // Publishing that `instance`: the engine offers each new object of the class right before its
  // Awake (it is taken when none is published) and withdraws it after its OnDestroy; a fresh
  // engine starts with none. Empty for classes without one.
  std::function<void(Component*, bool publish)> publishInstance;
  std::function<void()> resetInstance;
  bool publishAtStart = false;  // published right before Start instead of Awake
  // Whether the class has its own Update / FixedUpdate (the engine calls only those that do).
  bool updates = true;
  bool fixedUpdates = true;
  // Component::As: per asked-for class, whether this class is one (-1: not asked yet). Every
  // component with this table is an object of the class the table was made for.
  mutable std::vector<std::int8_t> casts;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  // With arity < 0 the first operation of that name.
  const MethodInfo* FindMethod(std::string_view method, int arity = -1) const;
  bool HasMethod(std::string_view method) const { return FindMethod(method) != nullptr; }
};

namespace detail {

template <class A>
using Bare = std::remove_cvref_t<A>;

template <class... A, size_t... I>
std::string LoadArgs(std::tuple<Bare<A>...>& out, const Json& args, LoadContext& ctx, std::index_sequence<I...>) {
  std::string error;
  auto one = [&](auto& slot, size_t index) {
    if (!error.empty()) return;
    using V = std::remove_reference_t<decltype(slot)>;
    error = Codec<V>::Load(slot, args[index], ctx);
    if (!error.empty()) error = "argument " + std::to_string(index + 1) + ": " + error;
  };
  (one(std::get<I>(out), I), ...);
  (void)one;
  return error;
}

template <class R, class... A, class Fn>
CallResult InvokeWith(const Fn& fn, const Json& args, LoadContext& ctx) {
  CallResult result;
  if (!args.is_array() || args.size() != sizeof...(A)) {
    result.error = "expects " + std::to_string(sizeof...(A)) + " argument(s)";
    return result;
  }
  std::tuple<Bare<A>...> values{};
  result.error = LoadArgs<A...>(values, args, ctx, std::index_sequence_for<A...>{});
  if (!result.error.empty()) return result;
  if constexpr (std::is_void_v<R>) {
    std::apply(fn, values);
  } else {
    result.returns = true;
    result.value = Codec<Bare<R>>::Save(std::apply(fn, values));
  }
  return result;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // An editor value: loaded from scene data, readable by the console.
  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    return Add(std::move(name), member, true);
  }
  // An editor value held in a wider C++ type but named, range-checked and written in scene data as
  // `Stored` (a length that is 8-bit in one controller's data and 32-bit in another's).
  template <class Stored, class F>
  TypeBuilder& FieldAs(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](Component& c, const Json& j, LoadContext& ctx) {
      Stored v{};
      std::string error = Codec<Stored>::Load(v, j, ctx);
      if (error.empty()) static_cast<T&>(c).*member = static_cast<F>(v);
      return error;
    };
    f.save = [member](const Component& c) {
      return Codec<Stored>::Save(static_cast<Stored>(static_cast<const T&>(c).*member));
    };
    if constexpr (StandsAlone<Stored>::value) {
      f.decode = &Decode<Stored>;
      f.assign = [member](Component& c, const void* v, LoadContext&) {
        static_cast<T&>(c).*member = static_cast<F>(*static_cast<const Stored*>(v));
        return std::string();
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // Run-time state: readable by the console, not part of scene data.
  template <class F>
  TypeBuilder& State(std::string name, F T::*member) {
    return Add(std::move(name), member, false);
  }
  // A computed value readable by the console.
  template <class Fn>
  TypeBuilder& Getter(std::string name, Fn fn) {
    FieldInfo f;
    f.name = std::move(name);
    f.editor = false;
    f.save = [fn](const Component& c) {
      using R = detail::Bare<decltype(fn(static_cast<const T&>(c)))>;
      return Codec<R>::Save(fn(static_cast<const T&>(c)));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Method(std::string name, R (T::*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(A);
    m.invoke = [fn](Component* self, const Json& args, LoadContext& ctx) {
      T* t = static_cast<T*>(self);
      return detail::InvokeWith<R, A...>(
          [t, fn](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args, ctx);
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& Method(std::string name, R (T::*fn)(A...) const) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(A);
    m.invoke = [fn](Component* self, const Json& args, LoadContext& ctx) {
      const T* t = static_cast<const T*>(self);
      return detail::InvokeWith<R, A...>(
          [t, fn](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args, ctx);
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& StaticMethod(std::string name, R (*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(A);
    m.isStatic = true;
    m.invoke = [fn](Component*, const Json& args, LoadContext& ctx) {
      return detail::InvokeWith<R, A...>(
          [fn](auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); }, args, ctx);
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  // Class-wide values read through the console (`get LevelManager ...` style targets).
  template <class F>
  TypeBuilder& StaticState(std::string name, F* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.editor = false;
    f.save = [variable](const Component&) { return Codec<F>::Save(*variable); };
    f.saveStatic = [variable] { return Codec<F>::Save(*variable); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A computed class-wide value readable by the console.
  template <class Fn>
  TypeBuilder& StaticGetter(std::string name, Fn fn) {
    FieldInfo f;
    f.name = std::move(name);
    f.editor = false;
    f.saveStatic = [fn] { return Codec<detail::Bare<decltype(fn())>>::Save(fn()); };
    f.save = [fn](const Component&) { return Codec<detail::Bare<decltype(fn())>>::Save(fn()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The class-wide `instance` field, read by the console.
  TypeBuilder& Instance(T** slot) {
    info_.instance = [slot]() -> Component* { return *slot; };
    // A class with its own `instance` over a base that has one: the class's own is the one.
    std::erase_if(info_.fields, [](const FieldInfo& f) { return f.name == "instance"; });
    FieldInfo f;
    f.name = "instance";
    f.editor = false;
    f.save = [slot](const Component&) { return DescribeComponentRef(*slot); };
    f.saveStatic = [slot] { return DescribeComponentRef(*slot); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // The same `instance`, published and withdrawn by the engine (engine::ClassInstance).
  TypeBuilder& PublishedInstance(T** slot, PublishAt when) {
    Instance(slot);
    info_.publishAtStart = when == PublishAt::kStart;
    info_.publishInstance = [slot](Component* c, bool publish) {
      T* self = dynamic_cast<T*>(c);
      if (!self) return;
      if (publish && !*slot) *slot = self;
      if (!publish && *slot == self) *slot = nullptr;
    };
    info_.resetInstance = [slot] { *slot = nullptr; };
    return *this;
  }

  // Inherit the table of a base component type.
  template <class B>
  TypeBuilder& Base();

 private:
  template <class F>
  TypeBuilder& Add(std::string name, F T::*member, bool editor) {
    FieldInfo f;
    f.name = std::move(name);
    f.editor = editor;
    f.load = [member](Component& c, const Json& j, LoadContext& ctx) {
      return Codec<F>::Load(static_cast<T&>(c).*member, j, ctx);
    };
    f.save = [member](const Component& c) { return Codec<F>::Save(static_cast<const T&>(c).*member); };
    if constexpr (StandsAlone<F>::value) {
      f.decode = &Decode<F>;
      f.assign = [member](Component& c, const void* v, LoadContext&) {
        static_cast<T&>(c).*member = *static_cast<const F*>(v);
        return std::string();
      };
    } else if constexpr (ReadsAhead<F>) {
      using D = typename Codec<F>::Decoded;
      f.decode = [](const Json& j, std::string* error) {
        auto d = std::make_shared<D>();
        *error = Codec<F>::Decode(*d, j);
        return error->empty() ? std::shared_ptr<const void>(std::move(d)) : nullptr;
      };
      f.assign = [member](Component& c, const void* d, LoadContext& ctx) {
        return Codec<F>::Bind(static_cast<T&>(c).*member, *static_cast<const D*>(d), ctx);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class V>
  static std::shared_ptr<const void> Decode(const Json& j, std::string* error) {
    auto value = std::make_shared<V>();
    NullContext none;
    *error = Codec<V>::Load(*value, j, none);
    return error->empty() ? std::shared_ptr<const void>(std::move(value)) : nullptr;
  }

  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Registers component type T under `name`; T::Reflect(TypeBuilder<T>&) fills the table.
  template <class T>
  const TypeInfo& Add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Component, T> && !std::is_abstract_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_base_of_v<Component, T>) {
      // &T::Update names Component's own (empty) Update unless T or a base between overrides it;
      // anything unclear (an overload, a hidden name) counts as an override.
      if constexpr (requires { &T::Update; })
        info->updates = !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
      if constexpr (requires { &T::FixedUpdate; })
        info->fixedUpdates = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)(float)>;
    }
    TypeBuilder<T> builder(*info);
    if constexpr (HasClassInstance<T>) builder.PublishedInstance(&T::instance, T::kPublishAt);
    T::Reflect(builder);
    return Insert(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // Clears every class-wide `instance` (a fresh engine starts without the previous one's).
  void ResetInstances() const;
  std::vector<const TypeInfo*> All() const;

 private:
  const TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  TypeBuilder<B> sub(info_);
  B::Reflect(sub);
  return *this;
}

}  // namespace engine
