#pragma once
// Static instances and singletons that belong to the running world.
//
//   static engine::Instance<Loading> _instance;   // in the class
//   engine::Instance<Loading> Loading::_instance;  // in its source file
//   _instance = this;                              // in Awake
//
// The slot lives in the current World, so every fresh world starts empty, and
// it reads as empty once its component is destroyed.
#include <cstdint>
#include <memory>
#include <typeindex>

#include "engine/ref.h"

namespace engine {

namespace detail {
uint32_t NewInstanceId();
void SetInstanceSlot(uint32_t id, const Object* o);
Object* GetInstanceSlot(uint32_t id);
}  // namespace detail

template <class T>
class Instance {
 public:
  Instance() : id_(detail::NewInstanceId()) {}
  Instance(const Instance&) = delete;
  Instance& operator=(T* p) { detail::SetInstanceSlot(id_, p); return *this; }
  Instance& operator=(std::nullptr_t) { detail::SetInstanceSlot(id_, nullptr); return *this; }
  T* get() const { return static_cast<T*>(detail::GetInstanceSlot(id_)); }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  uint32_t id_;
};

// Plain singletons of the game (data store, ad and analytics facades...):
// created on first use inside the current world and destroyed with it.
struct SingletonBase {
  virtual ~SingletonBase() = default;
};
namespace detail {
SingletonBase* FindSingleton(std::type_index t);
SingletonBase* AddSingleton(std::type_index t, std::unique_ptr<SingletonBase> s);
template <class T> struct SingletonHolder final : SingletonBase { T value; };
}  // namespace detail

template <class T>
T& Singleton() {
  auto* s = detail::FindSingleton(typeid(T));
  if (!s) s = detail::AddSingleton(typeid(T), std::make_unique<detail::SingletonHolder<T>>());
  return static_cast<detail::SingletonHolder<T>*>(s)->value;
}

}  // namespace engine
