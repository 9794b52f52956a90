// Physics queries (overlaps, ray and sphere casts), global settings and layer names.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/gameobject.h"
#include "engine/transform.h"
#include "physics_convert.h"
#include "physics_world.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {

// Answers overlap and cast queries against the Bullet world and gives access to its global
// settings and layer names. A query first calls SyncForQuery, so that Transforms changed since the
// last step count, and then lets the broadphase pick candidates. MaySee rejects whole Bullet
// objects cheaply, and QuerySees decides for each collider. Hits are kept as proxies with a
// fraction of the cast and become public results at the end. Lists are ordered with the collider
// id as the key or tie-break, which makes them repeatable.
constexpr float kLongestCast = 1e5f;

PhysicsWorld& PW() { return GetSystem<PhysicsWorld>(); }

bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  // Only UseGlobal looks at the world's switch; an explicit choice overrides it.
  return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Whether a Bullet object may hold colliders the query sees.
bool MaySee(const PhysicsWorld& w, const btCollisionObject* o, int mask, bool triggers) {
  // An object of its own holds a single collider, so the answer here is exact.
  if (o->getUserIndex() == detail::kColliderKind)
    return w.QuerySees(static_cast<const ColliderProxy*>(o->getUserPointer()), mask, triggers);
  // The solids of a body can differ in layer, so they are tested one by one later. A body without
  // solids has only a placeholder shape, which must not be found.
  if (o->getUserIndex() == detail::kBodyKind) return !static_cast<const BodyProxy*>(o->getUserPointer())->solids.empty();
  return false;
}

template <class Fn>
void ForColliders(const btCollisionObject* o, const Fn& fn) {
  if (o->getUserIndex() == detail::kColliderKind) {
    fn(static_cast<ColliderProxy*>(o->getUserPointer()));
  } else if (o->getUserIndex() == detail::kBodyKind) {
    // Only solids are listed, because a trigger on a body has its own collision object and is
    // found through that.
    for (ColliderProxy* c : static_cast<const BodyProxy*>(o->getUserPointer())->solids) fn(c);
  }
}

// GJK measures the gap between the shapes without their margins, so they touch when the gap is at
// most the sum of the margins. A sphere is a point with its radius as margin: radii 1 and 0.5 with
// centres 1.4 apart overlap, since 1.4 <= 1.5.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  btVector3 guess = tb.getOrigin() - ta.getOrigin();
  // Shapes with the same centre give no direction for GJK to start from, so an arbitrary one is
  // used.
  if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
  if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return r.distance <= a->getMargin() + b->getMargin();
  return true;  // the cores meet (or touch)
}

// Only gathers the objects; the exact tests run after the broadphase has finished its walk.
struct AabbCollector final : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* p) override {
    objects.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
    return true;
  }
};

// Appends the touched colliders to out without clearing it. Bounding boxes come first, then the
// layer and trigger filters, and the costly exact test last.
void Overlap(const btConvexShape& query, const btTransform& pose, int mask, QueryTriggerInteraction q,
             std::vector<Collider*>& out) {
  PhysicsWorld& w = PW();
  w.SyncForQuery();
  btVector3 lo, hi;
  query.getAabb(pose, lo, hi);
  AabbCollector found;
  w.broadphase()->aabbTest(lo, hi, found);
  bool triggers = HitTriggers(w, q);
  std::vector<ColliderProxy*> hits;
  for (const btCollisionObject* o : found.objects) {
    if (!MaySee(w, o, mask, triggers)) continue;
    ForColliders(o, [&](ColliderProxy* c) {
      if (!w.QuerySees(c, mask, triggers)) return;
      // The cast holds because MakeShape makes only boxes, spheres and capsules, which are all
      // convex.
      if (ConvexOverlap(&query, pose, static_cast<const btConvexShape*>(c->shape.get()), w.ColliderWorld(c)))
        hits.push_back(c);
    });
  }
  // Sorting by id gives a fixed order and brings duplicates together, as std::unique needs.
  std::sort(hits.begin(), hits.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  for (ColliderProxy* c : hits) out.push_back(c->collider);
}

// The fraction runs from 0 at the start of the cast to 1 at its end; a null collider means nothing
// was hit.
struct Hit {
  ColliderProxy* collider = nullptr;
  float fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

// Every hit along a ray (into `all`), or the nearest one (ties: the collider registered first).
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const PhysicsWorld& w, int mask, bool triggers, std::vector<Hit>* all)
      : w_(w), mask_(mask), triggers_(triggers), all_(all) {}
  // Replaces Bullet's own group and mask test, so the filters of the query alone decide what is
  // looked at.
  bool needsCollision(btBroadphaseProxy* p) const override {
    return MaySee(w_, static_cast<const btCollisionObject*>(p->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet reports the child's index in the triangle field. Without shape
    // info, -1 is passed on to Resolve.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = w_.Resolve(r.m_collisionObject, child);
    // Returning the present fraction ignores this hit without shortening the ray.
    if (!c || !w_.QuerySees(c, mask_, triggers_)) return m_closestHitFraction;
    if (!all_ && best.collider &&
        (r.m_hitFraction > best.fraction || (r.m_hitFraction == best.fraction && c->id > best.collider->id)))
      return m_closestHitFraction;
    // A normal given in the object's space is turned by its rotation to get the world normal.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Hit h{c, r.m_hitFraction, btVector3(0, 0, 0), n.fuzzyZero() ? n : n.normalized()};
    if (all_) {
      all_->push_back(h);
      // The fraction is left as it was, so the ray keeps its full length and colliders farther
      // along are still reported.
      return m_closestHitFraction;
    }
    best = h;
    // Shortens the ray to this hit, which lets Bullet skip whatever lies farther away.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
  Hit best;

 private:
  const PhysicsWorld& w_;
  int mask_;
  bool triggers_;
  std::vector<Hit>* all_;
};

// The nearest hit of a swept shape. Colliders the shape already touches or
// overlaps where the sweep starts are not hits (as the game engine's casts do).
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const PhysicsWorld& w, int mask, bool triggers, const btConvexShape& shape, const btTransform& start)
      : w_(w), mask_(mask), triggers_(triggers), shape_(shape), start_(start) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return MaySee(w_, static_cast<const btCollisionObject*>(p->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The child index is found as in RayCollector.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = w_.Resolve(r.m_hitCollisionObject, child);
    if (!c || !w_.QuerySees(c, mask_, triggers_) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // The closest fraction stays untouched here, so a collider beyond the one the shape starts in
    // can still be hit.
    if (ConvexOverlap(&shape_, start_, static_cast<const btConvexShape*>(c->shape.get()), w_.ColliderWorld(c)))
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit = {c, r.m_hitFraction, r.m_hitPointLocal, n.fuzzyZero() ? n : n.normalized()};
    return r.m_hitFraction;
  }
  Hit hit;

 private:
  const PhysicsWorld& w_;
  int mask_;
  bool triggers_;
  const btConvexShape& shape_;
  btTransform start_;
};

// Turns the fraction into a distance and a point on the ray: 0.25 of a cast of length 40 is a
// distance of 10. dir must have unit length.
RaycastHit MakeHit(const Hit& h, const Vector3& origin, const Vector3& dir, float length) {
  RaycastHit out;
  out.collider = h.collider->collider;
  out.distance = h.fraction * length;
  out.point = origin + dir * out.distance;
  out.normal = FromBt(h.normal);
  return out;
}

// The ray of a cast, or false when it has no length or direction.
bool CastRay(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
  // Written as negated comparisons so that NaN is refused as well as zero and negative values.
  if (!(maxDistance > 0) || !(glm::length(direction) > 0)) return false;
  dir = glm::normalize(direction);
  // Caps an infinite or huge distance so that the end point of the ray stays finite. Fractions
  // refer to this capped length.
  length = std::min(maxDistance, kLongestCast);
  return true;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  Vector3 dir;
  float length;
  if (!CastRay(direction, maxDistance, dir, length)) return false;
  PhysicsWorld& w = PW();
  w.SyncForQuery();
  // Without a list the collector keeps only the nearest hit.
  RayCollector cb(w, layerMask, HitTriggers(w, q), nullptr);
  w.world()->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
  // On a miss the caller's hit is left as it was.
  if (!cb.best.collider) return false;
  hit = MakeHit(cb.best, origin, dir, length);
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  Vector3 dir;
  float length;
  if (!CastRay(ray.direction, maxDistance, dir, length)) return out;
  PhysicsWorld& w = PW();
  w.SyncForQuery();
  std::vector<Hit> hits;
  RayCollector cb(w, layerMask, HitTriggers(w, q), &hits);
  w.world()->rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * length), cb);
  // Bullet reports the hits in no useful order, so they are sorted nearest first.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->id < b.collider->id;
  });
  for (const Hit& h : hits) out.push_back(MakeHit(h, ray.origin, dir, length));
  return out;
}

// Looked up when asked and not stored in the hit, so it gives the body the collider has at that
// time.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const {
  // Like Collision, prefers the body's object to the collider's.
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  return collider ? collider->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
  Transform* t = transform();
  return t ? t->gameObject() : nullptr;
}

Vector3 Physics::gravity() { return PW().gravity; }
void Physics::SetGravity(const Vector3& g) { PW().SetGravity(g); }

// The matrix stores which layers collide, the reverse of ignoring them, hence the negation here
// and in the getter.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { PW().SetLayerCollision(layer1, layer2, !ignore); }
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // Layers out of range are reported as not ignored, and the check keeps the index and the shift
  // valid.
  if (layer1 < 0 || layer2 < 0 || layer1 >= kLayerCount || layer2 >= kLayerCount) return false;
  // Row layer1 has one bit for each other layer: if bit 5 of row 2 is clear, layers 2 and 5 ignore
  // each other.
  return !((PW().matrix[static_cast<size_t>(layer1)] >> layer2) & 1u);
}

bool Physics::queriesHitTriggers() { return PW().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { PW().queriesHitTriggers = on; }

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, q);
  return out;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           QueryTriggerInteraction q) {
  // Old results are dropped but the capacity stays, so a caller can reuse one vector for many
  // queries.
  out.clear();
  // A negative radius is treated as 0, which makes the query a point.
  btSphereShape sphere(std::max(radius, 0.0f));
  Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, q, out);
  return static_cast<int>(out.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                           int layerMask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  // Negative extents count by size, and the floor keeps a flat box from losing its volume.
  btVector3 h = ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f)));
  btBoxShape box(h);
  // The same margin rule as for box colliders in MakeShape, so that thin query boxes keep a core.
  box.setMargin(std::min(0.04f, 0.25f * std::min({h.x(), h.y(), h.z()})));
  Overlap(box, btTransform(ToBt(orientation), ToBt(center)), layerMask, q, out);
  return out;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
  Vector3 dir;
  float length;
  if (!CastRay(direction, maxDistance, dir, length)) return false;
  PhysicsWorld& w = PW();
  w.SyncForQuery();
  // The floor gives a sweep with a radius of 0 or less a small sphere to move.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  // The collector needs the start pose to leave out what the sphere touches before it moves.
  SweepCollector cb(w, layerMask, HitTriggers(w, q), sphere, from);
  w.world()->convexSweepTest(&sphere, from, to, cb);
  if (!cb.hit.collider) return false;
  hit.collider = cb.hit.collider->collider;
  // This is how far the centre travels until contact, not the distance to hit.point. A sphere of
  // radius 1 sent straight at a wall 10 away gives about 9.
  hit.distance = cb.hit.fraction * length;
  hit.point = FromBt(cb.hit.point);
  hit.normal = FromBt(cb.hit.normal);
  return true;
}

void Physics::SyncTransforms() { PW().SyncForQuery(); }

Physics::Stats Physics::stats() { return PW().Stats(); }

int LayerMask::NameToLayer(std::string_view name) {
  // An empty name would otherwise match the first layer that has no name.
  if (name.empty()) return -1;
  const auto& names = PW().layerNames;
  // If two layers share a name, the lower one is found.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return PW().layerNames[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // Layers 2 and 5 give 4 + 32 = 36. Unknown names add nothing, so a list of only unknown names
    // gives 0, a mask without layers.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  // A layer out of range is ignored without a message.
  if (layer < 0 || layer >= kLayerCount) return;
  PW().layerNames[static_cast<size_t>(layer)] = name;
}

}  // namespace engine
