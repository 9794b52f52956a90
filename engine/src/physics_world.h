#pragma once
// Private: the physics system of one world, over Bullet. Only the physics
// sources include this (Bullet stays out of every public header).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/system.h"

namespace engine::detail {

enum ProxyKind : int { kBodyKind = 1, kColliderKind = 2 };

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

// World-space geometry of a collider, scale applied.
struct ColliderGeom {
  Collider::Shape shape = Collider::Shape::Box;
  btVector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                      // sphere, capsule
  float height = 2;                         // capsule, end to end
  int axis = 1;                             // capsule
};

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  uint64_t id = 0;
  size_t index = 0;  // in PhysicsWorld::colliders_
  BodyProxy* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  ColliderGeom geom;
  // Standalone object: a static collider, or a trigger (static or riding a body).
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  bool trigger = false;  // as built
  int layer = 0;         // as built (standalone objects)
  int childIndex = -1;   // in the body's compound
  btTransform local = btTransform::getIdentity();  // pose relative to the body
  Vector3 scale{1, 1, 1};
  uint64_t stamp = 0;
  bool dirty = true;     // shape, attachment and object to rebuild
  bool awake = false;    // a static object taking part in the next step (PhysicsWorld::awakeStatics_)
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  size_t index = 0;  // in PhysicsWorld::bodies_
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;
  std::vector<ColliderProxy*> solids;    // child order of the compound
  std::vector<ColliderProxy*> triggers;
  bool inWorld = false;
  bool dirty = true;        // shape and mass to rebuild (and re-add)
  bool propsDirty = true;   // gravity, constraints, mass, flags
  bool attachDirty = true;  // colliders below to re-attach
  bool kinematic = false;   // as built
  int layer = 0;            // as built
  uint64_t stamp = 0;
  btTransform written = btTransform::getIdentity();  // the pose last written to the transform
  Vector3 scale{1, 1, 1};   // lossy scale the colliders were built with
  btVector3 preVelocity{0, 0, 0};
  btVector3 prePosition{0, 0, 0};
  btQuaternion preRotation = btQuaternion::getIdentity();
};

class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FrameBegin() override;
  void FixedStep(float dt) override;
  void SceneUnloading() override;
  void SceneLoaded() override;

  void Add(Collider* c);
  void Remove(Collider* c, bool deliverExits = true);
  void Changed(Collider* c);
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void Changed(Rigidbody* rb, bool rebuild);

  // Applies registrations, shape changes and transform moves to the simulation.
  void Sync();
  void SyncForQuery();

  btRigidBody* BodyOf(const Rigidbody* rb) const;
  Rigidbody* RigidbodyOf(const Collider* c) const;
  btTransform ColliderWorld(const ColliderProxy* c) const;
  // The collider behind a Bullet object and a compound child index (-1 for none).
  ColliderProxy* Resolve(const btCollisionObject* o, int childIndex) const;
  // Whether the broad phase keeps a pair (collision matrix, who reports with whom).
  bool NeedPair(const btCollisionObject* o0, const btCollisionObject* o1) const;
  // Whether a query with these settings sees the collider.
  bool QuerySees(const ColliderProxy* c, int layerMask, bool hitTriggers) const;

  // Settings of the world.
  Vector3 gravity{0, -9.81f, 0};
  std::array<uint32_t, kLayerCount> matrix{};  // bit b of row a: layers a and b collide
  std::array<std::string, kLayerCount> layerNames{};
  bool queriesHitTriggers = true;
  void SetGravity(const Vector3& g);
  void SetLayerCollision(int a, int b, bool collide);

  btDiscreteDynamicsWorld* world() const { return world_.get(); }
  btBroadphaseInterface* broadphase() const { return broadphase_.get(); }
  const std::vector<ColliderProxy*>& colliders() const { return colliders_; }
  Physics::Stats Stats() const;

 private:
  struct PairState {
    uint8_t kind;  // 0 trigger, 1 collision
    uint64_t a, b; // collider ids, a < b
    Ref<Collider> ca, cb;
    uint8_t heard;  // bit 1: side a had its enter, bit 2: side b
    bool alive;
  };
  struct RawPoint {
    uint8_t kind;
    uint64_t a, b;
    uint32_t seq;
    ColliderProxy* ca;
    ColliderProxy* cb;
    btVector3 point, normal;  // normal from b towards a
    float separation;
    float impulse;
  };
  enum class EventType : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventType type;
    uint8_t kind;
    uint64_t a, b;
    Ref<Collider> ca, cb;
    uint32_t firstPoint, pointCount;
    int32_t pair;   // index in pairs_ (enter and stay)
    uint8_t heard;  // exit: the sides that had their enter
  };

  void CreateBackend();
  void DestroyBackend();
  void AddToWorld(btCollisionObject* o);
  void RemoveFromWorld(btCollisionObject* o);
  void RemoveBodyFromWorld(BodyProxy* b);
  void WakeAround(const btCollisionObject* o);
  void AwakeForAStep(ColliderProxy* c);
  void StaticsBackToSleep();

  void RefreshCollider(ColliderProxy* c);
  void BuildColliderShape(ColliderProxy* c);
  void BuildStandalone(ColliderProxy* c);
  void Attach(ColliderProxy* c, BodyProxy* b);
  void Detach(ColliderProxy* c);
  BodyProxy* FindBody(const Collider* c) const;
  void RebuildBody(BodyProxy* b);
  void ApplyProps(BodyProxy* b);
  void RefreshBody(BodyProxy* b);
  void Teleport(BodyProxy* b, const btTransform& pose);
  void TriggersFollow(BodyProxy* b);
  bool TakeMove(BodyProxy* b, float dt);
  void PreStep(float dt);
  void PostStep();
  void Contacts();
  void Deliver(const Event& e);
  void DeliverExit(uint8_t kind, Collider* going, Rigidbody* goingBody, Collider* other, bool toOther, bool toGoing);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<BodyProxy*> bodies_;
  std::vector<ColliderProxy*> colliders_;
  // Proxies of removed bodies and colliders, handed out again: switching a
  // pooled road segment off and on does not touch the heap once warm.
  std::vector<BodyProxy*> freeBodies_;
  std::vector<ColliderProxy*> freeColliders_;
  ColliderProxy* NewColliderProxy();
  BodyProxy* NewBodyProxy();
  void Recycle(ColliderProxy* p);
  void Recycle(BodyProxy* b);
  std::vector<ColliderProxy*> awakeStatics_;  // static colliders taking part in the next step
  std::vector<BodyProxy*> movers_;  // kinematic bodies travelling in this step
  uint64_t nextId_ = 1;
  bool aabbsStale_ = false;
  bool unloading_ = false;
  bool matrixDirty_ = false;
  uint64_t steps_ = 0;
  float stepDt_ = 0.02f;

  // Contact bookkeeping, reused every step.
  std::vector<PairState> pairs_, nextPairs_;
  std::vector<RawPoint> points_;
  std::vector<Event> events_;
  std::vector<ContactPoint> scratchContacts_;
  std::vector<Ref<Behaviour>> scratchReceivers_;  // a stack: nested deliveries append and truncate
  struct Ending {
    uint8_t kind;
    Ref<Collider> other;
    bool toOther, toGoing;
  };
  std::vector<Ending> scratchEndings_;  // a stack, like scratchReceivers_
  std::vector<Collider*> scratchBelow_;
  int touching_ = 0;
};

// Allocations made by Bullet since the process started.
uint64_t BulletAllocations();
// Bullet's allocator, sleep time and profiler hooks; once per process.
void InstallBulletHooks();

// Changes whenever a transform on the path from `t` up to (not including)
// `stop` moves, or the path itself changes.
uint64_t PathStamp(const Transform* t, const Transform* stop);
// The pose of a body's transform, and of a collider's shape (its centre applied).
btTransform BodyPose(const Rigidbody* rb);
btTransform ColliderPose(const Collider* c);

}  // namespace engine::detail
