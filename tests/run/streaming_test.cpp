// The streaming component on the real game scene with a scripted player: the
// pass test, one request per pass, the hand-back 5 s later in each mode, the
// destroy list and the track reset.
#include <gtest/gtest.h>

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "game/player/CarMove.h"
#include "game/run/DynamicStage.h"
#include "game/run/LibContorl.h"
#include "game/run/PrefabLib.h"
#include "tests/run/road_fixture.h"

namespace {

using game::LevelType;
using game::LibContorl;
using road_test::Road;

constexpr int kFrames5s = 300;  // 5 s of 1/60 s frames

TEST(Streaming, APassAsksForOneSegmentAndTheCopyIsFreeAgain5sLaterWithItsChildrenBack) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* lib = road.Place(3, 100);
  ASSERT_NE(lib, nullptr);
  auto* streaming = lib->GetComponent<LibContorl>();
  road.PlayerAt(0);
  road.Frames(1);  // the streaming component's first update
  const float length = lib->GetComponent<game::PrefabLib>()->SelfLenth;
  ASSERT_GT(length, 0);
  EXPECT_EQ(streaming->selfLength, length);

  road.PlayerAt(100 + length);  // exactly at the end: not passed
  road.Frames(3);
  EXPECT_EQ(Road::Requests(), 0);
  EXPECT_FALSE(streaming->isBack);

  road.PlayerAt(100 + length + 0.01f);
  road.Frames(1);
  EXPECT_EQ(Road::Requests("UIManager.dynamicCreateLib"), 1);
  EXPECT_TRUE(streaming->isBack);
  for (int i = 0; i < 60; ++i) {  // the player runs on: never a second request
    road.PlayerAt(100 + length + static_cast<float>(i));
    road.Frames(1);
  }
  EXPECT_EQ(Road::Requests(), 1);

  // Meanwhile the blocks (no road under them here) have fallen and tumbled.
  engine::Transform* block = lib->transform()->GetChild(0);
  EXPECT_NE(block->localPosition(), streaming->libChildLocalPos[0]);
  road.Frames(kFrames5s - 61 - 2);
  EXPECT_TRUE(lib->activeSelf());
  road.Frames(3);
  EXPECT_FALSE(lib->activeSelf());
  EXPECT_FALSE(streaming->isBack);
  engine::Transform* t = lib->transform();
  ASSERT_EQ(static_cast<int>(streaming->libChildLocalPos.size()), t->childCount());
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    EXPECT_EQ(child->localPosition(), streaming->libChildLocalPos[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(child->localRotation(), streaming->libChildLocalRotation[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(child->gameObject()->activeSelf()) << i;
    if (auto* body = child->gameObject()->GetComponent<engine::Rigidbody>())
      EXPECT_EQ(body->velocity(), engine::Vector3(0, 0, 0)) << i;
  }
  // Free in the pool again: the next request of its id takes it.
  EXPECT_EQ(road.pool()->GetGameObjectInDic("3"), lib);
}

TEST(Streaming, ARisingPlatformSegmentStreamsByThePlatformsLength) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* lib = road.Place(165, 100);
  auto* platform = lib->transform()->GetChild(0)->gameObject()->GetComponent<game::DynamicStage>();
  ASSERT_NE(platform, nullptr);
  // Measured when the platform was made, stretched over the segments it built.
  const float length = platform->Length;
  EXPECT_GT(length, 0);
  EXPECT_FLOAT_EQ(length, platform->LibsLength);
  road.PlayerAt(0);
  road.Frames(1);
  EXPECT_EQ(lib->GetComponent<LibContorl>()->selfLength, length);
  road.PlayerAt(100 + length);
  road.Frames(1);
  EXPECT_EQ(Road::Requests(), 0);
  road.PlayerAt(100 + length + 0.5f);
  road.Frames(1);
  EXPECT_EQ(Road::Requests(), 1);
}

TEST(Streaming, AReusedCopyIsPassedAgainAndAsksAgain) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* lib = road.Place(5, 50);
  road.PlayerAt(0);
  road.Frames(1);
  road.PlayerAt(200);
  road.Frames(1);
  road.Frames(kFrames5s + 1);
  ASSERT_FALSE(lib->activeSelf());
  EXPECT_EQ(road.Place(5, 400), lib);  // the same copy, placed further on
  road.Frames(2);
  EXPECT_EQ(Road::Requests(), 1);
  road.PlayerAt(500);
  road.Frames(1);
  EXPECT_EQ(Road::Requests(), 2);
}

TEST(Streaming, ABlockStillHeldHighWhenItsSegmentIsRecycledCountsOnceMore) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* lib = road.Place(1, 50);
  road.PlayerAt(0);
  road.Frames(1);
  road.PlayerAt(200);
  road.Frames(1);
  // Two blocks held up by the telekinesis skill, at 15 and just below it.
  engine::Transform* high = lib->transform()->GetChild(0);
  engine::Transform* low = lib->transform()->GetChild(1);
  for (engine::Transform* b : {high, low}) b->gameObject()->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  high->SetLocalPosition({0, 15, 0});
  low->SetLocalPosition({0, 14.9f, 0});
  const float before = road.board()->CurrentLVEnemyCount;
  road.Frames(kFrames5s + 1);
  EXPECT_FALSE(lib->activeSelf());
  EXPECT_EQ(road.board()->CurrentLVEnemyCount, before + 1);
}

TEST(Streaming, NotRecycledSegmentsAreDestroyedWhenListedAndFreedByTheTrackResetOtherwise) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* listed = road.Place(114, 50);  // notRecycle, on the destroy list
  engine::GameObject* other = road.Place(8, 60);    // made notRecycle here: not on the list
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(listed->GetComponent<game::PrefabLib>()->notRecycle);
  other->GetComponent<game::PrefabLib>()->notRecycle = true;
  road.PlayerAt(0);
  road.Frames(1);
  road.PlayerAt(300);
  road.Frames(1);
  EXPECT_EQ(Road::Requests(), 2);
  engine::Ref<engine::GameObject> listedRef(listed);
  road.Frames(kFrames5s + 1);
  EXPECT_FALSE(listedRef);  // destroyed
  EXPECT_TRUE(other->activeSelf());
  EXPECT_TRUE(other->GetComponent<LibContorl>()->isBack);

  // The run's end frees it like every other segment.
  auto* car = engine::CreateGameObject("Car")->AddComponent<game::CarMove>();
  car->RecycleLibs();
  EXPECT_FALSE(other->activeSelf());
  EXPECT_FALSE(other->GetComponent<LibContorl>()->isBack);
  EXPECT_EQ(road.pool()->GetGameObjectInDic("8"), other);
}

TEST(Streaming, SuperSegmentsAskAtThePassAndDarkSegmentsWhenTheyAreRecycled) {
  for (LevelType mode : {LevelType::SuperLevel, LevelType::Endless}) {
    Road road;
    ASSERT_TRUE(road.loaded);
    road.board()->leveltype = mode;
    engine::GameObject* lib = road.Place(9, 50);
    road.PlayerAt(0);
    road.Frames(1);
    road.PlayerAt(200);
    road.Frames(1);
    const bool super = mode == LevelType::SuperLevel;
    EXPECT_EQ(Road::Requests("SuperUIMsg.dynamicCreateLib"), super ? 1 : 0);
    EXPECT_EQ(Road::Requests(), super ? 1 : 0);
    road.Frames(kFrames5s - 2);
    EXPECT_TRUE(lib->activeSelf());
    road.Frames(3);
    EXPECT_FALSE(lib->activeSelf()) << static_cast<int>(mode);
    EXPECT_EQ(Road::Requests("EndLessLevel.dynamicCreateLib"), super ? 0 : 1);
    EXPECT_EQ(Road::Requests(), 1);
  }
}

TEST(Streaming, NothingIsAskedOnceTheRunIsOverAndTheRecycleStillCompletes) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* passed = road.Place(11, 10);
  engine::GameObject* ahead = road.Place(10, 300);
  road.PlayerAt(0);
  road.Frames(1);
  road.PlayerAt(200);  // past the first segment only
  road.Frames(1);
  ASSERT_EQ(Road::Requests(), 1);
  road.board()->isGameOver = true;
  road.PlayerAt(1000);
  road.Frames(kFrames5s + 1);
  EXPECT_EQ(Road::Requests(), 1);
  EXPECT_FALSE(ahead->GetComponent<LibContorl>()->isBack);
  EXPECT_TRUE(ahead->activeSelf());
  EXPECT_FALSE(passed->activeSelf());  // its hand-back ran regardless
}

TEST(Streaming, TheTrackResetDestroysTheListedCopiesAndResetsTheOthersAtOnce) {
  Road road;
  ASSERT_TRUE(road.loaded);
  engine::GameObject* arena = road.Place(180, 50);
  engine::GameObject* lib = road.Place(13, 150);
  road.PlayerAt(0);
  road.Frames(1);
  road.PlayerAt(150);  // near enough for the detailed meshes
  road.Frames(30);     // blocks fall off the unsupported segment
  auto* desc = lib->GetComponent<game::PrefabLib>();
  ASSERT_TRUE(desc->isFit);
  engine::Ref<engine::GameObject> arenaRef(arena);
  engine::Ref<engine::GameObject> parkedDropper(road.pool()->m_dic["181"][0].get());

  auto* car = engine::CreateGameObject("Car")->AddComponent<game::CarMove>();
  car->RecycleLibs();
  EXPECT_TRUE(arena->isPendingDestroy());            // gone from now on
  EXPECT_TRUE(parkedDropper->isPendingDestroy());      // parked copies of the list go too
  EXPECT_FALSE(lib->activeSelf());
  EXPECT_FALSE(desc->isFit);
  EXPECT_TRUE(lib->GetComponent<engine::MeshRenderer>()->enabled());
  for (size_t k = 0; k < desc->AllChilds.size(); ++k) {
    engine::Transform* t = desc->AllChilds[k].get();
    EXPECT_EQ(t->localPosition(), desc->AllChildsOriginPos[k]) << t->gameObject()->name;
    EXPECT_EQ(t->localScale(), desc->AllChildsOriginScale[k]) << t->gameObject()->name;
  }
  for (const auto& mesh : desc->childMeshRenderArray) EXPECT_FALSE(mesh->enabled());
  for (int i = 0; i < lib->transform()->childCount(); ++i) {
    engine::GameObject* child = lib->transform()->GetChild(i)->gameObject();
    if (child->CompareTag("Enemy")) {
      auto* body = child->GetComponent<engine::Rigidbody>();
      EXPECT_FALSE(body->isKinematic());
      EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    }
  }
  // The same frame already hands out a new arena; the old ones are dead slots.
  engine::GameObject* fresh = road.pool()->GetGameObjectInDic("180");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, arena);
  road.Frames(1);
  EXPECT_FALSE(arenaRef);
}

}  // namespace
