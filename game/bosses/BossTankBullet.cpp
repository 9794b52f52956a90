/*
 * Move fixes the direction and arms the shell, Update carries it frame by frame through isMove,
 * and ReBack hides it before handing it to the owning tank, or to the object with the boss tag if
 * no owner is set.
 */
#include "game/bosses/BossTankBullet.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossTank.h"

namespace game {

ENGINE_REGISTER(BossTankBullet)

void BossTankBullet::Move(float movespeed) {
  if (!player) player = bossfight::FindPlayer();
  if (player) {
    const engine::Vector3 d = bossfight::Normalized(transform()->position() - player->position());
    moveDir = {d.x, -d.y, d.z};
  }
  MoveSpeed = movespeed;
  isMove = true;
}

void BossTankBullet::Update() {
  if (!isMove) return;
  // With the player at z 50 the shell flies on while its z is above 40; a missing player ends the
  // flight too.
  if (player && transform()->position().z > player->position().z - kBehindPlayer) {
    transform()->Translate(moveDir * MoveSpeed * engine::Time::deltaTime());
    return;
  }
  isMove = false;
  ReBack();
}

void BossTankBullet::ReBack() {
  gameObject()->SetActive(false);
  engine::GameObject* owner = boss ? boss->gameObject() : engine::FindWithTag(bossfight::kBossTag);
  if (!owner) return;  // no tank: the shell stays inactive, in no pool
  if (auto* tank = owner->GetComponent<BossTank>()) tank->RebackBullet(transform());
}

}  // namespace game
