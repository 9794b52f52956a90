/*
 * Spawns a player rig at scene start when testtype is test, and otherwise does nothing. Start
 * loads both templates, places the rig, hangs the model under it, then sets the tags, collider and
 * rotation on the finished rig.
 */
#include "game/core/services/TestScene.h"

#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/resources.h"

namespace game {

engine::Instance<TestScene> TestScene::_instance;

ENGINE_REGISTER(TestScene)

namespace {

// Passes null through and gives null past the last child, so calls can be nested without a check
// at each level.
engine::Transform* Child(engine::Transform* t, int index) {
  return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}

}  // namespace

// Development mode: the scene spawns a rig of its own with the first
// character's model, tagged as the run's player.
void TestScene::Start() {
  if (testtype != Testtype::test) return;
  engine::GameObject* rigTemplate = engine::Resources::Load("Prefabs/AllPLayerPrefabs/PLayerNow");
  engine::GameObject* modelTemplate = engine::Resources::Load("Prefabs/AllPLayerPrefabs/AllMan/body_1");
  // Both templates are checked before either is copied, so a missing one never leaves half a rig.
  if (!rigTemplate || !modelTemplate) {
    engine::log::Warn("TestScene: the test rig's templates are missing; no rig spawned");
    return;
  }
  engine::GameObject* rig = engine::Instantiate(rigTemplate, engine::Vector3(0, 0, 2), engine::Quaternion());
  engine::Transform* child0 = Child(rig->transform(), 0);
  if (engine::Transform* t = Child(Child(child0, 1), 0)) t->gameObject()->SetActive(true);
  if (engine::Transform* holder = Child(child0, 0)) {
    engine::GameObject* model = engine::Instantiate(modelTemplate, holder);
    model->transform()->SetLocalPosition(engine::Vector3(0, 0, -1.54f));
  }
  rig->tag = "PlayerReal";
  if (child0) {
    child0->gameObject()->tag = "PlayerChild";
    if (auto* box = child0->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
  }
  for (engine::Component* c : rig->components()) {
    // The component is matched by its type name as text; the isBehaviour test comes first because
    // the cast below relies on it.
    if (!c->isBehaviour() || std::strcmp(c->TypeName(), "CarModleRotate") != 0) continue;
    static_cast<engine::Behaviour*>(c)->SetEnabled(false);
    rig->transform()->SetEulerAngles(engine::Vector3(90, 0, 0));
  }
}

}  // namespace game
