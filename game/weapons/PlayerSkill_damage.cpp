// Skill damage on bosses: the run's shot attack times the boss factor of a
// row of the skill table, dealt to the boss of the current fight.
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/transform.h"
#include "game/bosses/BossMonkey.h"
#include "game/bosses/BossPig.h"
#include "game/bosses/BossTank.h"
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

namespace {

engine::GameObject* Child0(engine::GameObject* go) {
  return go && go->transform()->childCount() > 0 ? go->transform()->GetChild(0)->gameObject() : nullptr;
}

// The ground boss of the fight on BossTarget, by the boss number: the tank on
// child 0 of child 0, the pig and the monkey on child 0.
template <class F>
void WithGroundBoss(F&& f) {
  GameManager* run = GameManager::_instance;
  engine::GameObject* target = run ? run->BossTarget.get() : nullptr;
  if (!target) return;
  switch (DataCtrl::Instance().BossTypeNum) {
    case 0:
      if (engine::GameObject* o = Child0(Child0(target)))
        if (auto* b = o->GetComponent<BossTank>()) f(*b);
      break;
    case 1:
      if (engine::GameObject* o = Child0(target))
        if (auto* b = o->GetComponent<BossPig>()) f(*b);
      break;
    case 6:
      if (engine::GameObject* o = Child0(target))
        if (auto* b = o->GetComponent<BossMonkey>()) f(*b);
      break;
    default: break;  // So far the rabbits and the planes take no skill damage; their fights complete this.
  }
}

}  // namespace

void PlayerSkill::SkillReduceBossHp(int SkillID) {
  const float damage = SkillBossDamage(SkillID);
  WithGroundBoss([damage](auto& boss) {
    boss.CurrentBlood -= damage;
    boss.UpdateUI();
  });
}

engine::GameObject* PlayerSkill::BossHitEffect() {
  engine::GameObject* hit = nullptr;
  WithGroundBoss([&hit](auto& boss) { hit = boss.Hiteff.get(); });
  return hit;
}

// So far only the planes can be stunned, and their fights are not built.
bool PlayerSkill::BossStunned() { return false; }

void PlayerSkill::SetBossKeepDistance(bool on) {
  WithGroundBoss([on](auto& boss) { boss.isKeepDistance = on; });
}

}  // namespace game
