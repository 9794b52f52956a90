#include "game/meta/UITrial.h"

#include "engine/log.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(UITrial)

void UITrial::ShowTrail() {
  ++showTrailCount;
  engine::log::Info("UITrial: ShowTrail asked; no trial offer yet");
}

}  // namespace game
