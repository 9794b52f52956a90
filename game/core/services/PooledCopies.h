#pragma once
// The rule the template pools share: a copy is free while its own active
// flag is off (a copy switched on under a switched-off parent is busy) and it
// has not been destroyed; the first free copy in creation order wins.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

using PooledCopies = std::vector<engine::Ref<engine::GameObject>>;

// Switches on and returns the first free copy; null when every copy is busy.
inline engine::GameObject* TakeFreeCopy(const PooledCopies& copies) {
  for (const engine::Ref<engine::GameObject>& copy : copies) {
    engine::GameObject* go = copy.get();
    if (go && !go->activeSelf() && !go->isPendingDestroy()) {
      go->SetActive(true);
      return go;
    }
  }
  return nullptr;
}

// Registers `key` with a list holding `go` alone, and switches `go` off.
inline void ParkFirstCopy(std::unordered_map<std::string, PooledCopies>& dic, const std::string& key,
                          engine::GameObject* go) {
  dic[key] = {engine::Ref<engine::GameObject>(go)};
  go->SetActive(false);
}

// The template a pool copies for `key`, read from `path`; null when the file
// is missing or broken. A key without a template is warned once (`pool` names
// the pool) and remembered in `missing`, so later requests skip the files.
engine::GameObject* PoolTemplate(const char* pool, const std::string& path, const std::string& key,
                                 std::unordered_set<std::string>& missing);

}  // namespace game
