/*
 * Turns the object in step with the BarrierMove it refers to, and does nothing until that barrier
 * has started.
 */
#include "game/run/BarrierRotate.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/run/RoadObjects.h"

namespace game {

engine::Instance<BarrierRotate> BarrierRotate::_instance;

ENGINE_REGISTER(BarrierRotate)

void BarrierRotate::Update() {
  const BarrierMove* barrier = move.get();
  if (!barrier || !barrier->IsMove) return;
  const engine::Vector3 axis = rotate == RotateType::Left_Right ? engine::vec::back : engine::vec::left;
  // Num is 1 or -1 once the slide reverses, so the spin flips too: speed 90 over 0.02 s gives 1.8
  // or -1.8 degrees.
  const float degrees = static_cast<float>(barrier->Num) * RotateSpeed * engine::Time::deltaTime();
  engine::Transform* t = transform();
  roadobjects::TurnBody(t, GetComponent<engine::Rigidbody>(), engine::AngleAxis(degrees, axis) * t->rotation());
}

}  // namespace game
