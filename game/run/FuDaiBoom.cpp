/*
 * Turns trigger contacts into rewards and destruction during a short lifetime. Start launches a
 * routine that waits and then destroys the object; until then each collider that enters is sorted
 * by its name and tags and handed to the bag or glass handling. Both handlers are static and keep
 * no state here, so they can run without a live blast.
 */
#include "game/run/FuDaiBoom.h"

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/Glass.h"
#include "game/run/RoadObjects.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(FuDaiBoom)

namespace ro = roadobjects;

void FuDaiBoom::Start() { StartRoutine("DestroySelf", DestroySelf()); }

engine::Routine FuDaiBoom::DestroySelf() {
  co_await engine::WaitSeconds(kLifeSeconds);
  engine::Destroy(gameObject());
}

void FuDaiBoom::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* go = other->gameObject();
  BulletManager* pool = BulletManager::_Instance;
  // The name and tag tests are separate ifs, not alternatives: an object named FuDai_01 that is
  // also tagged "FuDai" adds 1 drop cube here and 3 more through Bag.
  if (go->name == "FuDai_01") {
    go->SetActive(false);
    if (pool) ro::PlaceEffect(pool->Gold_boom_2, transform()->position());
    ro::AddDropCube(1);
    if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::BREAKGOLD);
  }
  if (go->CompareTag("FuDai")) Bag(go, kBagCoins);
  if (go->CompareTag("BigFuDai")) Bag(go, kBigBagCoins);
  if (go->CompareTag("SpecialGlass")) Glass(go);
}

void FuDaiBoom::Bag(engine::GameObject* bag, int coins) {
  ro::AddSkillEnergy();
  ro::AddDropCube(static_cast<float>(coins));
  DataCtrl& data = DataCtrl::Instance();
  {
    // Lives to the end of this block, so the coin write and the statistic write both fall within
    // its scope.
    DataCtrl::FlushAtFrameEnd once;
    if (UtilsCtrl* utils = UtilsCtrl::Instance) utils->AddCoins(coins, /*isWriteToLocal=*/true, /*isRefreshUI=*/false);
    // The statistic of bags broken grows by the bag's coins over every run.
    data.BrokenBalls += coins;
    data.WriteUserLocalIntData(DataObject::BROKENBALLS, data.BrokenBalls);
  }
  if (UIManager* ui = UIManager::_instance) {
    if (ui->MoneyAni) ui->MoneyAni->SetBool("IsPLayer", true);
    if (ui->MoneyLVTextAni) ui->MoneyLVTextAni->SetBool("Move", true);
  }
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::COINPICK);
  if (BulletManager* pool = BulletManager::_Instance)
    ro::PlaceEffect(pool->Gold_boom_3, bag->transform()->position() + engine::Vector3(0, 0.3f, 0));
  bag->SetActive(false);
}

void FuDaiBoom::Glass(engine::GameObject* wall) {
  if (auto* glass = wall->GetComponent<::game::Glass>()) glass->Shatter();
  const engine::Vector3 at = wall->transform()->position() + engine::Vector3(0, 5, 0);
  // The push is centred 5 units above the wall, so a wall at y = 2 gives a centre at y = 7. It
  // happens even when the wall has no Glass component to shatter.
  ro::Explode(at, 8, engine::LayerMask::GetMask({"Water"}), 200000, 10);
}

}  // namespace game
