// The run controller's services to the boss fights: the damage of a player
// bullet on a boss, the floating damage number, the reward object that rises
// after a boss's death, and the camera snap when the player runs again.
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/bosses/BossFight.h"
#include "game/core/services/Test.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"

namespace game {

// The result is a row index for InitData::SkillValueRow; -1 marks a skill without a row, which the
// caller turns into the plain attack.
int GameManager::BossAttackRow(SkillType skill) {
  switch (skill) {
    case SkillType::BulletLargen: return 0;
    case SkillType::RapidFire: return 1;
    case SkillType::ScatBullet: return 2;
    case SkillType::ScatteringFire: return 3;
    case SkillType::Annihilate: return 7;
    case SkillType::SiBaDa: return 8;
    default: return -1;
  }
}

// The skill's factor applies only while isRapidBulletEff is set and its row exists; otherwise the
// plain attack counts. The cast drops the fraction, so an attack of 15 with a factor of 1.5 gives
// 22, and without a Test instance the damage is 0.
int GameManager::UseSkillReduceBossHp() {
  const Test* tuning = Test::_instance;
  const float attack = tuning ? tuning->BulletAttack : 0.0f;
  const PlayerSkill* skill = playerskill.get();
  if (!skill || !skill->isRapidBulletEff) return static_cast<int>(attack);
  const int row = BossAttackRow(skill->CurrentSkill);
  if (row < 0) return static_cast<int>(attack);
  const SkillValueModle* values = InitData::SkillValueRow(row);
  if (!values) {
    engine::log::Warn("UseSkillReduceBossHp: the skill-value table has no row " + std::to_string(row) +
                      "; the plain attack is used");
    return static_cast<int>(attack);
  }
  return static_cast<int>(attack * values->BossAttack);
}

void GameManager::BiaoXue(int hurtValue, engine::Transform* CurrentObj) {
  if (!CurrentObj) return;
  bossfight::DamageNumber(CurrentObj->position(), "-" + std::to_string(hurtValue), /*big=*/false, nullptr, SpownText);
}

void GameManager::ShowBossEnd_PigOrDiamed() {
  if (!BossEndPig) {
    engine::log::Warn("ShowBossEnd_PigOrDiamed: the scene has no boss-end reward object");
    return;
  }
  // The depth comes from the rig, else from CarMoveObj, and stays 0 if neither is there.
  float z = 0;
  if (engine::GameObject* rig = engine::Find(bossfight::kPlayerRig)) {
    z = rig->transform()->position().z;
  } else {
    if (CarMoveObj) z = CarMoveObj->transform()->position().z;
    engine::log::Warn("ShowBossEnd_PigOrDiamed: no active player rig; the reward object is placed from the player object");
  }
  engine::GameObject* reward = engine::Instantiate(BossEndPig.get());
  reward->SetActive(true);
  // With the rig at z 200 the reward starts at z 330, 10 below the height the tween then lifts it
  // to.
  reward->transform()->SetPosition({0, -10, z + 130});
  engine::Tween::MoveY(reward->transform(), 0, 1);
}

// The model's position is read after the wait, so the camera snaps to where the player is then,
// not where the routine began.
engine::Routine GameManager::HFDistance() {
  co_await engine::WaitSeconds(2.0f);
  PLayCmaeraDis();
}

void GameManager::PLayCmaeraDis() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !PLayerModle) return;
  engine::Vector3 p = cam->transform()->position();
  // Only the depth changes: a model at z 100 puts the camera at z 75, with its x and y kept.
  p.z = PLayerModle->transform()->position().z - 25;
  cam->transform()->SetPosition(p);
}

}  // namespace game
