/*
 * Turns the arm a little about Cir on each physics step, applying one rotation to both position
 * and orientation so that its distance from the pivot stays the same.
 */
#include "game/run/HammerRound.h"

#include "engine/math.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/run/RoadObjects.h"

namespace game {

engine::Instance<HammerRound> HammerRound::_instance;

ENGINE_REGISTER(HammerRound)

namespace ro = roadobjects;

void HammerRound::FixedUpdate() {
  if (!Cir) return;
  engine::Transform* t = transform();
  // With num -1, RoundSpeed 90 and a 0.02 s step, this is -1.8 degrees.
  const engine::Quaternion turn = engine::AngleAxis(num * RoundSpeed * engine::Time::fixedDeltaTime(), engine::vec::forward);
  const engine::Vector3 pivot = Cir->position();
  auto* body = GetComponent<engine::Rigidbody>();
  ro::MoveBody(t, body, pivot + turn * (t->position() - pivot));
  ro::TurnBody(t, body, turn * t->rotation());
}

}  // namespace game
