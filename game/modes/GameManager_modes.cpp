// The run controller's operations that move the dark mode's light for the
// menu's panels.
#include "game/run/GameManager.h"

namespace game {

// So far nothing moves (the panels' openings and closings, the wheel after
// a dark run): the dark mode's light budget completes it (the
// player's point light goes to the panels' place while the mode is dark).
void GameManager::CloseDropUI() {}
void GameManager::OpenUI() {}
void GameManager::CloseUI() {}
void GameManager::EndlessGameOverUILightChangeToDirecLight() {}

}  // namespace game
