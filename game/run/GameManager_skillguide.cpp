// The level-2 skill tutorial, started by the level guide when a tip ends
// while the tutorial is pending. So far the routine only waits and logs; the
// skill tutorial completes it (the game paused, the rig held, its hints).
#include "engine/log.h"
#include "engine/routine.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Routine GameManager::ShowSkillGuide() {
  co_await engine::WaitSeconds(1.0f);
  if (UIManager* board = UIManager::_instance; board && board->LevelNum == kSkillGuideLevel)
    engine::log::Info("GameManager: the skill tutorial of level 2 is due");
}

}  // namespace game
