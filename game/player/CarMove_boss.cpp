// The boss phase from the player's side (members of the player object). So
// far the harmful contact outside a boss fight and the finish's completion;
// the boss fights and the normal win complete these.
#include "game/player/CarMove.h"
#include "game/ui/UIManager.h"

namespace game {

void CarMove::BossReduceHp(engine::GameObject* touched) {
  (void)touched;  // the hit points of a boss fight come with the fights
  if (!isBossBired) PLayerDied();
}

// --- game/ui: so far the win opens the settlement as it stands; the normal
// win fills it (results, level advance) before it calls ShowSettlement. ---
void CarMove::GameWin() {
  if (UIManager* board = UIManager::_instance) board->ShowSettlement();
}

}  // namespace game
