#pragma once
// The game-wide pool of instantiated templates, by key. A key is the name of
// a template under "Prefabs/". A copy is free while its own active flag is
// off; the pool hands it out by switching it on, and whoever uses it switches
// it off again, which alone returns it.
//
// The first request for a key the pool has not met parks one copy (switched
// off) and answers nothing; later requests take the first free copy in
// creation order, or make one more copy when all are busy. Lists only grow.
// 29 effect keys are requested once 2 s after the pool starts, so that each
// has a parked copy before play needs it.
//
// A key without a template answers nothing, with one warning per key.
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

class BulletManager : public engine::Behaviour {
 public:
  // The first live pool; a later one does nothing while it lives.
  static engine::Instance<BulletManager> _Instance;

  // Keys, set when the pool is created. Mind the crossed pair: Boom_Eff holds
  // "Boom_E" and Boom_E holds "Boom_D". Firers overwrite g_ButtleName with the
  // key of their next projectile.
  std::string g_ButtleName;
  std::string Boom_Eff;
  std::string GetProp_Eff;
  std::string BlickBoom;
  std::string PickUpMoney;
  std::string Disappear_B;
  std::string Boom_E;
  std::string weightlessness;
  std::string BlueBarrier;
  std::string PickUpBlue;
  std::string Telekinesis_03;
  std::string Telekinesis_02;
  std::string Telekinesis_01;
  std::string Gold_boom_3;
  std::string CubeHp;
  std::string Boom_YinMIE;
  std::string LittleMoneyPile;
  std::string LittleMoneyPile1;
  std::string LittleMoneyPile2;
  std::string sbd;
  engine::Ref<engine::GameObject> effect;  // the parent of new copies (set in the scene)
  std::string zhuixing1;
  std::string zhuixing2;
  std::string Psyesis;
  std::string Goldbrick;
  std::string ValueLvEff1;
  std::string ValueLvEff2;
  std::string BoomObj;
  std::string PutEff;
  std::string BossJumpBoll;
  std::string Gold_boom_2;
  // Every key requested so far, with its copies in the order they were made.
  std::unordered_map<std::string, PooledCopies> m_dic;

  template <class V> void Fields(V& v) { v("effect", effect); }

  void Awake() override;
  void Start() override;

  // A copy of "Prefabs/" + _name, switched on; nothing on the first request of a key.
  engine::GameObject* GetGameObjectInDic(const std::string& _name);
  // Registers _name with a list holding go alone, and switches go off.
  void Init(const std::string& _name, engine::GameObject* go);
  // Unregisters "CubeHp" when it holds a copy; its copies stay in the scene.
  void DeleteCubeHp();
  // The pre-warm: waits 2 s, then requests each of the 29 effect keys once.
  engine::Routine InstanceObj();

  // The 29 pre-warmed keys' fields, in the order they are requested.
  std::vector<const std::string*> PrewarmKeys() const;
  static constexpr float kPrewarmDelay = 2.0f;
  static constexpr const char* kFolder = "Prefabs/";
  static constexpr const char* kTestModeTemplate = "Prefabs/Green12";

 private:
  engine::GameObject* MakeCopy(const std::string& key);
  std::unordered_set<std::string> missing_;  // keys without a template (warned once)
};

}  // namespace game
