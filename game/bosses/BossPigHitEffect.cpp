/*
 * Holds a pooled coin burst in place while isMove is set, then switches it off and returns it to
 * the pig.
 */
#include "game/bosses/BossPigHitEffect.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossPig.h"

namespace game {

ENGINE_REGISTER(BossPigHitEffect)

void BossPigHitEffect::Update() {
  if (!isMove) return;
  // A missing player ends the wait too.
  if (player && transform()->position().z > player->position().z - kBehindPlayer) return;
  isMove = false;
  ReBack();
}

void BossPigHitEffect::ReBack() {
  gameObject()->SetActive(false);
  engine::GameObject* owner = boss ? boss->gameObject() : engine::FindWithTag(bossfight::kBossTag);
  if (!owner) return;
  if (auto* pig = owner->GetComponent<BossPig>()) pig->RebackEffect(transform());
}

}  // namespace game
