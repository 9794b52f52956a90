#pragma once
// The road segment pool: copies of the segment templates by library id (the
// pool key is the id in plain decimal, "1" to "N"; the template is
// "CreatPrefab/Library/NewLibrary/" + key). A copy is free while inactive and
// not destroyed; a destroyed copy stays in its list as a dead slot. The first
// request of a key parks one copy (inactive) and answers nothing; later ones
// take the first free copy, or make another under LibParent. A key without a
// template answers nothing, with one warning.
#include <string>
#include <unordered_map>
#include <unordered_set>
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

  // An active copy of segment `_name` (a pool key), or nothing on the key's first request.
  engine::GameObject* GetGameObjectInDic(const std::string& _name);
  // Registers `_name` with a list holding `go` alone, and makes `go` inactive.
  void Init(const std::string& _name, engine::GameObject* go);
  // Destroys `lib` when it is a copy listed under `key`; true when it was.
  bool Delete(const std::string& key, engine::GameObject* lib);

  // The pool key of a library id.
  static std::string Key(int id) { return std::to_string(id); }

  static constexpr const char* kFolder = "CreatPrefab/Library/NewLibrary/";

 private:
  engine::GameObject* MakeCopy(const std::string& key);
  std::unordered_set<std::string> missing_;  // keys without a template (warned once)
};

}  // namespace game
