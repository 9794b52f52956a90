#pragma once
// The road segment pool: copies of the segment templates by library id (the
// pool key is the id in plain decimal, "1" to "N"; the template is
// "CreatPrefab/Library/NewLibrary/" + key). A copy is free while inactive and
// not destroyed. The first request of a key parks one copy (inactive) and
// answers nothing; later ones take the first free copy, or make another.
// So far the requests the asset registry makes at start; the road's own
// work completes the class.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "game/core/services/PooledCopies.h"

namespace game {

class LibsManager : public engine::Behaviour {
 public:
  // The first live pool; later ones do nothing while it lives.
  static engine::Instance<LibsManager> _instance;

  std::unordered_map<std::string, PooledCopies> m_dic;
  engine::Ref<engine::GameObject> LibParent;  // parent of new copies

  template <class V> void Fields(V& v) { v("LibParent", LibParent); }

  void Awake() override {
    if (!_instance) _instance = this;
  }

  engine::GameObject* GetGameObjectInDic(const std::string& _name);
  void Init(const std::string& _name, engine::GameObject* go);

  static constexpr const char* kFolder = "CreatPrefab/Library/NewLibrary/";

 private:
  engine::GameObject* MakeCopy(const std::string& key) const;
};

}  // namespace game
