#include "game/run/DynamicStage.h"

#include "engine/gameobject.h"
#include "engine/registry.h"
#include "engine/render.h"

namespace game {

ENGINE_REGISTER(DynamicStage)

void DynamicStage::Awake() {
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) Length = mesh->bounds().size().z;
}

}  // namespace game
