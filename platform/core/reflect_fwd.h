// The names of the reflection tables without their machinery: what a component's header needs to
// declare its table (`static void Reflect(engine::TypeBuilder<X>& t);`), an enum's names
// (`EnumNames<E>`), a record's fields (`static void Reflect(engine::RecordBuilder<R>& b);`) and
// functions that take or return Json by reference or by declaration. Keeps nlohmann/json out of
// every file that includes a component header; the .cpp that defines a table or works with Json
// values includes platform/core/reflect.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

class Component;
class GameObject;
class LoadContext;
class TypeRegistry;
struct CallResult;
struct FieldInfo;
struct MethodInfo;
struct Prefab;
struct TypeInfo;

template <class T, class Enable = void>
struct Codec;  // static std::string Load(T&, const Json&, LoadContext&); static Json Save(const T&);

template <class T>
class TypeBuilder;

template <class T>
class RecordBuilder;

// Describes a reference to a stage object or component for `get` and `dump` (null when gone).
Json DescribeObjectRef(const GameObject* object);
Json DescribeComponentRef(const Component* component);

// An enum's value names: EnumNames<E>::kNames = {"A", "B", ...} for the values 0..n-1.
template <class E>
struct EnumNames;

}  // namespace engine
