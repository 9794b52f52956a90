#pragma once
// Rigid bodies, colliders, contacts and queries of the running world.
//
// The simulation runs in the engine (over Bullet, a fresh physics world per
// scene load) once per fixed step, after the behaviours' FixedUpdate. Then the
// contacts of that step are reported, in a deterministic order:
//   OnTriggerEnter/Stay/Exit(Collider* other)
//   OnCollisionEnter/Stay/Exit(const Collision& c)
// to every behaviour (enabled or not) of both objects, and of each side's
// Rigidbody object when the collider sits on a child of it. A trigger reports
// when one of the two colliders has a Rigidbody (kinematic included); a solid
// contact needs one side to be a dynamic (non-kinematic) body.
//
// An object's colliders and the colliders of its children (down to a child
// with its own Rigidbody) form one body with the object's Rigidbody. A
// kinematic body follows its transform every step; moving a dynamic body's
// transform by hand (or its parent's) teleports it, keeping its velocity. A
// kinematic body moved by MovePosition/MoveRotation travels instead, and
// pushes what is in its way.
//
// Disabling or destroying a collider, or deactivating or destroying its
// object, ends its contacts at once: the exit callbacks go out then to the
// behaviours of the objects that are still live, with the going collider as
// `other`. Disabling or removing only a Rigidbody makes its colliders static
// from the next step on.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ray.h"

namespace engine {

class Rigidbody;
class Collider;
class GameObject;
class Transform;

namespace detail {
struct BodyProxy;
struct ColliderProxy;
class PhysicsWorld;
}  // namespace detail

// How AddForce and AddExplosionForce act (the numbers are those of the game's files).
enum class ForceMode : uint8_t {
  Force = 0,           // mass-dependent, over the next fixed step
  Impulse = 1,         // mass-dependent, at once
  VelocityChange = 2,  // mass-independent, at once
  Acceleration = 5,    // mass-independent, over the next fixed step
};

// Frozen axes of a body, in world axes. Stored as the game's bit mask
// (FreezePositionX = 2 ... FreezeRotationZ = 64; a mask like -5 keeps only
// these bits).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int32_t>(a));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

enum class CollisionDetectionMode : uint8_t { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction : uint8_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One point of a solid contact, as seen by the receiver: the normal points
// from the other collider towards this one.
struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A solid contact handed to OnCollisionEnter/Stay/Exit. Valid during the call only.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  // The other body's object, or the other collider's when it has no body.
  GameObject* gameObject() const;
  Transform* transform() const;
  // Velocity of the other side relative to this one, at the start of the step.
  Vector3 relativeVelocity{0, 0, 0};
  // Total impulse the solver applied in this step (zero for an exit).
  Vector3 impulse{0, 0, 0};
  int contactCount() const { return count; }
  const ContactPoint& GetContact(int i) const { return contacts[i]; }

  const ContactPoint* contacts = nullptr;
  int count = 0;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Rigidbody* rigidbody() const;
  Transform* transform() const;  // the body's transform, else the collider's
  GameObject* gameObject() const;
};

class Rigidbody final : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  void SetConstraints(int mask) { SetConstraints(static_cast<RigidbodyConstraints>(mask)); }
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);

  // Linear velocity (units per second) and angular velocity (radians per second, world axes).
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // The body's pose in the simulation (its transform's until it is simulated).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`: full `force` at the centre falling linearly to
  // zero at `radius` (no falloff when radius is 0), along the line from the
  // centre lowered by `upwardsModifier` to the body's centre.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves the body to a pose over the next fixed step (call them from
  // FixedUpdate for a steady motion). A kinematic body travels there with the
  // matching linear and angular velocity, so its contacts push the dynamic
  // bodies in its way and carry those resting on it; a dynamic body is
  // teleported there at the start of the step and keeps its velocity. Until
  // the step the transform and position() read the old pose, after it the new
  // one. The last call before a step wins. A hand set of the transform (or of
  // a parent's) is a teleport: a move asked for before it is dropped, one asked
  // for after it travels from the pose it set. A body out of the simulation
  // (its object inactive, the Rigidbody disabled) is moved at once; a move
  // still pending when the body leaves the simulation is dropped. A position
  // that is not finite, or a rotation that is not finite or of length zero, is
  // refused with an error; a rotation is normalised.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  template <class V> void Fields(V& v) {
    v("mass", mass_); v("drag", drag_); v("angularDrag", angularDrag_);
    v("useGravity", useGravity_); v("isKinematic", isKinematic_);
    v("constraints", constraints_); v("collisionDetectionMode", detection_);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  void Changed(bool rebuild);
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  // Kept while the body is out of the simulation.
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  // Velocity changes asked for since the last step (forces are taken over one fixed step).
  Vector3 pendingDeltaV_{0, 0, 0};
  Vector3 pendingAngularImpulse_{0, 0, 0};  // scaled by the inverse inertia when applied
  Vector3 pendingAngularDeltaV_{0, 0, 0};
  bool sleepRequested_ = false;
  // Asked for by MovePosition/MoveRotation, taken at the next step. Each keeps
  // the transform's stamp at the call, so that a hand set after it wins.
  enum : uint8_t { kMovePosition = 1, kMoveRotation = 2 };
  uint8_t moves_ = 0;
  Vector3 movePosition_{0, 0, 0};
  Quaternion moveRotation_{1, 0, 0, 0};
  uint64_t movePositionStamp_ = 0;
  uint64_t moveRotationStamp_ = 0;
  detail::BodyProxy* proxy_ = nullptr;
  detail::PhysicsWorld* world_ = nullptr;
};

class Collider : public Behaviour {
 public:
  enum class Shape : uint8_t { Box, Sphere, Capsule };
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Centre of the shape in the collider's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);
  // The Rigidbody this collider belongs to (its own object's or an ancestor's), or null.
  Rigidbody* attachedRigidbody() const;
  Shape shape() const { return shape_; }

  template <class V> void Fields(V& v) { v("isTrigger", isTrigger_); v("center", center_); }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider(Shape s) : shape_(s) {}
  void Changed();  // the shape changed: rebuilt before the next step or query

 private:
  friend class detail::PhysicsWorld;
  Shape shape_;
  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
  detail::ColliderProxy* proxy_ = nullptr;
  detail::PhysicsWorld* world_ = nullptr;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; Changed(); }
  template <class V> void Fields(V& v) { Collider::Fields(v); v("size", size_); }

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; Changed(); }
  template <class V> void Fields(V& v) { Collider::Fields(v); v("radius", radius_); }

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; Changed(); }
  // End to end, caps included.
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; Changed(); }
  // The axis of the height: 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void SetDirection(int d) { direction_ = d; Changed(); }
  template <class V> void Fields(V& v) {
    Collider::Fields(v); v("radius", radius_); v("height", height_); v("direction", direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int32_t direction_ = 1;
};

inline constexpr int kLayerCount = 32;

// Layer names of the running world. Built in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names the others.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 for an unknown name
  static std::string LayerToName(int layer);      // empty for an unnamed layer
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, const std::string& name);
};

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Global gravity (default (0, -9.81, 0)); kept across scene loads.
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  // The collision matrix: every pair of layers collides until ignored.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Whether queries see triggers when asked with UseGlobal (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  // Colliders whose volume meets the sphere / box, each once, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask = AllLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = IdentityQuat(), int layerMask = AllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // The nearest hit along the ray within maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The nearest hit of a sphere swept along the ray.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Applies transform changes made since the last step to the simulation now
  // (queries do this themselves).
  static void SyncTransforms();

  // Counters for tests and benchmarks.
  struct Stats {
    int bodies = 0;          // rigid bodies in the simulation
    int colliders = 0;       // enabled colliders
    int manifolds = 0;       // narrow-phase contact manifolds
    int touchingPairs = 0;   // collider pairs reported in the last step
    uint64_t steps = 0;      // fixed steps simulated in this world
    uint64_t backendAllocations = 0;  // heap allocations made by the physics back-end (process total)
  };
  static Stats stats();
};

}  // namespace engine
