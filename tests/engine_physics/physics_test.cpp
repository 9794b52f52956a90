// Physics: bodies, colliders, contact callbacks, layers, forces, queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/world.h"
#include "physics_fixtures.h"

using namespace engine;

namespace {

using physics_fixtures::Body;
using physics_fixtures::MakeBox;
using physics_fixtures::Quiet;

std::vector<std::string>* g_log = nullptr;

// Counts and logs every contact callback of its object.
class ContactLog : public Behaviour {
 public:
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  Ref<Collider> lastOther;
  Vector3 lastNormal{0, 0, 0};
  GameObject* lastOtherObject = nullptr;
  std::function<void(ContactLog*, const Collision&)> onCollisionEnter;
  std::function<void(ContactLog*, Collider*)> onTriggerEnter;

  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    Note("collision-enter", c.collider);
    lastOtherObject = c.gameObject();
    if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
    if (onCollisionEnter) onCollisionEnter(this, c);
  }
  void OnCollisionStay(const Collision& c) override {
    ++collisionStay;
    lastOther = c.collider;
  }
  void OnCollisionExit(const Collision& c) override {
    ++collisionExit;
    Note("collision-exit", c.collider);
  }
  void OnTriggerEnter(Collider* other) override {
    ++triggerEnter;
    Note("trigger-enter", other);
    if (onTriggerEnter) onTriggerEnter(this, other);
  }
  void OnTriggerStay(Collider* other) override {
    ++triggerStay;
    lastOther = other;
  }
  void OnTriggerExit(Collider* other) override {
    ++triggerExit;
    Note("trigger-exit", other);
  }

 private:
  void Note(const char* what, Collider* other) {
    lastOther = other;
    if (g_log)
      g_log->push_back(std::to_string(Time::frameCount()) + " " + gameObject()->name + " " + what + " " +
                       (other ? other->gameObject()->name : "?"));
  }
};

GameObject* MakeTrigger(const std::string& name, const Vector3& at, const Vector3& size) {
  GameObject* go = MakeBox(name, at, size, false);
  go->GetComponent<BoxCollider>()->SetIsTrigger(true);
  return go;
}

ContactLog* Log(GameObject* go) {
  if (auto* l = go->GetComponent<ContactLog>()) return l;
  return go->AddComponent<ContactLog>();
}

// A kinematic road: a 10 x 1 x 40 slab whose top is at y = 0.5.
GameObject* MakeRoad() { return MakeBox("Road", {0, 0, 0}, {10, 1, 40}, true, true); }

}  // namespace

TEST(Physics, BoxDroppedOnKinematicRoadLandsAndRests) {
  World w(Quiet());
  GameObject* road = MakeRoad();
  GameObject* box = MakeBox("Box", {0, 4, 0}, {1, 1, 1}, true);
  ContactLog* log = Log(box);
  ContactLog* roadLog = Log(road);
  w.StepSeconds(3);
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(Body(box)->velocity()), 0.05f);
  EXPECT_EQ(log->collisionEnter, 1);
  EXPECT_EQ(log->collisionExit, 0);
  EXPECT_GT(log->collisionStay, 10);
  EXPECT_EQ(log->lastOther.get(), road->GetComponent<BoxCollider>());
  EXPECT_EQ(log->lastOtherObject, road);
  EXPECT_NEAR(log->lastNormal.y, 1.0f, 1e-3f);  // from the road towards the box
  EXPECT_EQ(roadLog->collisionEnter, 1);
  EXPECT_NEAR(roadLog->lastNormal.y, -1.0f, 1e-3f);
  // The road did not move.
  EXPECT_EQ(road->transform()->position(), Vector3(0, 0, 0));
  EXPECT_TRUE(Body(box)->IsSleeping());
}

TEST(Physics, ASleepingBodyWakesWhenWhatHoldsItChanges) {
  struct Case {
    const char* what;
    bool kinematicFloor;
    std::function<void(GameObject* floor)> change;
  };
  std::vector<Case> cases = {
      {"static floor moved away", false, [](GameObject* f) { f->transform()->SetPosition({30, 0, 0}); }},
      {"static floor's collider disabled", false, [](GameObject* f) { f->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"static floor destroyed", false, [](GameObject* f) { Destroy(f); }},
      {"kinematic floor moved away", true, [](GameObject* f) { f->transform()->SetPosition({30, 0, 0}); }},
      {"kinematic floor deactivated", true, [](GameObject* f) { f->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w(Quiet());
    GameObject* floor = MakeBox("Floor", {0, 0, 0}, {4, 1, 4}, c.kinematicFloor, true);
    GameObject* box = MakeBox("Box", {0, 1, 0}, {1, 1, 1}, true);
    w.StepSeconds(1.5f);
    ASSERT_TRUE(Body(box)->IsSleeping());
    c.change(floor);
    w.StepSeconds(0.5f);
    EXPECT_FALSE(Body(box)->IsSleeping());
    EXPECT_LT(box->transform()->position().y, 0.0f);
  }
  // A trigger placed (or moved) over sleeping bodies meets them: a dynamic one and a kinematic one.
  World w(Quiet());
  GameObject* floor = MakeBox("Floor", {0, 0, 0}, {20, 1, 4}, false);
  GameObject* box = MakeBox("Box", {0, 1, 0}, {1, 1, 1}, true);
  GameObject* post = MakeBox("Post", {6, 2, 0}, {1, 1, 1}, true, true);
  w.StepSeconds(1.5f);
  ASSERT_TRUE(Body(box)->IsSleeping());
  ASSERT_TRUE(Body(post)->IsSleeping());
  GameObject* zone = MakeTrigger("Zone", {0, 1, 0}, {3, 3, 3});
  ContactLog* zoneLog = Log(zone);
  w.StepSeconds(0.1f);
  EXPECT_EQ(zoneLog->triggerEnter, 1);
  EXPECT_EQ(zoneLog->lastOther.get(), box->GetComponent<BoxCollider>());
  w.StepSeconds(1);
  ASSERT_TRUE(Body(box)->IsSleeping());
  zone->transform()->SetPosition({6, 2, 0});  // off the box, onto the post
  w.StepSeconds(0.1f);
  EXPECT_EQ(zoneLog->triggerExit, 1);
  EXPECT_EQ(zoneLog->triggerEnter, 2);
  EXPECT_EQ(zoneLog->lastOther.get(), post->GetComponent<BoxCollider>());
  (void)floor;
}

TEST(Physics, RestingStacksKeepTheirContactsWithoutFlicker) {
  World w(Quiet());
  MakeRoad();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 20; ++i) {
    float x = -4 + 2.0f * static_cast<float>(i % 5), z = -15 + 2.0f * static_cast<float>(i / 5);
    boxes.push_back(MakeBox("Low" + std::to_string(i), {x, 1, z}, {1, 1, 1}, true));
    boxes.push_back(MakeBox("High" + std::to_string(i), {x, 2.02f, z}, {1, 1, 1}, true));
  }
  for (GameObject* b : boxes) Log(b);
  for (int f = 0; f < 240; ++f) {  // kept awake: the solver works on every contact every step
    for (GameObject* b : boxes) Body(b)->WakeUp();
    w.Step();
  }
  for (GameObject* b : boxes) {
    ContactLog* l = Log(b);
    // Each low box meets the road and the box above; each high box the one below.
    EXPECT_EQ(l->collisionEnter, b->name[0] == 'L' ? 2 : 1) << b->name;
    EXPECT_EQ(l->collisionExit, 0) << b->name;
  }
}

TEST(Physics, BodyPushedOffTheRoadFallsPastTheKillHeight) {
  World w(Quiet());
  Physics::SetGravity({0, -60, 0});
  MakeRoad();
  GameObject* box = MakeBox("Box", {0, 1, 0}, {1, 1, 1}, true);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  Body(box)->SetVelocity({20, 0, 0});
  bool fell = w.StepUntil([&] { return box->transform()->position().y < -50; }, 300);
  EXPECT_TRUE(fell);
  EXPECT_GT(box->transform()->position().x, 5.0f);
  // Under -60 gravity, falling 51 units from rest takes about 1.3 s after leaving the road.
  EXPECT_LT(Time::time(), 3.0f);
}

TEST(Physics, TriggerEnterAndExitArriveOnceEach) {
  struct Case {
    const char* name;
    bool kinematicMover;  // else a dynamic body falling through
  };
  for (Case c : {Case{"falling body", false}, Case{"kinematic trigger moved by hand", true}}) {
    SCOPED_TRACE(c.name);
    World w(Quiet());
    GameObject* zone = MakeTrigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* mover;
    if (c.kinematicMover) {
      mover = MakeTrigger("Mover", {-6, 0, 0}, {1, 1, 1});
      mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    } else {
      mover = MakeBox("Mover", {0, 6, 0}, {1, 1, 1}, true);
    }
    ContactLog* zoneLog = Log(zone);
    ContactLog* moverLog = Log(mover);
    for (int f = 0; f < 180; ++f) {
      if (c.kinematicMover) mover->transform()->Translate({0.1f, 0, 0}, false);
      w.Step();
    }
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(zoneLog->triggerExit, 1);
    EXPECT_GT(zoneLog->triggerStay, 0);
    EXPECT_EQ(moverLog->triggerEnter, 1);
    EXPECT_EQ(moverLog->triggerExit, 1);
    EXPECT_EQ(zoneLog->lastOther.get(), mover->GetComponent<BoxCollider>());
    EXPECT_EQ(moverLog->collisionEnter + zoneLog->collisionEnter, 0);
  }
}

TEST(Physics, NoReportsWithoutABodyOrBetweenKinematics) {
  World w(Quiet());
  // A static trigger over a static collider; two kinematic solids overlapping.
  GameObject* zone = MakeTrigger("Zone", {0, 0, 0}, {2, 2, 2});
  GameObject* wall = MakeBox("Wall", {0, 0, 0}, {1, 1, 1}, false);
  GameObject* k1 = MakeBox("K1", {10, 0, 0}, {1, 1, 1}, true, true);
  GameObject* k2 = MakeBox("K2", {10.5f, 0, 0}, {1, 1, 1}, true, true);
  for (GameObject* go : {zone, wall, k1, k2}) Log(go);
  w.StepSeconds(0.5f);
  for (GameObject* go : {zone, wall, k1, k2}) {
    ContactLog* l = Log(go);
    EXPECT_EQ(l->collisionEnter + l->triggerEnter, 0) << go->name;
  }
  EXPECT_EQ(Physics::stats().touchingPairs, 0);
}

TEST(Physics, CollisionMatrixFilters) {
  World w(Quiet());
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
  GameObject* road = MakeRoad();
  road->layer = 9;
  GameObject* ghost = MakeBox("Ghost", {-2, 3, 0}, {1, 1, 1}, true);
  ghost->layer = 8;
  GameObject* solid = MakeBox("Solid", {2, 3, 0}, {1, 1, 1}, true);
  // Two zones under the ghost's fall: layer 8 meets it, layer 9 does not.
  GameObject* zone8 = MakeTrigger("Zone8", {-2, -3, 0}, {3, 1, 3});
  zone8->layer = 8;
  GameObject* zone9 = MakeTrigger("Zone9", {-2, -6, 0}, {3, 1, 3});
  zone9->layer = 9;
  w.StepSeconds(2);
  EXPECT_LT(ghost->transform()->position().y, -8.0f);          // fell through the road
  EXPECT_NEAR(solid->transform()->position().y, 1.0f, 0.03f);  // layer 0 lands
  (void)zone8;
  (void)zone9;
  // Turning a pair back on takes effect for bodies already in the world.
  Physics::IgnoreLayerCollision(8, 9, false);
  ghost->transform()->SetPosition({-2, 3, 0});
  Body(ghost)->SetVelocity({0, 0, 0});
  w.StepSeconds(2);
  EXPECT_NEAR(ghost->transform()->position().y, 1.0f, 0.03f);
}

TEST(Physics, CollisionMatrixFiltersTriggers) {
  World w(Quiet());
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* zone8 = MakeTrigger("Zone8", {0, -3, 0}, {3, 1, 3});
  zone8->layer = 8;
  GameObject* zone9 = MakeTrigger("Zone9", {0, -6, 0}, {3, 1, 3});
  zone9->layer = 9;
  ContactLog* log8 = Log(zone8);
  ContactLog* log9 = Log(zone9);
  GameObject* ghost = MakeBox("Ghost", {0, 0, 0}, {1, 1, 1}, true);
  ghost->layer = 8;
  w.StepSeconds(2);
  EXPECT_LT(ghost->transform()->position().y, -8.0f);
  EXPECT_EQ(log8->triggerEnter, 1);
  EXPECT_EQ(log8->triggerExit, 1);
  EXPECT_EQ(log9->triggerEnter, 0);
  // Turning the pair back on takes effect for objects already in the world.
  Physics::IgnoreLayerCollision(8, 9, false);
  ghost->transform()->SetPosition({0, -4.5f, 0});
  Body(ghost)->SetVelocity({0, 0, 0});
  w.StepSeconds(1);
  EXPECT_EQ(log9->triggerEnter, 1);
}

TEST(Physics, LayerChangeOfALiveObjectRefilters) {
  World w(Quiet());
  Physics::IgnoreLayerCollision(3, 0);
  MakeRoad();
  GameObject* box = MakeBox("Box", {0, 1, 0}, {1, 1, 1}, true);
  w.StepSeconds(0.5f);
  ASSERT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  box->layer = 3;  // the game moves objects between layers at run time
  w.StepSeconds(1);
  EXPECT_LT(box->transform()->position().y, -1.0f);
}

TEST(Physics, ExplosionPushesBodiesAwayInProportionToNearness) {
  World w(Quiet());
  Physics::SetGravity({0, 0, 0});
  std::vector<GameObject*> boxes;
  for (int i = 1; i <= 4; ++i) {
    GameObject* b = MakeBox("B" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    b->layer = 8;
    boxes.push_back(b);
  }
  GameObject* other = MakeBox("OtherLayer", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, true);
  w.Step();
  // A blast: every collider of layer 8 within 4.5 of the centre that has a body.
  std::vector<Collider*> hits = Physics::OverlapSphere({0, 0, 0}, 4.5f, 1 << 8);
  ASSERT_EQ(hits.size(), 4u);
  for (Collider* c : hits)
    if (Rigidbody* rb = c->attachedRigidbody()) rb->AddExplosionForce(1000, {0, 0, 0}, 5, 0);
  w.Step();
  std::vector<float> speeds;
  for (GameObject* b : boxes) {
    Vector3 v = Body(b)->velocity();
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_GT(v.x, 0) << b->name;  // away from the centre
    speeds.push_back(v.x);
  }
  // Force over one fixed step, falling linearly to zero at the radius: 1000 * 0.02 * (1 - d / 5).
  for (size_t i = 0; i < speeds.size(); ++i) {
    float d = static_cast<float>(i + 1);
    EXPECT_NEAR(speeds[i], 1000 * 0.02f * (1 - d / 5), 0.05f) << "distance " << d;
  }
  EXPECT_EQ(Body(other)->velocity(), Vector3(0, 0, 0));
  // Outside the radius nothing; the upward modifier lifts. The first blast
  // moved the boxes: stop them and put the near one back at distance 1.
  Rigidbody* far = Body(boxes[3]);
  far->SetVelocity({0, 0, 0});
  Rigidbody* near = Body(boxes[0]);
  near->SetVelocity({0, 0, 0});
  boxes[0]->transform()->SetPosition({1, 0, 0});
  w.Step();
  ASSERT_GT(far->position().x, 3.0f);
  far->AddExplosionForce(1000, {0, 0, 0}, 3, 0);
  near->AddExplosionForce(1000, {0, 0, 0}, 5, 1);
  w.Step();
  EXPECT_EQ(far->velocity(), Vector3(0, 0, 0));
  // Along (1, 1, 0) from the centre lowered by 1; the falloff still counts the distance from the real centre.
  float push = 1000 * 0.02f * (1 - 1.0f / 5) / std::sqrt(2.0f);
  EXPECT_NEAR(near->velocity().x, push, 1e-3f);
  EXPECT_NEAR(near->velocity().y, push, 1e-3f);
  EXPECT_NEAR(near->velocity().z, 0, 1e-5f);
}

TEST(Physics, ForceModes) {
  World w(Quiet());
  Physics::SetGravity({0, 0, 0});
  GameObject* go = MakeBox("B", {0, 0, 0}, {1, 1, 1}, true);
  Rigidbody* rb = Body(go);
  rb->SetMass(2);
  w.Step();
  struct Case { ForceMode mode; float expected; };
  for (Case c : {Case{ForceMode::Force, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 10 * 0.02f},
                 Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10}}) {
    rb->SetVelocity({0, 0, 0});
    rb->AddForce({10, 0, 0}, c.mode);
    w.Step();
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
  // A force or velocity that is not finite (a division by zero upstream) is refused with an
  // error; the body keeps its motion and the simulation stays sound.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  rb->SetVelocity({1, 0, 0});
  rb->SetAngularVelocity({0, 0, 0});
  log::StartCapture();
  rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
  rb->AddTorque({0, inf, 0});
  rb->SetVelocity({0, -inf, 0});
  rb->SetAngularVelocity({nan, nan, nan});
  rb->AddExplosionForce(1000, {nan, 0, 0}, 5);
  EXPECT_TRUE(log::CapturedContains("force on B ignored"));
  EXPECT_TRUE(log::CapturedContains("velocity on B ignored"));
  log::StopCapture();
  const Vector3 at = go->transform()->position();
  w.StepSeconds(0.5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
  EXPECT_EQ(rb->angularVelocity(), Vector3(0, 0, 0));
  EXPECT_NEAR(go->transform()->position().x, at.x + 0.5f, 0.03f);
  EXPECT_TRUE(std::isfinite(go->transform()->position().y));
  // Drag slows a free body; a kinematic body ignores forces.
  rb->SetVelocity({10, 0, 0});
  rb->SetDrag(5);
  w.StepSeconds(0.5f);
  EXPECT_LT(rb->velocity().x, 1.0f);
  rb->SetIsKinematic(true);
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  Vector3 before = go->transform()->position();
  w.StepSeconds(0.2f);
  EXPECT_EQ(go->transform()->position(), before);
}

TEST(Physics, ConstraintsHoldAFrozenAxis) {
  World w(Quiet());
  MakeRoad();
  // Pushed sideways and spun, but X position and every rotation are frozen.
  GameObject* box = MakeBox("Box", {1, 3, 0}, {1, 1, 1}, true);
  Rigidbody* rb = Body(box);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({15, 0, 3});
  rb->SetAngularVelocity({4, 5, 6});
  rb->AddForce({500, 0, 0}, ForceMode::Impulse);
  w.StepSeconds(1);
  EXPECT_EQ(box->transform()->position().x, 1.0f);
  EXPECT_EQ(box->transform()->rotation(), IdentityQuat());
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);  // still falls onto the road
  EXPECT_GT(box->transform()->position().z, 0.5f);            // and moves along z

  // The game's mask -5: everything frozen but the Y position.
  GameObject* b2 = MakeBox("B2", {-3, 3, 0}, {1, 1, 1}, true);
  Body(b2)->SetConstraints(-5);
  EXPECT_EQ(Body(b2)->constraints(), RigidbodyConstraints::FreezeAll & ~RigidbodyConstraints::FreezePositionY);
  Body(b2)->SetVelocity({7, 0, 7});
  w.StepSeconds(1);
  EXPECT_EQ(b2->transform()->position().x, -3.0f);
  EXPECT_EQ(b2->transform()->position().z, 0.0f);
  EXPECT_NEAR(b2->transform()->position().y, 1.0f, 0.03f);
}

TEST(Physics, DestroyingBothObjectsInOneCallbackIsSafe) {
  enum class How { Destroy, DestroyImmediate, Deactivate };
  for (How how : {How::Destroy, How::DestroyImmediate, How::Deactivate}) {
    for (bool viaTrigger : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(how)) + (viaTrigger ? " trigger" : " collision"));
      std::vector<std::string> events;
      g_log = &events;
      {
        World w(Quiet());
        Physics::SetGravity({0, 0, 0});
        GameObject* a = MakeBox("A", {-2, 0, 0}, {1, 1, 1}, true);
        GameObject* b = MakeBox("B", {2, 0, 0}, {1, 1, 1}, true);
        // A thin zone both bodies reach in the same step, before they meet each other.
        GameObject* zone = viaTrigger ? MakeTrigger("Zone", {0, 0, 0}, {0.5f, 4, 4}) : nullptr;
        Body(a)->SetVelocity({5, 0, 0});
        Body(b)->SetVelocity({-5, 0, 0});
        Ref<GameObject> ra = a, rb = b;
        ContactLog* la = Log(a);
        Log(b);
        if (zone) Log(zone);
        auto kill = [&] {
          for (GameObject* go : {ra.get(), rb.get()}) {
            if (!go) continue;
            if (how == How::Destroy) Destroy(go);
            else if (how == How::DestroyImmediate) DestroyImmediate(go);
            else go->SetActive(false);
          }
        };
        la->onTriggerEnter = [&](ContactLog*, Collider*) { kill(); };
        la->onCollisionEnter = [&](ContactLog*, const Collision&) { kill(); };
        w.StepSeconds(1.5f);
        EXPECT_EQ(static_cast<bool>(ra), how == How::Deactivate);
        EXPECT_EQ(static_cast<bool>(rb), how == How::Deactivate);
        w.StepSeconds(0.2f);  // and the world goes on
      }
      g_log = nullptr;
      // A heard its enter and ended both; nobody else heard anything of that step, nor an exit after.
      ASSERT_EQ(events.size(), 1u) << (events.empty() ? "" : events.back());
      EXPECT_NE(events[0].find("A " + std::string(viaTrigger ? "trigger-enter Zone" : "collision-enter B")),
                std::string::npos)
          << events[0];
    }
  }
}

TEST(Physics, DeactivationSendsExitsAndReactivationEntersAgain) {
  World w(Quiet());
  GameObject* road = MakeRoad();
  GameObject* box = MakeBox("Box", {0, 1, 0}, {1, 1, 1}, true);
  GameObject* zone = MakeTrigger("Zone", {0, 1, 0}, {3, 3, 3});
  ContactLog* roadLog = Log(road);
  ContactLog* zoneLog = Log(zone);
  w.StepSeconds(0.5f);
  ASSERT_EQ(roadLog->collisionEnter, 1);
  ASSERT_EQ(zoneLog->triggerEnter, 2);  // the box and the road (kinematic body) both meet the zone
  box->SetActive(false);
  // At once, with the going collider as the other.
  EXPECT_EQ(roadLog->collisionExit, 1);
  EXPECT_EQ(zoneLog->triggerExit, 1);
  EXPECT_EQ(zoneLog->lastOther.get(), box->GetComponent<BoxCollider>());
  w.StepSeconds(0.2f);
  EXPECT_EQ(roadLog->collisionExit, 1);
  box->SetActive(true);
  w.StepSeconds(0.2f);
  EXPECT_EQ(roadLog->collisionEnter, 2);
  EXPECT_EQ(zoneLog->triggerEnter, 3);
  // Disabling a collider alone: both sides are live and both hear the exit.
  ContactLog* boxLog = Log(box);
  int boxExitsBefore = boxLog->collisionExit;
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(roadLog->collisionExit, 2);
  EXPECT_EQ(boxLog->collisionExit, boxExitsBefore + 1);
  // Destroyed: the others hear their exits once, when it goes (at the frame's end).
  box->GetComponent<BoxCollider>()->SetEnabled(true);
  w.StepSeconds(0.2f);
  ASSERT_EQ(roadLog->collisionEnter, 3);
  int zoneExits = zoneLog->triggerExit;
  Destroy(box);
  w.Step();
  EXPECT_EQ(roadLog->collisionExit, 3);
  EXPECT_EQ(zoneLog->triggerExit, zoneExits + 1);
  w.StepSeconds(0.2f);
  EXPECT_EQ(roadLog->collisionExit, 3);
  EXPECT_EQ(zoneLog->triggerExit, zoneExits + 1);
}

TEST(Physics, ChildCollidersFormOneBodyWithTheParentsRigidbody) {
  World w(Quiet());
  MakeRoad();
  GameObject* rig = CreateGameObject("Rig");
  rig->transform()->SetPosition({0, 3, 0});
  rig->AddComponent<Rigidbody>();
  GameObject* left = CreateGameObject("Left");
  left->transform()->SetParent(rig->transform(), false);
  left->transform()->SetLocalPosition({-1, 0, 0});
  left->AddComponent<BoxCollider>();
  GameObject* right = CreateGameObject("Right");
  right->transform()->SetParent(rig->transform(), false);
  right->transform()->SetLocalPosition({1, 0, 0});
  right->AddComponent<SphereCollider>();
  ContactLog* rigLog = Log(rig);
  ContactLog* leftLog = Log(left);
  w.StepSeconds(2);
  // One body: both parts moved together and rest on the road.
  EXPECT_NEAR(rig->transform()->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(left->transform()->position().y, right->transform()->position().y, 0.05f);
  EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), Body(rig));
  // The rig's object hears both parts' contacts; the child hears its own.
  EXPECT_EQ(rigLog->collisionEnter, 2);
  EXPECT_EQ(leftLog->collisionEnter, 1);
  EXPECT_EQ(Physics::stats().bodies, 2);
}

TEST(Physics, KinematicFollowsItsTransformAndDynamicTeleports) {
  World w(Quiet());
  Physics::SetGravity({0, 0, 0});
  GameObject* k = MakeBox("K", {0, 0, 0}, {1, 1, 1}, true, true);
  GameObject* d = MakeBox("D", {0, 10, 0}, {1, 1, 1}, true);
  Body(d)->SetVelocity({1, 0, 0});
  w.Step();
  k->transform()->SetPosition({5, 0, 0});
  d->transform()->SetPosition({0, 20, 0});
  // Queries see the moves at once.
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
  EXPECT_EQ(Body(k)->position(), Vector3(5, 0, 0));
  w.Step();
  EXPECT_EQ(k->transform()->position(), Vector3(5, 0, 0));
  EXPECT_NEAR(d->transform()->position().y, 20, 1e-4f);
  EXPECT_NEAR(Body(d)->velocity().x, 1, 1e-4f);  // velocity kept
  // A body under a moving parent goes with it (the player rig under its mover).
  GameObject* mover = CreateGameObject("Mover");
  GameObject* player = MakeBox("Player", {0, 0, 30}, {1, 1, 1}, true);
  player->transform()->SetParent(mover->transform(), true);
  Body(player)->SetVelocity({0, 0, 0});
  for (int i = 0; i < 60; ++i) {
    mover->transform()->Translate({0, 0, 0.5f}, false);
    w.Step();
  }
  EXPECT_NEAR(player->transform()->position().z, 60, 0.6f);
}

TEST(Physics, RuntimeChangesOfBodiesAndColliders) {
  World w(Quiet());
  GameObject* road = MakeRoad();
  // A kinematic block stays until released, as the blocks ahead of the player do.
  GameObject* block = MakeBox("Block", {0, 3, 0}, {1, 1, 1}, true, true);
  w.StepSeconds(0.5f);
  EXPECT_EQ(block->transform()->position().y, 3.0f);
  Body(block)->SetIsKinematic(false);
  w.StepSeconds(1);
  EXPECT_NEAR(block->transform()->position().y, 1.0f, 0.03f);
  // A disabled collider lets the block fall through the road.
  road->GetComponent<BoxCollider>()->SetEnabled(false);
  w.StepSeconds(0.5f);
  EXPECT_LT(block->transform()->position().y, 0.0f);
  road->GetComponent<BoxCollider>()->SetEnabled(true);
  // A collider made a trigger stops being solid; scale changes reshape.
  GameObject* b2 = MakeBox("B2", {3, 1, 5}, {1, 1, 1}, true);
  w.StepSeconds(0.5f);
  ASSERT_NEAR(b2->transform()->position().y, 1.0f, 0.03f);
  b2->transform()->SetLocalScale({2, 2, 2});
  w.StepSeconds(0.5f);
  EXPECT_NEAR(b2->transform()->position().y, 1.5f, 0.03f);
  b2->GetComponent<BoxCollider>()->SetIsTrigger(true);
  w.StepSeconds(1);  // free fall: 1.5 units down takes 0.55 s
  EXPECT_LT(b2->transform()->position().y, -1.0f);
  // A body added at run time to a static collider; removing it makes the collider static again.
  GameObject* loose = MakeBox("Loose", {-3, 3, 5}, {1, 1, 1}, false);
  w.StepSeconds(0.2f);
  EXPECT_EQ(loose->transform()->position().y, 3.0f);
  loose->AddComponent<Rigidbody>();
  w.StepSeconds(1);
  EXPECT_NEAR(loose->transform()->position().y, 1.0f, 0.03f);
  Destroy(Body(loose));
  loose->transform()->SetPosition({-3, 5, 5});
  w.StepSeconds(0.5f);
  EXPECT_EQ(loose->transform()->position().y, 5.0f);
  EXPECT_EQ(loose->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST(Physics, Queries) {
  World w(Quiet());
  GameObject* road = MakeRoad();
  GameObject* near = MakeBox("Near", {0, 1, 5}, {1, 1, 1}, false);
  GameObject* far = MakeBox("Far", {0, 1, 10}, {1, 1, 1}, false);
  far->layer = 8;
  GameObject* zone = MakeTrigger("Zone", {0, 1, 2}, {1, 1, 1});
  GameObject* ball = CreateGameObject("Ball");
  ball->transform()->SetPosition({4, 1, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  GameObject* pill = CreateGameObject("Pill");
  pill->transform()->SetPosition({-4, 1, 0});
  pill->AddComponent<CapsuleCollider>();
  w.Step();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject(), near);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));  // triggers hit by default
  EXPECT_EQ(hit.collider->gameObject(), zone);
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 100, 1 << 8));
  EXPECT_EQ(hit.collider->gameObject(), far);
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 5.0f, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 1, -5}, {0, 0, 1})).size(), 3u);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), Body(road));
  EXPECT_EQ(hit.transform(), road->transform());

  // A sphere cast touches what a thin ray misses.
  EXPECT_FALSE(Physics::Raycast({0.8f, 1, -5}, {0, 0, 1}, 100));
  ASSERT_TRUE(Physics::SphereCast({0.8f, 1, -5}, 0.5f, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject(), near);
  // What the sphere already touches or overlaps where it starts is not a hit.
  ASSERT_TRUE(Physics::SphereCast({0, 1, 5}, 0.3f, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject(), far);
  EXPECT_NEAR(hit.distance, 4.2f, 0.05f);

  struct Case { const char* what; std::vector<Collider*> got; std::vector<GameObject*> want; };
  std::vector<Case> cases = {
      {"sphere meets box, sphere and capsule", Physics::OverlapSphere({0, 1, 0}, 4.2f),
       {road, zone, ball, pill}},
      {"sphere just short of the box", Physics::OverlapSphere({0, 1, 3.9f}, 0.55f, Physics::AllLayers,
                                                             QueryTriggerInteraction::Ignore),
       {road}},
      {"layer mask", Physics::OverlapSphere({0, 1, 7.5f}, 3, 1 << 8), {far}},
      {"rotated box", Physics::OverlapBox({0, 1, 7.5f}, {0.2f, 0.2f, 2.2f}, Euler(0, 0, 0), ~(1 << 0)), {far}},
      {"box on the capsule's top", Physics::OverlapBox({-4, 2.4f, 0}, {0.5f, 0.5f, 0.5f}), {pill}},
      {"box just over the capsule", Physics::OverlapBox({-4, 2.55f, 0}, {0.5f, 0.5f, 0.5f}), {}},
      // Inside the capsule's bounding box, off its rounded cap.
      {"box by the capsule's cap", Physics::OverlapBox({-3.5f, 2, 0}, {0.1f, 0.1f, 0.1f}), {}},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> got;
    for (Collider* col : c.got) got.push_back(col->gameObject());
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(Physics, LayerNames) {
  World w(Quiet());
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("cubes"), -1);
  LayerMask::SetLayerName(8, "cubes");
  LayerMask::SetLayerName(9, "EndCube");
  EXPECT_EQ(LayerMask::NameToLayer("cubes"), 8);
  EXPECT_EQ(LayerMask::LayerToName(9), "EndCube");
  EXPECT_EQ(LayerMask::GetMask({"cubes", "EndCube", "nothing"}), (1 << 8) | (1 << 9));
  LayerMask::SetLayerName(31, "Top");
  EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(1u << 31));
  World fresh(Quiet());
  EXPECT_EQ(LayerMask::NameToLayer("cubes"), -1);  // per world
}

namespace {

// A pile of boxes dropped and pushed around; returns every contact callback and the final poses.
std::vector<std::string> RunPile() {
  std::vector<std::string> events;
  g_log = &events;
  {
    World w(Quiet());
    Physics::SetGravity({0, -30, 0});
    MakeRoad();
    MakeTrigger("Gate", {0, 1, 6}, {10, 2, 0.5f});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
      GameObject* b = MakeBox("Box" + std::to_string(i), {static_cast<float>(i % 3) - 1, 2.0f + i, 0.3f * (i % 4)},
                              {0.9f, 0.9f, 0.9f}, true);
      Log(b);
      boxes.push_back(b);
    }
    for (int f = 0; f < 120; ++f) {
      if (f == 40)
        for (GameObject* b : boxes) Body(b)->AddExplosionForce(300, {0, 0, -2}, 10, 1, ForceMode::Impulse);
      w.Step();
    }
    for (GameObject* b : boxes) {
      Vector3 p = b->transform()->position();
      char line[128];
      std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f", b->name.c_str(), p.x, p.y, p.z);
      events.push_back(line);
    }
  }
  g_log = nullptr;
  return events;
}

}  // namespace

TEST(Physics, SameInputsGiveTheSameContactsFrameByFrame) {
  std::vector<std::string> first = RunPile();
  std::vector<std::string> second = RunPile();
  ASSERT_GT(first.size(), 30u);
  EXPECT_EQ(first, second);
}

TEST(Physics, SceneLoadStartsAFreshSimulationAndKeepsSurvivors) {
  World w(Quiet());
  ASSERT_TRUE(w.LoadSceneNow(0));
  // The scene file's road and block (colliders and a body read from the file).
  GameObject* block = Find("Block");
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(block->GetComponent<Rigidbody>()->mass(), 3.0f);
  w.StepSeconds(1);
  EXPECT_NEAR(block->transform()->position().y, 1.0f, 0.03f);
  // A survivor resting on a survivor platform keeps resting across the load.
  GameObject* keep = MakeBox("Keep", {50, 0, 0}, {4, 1, 4}, false);
  DontDestroyOnLoad(keep);
  GameObject* rider = MakeBox("Rider", {50, 1, 0}, {1, 1, 1}, true);
  DontDestroyOnLoad(rider);
  ContactLog* riderLog = Log(rider);
  Physics::SetGravity({0, -20, 0});
  w.StepSeconds(0.5f);
  ASSERT_EQ(riderLog->collisionEnter, 1);
  ASSERT_TRUE(w.LoadSceneNow(1));
  EXPECT_EQ(Find("Block"), nullptr);
  EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));  // the game's gravity stays
  w.StepSeconds(1);
  EXPECT_NEAR(rider->transform()->position().y, 1.0f, 0.03f);
  EXPECT_EQ(riderLog->collisionExit, 0);
  GameObject* ball = Find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_LT(ball->transform()->position().y, 0.0f);  // scene 1 has nothing under its ball
}

namespace {

class FixedCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

}  // namespace

TEST(Physics, FixedStepsFollowGameTimeUpToTheFrameCap) {
  World w(Quiet());
  auto* counter = CreateGameObject("Counter")->AddComponent<FixedCounter>();
  w.Step();  // the counter starts
  struct Case {
    const char* what;
    float frame;      // seconds of this frame
    float timeScale;
    int steps;        // fixed steps the frame runs (behaviours and simulation alike)
  };
  // Fixed time 0.02 s: 1/60 s frames run one step, sometimes none; a long
  // frame runs as many as its game time holds, but game time advances by at
  // most 1/3 s a frame (the rest is dropped, not caught up later).
  const Case cases[] = {
      {"a frame of 0.1 s", 0.1f, 1, 5},
      {"a frame of 1 s is cut to 1/3 s", 1.0f, 1, 17},
      {"the next frame does not catch up", 1.0f / 60, 1, 1},
      {"game time paused", 0.5f, 0, 0},
      {"half speed", 0.2f, 0.5f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time::SetTimeScale(c.timeScale);
    const uint64_t before = Physics::stats().steps;
    const int fixedBefore = counter->steps;
    w.Step(c.frame);
    EXPECT_EQ(static_cast<int>(Physics::stats().steps - before), c.steps);
    EXPECT_EQ(counter->steps - fixedBefore, c.steps);
  }
  Time::SetTimeScale(1);
  // 10 s of 1/60 s frames: exactly one step per 0.02 s of game time.
  const uint64_t before = Physics::stats().steps;
  const float start = Time::time();
  w.StepSeconds(10);
  EXPECT_NEAR(static_cast<double>(Physics::stats().steps - before), (Time::time() - start) / 0.02, 1.0);
}

TEST(Physics, ColliderCentresShapesAndPerBodySettings) {
  World w(Quiet());
  MakeBox("Road", {0, 0, 0}, {40, 1, 40}, true, true);  // its top at y = 0.5
  // Shapes offset from their objects by their centres rest with the shape on the road.
  GameObject* box = MakeBox("Box", {0, 5, 0}, {1, 1, 1}, true);
  box->GetComponent<BoxCollider>()->SetCenter({0, 2, 0});
  GameObject* ball = CreateGameObject("Ball");
  ball->transform()->SetPosition({5, 5, 0});
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->SetRadius(0.7f);
  sphere->SetCenter({0, -1, 0});
  ball->AddComponent<Rigidbody>();
  // A capsule lying along Z (3 long, radius 0.5), kept from rolling.
  GameObject* pill = CreateGameObject("Pill");
  pill->transform()->SetPosition({-5, 5, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetHeight(3);
  pill->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  // A body without gravity floats; one frozen about X and Z spins about Y only.
  GameObject* floater = MakeBox("Floater", {10, 5, 0}, {1, 1, 1}, true);
  Body(floater)->SetUseGravity(false);
  GameObject* spinner = MakeBox("Spinner", {-10, 5, 0}, {1, 1, 1}, true);
  Rigidbody* spin = Body(spinner);
  spin->SetUseGravity(false);
  spin->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  spin->SetAngularVelocity({3, 3, 3});
  w.StepSeconds(3);
  EXPECT_NEAR(box->transform()->position().y, 0.5f + 0.5f - 2, 0.03f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f + 0.7f + 1, 0.03f);
  EXPECT_NEAR(pill->transform()->position().y, 0.5f + 0.5f, 0.03f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 1, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, -1.5f, 0.01f) << "the capsule's cap lies along Z";
  EXPECT_EQ(floater->transform()->position(), Vector3(10, 5, 0));
  const Vector3 e = spinner->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  EXPECT_NEAR(spin->angularVelocity().x, 0, 1e-5f);
  EXPECT_GT(spin->angularVelocity().y, 2.0f);  // slowed by the angular drag only

  // Sleep holds a body still until it is woken or pushed.
  Rigidbody* f = Body(floater);
  f->SetVelocity({1, 0, 0});
  f->Sleep();
  EXPECT_TRUE(f->IsSleeping());
  w.StepSeconds(0.5f);
  EXPECT_EQ(floater->transform()->position().x, 10.0f);
  f->WakeUp();
  f->SetVelocity({1, 0, 0});
  w.StepSeconds(0.5f);
  EXPECT_FALSE(f->IsSleeping());
  EXPECT_NEAR(floater->transform()->position().x, 10.5f, 0.03f);
  f->Sleep();
  f->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  w.StepSeconds(0.5f);
  EXPECT_FALSE(f->IsSleeping());
  EXPECT_NEAR(floater->transform()->position().z, 1.0f, 0.05f);
}

TEST(Physics, AVelocitySetWhileInactiveHoldsWhenTheBodyComesBack) {
  // A block falls off the road into the drop zone and is hidden; the segment's
  // recycling zeroes its velocity, puts it back and shows it again.
  World w(Quiet());
  Physics::SetGravity({0, -30, 0});
  MakeRoad();
  GameObject* segment = CreateGameObject("Segment");
  GameObject* block = MakeBox("Block", {0, 1, 0}, {1, 1, 1}, true);
  block->transform()->SetParent(segment->transform(), true);
  Rigidbody* rb = Body(block);
  rb->SetVelocity({20, 0, 0});
  ASSERT_TRUE(w.StepUntil([&] { return block->transform()->position().y < -20; }, 300));
  block->SetActive(false);
  const Vector3 falling = rb->velocity();
  EXPECT_LT(falling.y, -20.0f) << "an inactive body keeps the velocity it had";
  // Shown again as it was: it goes on as it went (a pooled shot keeps flying).
  block->SetActive(true);
  w.Step();
  EXPECT_LT(rb->velocity().y, -20.0f);
  block->SetActive(false);
  rb->SetVelocity({0, 0, 0});
  rb->SetAngularVelocity({0, 0, 0});
  block->transform()->SetLocalPosition({0, 1, 0});
  block->transform()->SetLocalRotation(IdentityQuat());
  block->SetActive(true);
  w.StepSeconds(1);
  EXPECT_NEAR(block->transform()->position().y, 1.0f, 0.03f) << "rests on the road instead of falling through";
  EXPECT_NEAR(block->transform()->position().x, 0.0f, 0.03f);
}

// Pooled road segments switch groups of bodies off and on all the time; their
// proxies are reused, and each comeback behaves as a first one (an exit from
// inside an exit callback included).
TEST(Physics, GroupsSwitchedOffAndOnAgainAndAgainBehaveAsNewEachTime) {
  World w(Quiet());
  GameObject* road = MakeRoad();
  ContactLog* roadLog = Log(road);
  std::vector<GameObject*> groups;
  for (int g = 0; g < 3; ++g) {
    GameObject* group = CreateGameObject("Group");
    for (int i = 0; i < 4; ++i) {
      GameObject* b = MakeBox("Block", {-3.0f + 2.0f * static_cast<float>(i), 1, -12.0f + 8.0f * static_cast<float>(g)},
                              {1, 1, 1}, true);
      b->transform()->SetParent(group->transform());
    }
    group->AddComponent<CapsuleCollider>();  // a collider of a kind of its own, no body
    groups.push_back(group);
  }
  w.StepSeconds(1.0f);
  ASSERT_EQ(roadLog->collisionEnter, 12);
  for (int round = 1; round <= 20; ++round) {
    GameObject* group = groups[static_cast<size_t>(round % 3)];
    group->SetActive(false);
    EXPECT_EQ(roadLog->collisionExit, 4 * round);
    w.StepSeconds(0.1f);
    group->SetActive(true);
    w.StepSeconds(0.5f);
    EXPECT_EQ(roadLog->collisionEnter, 12 + 4 * round);
    for (int i = 0; i < group->transform()->childCount(); ++i) {
      Rigidbody* body = Body(group->transform()->GetChild(i)->gameObject());
      EXPECT_NEAR(body->position().y, 1.0f, 0.05f) << round;
      EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f) << round;
    }
  }
  EXPECT_EQ(Physics::stats().bodies, 13);

  // A group going off from inside another group's exit callback: each block's exit is heard once.
  struct SwitchOff : Behaviour {
    Ref<GameObject> target;
    void OnCollisionExit(const Collision&) override {
      if (GameObject* t = target.get()) {
        target = nullptr;
        t->SetActive(false);
      }
    }
  };
  road->AddComponent<SwitchOff>()->target = groups[1];
  const int exits = roadLog->collisionExit;
  groups[0]->SetActive(false);
  EXPECT_EQ(roadLog->collisionExit, exits + 8);
  w.StepSeconds(0.1f);
  EXPECT_EQ(roadLog->collisionExit, exits + 8);
}
