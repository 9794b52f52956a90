// The level builders' members of the run blackboard.
// So far the two streaming entry points the segments call, which place
// nothing; the level builders complete them.
#include "game/ui/UIManager.h"

namespace game {

void UIManager::dynamicCreateLib() {}

void UIManager::dynamicRandomCreateLib() {}

}  // namespace game
