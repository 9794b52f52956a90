/*
 * Turns the banner's two clip events into a call on the player and a self-deactivation.
 */
#include "game/bosses/bosswaning.h"

#include "engine/registry.h"
#include "game/player/CarMove.h"

namespace game {

ENGINE_REGISTER(bosswaning)

void bosswaning::BossInstance() {
  // With no player instance the event passes without effect.
  if (CarMove* player = CarMove::_instance) player->BossCome();
}

void bosswaning::CloseGameObj() { gameObject()->SetActive(false); }

}  // namespace game
