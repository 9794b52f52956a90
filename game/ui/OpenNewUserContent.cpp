#include "game/ui/OpenNewUserContent.h"

#include "engine/registry.h"

namespace game {

engine::Instance<OpenNewUserContent> OpenNewUserContent::Instance;

ENGINE_REGISTER(OpenNewUserContent)

}  // namespace game
