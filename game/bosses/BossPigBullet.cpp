/*
 * Flies a pooled coin block from launch to return. Move refills its hit points and raises isMove,
 * and Update carries it on until it is shot down, has passed the player or has no player. This
 * class watches MoneyHp but does not lower it.
 */
#include "game/bosses/BossPigBullet.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossPig.h"
#include "game/core/services/BulletManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/MoneyLib.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(BossPigBullet)

void BossPigBullet::Move(float movespeed) {
  libHpController = gameObject()->GetComponent<MoneyLib>();
  const DataCtrl& data = DataCtrl::Instance();
  // A reused block can come back with spent hit points, so they are set again at each launch.
  if (libHpController)
    if (const PigBossDataStruct* row = bossfight::Row(data.PigBossData, data.PigBossdefeatCount, "PigBossdefeatCount"))
      libHpController->MoneyHp = static_cast<float>(row->pigBulletHP);
  if (hpText) {
    hpText->gameObject()->SetActive(true);
    if (libHpController) hpText->text = bossfight::General(libHpController->MoneyHp);
  }
  if (!player) player = bossfight::FindPlayer();
  moveDir = {0, 0, 1};
  MoveSpeed = movespeed;
  isMove = true;
}

void BossPigBullet::Update() {
  if (!isMove) return;
  // A block without a MoneyLib counts as alive and ends by position alone.
  const bool alive = !libHpController || libHpController->MoneyHp > 0;
  if (player && transform()->position().z > player->position().z - kBehindPlayer && alive) {
    transform()->Translate(moveDir * MoveSpeed * engine::Time::deltaTime());
    // Keeps a zero setting from reaching the modulo.
    const int interval = UpdateFrameInterval > 0 ? UpdateFrameInterval : 1;
    if (hpText && libHpController && engine::Time::frameCount() % interval == 0)
      hpText->text = bossfight::General(libHpController->MoneyHp);
    return;
  }
  // Cleared first, so ReBack runs once per launch.
  isMove = false;
  ReBack();
}

void BossPigBullet::ReBack() {
  if (hpText) hpText->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
  if (BulletManager* pool = BulletManager::_Instance) roadobjects::PlaceEffect(pool->Goldbrick, transform()->position());
  // The tag search serves a block that was given no pig. If no BossPig is found, the block stays
  // inactive and unpooled.
  engine::GameObject* owner = boss ? boss->gameObject() : engine::FindWithTag(bossfight::kBossTag);
  if (!owner) return;
  if (auto* pig = owner->GetComponent<BossPig>()) pig->RebackBullet(transform());
}

}  // namespace game
