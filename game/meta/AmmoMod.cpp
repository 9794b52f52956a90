/*
 * Switches the showcase between weapon models by turning child objects on and off, with currWeapon
 * remembering which one to turn off next.
 */
#include "game/meta/AmmoMod.h"

#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"

namespace game {

engine::Instance<AmmoMod> AmmoMod::Instance;

ENGINE_REGISTER(AmmoMod)

void AmmoMod::ShowAmmo(int selectedAmmo) {
  engine::Transform* models = weapons.get();
  if (!models) return;
  if (selectedAmmo < 0 || selectedAmmo >= models->childCount()) {
    engine::log::Warn("AmmoMod: no model for weapon row " + std::to_string(selectedAmmo) + " (" +
                      std::to_string(models->childCount()) + " models)");
    return;
  }
  models->gameObject()->SetActive(true);
  // The old model goes off before the new one comes on, so choosing the same row again still ends
  // with it visible.
  if (engine::Transform* shown = currWeapon.get()) shown->gameObject()->SetActive(false);
  currWeapon = models->GetChild(selectedAmmo);
  currWeapon->gameObject()->SetActive(true);
}

void AmmoMod::HideAmmo() {
  // Only the parent is hidden; the current model keeps its own active state.
  if (engine::Transform* models = weapons.get()) models->gameObject()->SetActive(false);
}

}  // namespace game
