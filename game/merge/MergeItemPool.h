#pragma once
// The three pools of the board's tiles: weapon tiles, small gift boxes and
// big gift boxes, made in advance from their templates and reused. A tile is
// free while its own active flag is off: the board may be hidden (its tiles
// then inactive in the scene) while the clocks place tiles, and a placed
// tile is never handed out again. Taking a tile leaves it inactive; the
// caller activates it.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class MergeItemPool : public engine::Behaviour {
 public:
  static engine::Instance<MergeItemPool> Instance;

  std::string mergeItem;          // template of the weapon tile
  std::string mergeSmallBoxItem;  // template of the small gift-box tile
  std::string mergeBigBoxItem;    // template of the big gift-box tile
  int pooledAmount = 12;          // tiles of each kind made in advance
  bool lockPoolSize = false;      // set: a pool never grows
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  std::vector<engine::Ref<engine::GameObject>> pooledSmallObjects;
  std::vector<engine::Ref<engine::GameObject>> pooledBigObjects;
  int currentIndex = 0;           // one search cursor for the three pools

  template <class V> void Fields(V& v) {
    v("mergeItem", mergeItem);
    v("mergeSmallBoxItem", mergeSmallBoxItem);
    v("mergeBigBoxItem", mergeBigBoxItem);
    v("pooledAmount", pooledAmount);
    v("lockPoolSize", lockPoolSize);
  }

  // Fills the pools.
  void Awake() override;

  // A free tile of the kind at `position` (local, scale 1, no rotation), or
  // null when every tile is in use and the pool may not grow.
  engine::GameObject* GetPooledObject(const engine::Vector3& position);
  engine::GameObject* GetPooledSmallObject(const engine::Vector3& position);
  engine::GameObject* GetPooledBigObject(const engine::Vector3& position);

 private:
  engine::GameObject* Take(std::vector<engine::Ref<engine::GameObject>>& pool, const std::string& path,
                           const engine::Vector3& position, bool isWeapon);
  engine::GameObject* Make(const std::string& path);
};

}  // namespace game
