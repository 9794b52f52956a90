// The road objects of the real segments meeting the real player rig
// ("PLayerNow(Clone)", started through the run controller): a rising
// platform is up before the running rig gets to it, held blocks let go as the
// rig passes them and a sliding barrier starts as it comes near, and a
// hammer's head, a missile or a block falling in its way kills it.
#include <gtest/gtest.h>

#include <string>

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "game/run/BarrierMove.h"
#include "game/run/DynamicStage.h"
#include "game/run/LibsManager.h"
#include "game/run/PropObj.h"
#include "game/run/SpecialPrefabLib.h"
#include "tests/player/player_fixture.h"

namespace {

using game::CarState;
using player_test::PlayerRun;

constexpr int kPlatformLib = 165, kHammerLib = 5, kMissileLib = 54, kFallingLib = 19, kGearLib = 47, kHeldLib = 2;

// Segment `id` from the pool, its origin at world z `z`, as a builder places it.
engine::GameObject* Segment(int id, float z) {
  game::LibsManager* pool = game::LibsManager::_instance;
  const std::string key = game::LibsManager::Key(id);
  engine::GameObject* lib = pool->GetGameObjectInDic(key);
  if (!lib) lib = pool->GetGameObjectInDic(key);  // the first ask of a key may only make the copy
  if (!lib) return nullptr;
  lib->transform()->SetPosition({0, 0, z});
  lib->transform()->SetParent(engine::Find("LibParents")->transform());
  return lib;
}

// Only the direct child `keep` of the segment stays: the rig meets nothing else.
void KeepOnly(engine::GameObject* lib, const std::string& keep) {
  for (engine::Transform* c : lib->transform()->children()) c->gameObject()->SetActive(c->gameObject()->name == keep);
}

// A run on a long road, the rig in Run at the start of it.
bool Running(PlayerRun& r) {
  if (!r.ok) return false;
  r.Start();
  r.Frames(2);
  return r.player()->state == CarState::Run && r.tuning()->PLayerMoveSpeed > 0;
}

TEST(TheRig, ARisingPlatformIsUpBeforeTheRunningRigGetsToIt) {
  PlayerRun r;
  ASSERT_TRUE(Running(r));
  const float speed = r.tuning()->PLayerMoveSpeed;
  engine::GameObject* lib = Segment(kPlatformLib, r.rig()->transform()->position().z + 200);
  ASSERT_NE(lib, nullptr);
  auto* p = lib->transform()->GetChild(0)->gameObject()->GetComponent<game::DynamicStage>();
  ASSERT_NE(p, nullptr);
  ASSERT_GT(p->showDistance / speed, 2.8f) << "the rig would reach the platform while it still rises";
  const float nearEnd = p->transform()->position().z;
  r.player()->state = CarState::TestInvincible;  // it runs on over what the platform built
  float risenAt = 0;  // the rig's distance to the platform when it was up
  bool shownEarly = false;
  ASSERT_TRUE(r.game->RunUntil(
      [&] {
        const float rigZ = r.rig()->transform()->position().z;
        if (!p->isShow && p->libs[0]->activeSelf()) shownEarly = true;
        if (risenAt == 0 && p->isShow && p->transform()->position().y > -1e-3f) risenAt = nearEnd - rigZ;
        return rigZ >= nearEnd;
      },
      12));
  EXPECT_FALSE(shownEarly);
  EXPECT_GT(risenAt, 0) << "the platform was not up when the rig got to it";
  for (auto& built : p->libs) EXPECT_TRUE(built->activeSelf());
}

TEST(TheRig, HeldBlocksLetGoAsTheRigPassesAndASlidingBarrierStartsAsItComesNear) {
  PlayerRun r;
  ASSERT_TRUE(Running(r));
  r.player()->state = CarState::TestInvincible;  // the administrator's invincibility: it runs through
  const float start = r.rig()->transform()->position().z;
  engine::GameObject* held = Segment(kHeldLib, start + 80);
  engine::GameObject* gear = Segment(kGearLib, start + 200);
  ASSERT_TRUE(held && gear);
  auto* barrier = gear->transform()->Find("Barrier0")->gameObject()->GetComponent<game::BarrierMove>();
  ASSERT_NE(barrier, nullptr);
  const float barrierZ = barrier->transform()->position().z;
  int heldBlocks = 0;
  bool early = false;  // a block let go before the rig had passed it, or the barrier started too far
  ASSERT_TRUE(r.game->RunUntil(
      [&] {
        const float rigZ = r.rig()->transform()->position().z;
        heldBlocks = 0;
        for (engine::Transform* c : held->transform()->children()) {
          auto* lib = c->gameObject()->GetComponent<game::SpecialPrefabLib>();
          if (!lib || !c->gameObject()->CompareTag("DropBarrier")) continue;
          ++heldBlocks;
          auto* body = c->gameObject()->GetComponent<engine::Rigidbody>();
          if (!body->isKinematic() && c->position().z > rigZ + 1) early = true;
        }
        if (barrier->IsMove && barrierZ - rigZ > barrier->StartGearDic + 1) early = true;
        return rigZ > barrierZ + 5;
      },
      12));
  EXPECT_FALSE(early);
  ASSERT_GT(heldBlocks, 0);
  for (engine::Transform* c : held->transform()->children())
    if (c->gameObject()->CompareTag("DropBarrier")) {
      EXPECT_FALSE(c->gameObject()->GetComponent<game::SpecialPrefabLib>()->isUseRig) << c->gameObject()->name;
      EXPECT_FALSE(c->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic()) << c->gameObject()->name;
    }
  EXPECT_TRUE(barrier->IsMove);
}

TEST(TheRig, AHammerHeadAMissileOrABlockFallingInItsWayKillsTheRig) {
  const struct {
    int lib;
    const char* hazard;
    float ahead;  // the hazard's distance before the rig
    bool stands;  // the rig stands (still in Run), else it runs on
  } cases[] = {{kHammerLib, "Hammer0", 0, true}, {kMissileLib, "Missile0", 50, true},
               {kFallingLib, "DropObj0", 120, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hazard);
    PlayerRun r;
    ASSERT_TRUE(Running(r));
    if (c.stands) r.tuning()->PLayerMoveSpeed = 0;
    const engine::Vector3 at = r.body()->position();
    engine::GameObject* lib = Segment(c.lib, 0);
    ASSERT_NE(lib, nullptr);
    KeepOnly(lib, c.hazard);
    // The segment moved so that the hazard stands on the rig's line.
    const engine::Vector3 local = lib->transform()->Find(c.hazard)->localPosition();
    lib->transform()->SetPosition({at.x - local.x, 0, at.z + c.ahead - local.z});
    ASSERT_TRUE(r.game->RunUntil([&] { return r.Dead(); }, 8));
    if (!c.stands) {  // it fell onto the road and held there, before the rig met it
      engine::Transform* block = lib->transform()->Find(std::string(c.hazard) + "/Block");
      EXPECT_TRUE(block->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic());
      EXPECT_GE(block->position().y, block->lossyScale().y / 2 - 0.05f);  // not sunk into the road
      EXPECT_LT(block->position().y, block->lossyScale().y / 2 + 0.7f);   // nor held in the air
    }
  }
}

}  // namespace
