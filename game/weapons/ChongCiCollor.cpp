/*
 * Reacts to what the sprinting player runs into, sorted by the tag of the other object. Armoured
 * blocks lose health by the skill table and are destroyed at zero, while lucky bags go through one
 * shared reward path.
 */
#include "game/weapons/ChongCiCollor.h"

#include <cmath>

#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/run/HaveHpEnemy.h"
#include "game/run/InitData.h"
#include "game/run/RoadObjects.h"
#include "game/weapons/ShotSteps.h"

namespace game {

ENGINE_REGISTER(ChongCiCollor)

namespace {

namespace ro = roadobjects;
namespace ss = shotsteps;

// Both bag sizes share these steps, so energy, coins and the kill count stay in step. The bag is
// deactivated, not destroyed.
void Bag(engine::GameObject* bag, float coins, AudioSFXType breakSound) {
  ro::AddSkillEnergy();
  ro::AddDropCube(coins);
  ss::Sfx(AudioSFXType::COINPICK);
  ss::CoinFlags();
  ro::CountKill();
  ss::Sfx(breakSound);
  ss::Effect(&BulletManager::Gold_boom_3, bag->transform()->position() + engine::Vector3(0, 0.3f, 0));
  bag->SetActive(false);
  UtilsCtrl::Vibrate(2);
}

}  // namespace

void ChongCiCollor::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  if (other->CompareTag("Enemy")) ss::Sfx(AudioSFXType::ChongCi);
  if (other->CompareTag("SpecialHaveHpEnemy"))
    if (auto* block = other->GetComponent<HaveHpEnemy>()) {
      const SkillValueModle* row = InitData::SkillValueRow(kSprintSkillRow);
      // The damage is cut to a whole number: an attack of 25 with a coefficient of 1.5 takes 37,
      // not 37.5. A missing row takes 0.
      block->HP -= row ? std::trunc(ss::RunAttack() * row->attackcoefficient) : 0;
      if (block->HP <= 0) block->Destroyed();
    }
  if (other->CompareTag("FuDai"))
    Bag(other, other->name == "PiggyBank_A_Money" ? 1.0f : 2.0f, AudioSFXType::BREAKGOLD);
  if (other->CompareTag("BigFuDai")) Bag(other, 5, AudioSFXType::BREAKBIGGOLD);
}

}  // namespace game
