/*
 * Builds options for a test World and box objects to put in it; tests construct the World first,
 * then add boxes.
 */
#pragma once
// Shared by the physics tests: a quiet world on the fixture assets and box builders.
#include <string>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace physics_fixtures {

inline engine::WorldOptions Quiet() {
  engine::WorldOptions o;
  o.logToStderr = false;
  o.assetsDir = std::string(RUNNER_TESTS_DIR) + "/engine_physics/fixtures/assets";
  return o;
}

inline engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& at, const engine::Vector3& size,
                                   bool body, bool kinematic = false) {
  engine::GameObject* go = engine::CreateGameObject(name);
  go->transform()->SetPosition(at);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  // With body false the collider stays static and kinematic has no effect, so a test can pass true
  // for both kinds of floor.
  if (body) go->AddComponent<engine::Rigidbody>()->SetIsKinematic(kinematic);
  return go;
}

// Null when the object has no Rigidbody, as after MakeBox with body false.
inline engine::Rigidbody* Body(engine::GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }

}  // namespace physics_fixtures
