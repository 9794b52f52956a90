#pragma once
// Blocks kept for reuse by size class, on intrusive free lists (each free
// block holds the next one's address): what Bullet's allocator and the
// routines' frames recycle. One set per thread; `alive` turns false while the
// thread's set is destroyed, so blocks freed after that go straight back.
#include <cstddef>

namespace engine::detail {

template <size_t Classes, void (*Release)(void*)>
struct FreeLists {
  void* heads[Classes] = {};
  bool alive = true;
  ~FreeLists() {
    alive = false;
    for (void*& head : heads)
      while (head) {
        void* next = *static_cast<void**>(head);
        Release(head);
        head = next;
      }
  }
  // A kept block of class `cls`, or null.
  void* Take(size_t cls) {
    void* p = alive ? heads[cls] : nullptr;
    if (p) heads[cls] = *static_cast<void**>(p);
    return p;
  }
  // Keeps `p` for class `cls`; false when the set is going (the caller frees it).
  bool Keep(size_t cls, void* p) {
    if (!alive) return false;
    *static_cast<void**>(p) = heads[cls];
    heads[cls] = p;
    return true;
  }
};

}  // namespace engine::detail
