/*
 * Applies telekinesis to whatever is touched, choosing the reaction by the target's tag.
 * OnCollisionEnter hands the other object to Contact, which sends road blocks to LiftBlock, both
 * bag sizes to Bag and special glass to FuDaiBoom. Contact is static and takes the touching
 * component as `self`, so the trigger field can share the rules while Bag still moves the right
 * body and animator.
 */
#include "game/weapons/PsyesisOBJ.h"

#include <string>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/run/FuDaiBoom.h"
#include "game/run/MoneyLib.h"
#include "game/run/PropObj.h"
#include "game/run/RoadObjects.h"
#include "game/run/SpecialPrefabLib.h"
#include "game/weapons/PlayerSkill.h"
#include "game/weapons/ShotSteps.h"

namespace game {

ENGINE_REGISTER(PsyesisOBJ)

namespace {

// Returns a pointer to the BulletManager key field, not the key itself; any variant outside 1 to 3
// gives null and the caller shows no effect.
const std::string BulletManager::* LiftEffect(int variant) {
  switch (variant) {
    case 1: return &BulletManager::Telekinesis_01;
    case 2: return &BulletManager::Telekinesis_02;
    case 3: return &BulletManager::Telekinesis_03;
    default: return nullptr;
  }
}

void LiftBlock(engine::GameObject* target, bool field) {
  auto* lib = target->GetComponent<SpecialPrefabLib>();
  if (!lib) {
    engine::Transform* parent = target->transform()->parent();
    engine::log::Debug((parent ? parent->gameObject()->name : std::string("(no parent)")) +
                       "空啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊啊");
    return;
  }
  // Kinematic first, so that gravity and collisions do not pull against the tween that moves the
  // block.
  if (auto* body = target->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (target->CompareTag("DropBarrier"))
    if (auto* prop = target->GetComponent<PropObj>()) prop->isBreakDrop = true;
  const engine::Vector3 p = target->transform()->position();
  if (!field)
    if (auto key = LiftEffect(PlayerSkill::EffectVariant())) shotsteps::Effect(key, {p.x, 0.3f, p.z});
  // The tween outlives this call by 0.8 s, so the callback holds a Ref and tests it in case the
  // block is gone by then.
  engine::Ref<SpecialPrefabLib> held = lib;
  engine::Tween::Move(target->transform(), {p.x, field ? 30.0f : 15.0f, p.z}, PsyesisOBJ::kLiftSeconds)
      .OnComplete([held] {
        if (held) held->isUseRig = true;
      });
}

void Bag(engine::Behaviour& self, engine::GameObject* bag, bool big, bool field) {
  const PlayerSkill* skill = roadobjects::RunSkill();
  // While a shot effect is active a small bag pushes the toucher sideways under any skill, a big
  // one only under ScatteringFire.
  const bool push = skill && skill->isRapidBulletEff && (!big || skill->CurrentSkill == SkillType::ScatteringFire);
  if (push) {
    if (auto* body = self.GetComponent<engine::Rigidbody>()) {
      const float side = engine::Random::Range(0, 2) == 0 ? 80.0f : -80.0f;
      body->SetVelocity(body->velocity() + engine::Vector3(side, 0, 0));
    }
    if (field)
      if (auto* anim = self.GetComponent<engine::Animator>()) anim->SetBool("ScatteringFire", true);
  }
  auto* money = bag->GetComponent<MoneyLib>();
  if (!money) return;
  // Each contact takes 5, and the bag breaks at 0 or below: one with 12 goes to 7, 2, then -3 and
  // pays out on the third.
  money->MoneyHp -= PsyesisOBJ::kBagLoss;
  if (money->MoneyHp > 0) return;
  FuDaiBoom::Bag(bag, big ? FuDaiBoom::kBigBagCoins : FuDaiBoom::kBagCoins);
  shotsteps::Sfx(big ? AudioSFXType::BREAKBIGGOLD : AudioSFXType::BREAKGOLD);
  UtilsCtrl::Vibrate(2);
}

}  // namespace

void PsyesisOBJ::OnCollisionEnter(const engine::Collision& c) {
  if (engine::GameObject* other = c.gameObject()) Contact(*this, other, /*field=*/false);
  // Runs after Contact, which still needs this body, and happens even when the contact had no
  // object or no matching tag.
  gameObject()->SetActive(false);
}

void PsyesisOBJ::Contact(engine::Behaviour& self, engine::GameObject* target, bool field) {
  if (!target) return;
  if (target->CompareTag("Enemy") || target->CompareTag("CubeBarrier") || target->CompareTag("DropBarrier"))
    LiftBlock(target, field);
  if (target->CompareTag("FuDai")) Bag(self, target, /*big=*/false, field);
  if (target->CompareTag("BigFuDai")) Bag(self, target, /*big=*/true, field);
  if (target->CompareTag("SpecialGlass")) FuDaiBoom::Glass(target);
}

}  // namespace game
