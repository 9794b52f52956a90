// Bodies moved by MovePosition/MoveRotation: a kinematic mover travels over
// the step and pushes, lifts and knocks the dynamic bodies it meets; the
// rules for repeated calls, dynamic bodies, hand-set transforms and bodies
// out of the simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/world.h"
#include "physics_fixtures.h"

using namespace engine;
using physics_fixtures::Body;
using physics_fixtures::MakeBox;
using physics_fixtures::Quiet;

namespace {

constexpr float kPi = 3.14159265f;

// Runs `move(step)` in every FixedUpdate, as game code drives a mover.
class FixedDriver : public Behaviour {
 public:
  int steps = 0;
  std::function<void(int step)> move;
  void FixedUpdate() override {
    ++steps;
    if (move) move(steps);
  }
};

FixedDriver* Drive(GameObject* go, std::function<void(int)> move) {
  auto* d = go->AddComponent<FixedDriver>();
  d->move = std::move(move);
  return d;
}

// The first solid contact its object hears from `from`, and the triggers it hears enter.
class FirstHit : public Behaviour {
 public:
  GameObject* from = nullptr;
  int collisions = 0;
  Vector3 relativeVelocity{0, 0, 0};
  GameObject* other = nullptr;
  std::vector<int> triggerEnterSteps;  // the driver's step count at each trigger enter
  FixedDriver* clock = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject() == from && collisions++ == 0) {
      relativeVelocity = c.relativeVelocity;
      other = c.gameObject();
    }
  }
  void OnTriggerEnter(Collider*) override { triggerEnterSteps.push_back(clock ? clock->steps : -1); }
};

void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// A kinematic pusher at 3 units/s along +z behind a box on a floor, moved by
// MovePosition or by setting its transform (a teleport every step).
struct PushRun {
  float boxSpeed = 0;  // along z, at the end
  float gap = 0;       // box centre ahead of the pusher's
  FirstHit* hit = nullptr;
  GameObject* pusher = nullptr;
};
PushRun Push(bool byMovePosition) {
  PushRun r;
  MakeBox("Floor", {0, 0, 0}, {20, 1, 40}, false);
  r.pusher = MakeBox("Pusher", {0, 1, -5}, {2, 1, 1}, true, true);
  GameObject* box = MakeBox("Box", {0, 1, -3}, {1, 1, 1}, true);
  r.hit = box->AddComponent<FirstHit>();
  r.hit->from = r.pusher;
  Rigidbody* body = Body(r.pusher);
  Drive(r.pusher, [=](int step) {
    Vector3 to(0, 1, -5 + 3 * Time::fixedDeltaTime() * static_cast<float>(step));
    if (byMovePosition) body->MovePosition(to);
    else body->transform()->SetPosition(to);
  });
  World::Current()->StepSeconds(1.5f);
  r.boxSpeed = Body(box)->velocity().z;
  r.gap = box->transform()->position().z - r.pusher->transform()->position().z;
  return r;
}

}  // namespace

TEST(MovePosition, APushedBoxTakesTheMoversSpeed) {
  {
    World w(Quiet());
    PushRun run = Push(true);
    EXPECT_NEAR(run.boxSpeed, 3.0f, 0.5f);
    EXPECT_NEAR(run.gap, 1.0f, 0.1f);  // in front of the pusher, touching it
    // The box heard the pusher arrive at the pusher's speed.
    EXPECT_EQ(run.hit->collisions, 1);
    EXPECT_NEAR(run.hit->relativeVelocity.z, 3.0f, 0.05f);
    EXPECT_NEAR(Body(run.pusher)->velocity().z, 3.0f, 1e-3f);
  }
  {
    // A teleporting pusher only shoves the box out of its way: no speed of its own.
    World w(Quiet());
    PushRun run = Push(false);
    EXPECT_LT(run.boxSpeed, 1.0f);
    EXPECT_NEAR(run.hit->relativeVelocity.z, 0.0f, 1e-3f);
  }
}

TEST(MovePosition, ARisingPlatformCarriesTheBoxRestingOnIt) {
  World w(Quiet());
  GameObject* platform = MakeBox("Platform", {0, 0, 0}, {4, 0.5f, 4}, true, true);
  GameObject* box = MakeBox("Box", {0, 0.76f, 0}, {1, 1, 1}, true);
  w.StepSeconds(1.5f);
  ASSERT_TRUE(Body(box)->IsSleeping());  // the lift has to wake it
  Vector3 velocity(0, 1, 0);
  Rigidbody* lift = Body(platform);
  FixedDriver* driver = Drive(platform, [&](int) {
    lift->MovePosition(lift->transform()->position() + velocity * Time::fixedDeltaTime());
  });
  w.StepSeconds(1);
  EXPECT_NEAR(platform->transform()->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(box->transform()->position().y - platform->transform()->position().y, 0.75f, 0.03f);
  EXPECT_NEAR(Body(box)->velocity().y, 1.0f, 0.15f);
  // Stopped at the top, the box flies on a little and lands again.
  velocity = Vector3(0, 0, 0);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(box->transform()->position().y - platform->transform()->position().y, 0.75f, 0.03f);
  // Sideways, friction carries it along.
  velocity = Vector3(0.5f, 0, 0);
  w.StepSeconds(1);
  EXPECT_NEAR(platform->transform()->position().x, 0.5f, 0.05f);
  EXPECT_NEAR(box->transform()->position().x - platform->transform()->position().x, 0.0f, 0.05f);
  EXPECT_NEAR(box->transform()->position().y - platform->transform()->position().y, 0.75f, 0.03f);
  // Stopped, the platform is still and the box settles on it.
  driver->move = nullptr;
  w.StepSeconds(1);
  EXPECT_EQ(lift->velocity(), Vector3(0, 0, 0));
  EXPECT_NEAR(box->transform()->position().y - platform->transform()->position().y, 0.75f, 0.03f);
}

TEST(MoveRotation, ASwingingHammerKnocksABoxAwayAlongItsSweep) {
  struct Case {
    const char* what;
    bool byMoveRotation;
  };
  for (const Case& c : {Case{"MoveRotation", true}, Case{"a rotation set by hand", false}}) {
    World w(Quiet());
    Physics::SetGravity({0, 0, 0});
    // The arm reaches from 0.5 to 3.5 along the pivot's +x; the pivot turns about +y at pi rad/s.
    GameObject* pivot = CreateGameObject("Hammer");
    pivot->transform()->SetPosition({0, 1, 0});
    pivot->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = MakeBox("Arm", {2, 1, 0}, {3, 0.5f, 0.5f}, false);
    arm->transform()->SetParent(pivot->transform(), true);
    const float omega = kPi;
    Rigidbody* hammer = Body(pivot);
    Drive(pivot, [=](int step) {
      Quaternion to = glm::angleAxis(omega * Time::fixedDeltaTime() * static_cast<float>(step), Vector3(0, 1, 0));
      if (c.byMoveRotation) hammer->MoveRotation(to);
      else hammer->transform()->SetRotation(to);
    });
    // A box at radius 3, 60 degrees into the sweep: the arm's +x turns towards -z.
    const float at = kPi / 3;
    GameObject* box = MakeBox("Box", {3 * std::cos(at), 1, -3 * std::sin(at)}, {0.5f, 0.5f, 0.5f}, true);
    w.StepSeconds(1);
    Vector3 v = Body(box)->velocity();
    Vector3 tangent(-std::sin(at), 0, -std::cos(at));
    if (c.byMoveRotation) {
      EXPECT_NEAR(glm::length(v), omega * 3, 2.5f) << c.what;  // about the arm's speed where it hit
      EXPECT_GT(glm::dot(glm::normalize(v), tangent), 0.85f) << c.what;
      ExpectNear(hammer->angularVelocity(), {0, omega, 0}, 1e-3f, c.what);
    } else {
      EXPECT_LT(glm::length(v), 2.0f) << c.what;
    }
    // The transform shows the asked rotation after each step.
    Quaternion want = glm::angleAxis(omega * Time::fixedDeltaTime() * static_cast<float>(pivot->GetComponent<FixedDriver>()->steps),
                                     Vector3(0, 1, 0));
    EXPECT_GT(std::abs(glm::dot(pivot->transform()->rotation(), want)), 0.99999f) << c.what;
  }
}

TEST(MovePosition, RepeatedCallsHandSetsDynamicBodiesAndBodiesOutOfTheSimulation) {
  const float dt = 0.02f;
  const Quaternion turn = glm::angleAxis(0.2f, Vector3(0, 1, 0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool kinematic;
    std::function<void(Rigidbody*)> act;  // between two steps, the body at the origin
    Vector3 before;                       // what the transform reads before the step
    Vector3 after;                        // and after it
    Vector3 velocity;                     // the body's after the step
    Quaternion rotation = Quaternion(1, 0, 0, 0);
    Vector3 angularVelocity = Vector3(0, 0, 0);
  };
  std::vector<Case> cases = {
      {"one move", true, [](Rigidbody* rb) { rb->MovePosition({1, 0, 0}); }, {0, 0, 0}, {1, 0, 0}, {1 / dt, 0, 0}},
      {"the last call wins", true,
       [](Rigidbody* rb) {
         rb->MovePosition({5, 0, 0});
         rb->MovePosition({0, 0, 1});
       },
       {0, 0, 0}, {0, 0, 1}, {0, 0, 1 / dt}},
      {"position and rotation together", true,
       [&](Rigidbody* rb) {
         rb->MoveRotation(turn);
         rb->MovePosition({0, 0, 1});
       },
       {0, 0, 0}, {0, 0, 1}, {0, 0, 1 / dt}, turn, {0, 0.2f / dt, 0}},
      {"a rotation is normalised", true, [&](Rigidbody* rb) { rb->MoveRotation(turn * 3.0f); },
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, turn, {0, 0.2f / dt, 0}},
      {"a hand set after the move is a teleport that drops it", true,
       [](Rigidbody* rb) {
         rb->MovePosition({1, 0, 0});
         rb->MoveRotation(Euler(0, 90, 0));
         rb->transform()->SetPosition({0, 2, 0});
       },
       {0, 2, 0}, {0, 2, 0}, {0, 0, 0}},
      {"a move after a hand set travels from the hand-set pose", true,
       [](Rigidbody* rb) {
         rb->transform()->SetPosition({0, 2, 0});
         rb->MovePosition({1, 2, 0});
       },
       {0, 2, 0}, {1, 2, 0}, {1 / dt, 0, 0}},
      {"a parent moved by hand is a hand set too", true,
       [](Rigidbody* rb) {
         rb->MovePosition({1, 0, 0});
         rb->transform()->parent()->SetPosition({0, 3, 0});
       },
       {0, 3, 0}, {0, 3, 0}, {0, 0, 0}},
      {"a dynamic body is teleported at the step and keeps its velocity", false,
       [](Rigidbody* rb) { rb->MovePosition({0, 5, 0}); }, {0, 0, 0}, {2 * dt, 5, 0}, {2, 0, 0}},
      {"a position that is not finite is refused", true, [&](Rigidbody* rb) { rb->MovePosition({nan, 0, 0}); },
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"a rotation of length zero is refused", true, [](Rigidbody* rb) { rb->MoveRotation(Quaternion(0, 0, 0, 0)); },
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"a disabled body moves at once", true,
       [](Rigidbody* rb) {
         rb->SetEnabled(false);
         rb->MovePosition({4, 0, 0});
         rb->MoveRotation(Euler(0, 90, 0));
         rb->SetEnabled(true);
       },
       {4, 0, 0}, {4, 0, 0}, {0, 0, 0}, Euler(0, 90, 0)},
      {"a move pending when the body leaves the simulation is dropped", true,
       [](Rigidbody* rb) {
         rb->MovePosition({4, 0, 0});
         rb->gameObject()->SetActive(false);
         rb->gameObject()->SetActive(true);
       },
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    World w(Quiet());
    Physics::SetGravity({0, 0, 0});
    GameObject* holder = CreateGameObject("Holder");
    GameObject* go = MakeBox("Mover", {0, 0, 0}, {1, 1, 1}, true, c.kinematic);
    go->transform()->SetParent(holder->transform(), true);
    Rigidbody* rb = Body(go);
    auto oneStep = [&] {
      uint64_t before = Physics::stats().steps;
      w.Step(dt);
      ASSERT_EQ(Physics::stats().steps, before + 1) << c.what;
    };
    oneStep();
    if (!c.kinematic) {
      rb->SetVelocity({2, 0, 0});
      oneStep();
      rb->transform()->SetPosition({0, 0, 0});  // back at the origin, its velocity kept
    }
    c.act(rb);
    ExpectNear(go->transform()->position(), c.before, 1e-5f, c.what);
    oneStep();
    ExpectNear(go->transform()->position(), c.after, 1e-4f, c.what);
    ExpectNear(rb->position(), c.after, 1e-4f, c.what);
    ExpectNear(rb->velocity(), c.velocity, 1e-2f, c.what);
    EXPECT_GT(std::abs(glm::dot(go->transform()->rotation(), c.rotation)), 0.99999f) << c.what;
    ExpectNear(rb->angularVelocity(), c.angularVelocity, 1e-2f, c.what);
    // A kinematic body that is not moved again stands still from the next step on.
    oneStep();
    if (c.kinematic) {
      ExpectNear(go->transform()->position(), c.after, 1e-4f, c.what);
      ExpectNear(rb->velocity(), {0, 0, 0}, 1e-4f, c.what);
    }
  }
}

TEST(MovePosition, TriggersRidingAMoverMoveWithItInTheSameStep) {
  World w(Quiet());
  // A sensor 1 ahead of the mover; a static gate from z = 4.5 on. The mover goes 0.1 a step.
  GameObject* mover = CreateGameObject("Mover");
  mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* sensor = MakeBox("Sensor", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, false);
  sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  sensor->transform()->SetParent(mover->transform(), true);
  GameObject* gate = MakeBox("Gate", {0, 0, 5}, {1, 1, 1}, false);
  auto* heard = gate->AddComponent<FirstHit>();
  Rigidbody* body = Body(mover);
  heard->clock = Drive(mover, [=](int step) { body->MovePosition({0, 0, 0.1f * static_cast<float>(step)}); });
  w.StepSeconds(1);
  // The sensor's far face (0.1 n + 1.25) passes 4.5 in step 33: heard at the end of that step.
  ASSERT_EQ(heard->triggerEnterSteps.size(), 1u);
  EXPECT_EQ(heard->triggerEnterSteps[0], 33);
}

TEST(MovePosition, BodiesBelowAMovingBodyInTheHierarchy) {
  // A dynamic body below a moving one goes by the simulation, not by its
  // parent: its transform stays where its body is. A kinematic one below a
  // mover follows its parent's transform.
  struct Case {
    const char* what;
    bool moverKinematic;
    bool childFirst;  // the child's body registered before its parent's
  };
  for (const Case& c : {Case{"a mover", true, false}, Case{"a mover, child first", true, true},
                        Case{"a dynamic parent", false, false}, Case{"a dynamic parent, child first", false, true}}) {
    World w(Quiet());
    Physics::SetGravity({0, 0, 0});
    GameObject* loose = c.childFirst ? MakeBox("Loose", {0, 5, 0}, {1, 1, 1}, true) : nullptr;
    GameObject* mover = MakeBox("Mover", {0, 0, 0}, {1, 1, 1}, true, c.moverKinematic);
    if (!loose) loose = MakeBox("Loose", {0, 5, 0}, {1, 1, 1}, true);
    GameObject* held = MakeBox("Held", {0, -5, 0}, {1, 1, 1}, true, true);
    loose->transform()->SetParent(mover->transform(), true);
    held->transform()->SetParent(mover->transform(), true);
    Rigidbody* body = Body(mover);
    if (c.moverKinematic) Drive(mover, [=](int step) { body->MovePosition({0.1f * static_cast<float>(step), 0, 0}); });
    else body->SetVelocity({5, 0, 0});
    w.StepSeconds(0.5f);
    float x = mover->transform()->position().x;
    ASSERT_GT(x, 2.0f) << c.what;
    ExpectNear(loose->transform()->position(), {0, 5, 0}, 1e-4f, c.what);
    ExpectNear(Body(loose)->position(), {0, 5, 0}, 1e-4f, c.what);
    if (c.moverKinematic) ExpectNear(held->transform()->position(), {x, -5, 0}, 1e-4f, c.what);
  }
}
