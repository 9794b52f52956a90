/*
 * Splits each hazard's work in two: the frame pass measures distances to the player's rig and sets
 * flags, effects and the held state, and the fixed step reads those flags and moves the body. Type
 * selects the branch in both passes. An alert plays once per approach because its flag is set
 * along with it and cleared when the player is out of range or past.
 */
#include "game/run/PropObj.h"

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/run/MissileRotate.h"
#include "game/run/RoadObjects.h"

namespace game {

engine::Instance<PropObj> PropObj::_instance;

ENGINE_REGISTER(PropObj)

namespace ro = roadobjects;

void PropObj::Update() {
  // Without an active rig the falling block and the missile keep the state of their last frame;
  // the plane works from its own height and needs no rig.
  engine::GameObject* rig = ro::PlayerRig();
  PLayerTarget = rig;
  switch (Type) {
    case Barrier::Drop_Barrier:
      if (rig) DropBarrierFrame(rig);
      break;
    case Barrier::Missile_Barrier:
      if (rig) MissileFrame(rig);
      break;
    case Barrier::PLaneDrop:
      PlaneFrame();
      break;
    case Barrier::Side_Bob:
      break;
  }
}

void PropObj::FixedUpdate() {
  engine::Transform* t = transform();
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  const float dt = engine::Time::fixedDeltaTime();
  if (Type == Barrier::Side_Bob) {
    // Multiplying on the right turns the bar about its own up axis: at speed 90 and a step of 0.02
    // s it turns 1.8 degrees.
    ro::TurnBody(t, body, t->rotation() * engine::AngleAxis(SideBobRotateSpeed * dt, engine::vec::up));
  } else if (Type == Barrier::Missile_Barrier && MissileIsRun) {
    // The missile travels against its own forward axis, so unrotated it moves towards lower z,
    // where the player is while still approaching.
    ro::MoveBody(t, body, t->position() - t->forward() * (MissileBarrierSpeed * dt));
  } else if (Type == Barrier::PLaneDrop && planeFlies_) {
    ro::MoveBody(t, body, t->position() - t->forward() * (kPlaneSpeed * dt));
  }
}

void PropObj::DropBarrierFrame(const engine::GameObject* rig) {
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 player = rig->transform()->position();
  const float d = engine::Distance(at, player);
  if (d < DropObjDic && at.z > player.z) {
    if (engine::GameObject* marker = Marker()) marker->SetActive(true);
    if (!isPlayerAlert) {
      PlayAlert();
      isPlayerAlert = true;
    }
  } else {
    isPlayerAlert = false;
    isBreakDrop = false;
    SetHeld(true);
  }
  // Runs after the branch above, so when both apply this call decides whether the body is held.
  if (d < DropDownDic && !isBreakDrop) SetHeld(false);
  if (transform()->localPosition().y <= kDropResetHeight) {
    DropHuanyuan();
    if (AudioCtrl* audio = AudioCtrl::Instance) audio->StopSfx(AudioSFXType::ALERT);
  }
}

void PropObj::MissileFrame(const engine::GameObject* rig) {
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 player = rig->transform()->position();
  if (engine::Distance(at, player) < MissileBarrierDic && at.z > player.z) {
    if (!isPLAYERaudio) {
      PlayAlert();
      isPLAYERaudio = true;
    }
    MissileIsRun = true;
    ShowEffects(true);
    StartSpin();
  } else {
    MissileIsRun = false;
    isPLAYERaudio = false;
    ShowEffects(false);
  }
}

void PropObj::PlaneFrame() {
  engine::Transform* t = transform();
  // Child 0's world height starts the flight, while the landing test below uses the root's;
  // planeFlies_ then stays set.
  if (t->childCount() > 0 && t->GetChild(0)->position().y < kPlaneFlyBelow) {
    planeFlies_ = true;
    ShowEffects(true);
    StartSpin();
  }
  // Holding the body ends its fall; the flight along the road goes on through MoveBody.
  if (t->position().y <= kPlaneLandHeight) SetHeld(true);
}

void PropObj::DropHuanyuan() {
  // The method is also registered by name, so the guard keeps a call on another kind of hazard
  // from changing its body.
  if (Type != Barrier::Drop_Barrier) return;
  if (engine::GameObject* marker = Marker()) marker->SetActive(false);
  isPlayerAlert = false;
  isBreakDrop = false;
  SetHeld(true);
}

void PropObj::ShowEffects(bool on) {
  engine::Transform* t = transform();
  // The bound on childCount lets a hazard with fewer effect children pass without error.
  for (int i = 1; i <= 2 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(on);
}

void PropObj::StartSpin() {
  engine::Transform* t = transform();
  if (t->childCount() > 0)
    if (auto* spin = t->GetChild(0)->gameObject()->GetComponent<MissileRotate>()) spin->isRotate = true;
}

void PropObj::SetHeld(bool held) {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(held);
}

engine::GameObject* PropObj::Marker() const {
  const engine::Transform* parent = transform()->parent();
  return parent && parent->childCount() > 1 ? parent->GetChild(1)->gameObject() : nullptr;
}

void PropObj::PlayAlert() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace game
