// Skill damage on bosses: the run's shot attack times the boss factor of a
// row of the skill table, dealt to the boss of the current fight.
#include <cmath>
#include <string>

#include "engine/log.h"
#include "game/core/services/Test.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

float PlayerSkill::SkillBossDamage(int row) {
  const SkillValueModle* r = InitData::SkillValueRow(row);
  if (!r) {
    engine::log::Warn("PlayerSkill: no skill row " + std::to_string(row) + "; the skill deals no damage");
    return 0;
  }
  const float attack = Test::_instance ? Test::_instance->BulletAttack : 0;
  return std::trunc(attack * r->BossAttack);
}

void PlayerSkill::SkillReduceBossHp(int SkillID) {
  const float damage = SkillBossDamage(SkillID);
  if (damage == 0) return;
  // So far no boss takes skill damage; the boss fights complete the dispatch.
  (void)DataCtrl::Instance().BossTypeNum;
}

engine::GameObject* PlayerSkill::BossHitEffect() { return nullptr; }
bool PlayerSkill::BossStunned() { return false; }
void PlayerSkill::SetBossKeepDistance(bool) {}

}  // namespace game
