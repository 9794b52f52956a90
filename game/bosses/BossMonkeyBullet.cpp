/*
 * Flies one thrown banana in two legs. Shoot fixes the direction of both legs at launch and raises
 * isMove; Update then moves and spins the banana each frame until ReBack deactivates it. Until
 * Shoot has run, Update moves nothing.
 */
#include "game/bosses/BossMonkeyBullet.h"

#include <cmath>

#include "engine/registry.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"

namespace game {

ENGINE_REGISTER(BossMonkeyBullet)

void BossMonkeyBullet::Shoot(ShootDir shootdir, float distance, float monkeyPosX) {
  player = bossfight::FindPlayer();
  dir = shootdir;
  if (shootdir == ShootDir::None) {
    isMove = true;  // it stays where it is
    return;
  }
  const float scale = distance != 0 ? 120.0f / distance : 0.0f;
  if (shootdir == ShootDir::Right) {
    const float c = std::fabs(monkeyPosX + 3.5f);
    // Both branches equal 20.5 - monkeyPosX: 20.5 at 0 and 25.5 at -5. The left side mirrors this
    // with 20.5 + monkeyPosX.
    const float k = monkeyPosX <= -3.5f ? 24 + c : 24 - c;
    aimX = scale * k;
    // Update multiplies by MoveSpeed, so the sideways part is 30 a second whatever MoveSpeed was
    // at launch.
    startMoveDir = {30 / MoveSpeed, 0, -1};
  } else {
    const float c = std::fabs(monkeyPosX - 3.5f);
    const float k = monkeyPosX >= 3.5f ? 24 + c : 24 - c;
    aimX = -scale * k;
    startMoveDir = {-30 / MoveSpeed, 0, -1};
  }
  if (player) {
    const engine::Vector3 aim{aimX, player->position().y, player->position().z};
    const engine::Vector3 n = bossfight::Normalized(transform()->position() - aim);
    moveDir = {n.x, 0, -n.z};
  }
  isMove = true;
}

void BossMonkeyBullet::Update() {
  if (!player) player = bossfight::FindPlayer();
  // Without a player there is no position to compare with below, so the banana ends here.
  if (!player) {
    ReBack();
    return;
  }
  if (!isMove) return;
  if (transform()->position().z <= player->position().z - kBehindPlayer) {
    ReBack();
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (!isChangeDir) {
    const float x = transform()->position().x;
    if (x > kTurnX || x < -kTurnX) isChangeDir = true;  // turns from the next frame on
    transform()->Translate(startMoveDir * MoveSpeed * dt);
  } else {
    transform()->Translate(moveDir * MoveSpeed * 2.0f * dt);
  }
  if (mode) mode->Rotate(engine::vec::up, kSpinDegreesPerSecond * dt);
}

void BossMonkeyBullet::ReBack() { gameObject()->SetActive(false); }

}  // namespace game
