/*
 * Prints what raycasts, overlap queries and the physics counters report for three small scenes.
 * Nothing is asserted, so the output has to be read to learn anything. Each test makes its World
 * before any object, since CreateGameObject and the Physics calls take no world argument.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/world.h"
using namespace engine;
TEST(Scratch, Ray) {
  WorldOptions o; o.logToStderr = false; World w(o);
  GameObject* near = CreateGameObject("Near");
  near->transform()->SetPosition({0, 1, 5});
  near->AddComponent<BoxCollider>();
  w.Step();
  RaycastHit hit;
  bool ok = Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 100);
  printf("ok=%d stats colliders=%d\n", ok, Physics::stats().colliders);
  auto o2 = Physics::OverlapSphere({0,1,5}, 1);
  printf("overlap %zu\n", o2.size());
  // The same ray again after the overlap query, to show whether the first answer holds when
  // queries are repeated.
  ok = Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 100);
  printf("ok2=%d\n", ok);
}
TEST(Scratch, Rider) {
  WorldOptions o; o.logToStderr = false; World w(o);
  GameObject* keep = CreateGameObject("Keep"); keep->transform()->SetPosition({50,0,0}); keep->AddComponent<BoxCollider>()->SetSize({4,1,4});
  GameObject* rider = CreateGameObject("Rider"); rider->transform()->SetPosition({50,1,0}); rider->AddComponent<BoxCollider>(); rider->AddComponent<Rigidbody>();
  for (int i = 0; i < 10; ++i) { w.Step(); auto s = Physics::stats(); printf("y=%f pairs=%d manifolds=%d\n", rider->transform()->position().y, s.touchingPairs, s.manifolds); }
}
TEST(Scratch, Static) {
  WorldOptions o; o.logToStderr = false; World w(o);
  GameObject* near = CreateGameObject("Near");
  near->transform()->SetPosition({0, 1, 5});
  auto* bc = near->AddComponent<BoxCollider>();
  printf("enabled=%d active=%d isActiveAndEnabled=%d\n", bc->enabled(), near->activeInHierarchy(), bc->isActiveAndEnabled());
  // No frame is stepped in this test: the counters are read straight after an explicit sync.
  Physics::SyncTransforms();
  auto s = Physics::stats();
  printf("colliders=%d bodies=%d\n", s.colliders, s.bodies);
}
