#include "game/meta/Dial.h"

#include "engine/gameobject.h"
#include "engine/registry.h"

namespace game {

engine::Instance<Dial> Dial::Instance;

ENGINE_REGISTER(Dial)

void Dial::ShowDial() {
  ++shownAfterRun;
  gameObject()->SetActive(true);
}

}  // namespace game
