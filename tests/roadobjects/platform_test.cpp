// The rising platform and the flying dropper on the real segments with a
// scripted player: what a platform may build and how it lays it out, its rise
// before the player (carrying what it built) and its state in a reused
// segment; the dropper's paths, its flight dropping blocks at even intervals,
// its end, and a path too short for any block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "game/core/services/UIRewads.h"
#include "game/run/DynamicStage.h"
#include "game/run/FallObsController.h"
#include "tests/roadobjects/objects_fixture.h"

namespace {

using game::DynamicStage;
using game::FallObsController;
using objects_test::Objects;

constexpr float kZ = 300;

DynamicStage* PlatformOf(engine::GameObject* lib) {
  return lib->transform()->GetChild(0)->gameObject()->GetComponent<DynamicStage>();
}

TEST(RisingPlatforms, APlatformMayBuildEveryIdButTheBannedOnesEachOnce) {
  Objects o;
  ASSERT_TRUE(o.ready);
  DynamicStage* p = PlatformOf(o.Place(165, kZ));
  const std::set<int> banned(DynamicStage::BannedIds().begin(), DynamicStage::BannedIds().end());
  EXPECT_EQ(DynamicStage::BannedIds().size(), 83u);
  EXPECT_EQ(banned.size(), 82u);  // 163 is listed twice
  const int n = static_cast<int>(game::UIRewads::Instance->Libs.size());
  std::vector<int> want;
  for (int id = 1; id <= n; ++id)
    if (!banned.count(id)) want.push_back(id);
  EXPECT_EQ(p->LibPrefabsID, want);
}

// A platform segment whose platform built two segments (tried over seeds).
struct TwoBuilt {
  std::unique_ptr<Objects> o;
  engine::GameObject* lib = nullptr;
  DynamicStage* p = nullptr;
  TwoBuilt() {
    for (uint64_t seed = 1; seed < 40 && !p; ++seed) {
      o.reset();  // one world at a time
      o = std::make_unique<Objects>(seed);
      for (int id : {165, 166, 167}) {
        engine::GameObject* l = o->Place(id, kZ);
        if (l && PlatformOf(l)->libs.size() == 2) {
          lib = l;
          p = PlatformOf(l);
          break;
        }
      }
    }
  }
};

TEST(RisingPlatforms, ThePlatformIsStretchedOverWhatItBuiltWhichWaitsHiddenWithoutBodies) {
  TwoBuilt t;
  ASSERT_NE(t.p, nullptr);
  DynamicStage* p = t.p;
  engine::GameObject* first = p->libs[0].get();
  engine::GameObject* second = p->libs[1].get();
  const float a = game::UIManager::getLibLength(first), b = game::UIManager::getLibLength(second);
  EXPECT_FLOAT_EQ(p->LibsLength, a + b);
  EXPECT_NEAR(p->Length, a + b, 1e-3f);
  EXPECT_NEAR(second->transform()->position().z - first->transform()->position().z, a, 1e-3f);
  EXPECT_NEAR(first->transform()->position().z, p->transform()->position().z, 1e-3f);  // from the platform's near end
  for (auto& lib : p->libs) EXPECT_FALSE(lib->activeSelf());
  ASSERT_FALSE(p->destoryRigiBodyChild.empty());
  for (auto& t2 : p->destoryRigiBodyChild) EXPECT_EQ(t2->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST(RisingPlatforms, ThePlatformRisesWhenThePlayerComesNearCarryingItsBlocksAndTheyGetTheirBodiesBack) {
  TwoBuilt t;
  ASSERT_NE(t.p, nullptr);
  Objects& o = *t.o;
  DynamicStage* p = t.p;
  o.RoadUnder(kZ - 200, kZ);
  const float y0 = p->transform()->position().y;
  o.Player(kZ - 500);
  o.Seconds(2);
  EXPECT_FALSE(p->isShow);
  EXPECT_FALSE(p->libs[0]->activeSelf());
  EXPECT_EQ(p->transform()->position().y, y0);

  // Just outside showDistance of the near end (checkPos, below the road), then just inside.
  const float along = std::sqrt(p->showDistance * p->showDistance - p->checkPos.y * p->checkPos.y);
  o.Player(p->checkPos.z - along - 0.5f);
  o.Frames(2);
  EXPECT_FALSE(p->isShow);
  o.Player(p->checkPos.z - along + 0.5f);
  o.Frames(1);
  EXPECT_TRUE(p->isShow);
  for (auto& lib : p->libs) EXPECT_TRUE(lib->activeSelf());  // at once
  o.Seconds(1.4f);
  EXPECT_NEAR(p->transform()->position().y, y0 / 2, 0.6f);  // linear
  o.Seconds(1.5f);
  EXPECT_NEAR(p->transform()->position().y, 0, 1e-3f);
  for (auto& c : p->destoryRigiBodyChild) EXPECT_NE(c->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  o.Seconds(1);
  // The built blocks stand on the platform's top, not fallen through.
  int standing = 0, blocks = 0;
  for (auto& lib : p->libs)
    for (engine::Transform* c : lib->transform()->children())
      if (c->gameObject()->CompareTag("Enemy") && c->gameObject()->activeSelf()) {
        ++blocks;
        standing += c->position().y > 0.3f && c->position().y < 4.6f;
      }
  EXPECT_GT(blocks, 0);
  EXPECT_EQ(standing, blocks);
}

TEST(RisingPlatforms, AReusedPlatformIsLoweredAndHoldsItsSegmentsHiddenAndWhole) {
  TwoBuilt t;
  ASSERT_NE(t.p, nullptr);
  Objects& o = *t.o;
  DynamicStage* p = t.p;
  const engine::Vector3 local = p->transform()->localPosition();
  engine::Transform* block = nullptr;
  for (engine::Transform* c : p->libs[0]->transform()->children())
    if (c->gameObject()->CompareTag("Enemy")) block = c;
  ASSERT_NE(block, nullptr);
  const engine::Vector3 blockAt = block->localPosition();
  o.Frames(1);  // measured where it stands
  o.Player(p->checkPos.z - 10);
  o.Seconds(3.5f);
  ASSERT_NEAR(p->transform()->position().y, 0, 1e-3f);
  block->gameObject()->SetActive(false);  // pushed off into the drop zone

  t.lib->SetActive(false);  // handed back, then placed again further on
  t.lib->transform()->SetPosition({0, 0, kZ + 1000});
  t.lib->SetActive(true);
  EXPECT_FALSE(p->isShow);
  EXPECT_EQ(p->transform()->localPosition(), local);
  for (auto& lib : p->libs) EXPECT_FALSE(lib->activeSelf());
  EXPECT_TRUE(block->gameObject()->activeSelf());
  EXPECT_EQ(block->localPosition(), blockAt);
  o.Frames(1);
  for (auto& c : p->destoryRigiBodyChild) EXPECT_EQ(c->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NEAR(p->checkPos.z, kZ + 1000 - p->Length / 2, 1e-2f);  // measured where it stands now
  o.Player(p->checkPos.z - 10);
  o.Seconds(3.5f);
  EXPECT_NEAR(p->transform()->position().y, 0, 1e-3f);  // and it rises again
}

TEST(FlyingDropper, ThePathsStepByTheWholeDivisionsOfTheDistanceAndEndAtIt) {
  const engine::Vector3 from{1, 5, 0};
  const auto one = FallObsController::PathPoints(game::FlyPath::PathOne, from, 102, 6);
  const std::vector<engine::Vector3> wantOne = {{1, 5, 0}, {6, 5, 20}, {-6, 5, 40}, {6, 5, 60}, {-6, 5, 80}, {0, 5, 102}};
  EXPECT_EQ(one, wantOne);
  const auto two = FallObsController::PathPoints(game::FlyPath::PathTwo, from, 102, 6);
  const std::vector<engine::Vector3> wantTwo = {{1, 5, 0},   {6, 5, 0},  {6, 5, 25},  {-6, 5, 25}, {-6, 5, 50},
                                                {0, 5, 50},  {0, 5, 75}, {6, 5, 75},  {6, 5, 102}};
  EXPECT_EQ(two, wantTwo);
}

TEST(FlyingDropper, AFlightDropsItsBlocksAtEvenIntervalsFromItsStartAndEndsHiddenAtRest) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = o.Place(181, kZ);
  o.RoadUnder(kZ - 20, kZ + 130);
  auto* dropper = lib->transform()->GetChild(0)->gameObject()->GetComponent<FallObsController>();
  o.Player(kZ - 500);
  o.Frames(2);  // made ready: blocks made, raised by a block's height
  ASSERT_GT(dropper->createObsCount, 0);
  EXPECT_EQ(dropper->createObsCount, static_cast<int>(dropper->PathLength / (dropper->fallModeSize.z + 0.1f)));
  EXPECT_FLOAT_EQ(dropper->createIntervalTime, dropper->FlyTime / dropper->createObsCount);
  EXPECT_NEAR(dropper->transform()->localPosition().y, 5 + dropper->fallModeSize.y, 1e-4f);
  auto active = [&] {
    int n = 0;
    for (auto& b : dropper->Pool) n += b && b->activeSelf();
    return n;
  };
  EXPECT_EQ(active(), 0);

  o.Player(kZ - 140);  // within showDistance (150)
  o.Frames(2);
  EXPECT_TRUE(dropper->isShow);
  EXPECT_EQ(active(), 1);  // the first block at the start of the flight
  EXPECT_EQ(dropper->createdCount, 1);
  const float z0 = dropper->transform()->position().z;
  o.Seconds(dropper->FlyTime / 2);
  // At even intervals (each resumes on the first frame after its wait).
  EXPECT_NEAR(dropper->createdCount, dropper->createObsCount / 2 + 1, 3);
  EXPECT_GT(dropper->transform()->position().z, z0 + 20);  // it flies along the path
  o.Seconds(dropper->FlyTime / 2 + 0.1f);
  EXPECT_EQ(dropper->createdCount, dropper->createObsCount);
  // Dropped along the zig-zag, some land on the road's edge and tip off into the drop zone.
  EXPECT_GT(active(), dropper->createObsCount / 2);
  o.Seconds(1.1f);
  EXPECT_FALSE(dropper->gameObject()->activeSelf());
  EXPECT_EQ(dropper->transform()->localPosition(), FallObsController::kRestingPlace);
  EXPECT_FALSE(dropper->isShow);
  EXPECT_FALSE(dropper->isFirstShow);
}

TEST(FlyingDropper, APathTooShortForOneBlockFliesAndDropsNothing) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = o.Place(181, kZ);
  auto* dropper = lib->transform()->GetChild(0)->gameObject()->GetComponent<FallObsController>();
  dropper->FlyDistance = 0;
  dropper->boardHalfWidth = 0;
  o.Player(kZ - 100);
  o.Frames(2);
  EXPECT_EQ(dropper->createObsCount, 0);
  EXPECT_EQ(dropper->createIntervalTime, 0);
  EXPECT_TRUE(dropper->Pool.empty());
  EXPECT_TRUE(dropper->isShow);
  o.Seconds(dropper->FlyTime + 1.2f);
  EXPECT_FALSE(dropper->gameObject()->activeSelf());
  EXPECT_EQ(dropper->createdCount, 0);
}

}  // namespace
