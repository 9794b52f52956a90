// The segment pool on the real game scene: the registry's start-up fill, the
// first-request rule, reuse of free copies, destroyed copies, missing
// templates.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/resources.h"
#include "game/core/services/UIRewads.h"
#include "game/run/LibsManager.h"
#include "tests/run/road_fixture.h"

namespace {

using road_test::Road;

int Count(const game::PooledCopies& copies) { return static_cast<int>(copies.size()); }

TEST(SegmentPool, TheRegistryParksOneInactiveCopyOfEverySegmentUnderLibParents) {
  Road road;
  ASSERT_TRUE(road.loaded);
  const game::UIRewads* registry = game::UIRewads::Instance;
  ASSERT_NE(registry, nullptr);
  const int n = static_cast<int>(registry->Libs.size());
  ASSERT_EQ(n, 185);
  ASSERT_EQ(static_cast<int>(road.pool()->m_dic.size()), n);
  for (int id = 1; id <= n; ++id) {
    const auto& copies = road.pool()->m_dic[game::LibsManager::Key(id)];
    ASSERT_EQ(Count(copies), 1) << id;
    engine::GameObject* copy = copies[0].get();
    ASSERT_NE(copy, nullptr) << id;
    EXPECT_FALSE(copy->activeSelf()) << id;
    EXPECT_EQ(copy->name, std::to_string(id) + "(Clone)");
    EXPECT_EQ(copy->transform()->parent(), road.libParents()) << id;
    // entry id - 1 of Libs is the template the pool copies
    EXPECT_EQ(registry->Libs[static_cast<size_t>(id - 1)], game::LibsManager::kFolder + std::to_string(id));
  }
  EXPECT_FALSE(engine::log::CapturedContains("no template"));
}

TEST(SegmentPool, FreeCopiesAreReusedInCreationOrderAndABusyKeyGetsAnotherCopy) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::LibsManager* pool = road.pool();
  const auto& copies = pool->m_dic["7"];
  engine::GameObject* parked = copies[0].get();

  engine::GameObject* first = pool->GetGameObjectInDic("7");
  EXPECT_EQ(first, parked);
  EXPECT_TRUE(first->activeSelf());
  engine::GameObject* second = pool->GetGameObjectInDic("7");  // the first is in use
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->transform()->parent(), road.libParents());
  EXPECT_EQ(Count(copies), 2);

  second->SetActive(false);
  first->SetActive(false);
  EXPECT_EQ(pool->GetGameObjectInDic("7"), first);  // the first free copy in creation order
  EXPECT_EQ(pool->GetGameObjectInDic("7"), second);
  EXPECT_EQ(Count(copies), 2);
}

TEST(SegmentPool, AKeyNeverAskedForParksACopyAndAnswersNothingFirst) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::LibsManager* pool = road.pool();
  pool->m_dic.erase("12");  // as if the registry had not asked for it
  EXPECT_EQ(pool->GetGameObjectInDic("12"), nullptr);
  ASSERT_EQ(Count(pool->m_dic["12"]), 1);
  engine::GameObject* parked = pool->m_dic["12"][0].get();
  EXPECT_FALSE(parked->activeSelf());
  EXPECT_EQ(pool->GetGameObjectInDic("12"), parked);
  EXPECT_TRUE(parked->activeSelf());
}

TEST(SegmentPool, ADestroyedCopyIsADeadSlotAndDeleteTakesOnlyItsOwnKey) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::LibsManager* pool = road.pool();
  engine::GameObject* a = pool->GetGameObjectInDic("114");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(pool->Delete("113", a));  // not listed under that key
  EXPECT_FALSE(pool->Delete("999", a));  // a key never asked for
  EXPECT_TRUE(pool->Delete("114", a));
  EXPECT_TRUE(a->isPendingDestroy());
  EXPECT_FALSE(pool->Delete("114", a));  // already gone
  // The same frame already sees it as gone: a request makes a new copy.
  engine::GameObject* b = pool->GetGameObjectInDic("114");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  road.Frames(1);
  const auto& copies = pool->m_dic["114"];
  ASSERT_EQ(Count(copies), 2);
  EXPECT_EQ(copies[0].get(), nullptr);  // the dead slot stays
  EXPECT_EQ(copies[1].get(), b);
}

TEST(SegmentPool, ASegmentWithoutATemplateIsWarnedOnceAndAnswersNothing) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::LibsManager* pool = road.pool();
  engine::log::StartCapture();
  EXPECT_EQ(pool->GetGameObjectInDic("186"), nullptr);
  EXPECT_EQ(pool->GetGameObjectInDic("186"), nullptr);
  EXPECT_EQ(pool->GetGameObjectInDic("../186"), nullptr);
  int warnings = 0;
  for (const auto& line : engine::log::CapturedLines())
    if (line.text.find("no template \"CreatPrefab/Library/NewLibrary/186\"") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(pool->m_dic.count("186"), 0u);  // still never registered
}

}  // namespace
