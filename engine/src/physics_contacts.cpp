// The contact callbacks after each step: touching pairs gathered, sorted and
// merged with the last step's, then delivered as enter, stay and exit.
#include <algorithm>

#include "engine/gameobject.h"
#include "engine/transform.h"
#include "physics_convert.h"
#include "physics_world.h"

namespace engine::detail {

namespace {

// Turns Bullet's contact manifolds into callbacks on behaviours. Contacts builds the new pair list
// and the event list completely before it delivers anything, so callbacks run against finished
// data. Each pair carries heard bits, 1 for side a and 2 for side b, which decide between enter
// and stay and which side is owed an exit. Callbacks can destroy or disable what is being told, so
// references and liveness are checked again before each call. An object counts as going when it or
// a parent awaits destruction.
bool Going(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->isPendingDestroy()) return true;
  return false;
}
bool IsLive(const GameObject* go) { return go && go->activeInHierarchy() && !Going(go); }
bool IsLive(const Collider* c) { return c && !c->isPendingDestroy() && IsLive(c->gameObject()); }

}  // namespace

void PhysicsWorld::Contacts() {
  points_.clear();
  // std::sort does not keep equal elements in order, so this number preserves Bullet's order of
  // the points within a pair.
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
      // Triggers need real penetration, a distance below 0, while solid contacts count as soon as
      // the gap is smaller than kContactOffset.
      if (pt.getDistance() >= (trigger ? 0.0f : kContactOffset)) continue;
      RawPoint r;
      r.kind = trigger ? 0 : 1;
      r.seq = seq++;
      r.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      r.separation = pt.getDistance();
      r.impulse = pt.getAppliedImpulse();
      // The lower id becomes a, so a pair has one form whichever way Bullet stores it. Bullet's
      // normal points from its second body to its first, so it is flipped along with the swap and
      // leads from b to a. Ids 7 and 3 are stored as a = 3, b = 7 with the normal negated.
      if (c0->id < c1->id) {
        r.a = c0->id; r.b = c1->id; r.ca = c0; r.cb = c1; r.normal = pt.m_normalWorldOnB;
      } else {
        r.a = c1->id; r.b = c0->id; r.ca = c1; r.cb = c0; r.normal = -pt.m_normalWorldOnB;
      }
      points_.push_back(r);
    }
  }
  // Puts all points of one pair next to each other, which the merge below depends on, and triggers
  // before collisions.
  std::sort(points_.begin(), points_.end(), [](const RawPoint& x, const RawPoint& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    return x.seq < y.seq;
  });

  // Merge this step's touching pairs with the last step's (both sorted).
  auto before = [](uint8_t k1, uint64_t a1, uint64_t b1, uint8_t k2, uint64_t a2, uint64_t b2) {
    // Must order pairs just as the sort above does, or the merge would miss matches.
    if (k1 != k2) return k1 < k2;
    if (a1 != a2) return a1 < a2;
    return b1 < b2;
  };
  nextPairs_.clear();
  events_.clear();
  size_t i = 0, j = 0;
  auto exitOld = [&](const PairState& s) {
    // A pair nobody heard of ends silently. An exit has no points and no entry in the new list,
    // hence the zeros and the -1.
    if (s.heard) events_.push_back({EventType::Exit, s.kind, s.a, s.b, s.ca, s.cb, 0, 0, -1, s.heard});
  };
  // With old pairs (1,2), (1,5) and new pairs (1,2), (3,4), the loop queues a stay for (1,2), an
  // exit for (1,5) and a stay for (3,4).
  while (j < points_.size() || i < pairs_.size()) {
    // A pair no longer alive is dropped without an exit event.
    if (i < pairs_.size() && !pairs_[i].alive) { ++i; continue; }
    if (j >= points_.size()) { exitOld(pairs_[i++]); continue; }
    // The points from j up to end belong to one pair and make a single event.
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
    // A pair seen before keeps its heard bits. A new one starts with none, which later makes
    // Deliver turn its Stay into an Enter.
    PairState s = same ? pairs_[i] : PairState{p.kind, p.a, p.b, p.ca->ref, p.cb->ref, 0, true};
    if (same) ++i;
    auto index = static_cast<int32_t>(nextPairs_.size());
    nextPairs_.push_back(s);
    events_.push_back({EventType::Stay, p.kind, p.a, p.b, s.ca, s.cb, static_cast<uint32_t>(j),
                       static_cast<uint32_t>(end - j), index, 0});
    j = end;
  }
  // Swapped before delivery, because the events index the new list and Deliver sets heard bits in
  // it.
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
  // The second slot stays empty when the body sits on the collider's own object, so that its
  // behaviours are not told twice.
  GameObject* objects[2] = {c->gameObject(), body && body->gameObject() != c->gameObject() ? body->gameObject() : nullptr};
  for (GameObject* go : objects) {
    if (!go || !IsLive(go)) continue;
    // Nested deliveries share the vector: each one uses only the part from its own start and trims
    // back to it at the end.
    size_t start = scratch.size();
    for (Component* comp : go->components())
      if (comp->isBehaviour() && comp != c && comp != body && !IsPhysicsComponent(comp))
        scratch.emplace_back(static_cast<Behaviour*>(comp));
    // The receivers were copied first because a callback may add or remove components. Each is
    // looked up by index and checked anew, as a nested delivery may have moved the storage.
    for (size_t i = start; i < scratch.size(); ++i) {
      Behaviour* b = scratch[i].get();
      if (!b || b->isPendingDestroy() || !IsLive(b->gameObject())) continue;
      // Returning false ends the round for this object only; fn is asked again for the next one.
      if (!fn(b)) break;
    }
    scratch.resize(start);
  }
}

// Type 0 is enter, 1 is stay and the rest exit. Trigger callbacks (kind 0) get only the other
// collider, without contact details.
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
    // The ids are compared too, so a collider registered again under another id is not taken for
    // the one in the event.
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
      // Velocity of the other side as seen from this one, using preVelocity, with 0 for a side
      // without a body. Along one axis, 2 for self and -3 for the other give -5.
      col.relativeVelocity = FromBt(vo - vs);
      scratchContacts_.clear();
      btVector3 impulse(0, 0, 0);
      for (uint32_t k = 0; k < e.pointCount; ++k) {
        const RawPoint& p = points_[e.firstPoint + k];
        // The stored normal points towards a, so it is negated for b and each side sees it
        // pointing at itself.
        btVector3 n = first ? p.normal : -p.normal;
        impulse += n * p.impulse;
        scratchContacts_.push_back({FromBt(p.point), FromBt(n), p.separation, self, other});
      }
      col.impulse = FromBt(impulse);
      // The contacts live in a shared buffer that the next build overwrites, so a callback that
      // wants to keep them must copy them.
      col.contacts = scratchContacts_.data();
      col.count = static_cast<int>(scratchContacts_.size());
    };
    ForEachReceiver(scratchReceivers_, self, selfBody, [&](Behaviour* b) {
      // Asked before each behaviour, since the previous one may have removed a collider. An exit
      // does not require the colliders to be live.
      if (type == EventType::Exit ? !registered() : !live()) return false;
      if (!built) build();
      Call(b, e.kind, static_cast<int>(type), other, col);
      return true;
    });
  };
  if (!registered()) return;
  if (e.type == EventType::Exit) {
    if (e.heard & 1) side(ca, cb, true, EventType::Exit);
    // Only a side that heard an enter is owed an exit, and the first side's callbacks may have
    // unregistered a collider in the meantime.
    if ((e.heard & 2) && registered()) side(cb, ca, false, EventType::Exit);
    return;
  }
  // A reference, so that a change of alive made in a callback is seen before the second side is
  // told. pairs_ must not be resized during delivery.
  PairState& s = pairs_[static_cast<size_t>(e.pair)];
  for (uint8_t bit : {uint8_t(1), uint8_t(2)}) {
    if (!s.alive || !live()) return;
    EventType type = (s.heard & bit) ? EventType::Stay : EventType::Enter;
    // Marked before the callbacks run, so the pair already shows this side as told. While a
    // collider is not live the bit stays clear, and the enter comes in a later step.
    s.heard |= bit;
    if (bit == 1) side(ca, cb, true, type);
    else side(cb, ca, false, type);
  }
}

// Sends exits right away, outside the event list, with a Collision that names the other collider
// and its body but has no contacts or impulse.
void PhysicsWorld::DeliverExit(uint8_t kind, Collider* going, Rigidbody* goingBody, Collider* other, bool toOther,
                               bool toGoing) {
  if (!other || !other->proxy_) return;
  Ref<Collider> goingRef(going);
  Ref<Collider> otherRef(other);
  std::vector<Ref<Behaviour>>& scratch = scratchReceivers_;  // nested deliveries append above ours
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
  // Checked only now, because the callbacks of the other side may have destroyed either collider.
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

}  // namespace engine::detail
