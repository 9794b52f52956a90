// The physics system over Bullet: bodies and colliders kept in step with their
// transforms, the fixed step, and the contact callbacks after it.
#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "physics_convert.h"
#include "physics_world.h"
#include "world_impl.h"

namespace engine {

ENGINE_REGISTER(Rigidbody)
ENGINE_REGISTER(BoxCollider)
ENGINE_REGISTER(SphereCollider)
ENGINE_REGISTER(CapsuleCollider)

namespace detail {

namespace {

// Solid contacts count from this gap on (the game engine's default contact offset).
constexpr float kContactOffset = 0.01f;
constexpr float kFriction = 0.6f;
constexpr int kPoolSize = 4096;  // manifolds and collision algorithms, allocated up front
// A body falls asleep once it has moved slower than these for kSleepAfter
// seconds in a row (the game engine's bodies settle within a fraction of a
// second; Bullet's own default waits two).
constexpr float kSleepAfter = 0.4f;
constexpr float kSleepLinear = 0.1f;   // units per second
constexpr float kSleepAngular = 0.15f; // radians per second
constexpr int kSolverIterations = 6;   // the game engine's default (Bullet's is 10)

// Bullet's allocator: small blocks (tree nodes, pair records) are kept on
// per-thread free lists and handed out again, so a warmed-up world steps
// without touching the heap; `g_allocations` counts the heap allocations.
std::atomic<uint64_t> g_allocations{0};
constexpr size_t kHeader = 16;  // keeps the malloc alignment; holds the size class
constexpr size_t kGrain = 16;
constexpr size_t kClasses = 129;  // blocks up to 2 KiB are recycled

struct FreeLists {
  void* heads[kClasses] = {};
  bool alive = true;
  ~FreeLists() {
    alive = false;
    for (void*& head : heads)
      while (head) {
        void* next = *static_cast<void**>(head);
        std::free(static_cast<char*>(head) - kHeader);
        head = next;
      }
  }
};
thread_local FreeLists t_free;

void* CountingAlloc(size_t size) {
  size_t cls = (size + kGrain - 1) / kGrain;  // 0: not recycled
  if (cls >= kClasses) cls = 0;
  if (cls && t_free.alive)
    if (void* p = t_free.heads[cls]) {
      t_free.heads[cls] = *static_cast<void**>(p);
      return p;
    }
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto* raw = static_cast<char*>(std::malloc(kHeader + (cls ? cls * kGrain : size)));
  if (!raw) return nullptr;
  *reinterpret_cast<size_t*>(raw) = cls;
  return raw + kHeader;
}

void CountingFree(void* p) {
  if (!p) return;
  char* raw = static_cast<char*>(p) - kHeader;
  size_t cls = *reinterpret_cast<size_t*>(raw);
  if (cls && t_free.alive) {
    *static_cast<void**>(p) = t_free.heads[cls];
    t_free.heads[cls] = p;
    return;
  }
  std::free(raw);
}
void NoProfileEnter(const char*) {}
void NoProfileLeave() {}

void InstallBulletHooks() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(CountingAlloc, CountingFree);
    gDeactivationTime = kSleepAfter;  // process-wide; the engine is Bullet's only user
    btSetCustomEnterProfileZoneFunc(NoProfileEnter);
    btSetCustomLeaveProfileZoneFunc(NoProfileLeave);
    return true;
  }();
  (void)installed;
}

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// Changes whenever a transform on the path from `t` up to (not including)
// `stop` moves, or the path itself changes.
uint64_t PathStamp(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ULL;
  for (; t && t != stop; t = t->parent()) h = Mix(Mix(h, t->slot()), t->version());
  return Mix(h, t ? 1 : 2);
}

bool Going(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->isPendingDestroy()) return true;
  return false;
}
bool IsLive(const GameObject* go) { return go && go->activeInHierarchy() && !Going(go); }
bool IsLive(const Collider* c) { return c && !c->isPendingDestroy() && IsLive(c->gameObject()); }

bool WorldGoing() {
  WorldImpl* w = CurrentImplOrNull();
  return !w || w->destroying;
}

btTransform BodyPose(const Rigidbody* rb) {
  const Transform* t = rb->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

btTransform ColliderPose(const Collider* c) {
  const Transform* t = c->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c->center())));
}

ColliderGeom MakeGeom(const Collider* c, const Vector3& scale) {
  ColliderGeom g;
  g.shape = c->shape();
  Vector3 s = glm::abs(scale);
  switch (g.shape) {
    case Collider::Shape::Box: {
      Vector3 h = glm::max(glm::abs(static_cast<const BoxCollider*>(c)->size()) * s * 0.5f, Vector3(1e-4f));
      g.halfExtents = ToBt(h);
      break;
    }
    case Collider::Shape::Sphere:
      g.radius = std::max(std::abs(static_cast<const SphereCollider*>(c)->radius()) * std::max({s.x, s.y, s.z}), 1e-4f);
      break;
    case Collider::Shape::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      g.axis = std::clamp(cap->direction(), 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != g.axis) across = std::max(across, s[i]);
      g.radius = std::max(std::abs(cap->radius()) * across, 1e-4f);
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
      box->setMargin(std::min(0.04f, 0.25f * smallest));
      return box;
    }
    case Collider::Shape::Sphere:
      return new btSphereShape(g.radius);
    case Collider::Shape::Capsule: {
      float between = g.height - 2 * g.radius;
      if (g.axis == 0) return new btCapsuleShapeX(g.radius, between);
      if (g.axis == 2) return new btCapsuleShapeZ(g.radius, between);
      return new btCapsuleShape(g.radius, between);
    }
  }
  return new btSphereShape(0.5f);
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

uint64_t BulletAllocations() { return g_allocations.load(std::memory_order_relaxed); }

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
  auto* p = new ColliderProxy;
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
  // Contacts end now; the callbacks go out once the collider is out of the simulation.
  struct Ending { uint8_t kind; Ref<Collider> other; bool toOther, toGoing; };
  std::vector<Ending> ending;
  for (PairState& s : pairs_) {
    if (!s.alive || (s.a != p->id && s.b != p->id)) continue;
    s.alive = false;
    bool goingIsA = s.a == p->id;
    uint8_t goingBit = goingIsA ? 1 : 2, otherBit = goingIsA ? 2 : 1;
    if (s.heard) ending.push_back({s.kind, goingIsA ? s.cb : s.ca, (s.heard & otherBit) != 0, (s.heard & goingBit) != 0});
  }
  Detach(p);
  if (p->inWorld) RemoveFromWorld(p->object.get());
  if (p->awake) EraseValue(awakeStatics_, p);
  SwapRemove(colliders_, p);
  c->proxy_ = nullptr;
  c->world_ = nullptr;
  delete p;
  if (!deliverExits || unloading_ || WorldGoing()) return;
  for (const Ending& e : ending) DeliverExit(e.kind, c, goingBody, e.other.get(), e.toOther, e.toGoing);
}

void PhysicsWorld::Changed(Collider* c) {
  if (c->proxy_) c->proxy_->dirty = true;
}

void PhysicsWorld::Add(Rigidbody* rb) {
  if (rb->proxy_) return;
  auto* b = new BodyProxy;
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
  delete b;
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

// ---- keeping Bullet in step with the objects ---------------------------------

void PhysicsWorld::BuildColliderShape(ColliderProxy* c) {
  Collider* col = c->collider;
  c->scale = col->transform()->lossyScale();
  c->trigger = col->isTrigger();
  c->geom = MakeGeom(col, c->scale);
  c->shape.reset(MakeShape(c->geom));
}

void PhysicsWorld::BuildStandalone(ColliderProxy* c) {
  if (!c->object) c->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = c->object.get();
  o->setCollisionShape(c->shape.get());
  o->setUserPointer(c);
  o->setUserIndex(kColliderKind);
  int flags = c->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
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

void PhysicsWorld::RefreshCollider(ColliderProxy* c) {
  Collider* col = c->collider;
  const Transform* t = col->transform();
  const Transform* anchor = c->body ? c->body->rb->transform() : nullptr;
  uint64_t stamp = PathStamp(t, anchor);
  if (!c->dirty && stamp == c->stamp) {
    // Only a layer change can matter.
    if (c->inWorld && c->layer != col->gameObject()->layer) {
      RemoveFromWorld(c->object.get());
      c->inWorld = false;
      BuildStandalone(c);
    }
    return;
  }
  BodyProxy* want = FindBody(col);
  if (want != c->body) {
    Detach(c);
    c->dirty = true;
  }
  bool reshape = c->dirty || t->lossyScale() != c->scale || col->isTrigger() != c->trigger || !c->shape;
  if (reshape) {
    if (c->body) Detach(c);
    if (c->inWorld) RemoveFromWorld(c->object.get());
    c->inWorld = false;
    BuildColliderShape(c);
    if (want) {
      c->local = BodyPose(want->rb).inverse() * ColliderPose(col);
      Attach(c, want);
    }
    if (!want || c->trigger) BuildStandalone(c);
    else c->object.reset();
  } else if (c->body) {
    c->local = BodyPose(c->body->rb).inverse() * ColliderPose(col);
    if (!c->trigger) {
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
    WakeAround(c->object.get());  // where it was
    c->object->setWorldTransform(ColliderPose(col));
    world_->updateSingleAabb(c->object.get());
    WakeAround(c->object.get());  // and where it is
    AwakeForAStep(c);
    aabbsStale_ = true;
  }
  c->stamp = PathStamp(t, c->body ? c->body->rb->transform() : nullptr);
  c->dirty = false;
}

void PhysicsWorld::ApplyProps(BodyProxy* b) {
  btRigidBody* body = b->body.get();
  Rigidbody* rb = b->rb;
  btCollisionShape* shape = body->getCollisionShape();
  if (rb->isKinematic_) {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    float m = std::max(rb->mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(m, inertia);
    body->setMassProps(m, inertia);
  }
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
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb->useGravity_ && !rb->isKinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
  body->setDamping(0, 0);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (rb->detection_ != CollisionDetectionMode::Discrete && !rb->isKinematic_) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 1e-3f);
    body->setCcdMotionThreshold(smallest * 0.5f);
    body->setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
  }
  body->activate(true);
  b->propsDirty = false;
}

void PhysicsWorld::RebuildBody(BodyProxy* b) {
  Rigidbody* rb = b->rb;
  RemoveBodyFromWorld(b);
  std::sort(b->solids.begin(), b->solids.end(), [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b->compound);
  btCollisionShape* shape = nullptr;
  if (b->solids.empty()) {
    if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.5f);
    shape = b->placeholder.get();
  } else if (b->solids.size() == 1 && b->solids[0]->collider->gameObject() == rb->gameObject() &&
             b->solids[0]->collider->center() == Vector3(0, 0, 0)) {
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
  b->kinematic = rb->isKinematic_;
  b->layer = std::clamp(rb->gameObject()->layer, 0, kLayerCount - 1);
  b->scale = rb->transform()->lossyScale();
  ApplyProps(b);
  AddToWorld(b->body.get());
  b->inWorld = true;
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

void PhysicsWorld::Teleport(BodyProxy* b) {
  btTransform pose = BodyPose(b->rb);
  btRigidBody* body = b->body.get();
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  if (b->kinematic) {
    body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  body->activate(true);
  if (b->inWorld) {
    WakeAround(body);  // where it was
    world_->updateSingleAabb(body);
    WakeAround(body);  // and where it is
  }
  b->written = pose;
  aabbsStale_ = true;
}

void PhysicsWorld::RefreshBody(BodyProxy* b) {
  Rigidbody* rb = b->rb;
  const Transform* t = rb->transform();
  uint64_t stamp = PathStamp(t, nullptr);
  if (!b->dirty && stamp != b->stamp && t->lossyScale() != b->scale) {
    // A new scale reshapes every collider of the body.
    for (ColliderProxy* c : b->solids) c->dirty = true;
    for (ColliderProxy* c : b->triggers) c->dirty = true;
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
  if (stamp != b->stamp) {
    Teleport(b);
    b->stamp = stamp;
  }
}

void PhysicsWorld::Sync() {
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
  for (BodyProxy* b : bodies_) {
    if (!b->attachDirty) continue;
    b->attachDirty = false;
    std::vector<Collider*> below;
    b->rb->gameObject()->GetComponentsInChildren<Collider>(below);
    for (Collider* c : below)
      if (c->proxy_ && c->world_ == this) c->proxy_->dirty = true;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) RefreshCollider(colliders_[i]);
  for (size_t i = 0; i < bodies_.size(); ++i) RefreshBody(bodies_[i]);
  // Riding triggers follow their bodies; a trigger whose kind changed is rebuilt.
  for (BodyProxy* b : bodies_) {
    for (size_t i = 0; i < b->triggers.size(); ++i) {
      ColliderProxy* c = b->triggers[i];
      if (c->dirty) {
        if (c->inWorld) RemoveFromWorld(c->object.get());
        c->inWorld = false;
        BuildStandalone(c);
        c->dirty = false;
      }
      if (!c->inWorld) continue;
      c->object->setWorldTransform(b->body->getWorldTransform() * c->local);
      c->object->forceActivationState(b->body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
  }
}

void PhysicsWorld::SyncForQuery() {
  Sync();
  if (aabbsStale_) {
    world_->updateAabbs();
    for (BodyProxy* b : bodies_)
      for (ColliderProxy* c : b->triggers)
        if (c->inWorld) world_->updateSingleAabb(c->object.get());
    aabbsStale_ = false;
  }
}

// ---- the step -----------------------------------------------------------------

void PhysicsWorld::PreStep(float dt) {
  Sync();
  for (BodyProxy* b : bodies_) {
    btRigidBody* body = b->body.get();
    Rigidbody* rb = b->rb;
    if (b->kinematic || !b->inWorld) {
      b->preVelocity.setZero();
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
  }
  // Stamps after every write: a body below another moved with it.
  for (BodyProxy* b : bodies_)
    if (!b->kinematic && b->inWorld) b->stamp = PathStamp(b->rb->transform(), nullptr);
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

// ---- contacts -------------------------------------------------------------------

void PhysicsWorld::Contacts() {
  points_.clear();
  uint32_t seq = 0;
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderProxy* c0 = Resolve(o0, pt.m_index0);
      ColliderProxy* c1 = Resolve(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->trigger || c1->trigger;
      if (pt.getDistance() >= (trigger ? 0.0f : kContactOffset)) continue;
      RawPoint r;
      r.kind = trigger ? 0 : 1;
      r.seq = seq++;
      r.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      r.separation = pt.getDistance();
      r.impulse = pt.getAppliedImpulse();
      if (c0->id < c1->id) {
        r.a = c0->id; r.b = c1->id; r.ca = c0; r.cb = c1; r.normal = pt.m_normalWorldOnB;
      } else {
        r.a = c1->id; r.b = c0->id; r.ca = c1; r.cb = c0; r.normal = -pt.m_normalWorldOnB;
      }
      points_.push_back(r);
    }
  }
  std::sort(points_.begin(), points_.end(), [](const RawPoint& x, const RawPoint& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    return x.seq < y.seq;
  });

  // Merge this step's touching pairs with the last step's (both sorted).
  auto before = [](uint8_t k1, uint64_t a1, uint64_t b1, uint8_t k2, uint64_t a2, uint64_t b2) {
    if (k1 != k2) return k1 < k2;
    if (a1 != a2) return a1 < a2;
    return b1 < b2;
  };
  nextPairs_.clear();
  events_.clear();
  size_t i = 0, j = 0;
  auto exitOld = [&](const PairState& s) {
    if (s.heard) events_.push_back({EventType::Exit, s.kind, s.a, s.b, s.ca, s.cb, 0, 0, -1, s.heard});
  };
  while (j < points_.size() || i < pairs_.size()) {
    if (i < pairs_.size() && !pairs_[i].alive) { ++i; continue; }
    if (j >= points_.size()) { exitOld(pairs_[i++]); continue; }
    size_t end = j + 1;
    while (end < points_.size() && points_[end].kind == points_[j].kind && points_[end].a == points_[j].a &&
           points_[end].b == points_[j].b)
      ++end;
    const RawPoint& p = points_[j];
    if (i < pairs_.size() && before(pairs_[i].kind, pairs_[i].a, pairs_[i].b, p.kind, p.a, p.b)) {
      exitOld(pairs_[i++]);
      continue;
    }
    bool same = i < pairs_.size() && pairs_[i].kind == p.kind && pairs_[i].a == p.a && pairs_[i].b == p.b;
    PairState s = same ? pairs_[i] : PairState{p.kind, p.a, p.b, p.ca->ref, p.cb->ref, 0, true};
    if (same) ++i;
    auto index = static_cast<int32_t>(nextPairs_.size());
    nextPairs_.push_back(s);
    events_.push_back({EventType::Stay, p.kind, p.a, p.b, s.ca, s.cb, static_cast<uint32_t>(j),
                       static_cast<uint32_t>(end - j), index, 0});
    j = end;
  }
  pairs_.swap(nextPairs_);
  touching_ = static_cast<int>(pairs_.size());
  for (size_t e = 0; e < events_.size(); ++e) Deliver(events_[e]);
}

namespace {

// The engine's own bodies and colliders hear no contacts.
bool IsPhysicsComponent(const Component* c) {
  return dynamic_cast<const Collider*>(c) != nullptr || dynamic_cast<const Rigidbody*>(c) != nullptr;
}

// Every behaviour of the collider's object and, for a child collider, of its body's object.
template <class Fn>
void ForEachReceiver(std::vector<Ref<Behaviour>>& scratch, Collider* c, Rigidbody* body, const Fn& fn) {
  GameObject* objects[2] = {c->gameObject(), body && body->gameObject() != c->gameObject() ? body->gameObject() : nullptr};
  for (GameObject* go : objects) {
    if (!go || !IsLive(go)) continue;
    size_t start = scratch.size();
    for (Component* comp : go->components())
      if (comp->isBehaviour() && comp != c && comp != body && !IsPhysicsComponent(comp))
        scratch.emplace_back(static_cast<Behaviour*>(comp));
    for (size_t i = start; i < scratch.size(); ++i) {
      Behaviour* b = scratch[i].get();
      if (!b || b->isPendingDestroy() || !IsLive(b->gameObject())) continue;
      if (!fn(b)) break;
    }
    scratch.resize(start);
  }
}

void Call(Behaviour* b, uint8_t kind, int type, Collider* other, const Collision& c) {
  if (kind == 0) {
    if (type == 0) b->OnTriggerEnter(other);
    else if (type == 1) b->OnTriggerStay(other);
    else b->OnTriggerExit(other);
  } else {
    if (type == 0) b->OnCollisionEnter(c);
    else if (type == 1) b->OnCollisionStay(c);
    else b->OnCollisionExit(c);
  }
}

}  // namespace

void PhysicsWorld::Deliver(const Event& e) {
  Collider* ca = e.ca.get();
  Collider* cb = e.cb.get();
  if (!ca || !cb) return;
  auto registered = [&]() {
    return ca->proxy_ && cb->proxy_ && ca->proxy_->id == e.a && cb->proxy_->id == e.b;
  };
  // Each side hears enter, stays, then exit; an enter waits until both colliders are live.
  auto live = [&]() { return registered() && IsLive(ca) && IsLive(cb); };
  auto side = [&](Collider* self, Collider* other, bool first, EventType type) {
    ColliderProxy* sp = self->proxy_;
    ColliderProxy* op = other->proxy_;
    Rigidbody* selfBody = sp->body ? sp->body->rb : nullptr;
    Collision col;
    bool built = false;
    auto build = [&] {  // only for a side that has someone to tell
      built = true;
      if (e.kind != 1) return;
      col.collider = other;
      col.rigidbody = op->body ? op->body->rb : nullptr;
      btVector3 vs = sp->body ? sp->body->preVelocity : btVector3(0, 0, 0);
      btVector3 vo = op->body ? op->body->preVelocity : btVector3(0, 0, 0);
      col.relativeVelocity = FromBt(vo - vs);
      scratchContacts_.clear();
      btVector3 impulse(0, 0, 0);
      for (uint32_t k = 0; k < e.pointCount; ++k) {
        const RawPoint& p = points_[e.firstPoint + k];
        btVector3 n = first ? p.normal : -p.normal;
        impulse += n * p.impulse;
        scratchContacts_.push_back({FromBt(p.point), FromBt(n), p.separation, self, other});
      }
      col.impulse = FromBt(impulse);
      col.contacts = scratchContacts_.data();
      col.count = static_cast<int>(scratchContacts_.size());
    };
    ForEachReceiver(scratchReceivers_, self, selfBody, [&](Behaviour* b) {
      if (type == EventType::Exit ? !registered() : !live()) return false;
      if (!built) build();
      Call(b, e.kind, static_cast<int>(type), other, col);
      return true;
    });
  };
  if (!registered()) return;
  if (e.type == EventType::Exit) {
    if (e.heard & 1) side(ca, cb, true, EventType::Exit);
    if ((e.heard & 2) && registered()) side(cb, ca, false, EventType::Exit);
    return;
  }
  PairState& s = pairs_[static_cast<size_t>(e.pair)];
  for (uint8_t bit : {uint8_t(1), uint8_t(2)}) {
    if (!s.alive || !live()) return;
    EventType type = (s.heard & bit) ? EventType::Stay : EventType::Enter;
    s.heard |= bit;
    if (bit == 1) side(ca, cb, true, type);
    else side(cb, ca, false, type);
  }
}

void PhysicsWorld::DeliverExit(uint8_t kind, Collider* going, Rigidbody* goingBody, Collider* other, bool toOther,
                               bool toGoing) {
  if (!other || !other->proxy_) return;
  Ref<Collider> goingRef(going);
  Ref<Collider> otherRef(other);
  std::vector<Ref<Behaviour>> scratch;
  Rigidbody* otherBody = other->proxy_->body ? other->proxy_->body->rb : nullptr;
  // The other side hears of the going collider; the going side (when still live) of the other.
  if (toOther) {
    Collision toOtherSide;
    toOtherSide.collider = going;
    toOtherSide.rigidbody = goingBody;
    ForEachReceiver(scratch, other, otherBody, [&](Behaviour* b) {
      if (!goingRef || !otherRef) return false;
      Call(b, kind, 2, going, toOtherSide);
      return true;
    });
  }
  if (!toGoing || !goingRef || !otherRef || !IsLive(going)) return;
  Collision toGoingSide;
  toGoingSide.collider = other;
  toGoingSide.rigidbody = otherBody;
  ForEachReceiver(scratch, going, goingBody, [&](Behaviour* b) {
    if (!otherRef) return false;
    Call(b, kind, 2, other, toGoingSide);
    return true;
  });
}

}  // namespace detail

// ---- components -----------------------------------------------------------------

using detail::PhysicsWorld;

namespace {
// A force or velocity that is not a finite vector would poison the simulation
// (and every body it touches): it is refused, as the game engine does.
bool Finite(const Rigidbody* rb, const char* what, const Vector3& v) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  log::Error(std::string(what) + " on " + rb->name() + " ignored: (" + std::to_string(v.x) + ", " +
             std::to_string(v.y) + ", " + std::to_string(v.z) + ") is not a finite vector");
  return false;
}
}  // namespace

GameObject* Collision::gameObject() const {
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() { GetSystem<PhysicsWorld>().Add(this); }
void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

void Rigidbody::Changed(bool rebuild) {
  if (world_) world_->Changed(this, rebuild);
}

void Rigidbody::SetMass(float m) {
  mass_ = std::max(m, 1e-6f);
  Changed(false);
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed(false);
}
void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  Changed(false);
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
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
  velocity_ = v;
  if (!world_ || isKinematic_) return;
  if (btRigidBody* b = world_->BodyOf(this)) {
    b->setLinearVelocity(detail::ToBt(v) * b->getLinearFactor());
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
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 dir = centre - (at - Vector3(0, upwardsModifier, 0));
  float len = glm::length(dir);
  dir = len > 1e-6f ? dir / len : vec::up;
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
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
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (rb->enabled()) return rb;
  return nullptr;
}

}  // namespace engine
