/*
 * Awake settles which holder keeps _instance, and Start lets only that one make its object outlive
 * scene loads, so a duplicate leaves without doing so.
 */
#include "game/ui/GameMessage.h"

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"

namespace game {

engine::Instance<GameMessage> GameMessage::_instance;

ENGINE_REGISTER(GameMessage)

void GameMessage::Awake() {
  if (_instance && _instance.get() != this) {
    engine::log::Info("GameMessage: a second holder of the task counters removes itself");
    engine::Destroy(this);
    return;
  }
  _instance = this;
}

void GameMessage::Start() {
  if (_instance.get() != this) return;  // a later copy on its way out
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
