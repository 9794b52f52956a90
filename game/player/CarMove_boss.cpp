// The boss phase from the player's side (members of the player object). So
// far the harmful contact outside a boss fight; the boss fights complete
// these.
#include "game/player/CarMove.h"

namespace game {

void CarMove::BossReduceHp(engine::GameObject* touched) {
  (void)touched;  // the hit points of a boss fight come with the fights
  if (!isBossBired) PLayerDied();
}

}  // namespace game
