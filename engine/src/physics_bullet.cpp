// The physics system over Bullet: the world and its settings, registration of
// bodies and colliders, and the fixed step. Keeping Bullet in step with the
// objects is in physics_sync.cpp, the contact callbacks in physics_contacts.cpp.
#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/transform.h"
#include "physics_convert.h"
#include "physics_world.h"
#include "world_impl.h"

namespace engine::detail {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

bool WorldGoing() {
  WorldImpl* w = CurrentImplOrNull();
  return !w || w->destroying;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  size_t i = item->index;
  list[i] = list.back();
  list[i]->index = i;
  list.pop_back();
}

template <class T>
void EraseValue(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Pairs the broad phase keeps: the collision matrix and who reports with whom.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld* w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return w_->NeedPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                        static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld* w_;
};

struct ObjInfo {
  int layer = 0;
  bool trigger = false;
  const BodyProxy* body = nullptr;
  bool dynamic = false;
  bool valid = false;
};

ObjInfo InfoOf(const btCollisionObject* o) {
  ObjInfo i;
  if (o->getUserIndex() == kBodyKind) {
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    i.layer = b->layer;
    i.body = b;
    i.dynamic = !b->kinematic;
    i.valid = !b->solids.empty();
  } else if (o->getUserIndex() == kColliderKind) {
    auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
    i.layer = c->layer;
    i.trigger = c->trigger;
    i.body = c->body;
    i.dynamic = c->body && !c->body->kinematic;
    i.valid = true;
  }
  return i;
}

}  // namespace

// Changes whenever a transform on the path from `t` up to (not including)
// `stop` moves, or the path itself changes.
uint64_t PathStamp(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ULL;
  for (; t && t != stop; t = t->parent()) h = Mix(Mix(h, t->slot()), t->version());
  return Mix(h, t ? 1 : 2);
}

btTransform BodyPose(const Rigidbody* rb) {
  const Transform* t = rb->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

btTransform ColliderPose(const Collider* c) {
  const Transform* t = c->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c->center())));
}

// ---- the system ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  InstallBulletHooks();
  matrix.fill(0xffffffffu);
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  filter_ = std::make_unique<PairFilter>(this);
  CreateBackend();
  pairs_.reserve(1024);
  nextPairs_.reserve(1024);
  points_.reserve(4096);
  events_.reserve(1024);
  awakeStatics_.reserve(256);
  movers_.reserve(256);
  scratchContacts_.reserve(64);
  scratchReceivers_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  for (BodyProxy* b : bodies_) {
    if (b->inWorld) RemoveFromWorld(b->body.get());
    b->inWorld = false;
    b->rb->proxy_ = nullptr;
    b->rb->world_ = nullptr;
  }
  for (ColliderProxy* c : colliders_) {
    if (c->inWorld) RemoveFromWorld(c->object.get());
    c->inWorld = false;
    c->collider->proxy_ = nullptr;
    c->collider->world_ = nullptr;
  }
  DestroyBackend();
  for (BodyProxy* b : bodies_) delete b;
  for (ColliderProxy* c : colliders_) delete c;
  for (BodyProxy* b : freeBodies_) delete b;
  for (ColliderProxy* c : freeColliders_) delete c;
}

ColliderProxy* PhysicsWorld::NewColliderProxy() {
  if (freeColliders_.empty()) return new ColliderProxy;
  ColliderProxy* p = freeColliders_.back();
  freeColliders_.pop_back();
  return p;
}

BodyProxy* PhysicsWorld::NewBodyProxy() {
  if (freeBodies_.empty()) return new BodyProxy;
  BodyProxy* b = freeBodies_.back();
  freeBodies_.pop_back();
  return b;
}

void PhysicsWorld::Recycle(ColliderProxy* p) {
  *p = ColliderProxy{};  // its shape and object go back to Bullet's allocator
  freeColliders_.push_back(p);
}

void PhysicsWorld::Recycle(BodyProxy* b) {
  std::vector<ColliderProxy*> solids = std::move(b->solids), triggers = std::move(b->triggers);
  solids.clear();
  triggers.clear();
  *b = BodyProxy{};
  b->solids = std::move(solids);  // the lists keep their room
  b->triggers = std::move(triggers);
  freeBodies_.push_back(b);
}

void PhysicsWorld::CreateBackend() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity));
  world_->setForceUpdateAllAabbs(false);
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

void PhysicsWorld::DestroyBackend() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

void PhysicsWorld::AddToWorld(btCollisionObject* o) {
  if (btRigidBody* rb = btRigidBody::upcast(o)) {
    world_->addRigidBody(rb, 1, -1);
    // Its pairs are new: between sleeping objects they would never be found again.
    rb->activate(true);
  } else {
    world_->addCollisionObject(o, 1, -1);
  }
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject* o) {
  WakeAround(o);  // what rested on it or sat in it finds out
  if (btRigidBody* rb = btRigidBody::upcast(o)) world_->removeRigidBody(rb);
  else world_->removeCollisionObject(o);
}

namespace {
// Wakes the dynamic bodies whose bounds meet a box.
struct Waker final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* p) override {
    if (btRigidBody* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(p->m_clientObject)))
      if (!rb->isStaticOrKinematicObject()) rb->activate(true);
    return true;
  }
};
}  // namespace

void PhysicsWorld::WakeAround(const btCollisionObject* o) {
  // A body asleep on something that goes or moves would hang in the air.
  const btBroadphaseProxy* h = o->getBroadphaseHandle();
  if (!h || !world_) return;
  Waker waker;
  broadphase_->aabbTest(h->m_aabbMin, h->m_aabbMax, waker);
}

void PhysicsWorld::AwakeForAStep(ColliderProxy* c) {
  // Bullet skips the narrow phase between two sleeping objects: a static
  // collider that appeared or moved takes part in the next step's, so that
  // its contacts with sleeping bodies (kinematic ones included) are found.
  if (!c->inWorld || c->body) return;
  c->object->forceActivationState(ACTIVE_TAG);
  if (!c->awake) awakeStatics_.push_back(c);
  c->awake = true;
}

void PhysicsWorld::StaticsBackToSleep() {
  for (ColliderProxy* c : awakeStatics_) {
    c->awake = false;
    if (c->inWorld && !c->body) c->object->forceActivationState(ISLAND_SLEEPING);
  }
  awakeStatics_.clear();
}

void PhysicsWorld::RemoveBodyFromWorld(BodyProxy* b) {
  if (!b->inWorld) return;
  RemoveFromWorld(b->body.get());
  b->inWorld = false;
}

bool PhysicsWorld::NeedPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
  ObjInfo a = InfoOf(o0), b = InfoOf(o1);
  if (!a.valid || !b.valid) return false;
  if (a.body && a.body == b.body) return false;
  if (!((matrix[static_cast<size_t>(a.layer)] >> b.layer) & 1u)) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity = g;
  world_->setGravity(ToBt(g));
  for (BodyProxy* b : bodies_) b->propsDirty = true;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [&](int row, int col) {
    if (collide) matrix[static_cast<size_t>(row)] |= 1u << col;
    else matrix[static_cast<size_t>(row)] &= ~(1u << col);
  };
  set(a, b);
  set(b, a);
  matrixDirty_ = true;
}

// ---- registration -------------------------------------------------------------

void PhysicsWorld::Add(Collider* c) {
  if (c->proxy_) return;
  ColliderProxy* p = NewColliderProxy();
  p->collider = c;
  p->ref = c;
  p->id = nextId_++;
  p->index = colliders_.size();
  colliders_.push_back(p);
  c->proxy_ = p;
  c->world_ = this;
}

void PhysicsWorld::Remove(Collider* c, bool deliverExits) {
  ColliderProxy* p = c->proxy_;
  if (!p) return;
  Rigidbody* goingBody = p->body ? p->body->rb : nullptr;
  // Contacts end now; the callbacks go out once the collider is out of the
  // simulation. The endings are this call's part of a stack, since a callback
  // may remove another collider.
  const size_t first = scratchEndings_.size();
  for (PairState& s : pairs_) {
    if (!s.alive || (s.a != p->id && s.b != p->id)) continue;
    s.alive = false;
    bool goingIsA = s.a == p->id;
    uint8_t goingBit = goingIsA ? 1 : 2, otherBit = goingIsA ? 2 : 1;
    if (s.heard)
      scratchEndings_.push_back({s.kind, goingIsA ? s.cb : s.ca, (s.heard & otherBit) != 0, (s.heard & goingBit) != 0});
  }
  const size_t last = scratchEndings_.size();
  Detach(p);
  if (p->inWorld) RemoveFromWorld(p->object.get());
  if (p->awake) EraseValue(awakeStatics_, p);
  SwapRemove(colliders_, p);
  c->proxy_ = nullptr;
  c->world_ = nullptr;
  Recycle(p);
  if (deliverExits && !unloading_ && !WorldGoing())
    for (size_t i = first; i < last; ++i) {
      const Ending e = scratchEndings_[i];
      DeliverExit(e.kind, c, goingBody, e.other.get(), e.toOther, e.toGoing);
    }
  scratchEndings_.resize(first);
}

void PhysicsWorld::Changed(Collider* c) {
  if (c->proxy_) c->proxy_->dirty = true;
}

void PhysicsWorld::Add(Rigidbody* rb) {
  if (rb->proxy_) return;
  BodyProxy* b = NewBodyProxy();
  b->rb = rb;
  b->id = nextId_++;
  b->index = bodies_.size();
  bodies_.push_back(b);
  rb->proxy_ = b;
  rb->world_ = this;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  BodyProxy* b = rb->proxy_;
  if (!b) return;
  if (b->body) {
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  rb->moves_ = 0;  // a move still pending is dropped
  RemoveBodyFromWorld(b);
  // Its colliders are taken in again before the next step (static, or by a body above).
  for (ColliderProxy* c : b->solids) {
    c->body = nullptr;
    c->childIndex = -1;
    c->dirty = true;
  }
  for (ColliderProxy* c : b->triggers) {
    if (c->inWorld) RemoveFromWorld(c->object.get());
    c->inWorld = false;
    c->body = nullptr;
    c->dirty = true;
  }
  SwapRemove(bodies_, b);
  rb->proxy_ = nullptr;
  rb->world_ = nullptr;
  Recycle(b);
}

void PhysicsWorld::Changed(Rigidbody* rb, bool rebuild) {
  BodyProxy* b = rb->proxy_;
  if (!b) return;
  b->propsDirty = true;
  if (rebuild) b->dirty = true;
}

BodyProxy* PhysicsWorld::FindBody(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (Component* comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp))
        if (rb->proxy_ && rb->world_ == this) return rb->proxy_;
  return nullptr;
}

Rigidbody* PhysicsWorld::RigidbodyOf(const Collider* c) const {
  BodyProxy* b = FindBody(c);
  return b ? b->rb : nullptr;
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody* rb) const {
  return rb->proxy_ ? rb->proxy_->body.get() : nullptr;
}

void PhysicsWorld::Attach(ColliderProxy* c, BodyProxy* b) {
  c->body = b;
  if (c->trigger) {
    b->triggers.push_back(c);
  } else {
    b->solids.push_back(c);
    b->dirty = true;
  }
}

void PhysicsWorld::Detach(ColliderProxy* c) {
  BodyProxy* b = c->body;
  if (!b) return;
  if (std::find(b->solids.begin(), b->solids.end(), c) != b->solids.end()) {
    // The body's shape refers to this collider's: take the body out until it is rebuilt.
    EraseValue(b->solids, c);
    RemoveBodyFromWorld(b);
    b->dirty = true;
  } else {
    EraseValue(b->triggers, c);
    if (c->inWorld) RemoveFromWorld(c->object.get());
    c->inWorld = false;
  }
  c->body = nullptr;
  c->childIndex = -1;
}

btTransform PhysicsWorld::ColliderWorld(const ColliderProxy* c) const {
  if (c->body) {
    const BodyProxy* b = c->body;
    btTransform bodyPose = b->body ? b->body->getWorldTransform() : BodyPose(b->rb);
    return bodyPose * c->local;
  }
  if (c->object) return c->object->getWorldTransform();
  return ColliderPose(c->collider);
}

ColliderProxy* PhysicsWorld::Resolve(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderKind) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyKind) return nullptr;
  auto* b = static_cast<BodyProxy*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (!b->compound) return b->solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
  return b->solids[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::QuerySees(const ColliderProxy* c, int layerMask, bool hitTriggers) const {
  if (c->trigger && !hitTriggers) return false;
  int layer = c->collider->gameObject()->layer;
  return layer >= 0 && layer < kLayerCount && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

// ---- the step -----------------------------------------------------------------

// Takes the body's pending MovePosition/MoveRotation (after Sync, which has
// teleported it to a hand-set transform). A kinematic body is put at the new
// pose with the velocity that takes it there in `dt`, the way Bullet moves
// kinematic bodies: the solver hands that velocity to what it touches. A
// dynamic body is teleported. Returns whether the body travels.
bool PhysicsWorld::TakeMove(BodyProxy* b, float dt) {
  Rigidbody* rb = b->rb;
  uint8_t moves = rb->moves_;
  rb->moves_ = 0;
  if (!b->inWorld) return false;
  btRigidBody* body = b->body.get();
  const btTransform from = body->getWorldTransform();
  btTransform to = from;
  // A stamp that changed since the call: the transform was set by hand after it.
  if ((moves & Rigidbody::kMovePosition) && rb->movePositionStamp_ == b->stamp) to.setOrigin(ToBt(rb->movePosition_));
  if ((moves & Rigidbody::kMoveRotation) && rb->moveRotationStamp_ == b->stamp) to.setRotation(ToBt(rb->moveRotation_));
  if (to == from) return false;
  if (!b->kinematic) {
    Teleport(b, to);
    TriggersFollow(b);
    return false;
  }
  btVector3 v, w;
  btTransformUtil::calculateVelocity(from, to, dt, v, w);
  body->setInterpolationWorldTransform(from);
  body->setWorldTransform(to);
  body->setLinearVelocity(v);
  body->setAngularVelocity(w);
  body->setInterpolationLinearVelocity(v);
  body->setInterpolationAngularVelocity(w);
  body->activate(true);
  TriggersFollow(b);
  b->preVelocity = v;
  movers_.push_back(b);
  return true;
}

void PhysicsWorld::PreStep(float dt) {
  Sync();
  for (BodyProxy* b : bodies_) {
    btRigidBody* body = b->body.get();
    Rigidbody* rb = b->rb;
    bool travels = rb->moves_ != 0 && TakeMove(b, dt);
    if (b->kinematic || !b->inWorld) {
      if (!travels) b->preVelocity.setZero();
      continue;
    }
    btVector3 dv = ToBt(rb->pendingDeltaV_);
    btVector3 dw = ToBt(rb->pendingAngularDeltaV_) + body->getInvInertiaTensorWorld() * ToBt(rb->pendingAngularImpulse_);
    bool pushed = !dv.isZero() || !dw.isZero();
    rb->pendingDeltaV_ = Vector3(0);
    rb->pendingAngularDeltaV_ = Vector3(0);
    rb->pendingAngularImpulse_ = Vector3(0);
    if (pushed) body->activate(true);
    b->prePosition = body->getWorldTransform().getOrigin();
    b->preRotation = body->getWorldTransform().getRotation();
    if (!body->isActive()) {
      b->preVelocity.setZero();
      continue;
    }
    btVector3 v = body->getLinearVelocity() + dv;
    btVector3 w = body->getAngularVelocity() + dw;
    if (rb->drag_ > 0) v *= 1.0f / (1.0f + dt * rb->drag_);
    if (rb->angularDrag_ > 0) w *= 1.0f / (1.0f + dt * rb->angularDrag_);
    v *= body->getLinearFactor();
    w *= body->getAngularFactor();
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
    b->preVelocity = v;
  }
}

void PhysicsWorld::PostStep() {
  // Travelling kinematic bodies show their new pose.
  for (BodyProxy* b : movers_) {
    const btTransform& tr = b->body->getWorldTransform();
    b->rb->transform()->SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
    b->written = tr;
    b->stamp = PathStamp(b->rb->transform(), nullptr);
  }
  movers_.clear();
  for (BodyProxy* b : bodies_) {
    if (b->kinematic || !b->inWorld) continue;
    btRigidBody* body = b->body.get();
    btTransform& tr = body->getWorldTransform();
    // Frozen axes hold exactly.
    RigidbodyConstraints k = b->rb->constraints_;
    if (static_cast<int32_t>(k & RigidbodyConstraints::FreezePosition) != 0) {
      btVector3 o = tr.getOrigin();
      if (HasConstraint(k, RigidbodyConstraints::FreezePositionX)) o.setX(b->prePosition.x());
      if (HasConstraint(k, RigidbodyConstraints::FreezePositionY)) o.setY(b->prePosition.y());
      if (HasConstraint(k, RigidbodyConstraints::FreezePositionZ)) o.setZ(b->prePosition.z());
      tr.setOrigin(o);
    }
    if (HasConstraint(k, RigidbodyConstraints::FreezeRotation)) tr.setRotation(b->preRotation);
    if (tr == b->written) continue;
    b->rb->transform()->SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
    b->written = tr;
    b->stamp = PathStamp(b->rb->transform(), nullptr);
  }
  // A dynamic body is where the simulation put it: one whose transform went
  // along with the write of a body above it gets its simulated pose back.
  for (BodyProxy* b : bodies_) {
    if (b->kinematic || !b->inWorld) continue;
    Transform* t = b->rb->transform();
    uint64_t stamp = PathStamp(t, nullptr);
    if (stamp != b->stamp) {
      t->SetPositionAndRotation(FromBt(b->written.getOrigin()), FromBt(b->written.getRotation()));
      stamp = PathStamp(t, nullptr);
    }
    b->stamp = stamp;
  }
}

void PhysicsWorld::FixedStep(float dt) {
  stepDt_ = dt;
  PreStep(dt);
  world_->stepSimulation(dt, 0, dt);
  StaticsBackToSleep();
  ++steps_;
  aabbsStale_ = true;
  PostStep();
  Contacts();
}

void PhysicsWorld::FrameBegin() { unloading_ = false; }

void PhysicsWorld::SceneUnloading() { unloading_ = true; }

void PhysicsWorld::SceneLoaded() {
  unloading_ = false;
  // A fresh simulation for the new scene; the survivors are taken over.
  for (BodyProxy* b : bodies_)
    if (b->inWorld) RemoveFromWorld(b->body.get());
  for (ColliderProxy* c : colliders_)
    if (c->inWorld) RemoveFromWorld(c->object.get());
  DestroyBackend();
  CreateBackend();
  for (BodyProxy* b : bodies_)
    if (b->inWorld) AddToWorld(b->body.get());
  for (ColliderProxy* c : colliders_)
    if (c->inWorld) {
      AddToWorld(c->object.get());
      c->object->forceActivationState(c->body ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
  aabbsStale_ = true;
}

Physics::Stats PhysicsWorld::Stats() const {
  Physics::Stats s;
  for (const BodyProxy* b : bodies_) s.bodies += b->inWorld ? 1 : 0;
  s.colliders = static_cast<int>(colliders_.size());
  s.manifolds = dispatcher_->getNumManifolds();
  s.touchingPairs = touching_;
  s.steps = steps_;
  s.backendAllocations = BulletAllocations();
  return s;
}

}  // namespace engine::detail
