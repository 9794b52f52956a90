/*
 * Writes the stored clean-screen charge count into the button's label, and does nothing without a
 * label.
 */
#include "game/weapons/CleanScreenButton.h"

#include <string>

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"

namespace game {

ENGINE_REGISTER(CleanScreenButton)

void CleanScreenButton::UpdateUI() {
  if (engine::Text* t = Amount.get()) t->text = std::to_string(DataCtrl::Instance().CleanScreenAmount);
}

}  // namespace game
