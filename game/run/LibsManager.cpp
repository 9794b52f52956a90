/*
 * Hands out road segments by key and grows each key's list when no copy is free. Callers must
 * expect an empty answer and ask again, because a key's first request only parks a copy.
 */
#include "game/run/LibsManager.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/services/PooledCopies.h"

namespace game {

engine::Instance<LibsManager> LibsManager::_instance;

ENGINE_REGISTER(LibsManager)

engine::GameObject* LibsManager::MakeCopy(const std::string& key) {
  engine::GameObject* tpl = PoolTemplate("LibsManager", kFolder + key, key, missing_);
  if (!tpl) return nullptr;
  return engine::Instantiate(tpl, LibParent ? LibParent->transform() : nullptr);
}

engine::GameObject* LibsManager::GetGameObjectInDic(const std::string& _name) {
  auto it = m_dic.find(_name);
  if (it == m_dic.end()) {
    // Without a template the key stays unregistered, so later requests come through here again.
    if (engine::GameObject* go = MakeCopy(_name)) Init(_name, go);
    return nullptr;
  }
  if (engine::GameObject* go = TakeFreeCopy(it->second)) return go;
  engine::GameObject* extra = MakeCopy(_name);
  if (extra) it->second.emplace_back(extra);
  return extra;
}

void LibsManager::Init(const std::string& _name, engine::GameObject* go) {
  ParkFirstCopy(m_dic, _name, go);
}

bool LibsManager::Delete(const std::string& key, engine::GameObject* lib) {
  auto it = m_dic.find(key);
  // A destroyed object lives until the frame ends and is still listed, so this test makes a second
  // Delete answer false.
  if (it == m_dic.end() || !lib || lib->isPendingDestroy()) return false;
  for (const engine::Ref<engine::GameObject>& copy : it->second)
    if (copy.get() == lib) {
      engine::Destroy(lib);
      return true;
    }
  return false;
}

}  // namespace game
