/*
 * Forwards the banner's skill event to the run's PlayerSkill, doing nothing without a run or
 * skill, and destroys the banner's object on request.
 */
#include "game/weapons/PropHint.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "game/run/GameManager.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

ENGINE_REGISTER(PropHint)

void PropHint::OnSkill() {
  if (GameManager* run = GameManager::_instance; run && run->playerskill) run->playerskill->OnBannerSkill();
}

void PropHint::DestroyPropHint() { engine::Destroy(gameObject()); }

}  // namespace game
