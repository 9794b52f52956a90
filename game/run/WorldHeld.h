#pragma once
// A static field whose value belongs to the running world: every fresh world
// (a fresh process, for the game) starts with it empty, and it dies with its
// world. It holds a shared holder object; assigning a new one drops the old.
//
//   static WorldHeld<StageData> stageData;                  // in the class
//   if (InitData::stageData) InitData::stageData->StageList[0];
//   InitData::stageData = std::make_shared<StageData>();
#include <memory>
#include <unordered_map>

#include "engine/instance.h"

namespace game {

namespace detail {
// The values of every WorldHeld of the running world, by the field's address.
struct WorldHeldSlots {
  std::unordered_map<const void*, std::shared_ptr<void>> values;
};
}  // namespace detail

template <class H>
class WorldHeld {
 public:
  WorldHeld() = default;
  WorldHeld(const WorldHeld&) = delete;
  WorldHeld& operator=(const WorldHeld&) = delete;

  WorldHeld& operator=(std::shared_ptr<H> value) {
    Slots()[this] = std::move(value);
    return *this;
  }
  WorldHeld& operator=(std::nullptr_t) {
    Slots().erase(this);
    return *this;
  }
  std::shared_ptr<H> shared() const {
    auto& slots = Slots();
    auto it = slots.find(this);
    return it == slots.end() ? nullptr : std::static_pointer_cast<H>(it->second);
  }
  H* get() const { return shared().get(); }
  H* operator->() const { return get(); }
  H& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  static std::unordered_map<const void*, std::shared_ptr<void>>& Slots() {
    return engine::Singleton<detail::WorldHeldSlots>().values;
  }
};

}  // namespace game
