/*
 * Passes the clip's two events on to the current player's car, and does nothing while there is no
 * player.
 */
#include "game/bosses/BossDiamond.h"

#include "engine/registry.h"
#include "game/player/CarMove.h"

namespace game {

ENGINE_REGISTER(BossDiamond)

void BossDiamond::ShowMoneyImg() {
  if (CarMove* player = CarMove::_instance; player && player->BossDiamond) player->BossDiamond->SetActive(true);
}

void BossDiamond::ShowAddNum() {
  if (CarMove* player = CarMove::_instance) player->HitShowBossWinUIAni();
}

}  // namespace game
