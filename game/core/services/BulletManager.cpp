/*
 * Hands out copies of templates by key and keeps each one listed for reuse. A request goes to the
 * key's list in m_dic: an unknown key gets a parked copy through MakeCopy and Init, a known one
 * gets a free copy or a new one appended to the list. Awake must have set the key strings before
 * Start launches the pre-warm, which makes ordinary requests for them and ignores the answers.
 */
#include "game/core/services/BulletManager.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/services/PooledCopies.h"
#include "game/core/services/TestScene.h"

namespace game {

engine::Instance<BulletManager> BulletManager::_Instance;

ENGINE_REGISTER(BulletManager)

void BulletManager::Awake() {
  // A later pool returns here with its key strings still empty, and the test in Start keeps it
  // from pre-warming.
  if (_Instance) return;  // the live pool stays
  g_ButtleName = "Green";
  Boom_Eff = "Boom_E";
  GetProp_Eff = "PickUp";
  BlickBoom = "BlickBoom";
  PickUpMoney = "PickUpMoney";
  Disappear_B = "Disappear_B";
  Boom_E = "Boom_D";
  weightlessness = "weightlessness";
  BlueBarrier = "BlueBarrier";
  PickUpBlue = "PickUpBlue";
  Telekinesis_03 = "Telekinesis_03";
  Telekinesis_02 = "Telekinesis_02";
  Telekinesis_01 = "Telekinesis_01";
  Gold_boom_3 = "Gold_boom_3";
  CubeHp = "CubeHp";
  Boom_YinMIE = "Boom_YinMIE";
  LittleMoneyPile = "LittleMoneyPile";
  LittleMoneyPile1 = "LittleMoneyPile1";
  LittleMoneyPile2 = "LittleMoneyPile2";
  sbd = "sbd";
  zhuixing1 = "zhuixing1";
  zhuixing2 = "zhuixing2";
  Psyesis = "Psyesis";
  Goldbrick = "Goldbrick";
  ValueLvEff1 = "ValueLvEff1";
  ValueLvEff2 = "ValueLvEff2";
  BoomObj = "BoomObj";
  PutEff = "PutEff";
  BossJumpBoll = "BossJumpBoll";
  Gold_boom_2 = "Gold_boom_2";
  _Instance = this;
  m_dic.clear();
}

void BulletManager::Start() {
  if (_Instance.get() == this) StartRoutine("InstanceObj", InstanceObj());
}

// The pointers lead to this component's own fields, so they are valid only while it lives.
// g_ButtleName is left out, so a key met only through it still gets null on its first request.
std::vector<const std::string*> BulletManager::PrewarmKeys() const {
  return {&Boom_Eff,         &GetProp_Eff,      &BlickBoom,       &PickUpMoney, &Disappear_B, &Boom_E,
          &weightlessness,   &BlueBarrier,      &PickUpBlue,      &Telekinesis_02, &Telekinesis_01,
          &Telekinesis_03,   &Gold_boom_3,      &CubeHp,          &LittleMoneyPile, &LittleMoneyPile1,
          &LittleMoneyPile2, &sbd,              &Boom_YinMIE,     &zhuixing1,   &zhuixing2,   &Psyesis,
          &Goldbrick,        &ValueLvEff1,      &ValueLvEff2,     &BoomObj,     &PutEff,      &BossJumpBoll,
          &Gold_boom_2};
}

engine::Routine BulletManager::InstanceObj() {
  co_await engine::WaitSeconds(kPrewarmDelay);
  for (const std::string* key : PrewarmKeys()) GetGameObjectInDic(*key);
}

engine::GameObject* BulletManager::MakeCopy(const std::string& key) {
  engine::GameObject* tpl = PoolTemplate("BulletManager", kFolder + key, key, missing_);
  if (!tpl) return nullptr;
  engine::Transform* parent = effect ? effect->transform() : nullptr;
  return engine::Instantiate(tpl, parent, /*worldPositionStays=*/true);
}

engine::GameObject* BulletManager::GetGameObjectInDic(const std::string& _name) {
  auto it = m_dic.find(_name);
  if (it == m_dic.end()) {
    // If no template was found, the key stays out of m_dic and later requests come through here
    // again, where missing_ ends them early.
    if (engine::GameObject* go = MakeCopy(_name)) Init(_name, go);
    return nullptr;  // the first request parks a copy
  }
  if (engine::GameObject* go = TakeFreeCopy(it->second)) return go;
  engine::GameObject* extra = nullptr;
  if (TestScene::IsTestMode()) {
    // Development scenes fire one projectile look whatever the key.
    if (engine::GameObject* tpl = engine::Resources::Load(kTestModeTemplate)) extra = engine::Instantiate(tpl);
  } else {
    extra = MakeCopy(_name);
  }
  // Listed at once, so the copy can be reused after its user switches it off. With no copy
  // returned, request one parks A and gives null, request two gives A, and request three makes B.
  if (extra) it->second.emplace_back(extra);
  return extra;
}

void BulletManager::Init(const std::string& _name, engine::GameObject* go) {
  ParkFirstCopy(m_dic, _name, go);
}

void BulletManager::DeleteCubeHp() {
  auto it = m_dic.find("CubeHp");
  // Once the key is gone, the next "CubeHp" request counts as a first one again: it parks a new
  // copy and gives null.
  if (it != m_dic.end() && !it->second.empty()) m_dic.erase(it);
}

}  // namespace game
