// The physics components: Rigidbody, the colliders, Collision.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "physics_convert.h"
#include "physics_world.h"

namespace engine {

// Connects the physics components to the PhysicsWorld they are registered with between OnEnable
// and OnDisable. Setters store the value in the component and then notify the world, which applies
// it at its next sync; velocity setters also write to the Bullet body directly. Getters prefer the
// live body and fall back on the stored value or the Transform, so a component outside a world
// still answers. Forces, torques and moves are not handed to Bullet here but gathered in pending
// fields.
ENGINE_REGISTER(Rigidbody)
ENGINE_REGISTER(BoxCollider)
ENGINE_REGISTER(SphereCollider)
ENGINE_REGISTER(CapsuleCollider)

using detail::PhysicsWorld;

namespace {
// A force or velocity that is not a finite vector would poison the simulation
// (and every body it touches): it is refused, as the game engine does.
bool Finite(const Rigidbody* rb, const char* what, const Vector3& v) {
  // One NaN or infinite component is enough to refuse the whole vector.
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  log::Error(std::string(what) + " on " + rb->name() + " ignored: (" + std::to_string(v.x) + ", " +
             std::to_string(v.y) + ", " + std::to_string(v.z) + ") is not a finite vector");
  return false;
}
}  // namespace

GameObject* Collision::gameObject() const {
  // The body's object wins over the collider's, so a touch on a child collider reports the object
  // that carries the Rigidbody. With neither set the result is null.
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

// Repeats the removal of OnDisable, so that the world keeps no pointer to a destroyed component
// that was still registered.
Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() { GetSystem<PhysicsWorld>().Add(this); }
void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

// Outside a world there is nobody to tell: RebuildBody and ApplyProps read the stored fields when
// a body is made.
void Rigidbody::Changed(bool rebuild) {
  if (world_) world_->Changed(this, rebuild);
}

void Rigidbody::SetMass(float m) {
  // The floor keeps the divisions by mass_ in AddForce finite; a mass of 0 or -5 becomes 1e-6.
  mass_ = std::max(m, 1e-6f);
  Changed(false);
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed(false);
}
void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  // A real change makes RefreshBody take the body out of the world and add it again as the other
  // kind.
  isKinematic_ = on;
  Changed(false);
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  // Bits that belong to no axis are dropped.
  constraints_ = c & RigidbodyConstraints::FreezeAll;
  Changed(false);
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  detection_ = m;
  Changed(false);
}

Vector3 Rigidbody::velocity() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(this)) return detail::FromBt(b->getLinearVelocity());
  return velocity_;
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(this, "velocity", v)) return;
  // Stored even when there is no body to write to, because RebuildBody starts a new body from this
  // value.
  velocity_ = v;
  if (!world_ || isKinematic_) return;
  if (btRigidBody* b = world_->BodyOf(this)) {
    // The linear factor is 0 on a frozen axis and 1 elsewhere, so (3, 4, 5) with Y frozen becomes
    // (3, 0, 5).
    b->setLinearVelocity(detail::ToBt(v) * b->getLinearFactor());
    // Bullet does not move a sleeping body, so the new velocity must also wake it.
    b->activate(true);
  }
}
Vector3 Rigidbody::angularVelocity() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(this)) return detail::FromBt(b->getAngularVelocity());
  return angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(this, "angular velocity", w)) return;
  angularVelocity_ = w;
  if (!world_ || isKinematic_) return;
  if (btRigidBody* b = world_->BodyOf(this)) {
    b->setAngularVelocity(detail::ToBt(w) * b->getAngularFactor());
    b->activate(true);
  }
}
Vector3 Rigidbody::position() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(this))
      return detail::FromBt(b->getWorldTransform().getOrigin());
  return transform()->position();
}
Quaternion Rigidbody::rotation() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(this))
      return detail::FromBt(b->getWorldTransform().getRotation());
  return transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (isKinematic_ || !Finite(this, "force", f)) return;
  float dt = Time::fixedDeltaTime();
  // Each mode is turned into a change of velocity, summed over calls. With f = 10, mass 2 and a
  // step of 0.02, Force adds 0.1, Acceleration 0.2, Impulse 5 and VelocityChange 10. The mass is
  // the one at the time of the call.
  switch (mode) {
    case ForceMode::Force: pendingDeltaV_ += f * (dt / mass_); break;
    case ForceMode::Acceleration: pendingDeltaV_ += f * dt; break;
    case ForceMode::Impulse: pendingDeltaV_ += f / mass_; break;
    case ForceMode::VelocityChange: pendingDeltaV_ += f; break;
  }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (isKinematic_ || !Finite(this, "torque", t)) return;
  float dt = Time::fixedDeltaTime();
  // Torque needs two sums: Force and Impulse still depend on the body's inertia, which is not
  // known here, while the other two modes are already changes of spin.
  switch (mode) {
    case ForceMode::Force: pendingAngularImpulse_ += t * dt; break;
    case ForceMode::Impulse: pendingAngularImpulse_ += t; break;
    case ForceMode::Acceleration: pendingAngularDeltaV_ += t * dt; break;
    case ForceMode::VelocityChange: pendingAngularDeltaV_ += t; break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& at, float radius, float upwardsModifier, ForceMode mode) {
  Vector3 centre = position();
  float distance = glm::length(centre - at);
  if (radius > 0 && distance > radius) return;
  // The push fades linearly with distance: force 100, radius 10 and distance 4 give 100 * 0.6 =
  // 60. A radius of 0 or less means no limit and no fading.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Lowering the source by the modifier tilts the push upwards, while the strength still comes
  // from the true distance.
  Vector3 dir = centre - (at - Vector3(0, upwardsModifier, 0));
  float len = glm::length(dir);
  // A body right at the source has no direction to be pushed in, so it goes straight up.
  dir = len > 1e-6f ? dir / len : vec::up;
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!Finite(this, "position to move to", p)) return;
  if (!world_) {
    transform()->SetPosition(p);
    return;
  }
  movePosition_ = p;
  movePositionStamp_ = detail::PathStamp(transform(), nullptr);
  // The target only waits here under its own bit, so a position and a rotation can be pending
  // together; a second call replaces the first.
  moves_ |= kMovePosition;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  float length = glm::length(q);
  // The length is not finite when a component is not, and a near-zero quaternion cannot be
  // normalized, so this one test covers both.
  if (!std::isfinite(length) || length < 1e-6f) {
    log::Error("rotation to move to on " + name() + " ignored: (" + std::to_string(q.w) + ", " + std::to_string(q.x) +
               ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ") is not a rotation");
    return;
  }
  Quaternion unit = q / length;
  if (!world_) {
    transform()->SetRotation(unit);
    return;
  }
  moveRotation_ = unit;
  moveRotationStamp_ = detail::PathStamp(transform(), nullptr);
  moves_ |= kMoveRotation;
}

void Rigidbody::Sleep() {
  // The request stays set while there is no body, and RebuildBody then puts the new body to sleep.
  sleepRequested_ = true;
  if (!world_) return;
  if (btRigidBody* b = world_->BodyOf(this)) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
    sleepRequested_ = false;
  }
}
void Rigidbody::WakeUp() {
  sleepRequested_ = false;
  if (!world_) return;
  if (btRigidBody* b = world_->BodyOf(this)) b->activate(true);
}
bool Rigidbody::IsSleeping() const {
  // Before a body exists, a pending Sleep request is the answer.
  if (!world_) return sleepRequested_;
  btRigidBody* b = world_->BodyOf(this);
  return b ? b->getActivationState() == ISLAND_SLEEPING : sleepRequested_;
}

Collider::~Collider() {
  if (world_) world_->Remove(this, false);
}

void Collider::OnEnable() { GetSystem<PhysicsWorld>().Add(this); }
void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Changed();
}
void Collider::SetCenter(const Vector3& c) {
  center_ = c;
  Changed();
}
void Collider::Changed() {
  if (world_) world_->Changed(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return world_->RigidbodyOf(this);
  // Walks from the collider's own object up to the root. The nearest enabled Rigidbody wins, and a
  // disabled one is passed over in favour of one higher up.
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (rb->enabled()) return rb;
  return nullptr;
}

}  // namespace engine
