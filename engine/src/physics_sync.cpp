// Keeping Bullet in step with the objects: shapes, standalone colliders,
// bodies and their properties, transforms moved by hand.
#include <algorithm>
#include <vector>

#include "engine/gameobject.h"
#include "engine/transform.h"
#include "physics_convert.h"
#include "physics_world.h"

namespace engine::detail {

namespace {

// Brings the Bullet world up to date with the components, doing only the work a change calls for.
// Dirty flags and PathStamp values tell what changed since the last pass. Sync refreshes colliders
// before bodies, because a body is built from the shapes and local poses its colliders hold, and
// handles the triggers riding on bodies last. Solids of a body share its collision object, while
// triggers and colliders without a body have their own. Sizes are made positive and given a floor,
// so a zero or negative scale still yields a usable shape.
ColliderGeom MakeGeom(const Collider* c, const Vector3& scale) {
  ColliderGeom g;
  g.shape = c->shape();
  Vector3 s = glm::abs(scale);
  switch (g.shape) {
    case Collider::Shape::Box: {
      // Bullet takes half extents: a size of 2 with a scale of -3 gives 2 * 3 * 0.5 = 3.
      Vector3 h = glm::max(glm::abs(static_cast<const BoxCollider*>(c)->size()) * s * 0.5f, Vector3(1e-4f));
      g.halfExtents = ToBt(h);
      break;
    }
    case Collider::Shape::Sphere:
      // A sphere cannot stretch, so the largest scale counts: radius 0.5 with scale (1, 4, 2)
      // becomes 2.
      g.radius = std::max(std::abs(static_cast<const SphereCollider*>(c)->radius()) * std::max({s.x, s.y, s.z}), 1e-4f);
      break;
    case Collider::Shape::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      g.axis = std::clamp(cap->direction(), 0, 2);
      // The radius follows the larger scale of the two axes across the capsule, the height the
      // scale along it.
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != g.axis) across = std::max(across, s[i]);
      g.radius = std::max(std::abs(cap->radius()) * across, 1e-4f);
      // The height is at least two radii, so the straight part never gets a negative length.
      // Radius 0.5 and height 2 along Y with scale (3, 1, 1) give radius 1.5 and height 3, which
      // is a sphere.
      g.height = std::max(std::abs(cap->height()) * s[g.axis], 2 * g.radius);
      break;
    }
  }
  return g;
}

btCollisionShape* MakeShape(const ColliderGeom& g) {
  switch (g.shape) {
    case Collider::Shape::Box: {
      auto* box = new btBoxShape(g.halfExtents);
      float smallest = std::min({g.halfExtents.x(), g.halfExtents.y(), g.halfExtents.z()});
      // Bullet keeps the margin inside the box, so it must stay smaller than the half extents. A
      // smallest half extent of 0.1 gets 0.025; from 0.16 up it is 0.04.
      box->setMargin(std::min(0.04f, 0.25f * smallest));
      return box;
    }
    case Collider::Shape::Sphere:
      return new btSphereShape(g.radius);
    case Collider::Shape::Capsule: {
      // Bullet wants the length between the centres of the two caps: height 2 with radius 0.5
      // gives 1.
      float between = g.height - 2 * g.radius;
      if (g.axis == 0) return new btCapsuleShapeX(g.radius, between);
      if (g.axis == 2) return new btCapsuleShapeZ(g.radius, between);
      return new btCapsuleShape(g.radius, between);
    }
  }
  return new btSphereShape(0.5f);
}

}  // namespace

// Keeps the scale and trigger state the shape was made with, so that RefreshCollider can tell when
// it is outdated. The old shape is freed here, so no Bullet object in the world may still use it.
void PhysicsWorld::BuildColliderShape(ColliderProxy* c) {
  Collider* col = c->collider;
  c->scale = col->transform()->lossyScale();
  c->trigger = col->isTrigger();
  c->geom = MakeGeom(col, c->scale);
  c->shape.reset(MakeShape(c->geom));
}

// Gives a collider its own collision object, either because it has no body or because it is a
// trigger riding on one. An existing object is reused and must be out of the world when this is
// called.
void PhysicsWorld::BuildStandalone(ColliderProxy* c) {
  if (!c->object) c->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = c->object.get();
  o->setCollisionShape(c->shape.get());
  o->setUserPointer(c);
  o->setUserIndex(kColliderKind);
  // A trigger on a body moves along with it and is therefore kinematic; a collider without a body
  // is static.
  int flags = c->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Contacts with a trigger are still found, but they push nothing.
  if (c->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  o->setFriction(kFriction);
  o->setRestitution(0);
  o->setWorldTransform(c->body ? ColliderWorld(c) : ColliderPose(c->collider));
  c->layer = std::clamp(c->collider->gameObject()->layer, 0, kLayerCount - 1);
  AddToWorld(o);
  c->inWorld = true;
  o->forceActivationState(c->body ? ACTIVE_TAG : ISLAND_SLEEPING);
  WakeAround(o);
  AwakeForAStep(c);
}

// Does the least that fits the change: nothing, a new layer, a full rebuild, or just a new pose.
// Colliders on a body are moved within the body, others in the world.
void PhysicsWorld::RefreshCollider(ColliderProxy* c) {
  Collider* col = c->collider;
  const Transform* t = col->transform();
  const Transform* anchor = c->body ? c->body->rb->transform() : nullptr;
  uint64_t stamp = PathStamp(t, anchor);
  if (!c->dirty && stamp == c->stamp) {
    // Only a layer change can matter.
    if (c->inWorld && c->layer != col->gameObject()->layer) {
      // Taken out and added again so that the world files the object under its new layer.
      RemoveFromWorld(c->object.get());
      c->inWorld = false;
      BuildStandalone(c);
    }
    return;
  }
  BodyProxy* want = FindBody(col);
  // The collider now belongs to another body, or to none. Marking it dirty sends it through the
  // rebuild below.
  if (want != c->body) {
    Detach(c);
    c->dirty = true;
  }
  bool reshape = c->dirty || t->lossyScale() != c->scale || col->isTrigger() != c->trigger || !c->shape;
  if (reshape) {
    // Body and world must let go of the collider first, because BuildColliderShape frees the shape
    // they point to.
    if (c->body) Detach(c);
    if (c->inWorld) RemoveFromWorld(c->object.get());
    c->inWorld = false;
    BuildColliderShape(c);
    if (want) {
      // The collider's pose as seen from the body: without rotation, a body at x = 10 and a
      // collider at x = 12 give an offset of 2.
      c->local = BodyPose(want->rb).inverse() * ColliderPose(col);
      Attach(c, want);
    }
    // A trigger on a body is both attached and given its own object; a solid on a body needs none.
    if (!want || c->trigger) BuildStandalone(c);
    else c->object.reset();
  } else if (c->body) {
    c->local = BodyPose(c->body->rb).inverse() * ColliderPose(col);
    if (!c->trigger) {
      // Only a compound stores an offset for each child. A body that uses the collider's shape
      // directly has no place for one, so it is rebuilt.
      if (c->body->compound && c->childIndex >= 0) {
        c->body->compound->updateChildTransform(c->childIndex, c->local, true);
        if (c->body->inWorld) {
          world_->updateSingleAabb(c->body->body.get());
          c->body->body->activate(true);
        }
      } else {
        RemoveBodyFromWorld(c->body);
        c->body->dirty = true;
      }
    }
  } else if (c->inWorld) {
    // Sleeping neighbours would not notice the move, though one may have lost its support and
    // another may now be overlapped.
    WakeAround(c->object.get());  // where it was
    c->object->setWorldTransform(ColliderPose(col));
    world_->updateSingleAabb(c->object.get());
    WakeAround(c->object.get());  // and where it is
    AwakeForAStep(c);
    aabbsStale_ = true;
  }
  // Taken again rather than reusing the stamp from above, because the collider may have changed
  // bodies since.
  c->stamp = PathStamp(t, c->body ? c->body->rb->transform() : nullptr);
  c->dirty = false;
}

// Copies the Rigidbody's settings to the Bullet body. The final shape must already be set, since
// the inertia and the continuous collision sizes are computed from it.
void PhysicsWorld::ApplyProps(BodyProxy* b) {
  btRigidBody* body = b->body.get();
  Rigidbody* rb = b->rb;
  btCollisionShape* shape = body->getCollisionShape();
  if (rb->isKinematic_) {
    // Bullet treats zero mass as immovable, so forces and contacts do not move a kinematic body.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    float m = std::max(rb->mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(m, inertia);
    body->setMassProps(m, inertia);
  }
  // setMassProps marks a body of zero mass as static, so both flags are cleared before the right
  // one is set.
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb->isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  body->updateInertiaTensor();
  RigidbodyConstraints k = rb->constraints_;
  auto axis = [&](RigidbodyConstraints f) { return HasConstraint(k, f) ? 0.0f : 1.0f; };
  body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX), axis(RigidbodyConstraints::FreezePositionY),
                                  axis(RigidbodyConstraints::FreezePositionZ)));
  body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX), axis(RigidbodyConstraints::FreezeRotationY),
                                   axis(RigidbodyConstraints::FreezeRotationZ)));
  // Without this flag Bullet would replace the body's gravity with the world's when it is added,
  // undoing useGravity.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb->useGravity_ && !rb->isKinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
  body->setDamping(0, 0);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (rb->detection_ != CollisionDetectionMode::Discrete && !rb->isKinematic_) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 1e-3f);
    // Continuous detection starts once a step moves the body more than half its smallest side,
    // using a sphere that fits inside it. A smallest side of 1 gives a threshold of 0.5 and a
    // radius of 0.4.
    body->setCcdMotionThreshold(smallest * 0.5f);
    body->setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    // A threshold of 0 turns continuous detection off.
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
  }
  body->activate(true);
  b->propsDirty = false;
}

void PhysicsWorld::RebuildBody(BodyProxy* b) {
  Rigidbody* rb = b->rb;
  RemoveBodyFromWorld(b);
  // Sorted by id, so the order of the children does not depend on the order in which they were
  // attached.
  std::sort(b->solids.begin(), b->solids.end(), [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
  // An existing body points to the old compound until setCollisionShape below, so it is kept alive
  // until the end of the method.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b->compound);
  btCollisionShape* shape = nullptr;
  if (b->solids.empty()) {
    // Bullet needs a shape even for a body without solids; this one also gives it an inertia.
    if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.5f);
    shape = b->placeholder.get();
  } else if (b->solids.size() == 1 && b->solids[0]->collider->gameObject() == rb->gameObject() &&
             b->solids[0]->collider->center() == Vector3(0, 0, 0)) {
    // A single centred collider on the body's own object has no offset to store, so its shape
    // serves directly.
    shape = b->solids[0]->shape.get();
    b->solids[0]->childIndex = 0;
  } else {
    b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids.size()));
    for (size_t i = 0; i < b->solids.size(); ++i) {
      b->compound->addChildShape(b->solids[i]->local, b->solids[i]->shape.get());
      b->solids[i]->childIndex = static_cast<int>(i);
    }
    shape = b->compound.get();
  }
  btTransform pose = BodyPose(rb);
  // The Bullet body is created once and then kept, so its velocity survives a rebuild. Only a new
  // one starts from the stored velocities.
  if (!b->body) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = pose;
    info.m_friction = kFriction;
    info.m_restitution = 0;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kBodyKind);
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
  } else {
    b->body->setCollisionShape(shape);
  }
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  // These three record what the body was built with; RefreshBody compares them with the current
  // values.
  b->kinematic = rb->isKinematic_;
  b->layer = std::clamp(rb->gameObject()->layer, 0, kLayerCount - 1);
  b->scale = rb->transform()->lossyScale();
  // Comes before AddToWorld, because Bullet sorts a body by its static and kinematic flags when it
  // is added.
  ApplyProps(b);
  AddToWorld(b->body.get());
  b->inWorld = true;
  // Must follow ApplyProps, which wakes the body.
  if (rb->sleepRequested_) {
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
    rb->sleepRequested_ = false;
  }
  b->stamp = PathStamp(rb->transform(), nullptr);
  b->written = pose;
  b->dirty = false;
  aabbsStale_ = true;
}

void PhysicsWorld::Teleport(BodyProxy* b, const btTransform& pose) {
  btRigidBody* body = b->body.get();
  body->setWorldTransform(pose);
  // Bullet's interpolation pose has to jump too, or the change of place would be taken for motion.
  body->setInterpolationWorldTransform(pose);
  if (b->kinematic) {
    body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  body->activate(true);
  // The first call runs while the broadphase still has the old bounds, the second after they are
  // updated, so neighbours at both places wake.
  if (b->inWorld) {
    WakeAround(body);  // where it was
    world_->updateSingleAabb(body);
    WakeAround(body);  // and where it is
  }
  b->written = pose;
  aabbsStale_ = true;
}

// Brings one body up to date after its colliders. A rebuild covers everything else, so it returns
// early; otherwise layer or kind, properties and pose are handled in turn.
void PhysicsWorld::RefreshBody(BodyProxy* b) {
  Rigidbody* rb = b->rb;
  const Transform* t = rb->transform();
  uint64_t stamp = PathStamp(t, nullptr);
  if (!b->dirty && stamp != b->stamp && t->lossyScale() != b->scale) {
    // A new scale reshapes every collider of the body.
    for (ColliderProxy* c : b->solids) c->dirty = true;
    for (ColliderProxy* c : b->triggers) c->dirty = true;
    // Works on a copy, because RefreshCollider detaches and attaches colliders and so changes the
    // lists being walked.
    std::vector<ColliderProxy*> mine(b->solids);
    mine.insert(mine.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderProxy* c : mine) RefreshCollider(c);
    b->dirty = true;
  }
  if (b->dirty) {
    RebuildBody(b);
    return;
  }
  int layer = std::clamp(rb->gameObject()->layer, 0, kLayerCount - 1);
  if (layer != b->layer || rb->isKinematic_ != b->kinematic) {
    // Layer and kind take effect when a body is added, so it has to leave the world and come back.
    RemoveBodyFromWorld(b);
    b->layer = layer;
    b->kinematic = rb->isKinematic_;
    ApplyProps(b);
    AddToWorld(b->body.get());
    b->inWorld = true;
    // Riding triggers follow the body's kind.
    for (ColliderProxy* c : b->triggers) c->dirty = true;
  } else if (b->propsDirty) {
    ApplyProps(b);
  }
  // Only a Transform that changed since the last stamp moves the body; otherwise it keeps the pose
  // it has in Bullet.
  if (stamp != b->stamp) {
    Teleport(b, BodyPose(rb));
    b->stamp = stamp;
  }
}

void PhysicsWorld::Sync() {
  // Which layers collide is settled when an object is added, so a new matrix means adding each one
  // again.
  if (matrixDirty_) {
    matrixDirty_ = false;
    for (BodyProxy* b : bodies_)
      if (b->inWorld) {
        RemoveFromWorld(b->body.get());
        AddToWorld(b->body.get());
      }
    for (ColliderProxy* c : colliders_)
      if (c->inWorld) {
        RemoveFromWorld(c->object.get());
        AddToWorld(c->object.get());
        c->object->forceActivationState(c->body ? ACTIVE_TAG : ISLAND_SLEEPING);
      }
  }
  // Colliders below such a body may now belong to a different one; marking them dirty makes
  // RefreshCollider look it up again.
  for (BodyProxy* b : bodies_) {
    if (!b->attachDirty) continue;
    b->attachDirty = false;
    std::vector<Collider*>& below = scratchBelow_;
    below.clear();
    b->rb->gameObject()->GetComponentsInChildren<Collider>(below);
    for (Collider* c : below)
      if (c->proxy_ && c->world_ == this) c->proxy_->dirty = true;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) RefreshCollider(colliders_[i]);
  for (size_t i = 0; i < bodies_.size(); ++i) RefreshBody(bodies_[i]);
  // Riding triggers follow their bodies; a trigger whose kind changed is rebuilt.
  for (BodyProxy* b : bodies_) {
    // RefreshBody may have marked these after the collider pass was over, so they would otherwise
    // wait until the next sync.
    for (size_t i = 0; i < b->triggers.size(); ++i) {
      ColliderProxy* c = b->triggers[i];
      if (!c->dirty) continue;
      if (c->inWorld) RemoveFromWorld(c->object.get());
      c->inWorld = false;
      BuildStandalone(c);
      c->dirty = false;
    }
    TriggersFollow(b);
  }
}

void PhysicsWorld::TriggersFollow(BodyProxy* b) {
  for (ColliderProxy* c : b->triggers) {
    if (!c->inWorld) continue;
    // The body's pose times the collider's local pose gives its place in the world.
    c->object->setWorldTransform(b->body->getWorldTransform() * c->local);
    // The trigger sleeps and wakes together with its body.
    c->object->forceActivationState(b->body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
}

void PhysicsWorld::SyncForQuery() {
  Sync();
  // Bounds are updated only if something was moved or rebuilt, so a run of queries with no changes
  // between them pays for this once.
  if (aabbsStale_) {
    world_->updateAabbs();
    for (BodyProxy* b : bodies_)
      for (ColliderProxy* c : b->triggers)
        if (c->inWorld) world_->updateSingleAabb(c->object.get());
    aabbsStale_ = false;
  }
}
}  // namespace engine::detail
