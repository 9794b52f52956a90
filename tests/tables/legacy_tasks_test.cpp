// The legacy task table's loader.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/services/TaslAnalysis.h"
#include "game/run/InitData.h"
#include "tables_fixture.h"
#include "tests/support/test_game.h"

namespace {

// Steps a world once with the loader component attached, then looks at the static holder taskData:
// it is set from the default assets, and unset when the achievement file has been removed from a
// copy of them.
TEST(LegacyTasks, LoadedWhenPresentAndUnsetWhenAbsent) {
  {
    tables_test::TableWorld w;
    auto* go = engine::CreateGameObject("Tasks");
    go->AddComponent<game::TaslAnalysis>();
    w.world.Step();
    ASSERT_TRUE(game::InitData::taskData);
    // Kinds 1..9 with 6, 7, 7, 7, 8, 5, 5, 5, 6 tiers, in kind order.
    EXPECT_EQ(game::InitData::taskData->AchievementList.size(), 56u);
    EXPECT_EQ(game::InitData::taskData->AchievementList.at(3).parm1, 50);
    // Kind 1 takes indexes 0 to 5 with its six tiers, so index 6 is the first row of kind 2.
    EXPECT_EQ(game::InitData::taskData->AchievementList.at(6).type, 2);
  }
  tables_test::AssetsCopy copy;
  copy.Remove("TaskDataJson/AchievementJson.json");
  tables_test::TableWorld w(copy.path());
  auto* go = engine::CreateGameObject("Tasks");
  go->AddComponent<game::TaslAnalysis>();
  w.world.Step();
  EXPECT_FALSE(game::InitData::taskData);
}

}  // namespace
