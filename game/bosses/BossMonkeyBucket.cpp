/*
 * Takes its hit points from the boss table on creation, then stands still until BucketShoot sets
 * Move. From then on Update rolls it, spins the model and refreshes the text until it is far
 * enough behind the player.
 */
#include "game/bosses/BossMonkeyBucket.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/MoneyLib.h"

namespace game {

ENGINE_REGISTER(BossMonkeyBucket)

void BossMonkeyBucket::Awake() {
  libHpController = GetComponent<MoneyLib>();
  const DataCtrl& data = DataCtrl::Instance();
  if (libHpController)
    if (const MonkeyBossDataStruct* row =
            bossfight::Row(data.MonkeyBossData, data.MonkeyBossdefeatCount, "MonkeyBossdefeatCount"))
      libHpController->MoneyHp = static_cast<float>(row->bucketHP);
  if (hpText) {
    hpText->gameObject()->SetActive(true);
    if (libHpController) hpText->text = bossfight::General(libHpController->MoneyHp);
  }
}

// The division is between whole numbers: speed 25 gives 2, so -360 degrees a second, and a speed
// under 10 gives no spin.
void BossMonkeyBucket::Start() { rotateAngle = static_cast<float>(moveSpeed / 10) * -180.0f; }

void BossMonkeyBucket::Update() {
  if (!Move) return;
  if (!player) player = bossfight::FindPlayer();
  // With the player at z 100 it rolls while above z 50. Without a player it is switched off at
  // once.
  if (player && transform()->position().z > player->position().z - kBehindPlayer) {
    const float dt = engine::Time::deltaTime();
    transform()->Translate(engine::Vector3{0, 0, -1} * dt * static_cast<float>(moveSpeed));
    if (mode) mode->Rotate(engine::vec::up, rotateAngle * dt);
    // An interval of 0 would divide by zero below.
    const int interval = UpdateFrameInterval > 0 ? UpdateFrameInterval : 1;
    if (hpText && libHpController && engine::Time::frameCount() % interval == 0)
      hpText->text = bossfight::General(libHpController->MoneyHp);
    return;
  }
  if (hpText) hpText->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

}  // namespace game
