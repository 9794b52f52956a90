/*
 * Slides a barrier between two limits once the player is near. Start records the reference's local
 * x as the centre, Update sets IsMove when the rig is within range, and from then on FixedUpdate
 * moves the body and flips Num at the limits.
 */
#include "game/run/BarrierMove.h"

#include "engine/math.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(BarrierMove)

namespace ro = roadobjects;

void BarrierMove::Start() {
  if (Parent) StartDic = Parent->transform()->localPosition().x;
}

void BarrierMove::Update() {
  engine::GameObject* rig = ro::PlayerRig();
  if (!rig) return;
  PLayerTarget = rig;
  if (engine::Distance(transform()->position(), rig->transform()->position()) < StartGearDic) IsMove = true;
}

void BarrierMove::FixedUpdate() {
  if (!IsMove) return;
  engine::Transform* t = transform();
  engine::Vector3 axis{0, 0, 0};
  if (barrierTypes == BarrierTypes::gear) axis = t->forward();
  else if (barrierTypes == BarrierTypes::broad) axis = t->right();
  const engine::Vector3 to = t->position() + axis * (static_cast<float>(Num) * MoveSpeed * engine::Time::fixedDeltaTime());
  ro::MoveBody(t, GetComponent<engine::Rigidbody>(), to);
  if (!Parent) return;
  // The reference's local x once the move is made (the barrier's own, when it is the reference).
  engine::Transform* ref = Parent->transform();
  float x = ref->localPosition().x;
  // When the barrier is its own reference, x is taken from the target position, converted to the
  // parent's space.
  if (ref == t) x = t->parent() ? t->parent()->InverseTransformPoint(to).x : to.x;
  // With StartDic 2 and both limits 3, x below -1 sets Num to 1 and x above 5 sets it to -1.
  if (x < StartDic - LeftDic) Num = 1;
  if (x > StartDic + RightDic) Num = -1;
}

}  // namespace game
