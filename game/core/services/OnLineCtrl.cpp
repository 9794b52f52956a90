/*
 * Performs a single earnings step on the legacy panel, then waits, even when there was no panel to
 * raise.
 */
#include "game/core/services/OnLineCtrl.h"

#include <string>

#include "engine/prefs.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/ui/UserUIManager.h"

namespace game {

engine::Routine OnLineCtrl::AddMony() {
  UserUIManager* panel = UserUIManager::_instance;
  // The cap tests the panel's number, while the sum starts from the saved one. With 990 in both,
  // this run gives 1000 and the next adds nothing.
  if (panel && panel->OnLineMoneyNum < kCap) {
    panel->OnLineMoneyNum = engine::Prefs::GetInt(AllKeyCtrl::User_BtnEarnNum_Key, 0) + kStep;
    const std::string shown = std::to_string(panel->OnLineMoneyNum);
    if (panel->BtnEarnText) panel->BtnEarnText->text = shown;
    if (panel->EarningsText) panel->EarningsText->text = shown;
    engine::Prefs::SetInt(AllKeyCtrl::User_BtnEarnNum_Key, panel->OnLineMoneyNum);
  }
  co_await engine::WaitSeconds(kWait);
}

}  // namespace game
