// The boss phase from the player's side (members of the player object). So
// far the harmful contact outside a boss fight and the finish's completion;
// the boss fights and the normal win complete these.
#include "game/player/CarMove.h"

namespace game {

void CarMove::BossReduceHp(engine::GameObject* touched) {
  (void)touched;  // the hit points of a boss fight come with the fights
  if (!isBossBired) PLayerDied();
}

void CarMove::GameWin() {}

}  // namespace game
