/*
 * Keeps three lists of reusable tiles and hands out inactive ones. Awake fills the lists from
 * their templates, and the three public getters go through Take, which searches a list and, unless
 * the size is locked, makes one more tile when none is free. There is no call for giving a tile
 * back: its user deactivates it and a later search finds it.
 */
#include "game/merge/MergeItemPool.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"

namespace game {

engine::Instance<MergeItemPool> MergeItemPool::Instance;

ENGINE_REGISTER(MergeItemPool)

namespace {

// A reused tile may still carry the scale or rotation of its last use, so both are reset along
// with the position.
void Place(engine::GameObject* go, const engine::Vector3& position) {
  engine::Transform* t = go->transform();
  t->SetLocalPosition(position);
  t->SetLocalScale(engine::Vector3(1, 1, 1));
  t->SetLocalRotation(engine::IdentityQuat());
}

}  // namespace

void MergeItemPool::Awake() {
  Instance = this;
  const std::string* paths[] = {&mergeItem, &mergeSmallBoxItem, &mergeBigBoxItem};
  std::vector<engine::Ref<engine::GameObject>>* pools[] = {&pooledObjects, &pooledSmallObjects, &pooledBigObjects};
  for (int i = 0; i < pooledAmount; ++i) {
    for (int kind = 0; kind < 3; ++kind) {
      engine::GameObject* go = Make(*paths[kind]);
      // A missing template only leaves its pool shorter; the other kinds are still filled.
      if (!go) continue;
      Place(go, engine::Vector3(0, 0, 0));
      go->SetActive(false);
      pools[kind]->push_back(go);
    }
  }
}

engine::GameObject* MergeItemPool::Make(const std::string& path) {
  const engine::GameObject* original = engine::Resources::Load(path);
  if (!original) {
    engine::log::Warn("MergeItemPool: no tile template \"" + path + "\"");
    return nullptr;
  }
  return engine::Instantiate(original, transform());
}

// The search starts at the cursor and wraps round: with 12 tiles and the cursor at 10 it tries 10,
// 11, 0, 1 and so on, and taking tile 0 leaves the cursor at 1. The remainder also fits the shared
// cursor to a pool of another size. An empty pool skips the loop, so there is no division by zero.
engine::GameObject* MergeItemPool::Take(std::vector<engine::Ref<engine::GameObject>>& pool, const std::string& path,
                                        const engine::Vector3& position, bool isWeapon) {
  const int count = static_cast<int>(pool.size());
  for (int i = 0; i < count; ++i) {
    const int index = (currentIndex + i) % count;
    engine::GameObject* go = pool[static_cast<size_t>(index)].get();
    if (!go || go->activeSelf()) continue;
    currentIndex = (index + 1) % count;
    Place(go, position);
    if (isWeapon)
      if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    return go;
  }
  if (lockPoolSize) return nullptr;
  engine::GameObject* go = Make(path);
  if (!go) return nullptr;
  Place(go, position);
  pool.push_back(go);
  return go;
}

engine::GameObject* MergeItemPool::GetPooledObject(const engine::Vector3& position) {
  return Take(pooledObjects, mergeItem, position, true);
}

engine::GameObject* MergeItemPool::GetPooledSmallObject(const engine::Vector3& position) {
  return Take(pooledSmallObjects, mergeSmallBoxItem, position, false);
}

engine::GameObject* MergeItemPool::GetPooledBigObject(const engine::Vector3& position) {
  return Take(pooledBigObjects, mergeBigBoxItem, position, false);
}

}  // namespace game
