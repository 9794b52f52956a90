#pragma once
// Component fields, declared once.
//
// A component lists its serialised fields in one member template:
//
//   template <class V> void Fields(V& v) { v("speed", speed); v("target", target); }
//
// The engine calls it with a FieldVisitor to read scene and template files, to
// copy a component when an object is instanced, and to inspect it. A derived
// class that adds fields calls its base's Fields first.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class Component;

enum class FieldKind : uint8_t {
  Bool, Int, Int64, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color,
  Enum, ObjectRef, ComponentRef, List,
};

struct FieldRef;

// Type-erased access to a std::vector<T> field.
struct ListOps {
  size_t (*size)(void* list);
  void (*resize)(void* list, size_t n);
  FieldRef (*element)(void* list, size_t i);
};

// How a Ref<T> to a component accepts and finds its target.
struct ComponentRefOps {
  const char* typeName;                        // for messages
  bool (*accepts)(Component* c);               // is c a T?
  Component* (*find)(GameObject* go);          // go's first T, or null
};

struct FieldRef {
  FieldKind kind;
  void* ptr;
  uint8_t enumSize = 0;                        // Enum: size of the underlying type
  const ListOps* list = nullptr;               // List
  const ComponentRefOps* ref = nullptr;        // ComponentRef
};

template <class T> struct FieldTraits;  // maps a C++ type to a FieldRef

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void operator()(const char* name, T& field) { Visit(name, FieldTraits<T>::Make(field)); }
  virtual void Visit(const char* name, const FieldRef& f) = 0;
};

template <class T> struct FieldTraitsBase;

#define ENGINE_FIELD_KIND(Type, Kind) \
  template <> struct FieldTraits<Type> { static FieldRef Make(Type& v) { return {FieldKind::Kind, &v}; } };
ENGINE_FIELD_KIND(bool, Bool)
ENGINE_FIELD_KIND(int32_t, Int)
ENGINE_FIELD_KIND(int64_t, Int64)
ENGINE_FIELD_KIND(float, Float)
ENGINE_FIELD_KIND(double, Double)
ENGINE_FIELD_KIND(std::string, String)
ENGINE_FIELD_KIND(Vector2, Vec2)
ENGINE_FIELD_KIND(Vector3, Vec3)
ENGINE_FIELD_KIND(Vector4, Vec4)
ENGINE_FIELD_KIND(Quaternion, Quat)
ENGINE_FIELD_KIND(Color, Color)
ENGINE_FIELD_KIND(Ref<GameObject>, ObjectRef)
#undef ENGINE_FIELD_KIND

namespace detail {
template <class T> bool AcceptsComponent(Component* c);
template <class T> Component* FindComponent(GameObject* go);
}  // namespace detail

template <class T>
struct FieldTraits {
  static FieldRef Make(T& v) {
    if constexpr (std::is_enum_v<T>) {
      return {FieldKind::Enum, &v, static_cast<uint8_t>(sizeof(T))};
    } else {
      static_assert(sizeof(T) == 0, "unsupported field type");
      return {};
    }
  }
};

// Ref<SomeComponent>
template <class C>
struct FieldTraits<Ref<C>> {
  static const ComponentRefOps* Ops() {
    static const ComponentRefOps ops{"component", &detail::AcceptsComponent<C>, &detail::FindComponent<C>};
    return &ops;
  }
  static FieldRef Make(Ref<C>& v) { FieldRef f{FieldKind::ComponentRef, &v}; f.ref = Ops(); return f; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const ListOps* Ops() {
    static const ListOps ops{
        [](void* l) { return static_cast<std::vector<T>*>(l)->size(); },
        [](void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
        [](void* l, size_t i) { return FieldTraits<T>::Make((*static_cast<std::vector<T>*>(l))[i]); }};
    return &ops;
  }
  static FieldRef Make(std::vector<T>& v) { FieldRef f{FieldKind::List, &v}; f.list = Ops(); return f; }
};
// std::vector<bool> has no addressable elements; the game uses std::vector<int> for flag lists.
template <> struct FieldTraits<std::vector<bool>>;

}  // namespace engine
