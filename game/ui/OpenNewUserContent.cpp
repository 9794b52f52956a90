#include "game/ui/OpenNewUserContent.h"

#include "engine/registry.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<OpenNewUserContent> OpenNewUserContent::Instance;

ENGINE_REGISTER(OpenNewUserContent)

int OpenNewUserContent::LevelNum() { return UIManager::_instance ? UIManager::_instance->LevelNum : 1; }

bool OpenNewUserContent::CanUseSkill() { return LevelNum() > 1; }

bool OpenNewUserContent::CanShowCleanScreen() { return LevelNum() > 2; }

bool OpenNewUserContent::CanGetSupertModeTicket() { return LevelNum() > 10; }

bool OpenNewUserContent::CanGetDrakModeTicket() { return LevelNum() > 20; }

}  // namespace game
