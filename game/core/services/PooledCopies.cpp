/*
 * Finds the template behind a pool key and remembers the keys that failed.
 */
#include "game/core/services/PooledCopies.h"

#include "engine/log.h"
#include "engine/resources.h"

namespace game {

engine::GameObject* PoolTemplate(const char* pool, const std::string& path, const std::string& key,
                                 std::unordered_set<std::string>& missing) {
  // A failed key stays failed as long as it is in the caller's set, so a template that appears
  // later is not noticed.
  if (missing.count(key)) return nullptr;
  if (!engine::Resources::Exists(path)) {
    engine::log::Warn(std::string(pool) + ": no template \"" + path + "\"; requests for \"" + key + "\" answer nothing");
    missing.insert(key);
    return nullptr;
  }
  engine::GameObject* tpl = engine::Resources::Load(path);
  if (!tpl) missing.insert(key);  // malformed: Load logged where
  return tpl;
}

}  // namespace game
