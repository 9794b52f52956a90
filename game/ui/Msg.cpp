#include "game/ui/Msg.h"

#include "engine/log.h"
#include "engine/registry.h"

namespace game {

engine::Instance<Msg> Msg::msgInstance;

ENGINE_REGISTER(Msg)

void Msg::ShowMsg(const std::string& msg, bool /*isDelay*/) {
  if (engine::Text* label = msgText.get()) label->text = msg;
  engine::log::Info("Msg: " + msg);
}

}  // namespace game
