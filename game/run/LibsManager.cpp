#include "game/run/LibsManager.h"

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/services/PooledCopies.h"

namespace game {

engine::Instance<LibsManager> LibsManager::_instance;

ENGINE_REGISTER(LibsManager)

engine::GameObject* LibsManager::MakeCopy(const std::string& key) const {
  engine::GameObject* tpl = engine::Resources::Load(kFolder + key);
  if (!tpl) return nullptr;  // Load named the missing or broken file
  return engine::Instantiate(tpl, LibParent ? LibParent->transform() : nullptr);
}

engine::GameObject* LibsManager::GetGameObjectInDic(const std::string& _name) {
  auto it = m_dic.find(_name);
  if (it == m_dic.end()) {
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

}  // namespace game
