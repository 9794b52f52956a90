/*
 * Deactivates blocks that enter the trigger, choosing by tag and level type.
 */
#include "game/run/DestroyPassOBJ.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "game/run/RoadObjects.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(DestroyPassOBJ)

namespace ro = roadobjects;

void DestroyPassOBJ::OnTriggerEnter(engine::Collider* other) {
  // A collider with a body stands for the body's object, so that object is tested and hidden.
  engine::GameObject* go = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  UIManager* ui = UIManager::_instance;
  // Without a UI manager the level counts as normal.
  const bool normal = !ui || ui->leveltype == LevelType::CommonLv;
  if ((normal && go->CompareTag(ro::kEnemy)) || go->CompareTag(ro::kCubeBarrier)) go->SetActive(false);
}

}  // namespace game
