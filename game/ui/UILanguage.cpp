#include "game/ui/UILanguage.h"

#include "engine/registry.h"

namespace game {

engine::Instance<UILanguage> UILanguage::_instance;

ENGINE_REGISTER(UILanguage)

}  // namespace game
