/*
 * Sorts what touches the hammer head by tag: an end stop sets the direction on the arm, which
 * HammerRound::FixedUpdate then turns by, and a projectile is switched off.
 */
#include "game/run/Hammer.h"

#include <string>

#include "engine/physics.h"
#include "engine/registry.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(Hammer)

namespace {

const std::string kLeftStop = "HammerLeftRound";
const std::string kRightStop = "HammerRightRound";

}  // namespace

void Hammer::Awake() { arm_ = GetComponentInParent<HammerRound>(); }

HammerRound* Hammer::Arm() const { return arm_ ? arm_.get() : HammerRound::_instance.get(); }

void Hammer::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag(kLeftStop)) {
    // Sets the direction outright instead of flipping it, so meeting the same stop twice in a row
    // changes nothing.
    if (HammerRound* arm = Arm()) arm->num = 1;
  } else if (go->CompareTag(kRightStop)) {
    if (HammerRound* arm = Arm()) arm->num = -1;
  } else if (engine::Rigidbody* body = other->attachedRigidbody(); body && body->gameObject()->CompareTag(roadobjects::kBullet)) {
    // A projectile is a pooled copy: switched off, it is free again.
    body->gameObject()->SetActive(false);
  } else if (go->CompareTag(roadobjects::kBullet)) {
    // Reached when the tag is on the collider's own object and not on its rigidbody's.
    go->SetActive(false);
  }
}

}  // namespace game
