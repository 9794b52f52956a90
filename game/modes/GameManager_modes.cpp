// The run controller's operations that move the dark mode's light for the
// menu's panels.
#include "game/run/GameManager.h"

namespace game {

// So far nothing moves: the dark mode's light budget completes it (the
// player's point light goes to the panels' place while the mode is dark).
void GameManager::CloseDropUI() {}

}  // namespace game
