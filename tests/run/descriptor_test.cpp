// The segment descriptor on the real game scene: the plain material and the
// detailed meshes within 200 of the player, and the pull toward the YuJing boss.
#include <gtest/gtest.h>

#include "engine/objects.h"
#include "engine/render.h"
#include "engine/tween.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/PrefabLib.h"
#include "tests/run/road_fixture.h"

namespace {

using road_test::Road;

TEST(SegmentDescriptor, ThePlainMeshFarAwayAndTheDetailedMeshesWithin200) {
  Road road;
  ASSERT_TRUE(road.loaded);
  road.PlayerAt(0);
  engine::GameObject* lib = road.Place(2, 400);
  road.Frames(2);
  auto* desc = lib->GetComponent<game::PrefabLib>();
  auto* own = lib->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(desc->PLayer.get(), road.player);
  EXPECT_EQ(own->sharedMaterial()->resourcePath(), game::PrefabLib::kNormalMaterial);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(desc->isFit);
  ASSERT_FALSE(desc->childMeshRenderArray.empty());
  for (const auto& mesh : desc->childMeshRenderArray) EXPECT_FALSE(mesh->enabled());
  EXPECT_EQ(desc->WithPLayerDic, 400);

  road.PlayerAt(200);  // exactly 200 away: not yet
  road.Frames(1);
  EXPECT_FALSE(desc->isFit);
  road.PlayerAt(200.5f);
  road.Frames(1);
  EXPECT_TRUE(desc->isFit);
  EXPECT_FALSE(own->enabled());
  for (const auto& mesh : desc->childMeshRenderArray) EXPECT_TRUE(mesh->enabled());
}

TEST(SegmentDescriptor, OnceTheYuJingBossIsThereEachSegmentFliesToItOnceAndHides) {
  Road road;
  ASSERT_TRUE(road.loaded);
  road.PlayerAt(0);
  engine::GameObject* a = road.Place(2, 100);
  engine::GameObject* b = road.Place(3, 160);
  road.Frames(2);
  auto* car = engine::CreateGameObject("Car")->AddComponent<game::CarMove>();
  game::DataCtrl::Instance().BossTypeNum = 6;  // another boss: the road stays
  car->isBossBired = true;
  road.Frames(10);
  // (The scene's own look is still fading in: count the segments' moves.)
  EXPECT_FALSE(engine::Tween::IsTweening(a->transform()) || engine::Tween::IsTweening(b->transform()));

  game::DataCtrl::Instance().BossTypeNum = car->YuJingBossNum;
  road.Frames(60);
  EXPECT_EQ(engine::Tween::ActiveCount(), 2);  // one move per segment, not one per frame
  EXPECT_TRUE(engine::Tween::IsTweening(a->transform()));
  road.Frames(4 * 60 - 2);
  EXPECT_TRUE(a->activeSelf());
  road.Frames(3);
  for (engine::GameObject* lib : {a, b}) {
    EXPECT_FALSE(lib->activeSelf());
    EXPECT_EQ(lib->transform()->position(), lib->GetComponent<game::PrefabLib>()->NowManPos);
  }
  EXPECT_EQ(engine::Tween::ActiveCount(), 0);
}

}  // namespace
