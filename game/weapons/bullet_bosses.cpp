// Projectile hits on bosses, boss shots and hats (members of bullet). So far
// the reactions that need nothing of a boss but its tag: the shots of the
// bosses stopped with a spark, and the skill energy of a hit on a boss; the
// boss fights complete the reactions on the bosses themselves and their hats.
#include "engine/transform.h"
#include "game/run/RoadObjects.h"
#include "game/weapons/ShotSteps.h"
#include "game/weapons/bullet.h"

namespace game {

using namespace shotsteps;

void bullet::BossContact(engine::GameObject* target, int stage) {
  const engine::Vector3 at = transform()->position();
  if (stage == 1) {
    // A solid hat of the super rabbit, and a boss's shot: stopped with a spark.
    if (target->tag == "BossSuperTuZibulletRig") {
      Sfx(AudioSFXType::CRASHRIGIBODY);
      gameObject()->SetActive(false);
      Effect(&BulletManager::ValueLvEff2, {at.x, at.y, at.z - 5});
    }
    if (target->tag == "BossJumpBullet") {
      Sfx(AudioSFXType::CRASHRIGIBODY);
      gameObject()->SetActive(false);
      Effect(&BulletManager::ValueLvEff2, {at.x, at.y, at.z - 1.5f});
    }
    return;
  }
  // A hit on a boss charges the skill bar.
  if (target->tag == "PLaneBoss" || target->tag == "Boss" || target->tag == "BossTank")
    roadobjects::AddSkillEnergy();
}

}  // namespace game
