#pragma once
// Objects and the handles that point at them.
//
// Every GameObject and Component is an Object with a slot in a process-wide
// table. A Ref<T> holds (slot, generation): once its target is destroyed the
// slot's generation moves on and the Ref reads as empty. Game code never keeps
// a raw pointer across frames; it keeps a Ref.
#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace engine {

class World;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // The world this object was created in.
  World* world() const { return world_; }

  // Resolves a (slot, generation) pair; null when the object is gone.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  World* world_ = nullptr;
};

// A generation-checked weak handle. Reads as empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Set(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) { Set(static_cast<T*>(other.get())); }

  Ref& operator=(T* p) { Set(p); return *this; }
  Ref& operator=(std::nullptr_t) { slot_ = 0; gen_ = 0; return *this; }

  T* get() const {
    if (slot_ == 0) return nullptr;
    Object* o = Object::Resolve(slot_, gen_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }
  // Raw identity (not checked); used by the engine's serialisers.
  void SetRaw(uint32_t slot, uint32_t gen) { slot_ = slot; gen_ = gen; }

 private:
  void Set(T* p) {
    if (p) { const Object* o = p; slot_ = o->slot(); gen_ = o->generation(); }
    else { slot_ = 0; gen_ = 0; }
  }
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
