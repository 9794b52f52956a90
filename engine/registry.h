#pragma once
// The component registry: every component type, by name, with its factory,
// its fields (see fields.h) and the methods that messages and animation
// events may call by name.
//
// In a component's source file:
//   ENGINE_REGISTER(Loading)
// and, in the class, optionally:
//   template <class V> void Fields(V& v) { v("SliderValue", SliderValue); }
//   template <class V> static void Methods(V& v) { v("ABConfigFetched", &SdkCtrl::ABConfigFetched); }
// Methods take nothing, a text, an int or a float.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/component.h"

namespace engine {

using MethodFn = std::function<void(Component*, const std::string&)>;

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  Component* (*create)() = nullptr;
  void (*fields)(Component*, FieldVisitor&) = nullptr;
  std::unordered_map<std::string, MethodFn> methods;
  // False for a behaviour that declares none of Update, FixedUpdate and
  // LateUpdate (colliders, bodies, renderers...): the frame loops skip it.
  bool frameCallbacks = true;
  const MethodFn* FindMethod(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
  }
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  // Registers a type; a second registration of the same name is ignored.
  const ComponentType* Add(ComponentType type);
  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;

 private:
  std::vector<std::unique_ptr<ComponentType>> owned_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

namespace detail {
int ParseIntArg(const std::string& s);
float ParseFloatArg(const std::string& s);

template <class T>
struct MethodCollector {
  ComponentType* type;
  void operator()(const char* name, void (T::*m)()) {
    type->methods[name] = [m](Component* c, const std::string&) { (static_cast<T*>(c)->*m)(); };
  }
  void operator()(const char* name, void (T::*m)(const std::string&)) {
    type->methods[name] = [m](Component* c, const std::string& a) { (static_cast<T*>(c)->*m)(a); };
  }
  void operator()(const char* name, void (T::*m)(std::string)) {
    type->methods[name] = [m](Component* c, const std::string& a) { (static_cast<T*>(c)->*m)(a); };
  }
  void operator()(const char* name, void (T::*m)(int)) {
    type->methods[name] = [m](Component* c, const std::string& a) { (static_cast<T*>(c)->*m)(ParseIntArg(a)); };
  }
  void operator()(const char* name, void (T::*m)(float)) {
    type->methods[name] = [m](Component* c, const std::string& a) { (static_cast<T*>(c)->*m)(ParseFloatArg(a)); };
  }
};

std::string ShortTypeName(const std::type_info& t);

// Whether T (a behaviour) declares one of the frame callbacks below Behaviour;
// an override the registry cannot name (not public) counts as declared.
template <class T, class Fn>
constexpr bool Declares(Fn) {
  return !std::is_same_v<Fn, void (Behaviour::*)()>;
}
template <class T>
constexpr bool DeclaresFrameCallbacks() {
  bool any = false;
  if constexpr (requires { &T::Update; }) any = any || Declares<T>(&T::Update);
  else any = true;
  if constexpr (requires { &T::FixedUpdate; }) any = any || Declares<T>(&T::FixedUpdate);
  else any = true;
  if constexpr (requires { &T::LateUpdate; }) any = any || Declares<T>(&T::LateUpdate);
  else any = true;
  return any;
}
}  // namespace detail

template <class T>
const ComponentType* RegisterComponent(const char* name) {
  ComponentType type;
  type.name = name;
  type.type = std::type_index(typeid(T));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type.create = []() -> Component* { return new T(); };
  }
  if constexpr (std::is_base_of_v<Behaviour, T>) type.frameCallbacks = detail::DeclaresFrameCallbacks<T>();
  type.fields = [](Component* c, FieldVisitor& v) {
    if constexpr (requires(T& t) { t.Fields(v); }) static_cast<T*>(c)->Fields(v);
  };
  if constexpr (requires(detail::MethodCollector<T>& mc) { T::Methods(mc); }) {
    detail::MethodCollector<T> mc{&type};
    T::Methods(mc);
  }
  return ComponentRegistry::Get().Add(std::move(type));
}

// The type entry for T, registering it under its short C++ name if its source
// file did not (components made only in code still copy and dump).
template <class T>
const ComponentType* TypeOf() {
  static const ComponentType* t = [] {
    if (const ComponentType* found = ComponentRegistry::Get().Find(std::type_index(typeid(T)))) return found;
    static const std::string n = detail::ShortTypeName(typeid(T));
    return RegisterComponent<T>(n.c_str());
  }();
  return t;
}

#define ENGINE_REGISTER(T) \
  [[maybe_unused]] static const ::engine::ComponentType* engine_registered_##T = ::engine::RegisterComponent<T>(#T);

}  // namespace engine
