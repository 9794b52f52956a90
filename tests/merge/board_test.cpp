// The merge board on the real game scene: drops by where the finger lifts
// (merge, swap, move, recycle, and the drops that change nothing), the new
// highest level, dimming while a drag runs, and the tile pools on a hidden
// board.
#include <gtest/gtest.h>

#include <set>

#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/ui_widgets.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeItem.h"
#include "game/merge/MergeItemPool.h"
#include "game/merge/MergeUtils.h"
#include "tests/merge/merge_fixture.h"
#include "tests/support/started_world.h"

namespace {

using game::DataCtrl;
using merge_test::BoardGame;
using merge_test::GuideDone;
using merge_test::kBoard;

constexpr int kRecycle = -2;  // drop targets that are no slot
constexpr int kRole = -3;
constexpr int kNowhere = -4;

// Where a case's finger lifts.
engine::Vector2 Target(BoardGame& b, int to) {
  if (to == kRecycle) return b.Centre(kBoard + "/Recycle");
  if (to == kRole) return b.Centre(kBoard + "/Role");
  if (to == kNowhere) return b.Centre(kBoard + "/IncomeText");
  return b.SlotCentre(to);
}

TEST(MergeDrop, EveryRowOfTheDropTable) {
  struct Case {
    const char* name;
    int M;
    std::map<int, int> slots;      // stored codes beside the four open slots
    int from, to;
    std::map<int, int> after;      // codes changed by the drop (nothing when empty)
    int maxAfter;
    long coinsGained;
    bool merged = false;  // "merge_skin" sent
  };
  const Case cases[] = {
      {"merge below the highest level", 5, {{1, 2}, {2, 2}}, 1, 2, {{1, 0}, {2, 3}}, 5, 0, true},
      {"merge at M = 1", 1, {{1, 1}, {2, 1}}, 1, 2, {{1, 0}, {2, 2}, {0, 0}}, 2, 0, true},
      {"swap", 2, {{1, 1}, {2, 2}}, 1, 2, {{1, 2}, {2, 1}}, 2, 0},
      {"move", 2, {{1, 1}}, 1, 5, {{1, 0}, {5, 1}}, 2, 0},
      {"recycle pays recycleCoins", 2, {{1, 2}}, 1, kRecycle, {{1, 0}}, 2, 75},
      {"swap at M = 1: nothing", 1, {{1, 1}, {2, 2}}, 1, 2, {}, 1, 0},
      {"move at M = 1: nothing", 1, {{1, 1}}, 1, 5, {}, 1, 0},
      {"recycle at M = 1: nothing", 1, {{1, 1}}, 1, kRecycle, {}, 1, 0},
      {"onto a locked slot: nothing", 3, {{1, 3}}, 1, 0, {}, 3, 0},
      {"onto a big box: nothing", 3, {{1, 3}, {5, -1002}}, 1, 5, {}, 3, 0},
      {"onto a small box: nothing", 3, {{1, 3}, {5, -10002}}, 1, 5, {}, 3, 0},
      {"onto its own slot: nothing", 3, {{1, 3}}, 1, 1, {}, 3, 0},
      {"onto the character area: nothing", 3, {{1, 3}}, 1, kRole, {}, 3, 0},
      {"nowhere: nothing", 3, {{1, 3}}, 1, kNowhere, {}, 3, 0},
      {"two weapons of the top level stay two", 30, {{1, 30}, {2, 30}}, 1, 2, {}, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    merge_test::Save save = GuideDone(c.M);
    for (const auto& [slot, code] : c.slots) save.Slot(slot, code);
    BoardGame b(save);
    const std::vector<int> before = b.Codes();
    const mpz_class coins = DataCtrl::Instance().CoinsAmount;
    const size_t saves = b.Saves();
    const size_t merges = b.Events("merge_skin").size();
    const engine::Vector2 to = c.to == c.from ? b.SlotCentre(c.from) + engine::Vector2(30, 0) : Target(b, c.to);
    b.DragTo(c.from, to);
    std::vector<int> want = before;
    for (const auto& [slot, code] : c.after) want[slot] = code;
    EXPECT_EQ(b.Codes(), want);
    for (int slot = 0; slot < 12; ++slot)
      EXPECT_EQ(b.game().PrefInt("MergePosObj" + std::to_string(slot), -1), want[slot]) << slot;
    EXPECT_EQ(DataCtrl::Instance().MergeMaxLevel, c.maxAfter);
    EXPECT_EQ(DataCtrl::Instance().CoinsAmount - coins, c.coinsGained);
    // A change is stored with one flush; a drop that changes nothing stores nothing.
    EXPECT_EQ(b.Saves() - saves, c.after.empty() ? 0u : 1u);
    EXPECT_EQ(b.Events("merge_skin").size() - merges, c.merged ? 1u : 0u);
    EXPECT_EQ(b.Active(kBoard + "/MergeNewLevel"), c.maxAfter > c.M);  // only a new highest level greets
    // Every tile stands at full alpha again, and each slot's tile matches its code.
    auto* utils = game::MergeUtils::Instance.get();
    for (int slot = 0; slot < 12; ++slot) {
      engine::GameObject* tile = utils->mergeItemLists[slot].get();
      EXPECT_EQ(tile != nullptr, want[slot] > 0 || want[slot] < -1000) << slot;
      if (auto* item = tile ? tile->GetComponent<game::MergeItem>() : nullptr) {
        EXPECT_EQ(item->itemImage->color.a, 1.0f) << slot;
        EXPECT_EQ(item->index, slot);
      }
    }
  }
}

// A merge that reaches a new highest level: the level stored, its weapon
// unlocked and chosen for the runs, the lowest locked slot opened, the
// new-level pop-up shown, "merge_skin" sent; all stored in one flush.
TEST(MergeDrop, ANewHighestLevelUnlocksAndEquips) {
  BoardGame b(GuideDone(3).Slot(1, 3).Slot(2, 3).Slot(3, 0));
  DataCtrl& d = DataCtrl::Instance();
  const int secondId = d.AmmoLists[3].secondId;
  const size_t saves = b.Saves();
  b.Drag(1, 2);
  EXPECT_EQ(b.Code(1), 0);
  EXPECT_EQ(b.Code(2), 4);
  EXPECT_EQ(d.MergeMaxLevel, 4);
  EXPECT_EQ(d.SelectedAmmo, 3);
  EXPECT_EQ(b.Code(0), 0);   // the lowest locked slot; slot 3 was open already
  EXPECT_EQ(b.Code(4), -1);
  EXPECT_EQ(b.Saves() - saves, 1u);
  auto saved = testsupport::OpenSaved(b.dataDir());
  EXPECT_EQ(saved->GetInt("MergeMaxLevel"), 4);
  EXPECT_EQ(saved->GetInt("ammoState" + std::to_string(secondId)), 1);
  EXPECT_EQ(saved->GetInt("MergePosObj0", -1), 0);
  EXPECT_TRUE(b.Active(kBoard + "/MergeNewLevel"));
  const auto events = b.Events("merge_skin");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].params.at("skin_lev"), "3");
  EXPECT_EQ(events[0].params.at("aflev"), "4");
  // The pop-up's collect pays the level's stones.
  const int stones = d.StonesAmount;
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergeNewLevel/BtnGet"));
  EXPECT_EQ(d.StonesAmount, stones + d.MergeBaseLists[3].adStones);
  EXPECT_FALSE(b.Active(kBoard + "/MergeNewLevel"));
}

TEST(MergeDrop, WithNoLockedSlotLeftNoneOpens) {
  merge_test::Save save = GuideDone(3);
  for (int slot = 0; slot < 12; ++slot) save.Slot(slot, 0);
  save.Slot(1, 3).Slot(2, 3);
  BoardGame b(save);
  b.Drag(1, 2);
  EXPECT_EQ(b.Code(2), 4);
  for (int slot : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(b.Code(slot), 0) << slot;
}

// While a weapon is dragged, slots of its level keep full brightness,
// locked slots stay as they are and every other slot is dimmed; the picture
// follows the finger.
TEST(MergeDrag, DimsOtherLevelsAndFollowsTheFinger) {
  BoardGame b(GuideDone(3).Slot(1, 2).Slot(2, 2).Slot(5, 3).Slot(3, 0));
  auto alpha = [](int slot) {
    return engine::Find(kBoard + "/MergePositions/MergePos" + std::to_string(slot))->GetComponent<engine::Image>()->color.a;
  };
  auto tileAlpha = [](int slot) {
    return game::MergeUtils::Instance->mergeItemLists[slot]->GetComponent<game::MergeItem>()->itemImage->color.a;
  };
  const engine::Vector2 from = b.SlotCentre(1);
  b.finger().Down(from);
  b.finger().Move(from + engine::Vector2(40, -25));
  EXPECT_TRUE(b.board().isDraging);
  EXPECT_FLOAT_EQ(alpha(2), 1.0f);         // same level
  EXPECT_FLOAT_EQ(alpha(5), 100.0f / 255);  // another level
  EXPECT_FLOAT_EQ(tileAlpha(5), 100.0f / 255);
  EXPECT_FLOAT_EQ(alpha(3), 100.0f / 255);  // empty
  EXPECT_FLOAT_EQ(alpha(0), 10.0f / 255);   // locked, as it was
  EXPECT_FLOAT_EQ(tileAlpha(1), 100.0f / 255);
  ASSERT_TRUE(b.Active(kBoard + "/ImageDrag"));
  const engine::Vector2 shown = b.Centre(kBoard + "/ImageDrag");
  EXPECT_NEAR(shown.x, from.x + 40, 0.5f);
  EXPECT_NEAR(shown.y, from.y - 25, 0.5f);
  b.finger().Up();
  EXPECT_FALSE(b.Active(kBoard + "/ImageDrag"));
  EXPECT_FLOAT_EQ(alpha(5), 1.0f);
  EXPECT_FLOAT_EQ(tileAlpha(5), 1.0f);
  EXPECT_FLOAT_EQ(alpha(0), 10.0f / 255);
}

// The clocks place tiles while the board is closed (its tiles then inactive
// in the scene): no placed tile is ever handed out again.
TEST(MergePool, AHiddenBoardNeverReusesAPlacedTile) {
  merge_test::Save save = GuideDone(3);
  for (int slot = 0; slot < 12; ++slot) save.Slot(slot, 0);
  BoardGame b(save);
  auto place = [&b](int slot) { b.board().ShowOneItem(slot, slot % 3 == 2 ? -1001 : 1 + slot % 2); };
  for (int slot = 0; slot < 6; ++slot) place(slot);
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnClose"));
  EXPECT_FALSE(b.Active(kBoard));
  EXPECT_FALSE(game::MergeDataCtrl::Instance->MergeItemActive);
  game::MergeItemPool::Instance->currentIndex = 0;  // the search starts at the tiles placed first
  for (int slot = 6; slot < 12; ++slot) place(slot);
  std::set<engine::GameObject*> tiles;
  for (int slot = 0; slot < 12; ++slot) {
    engine::GameObject* tile = game::MergeUtils::Instance->mergeItemLists[slot].get();
    ASSERT_TRUE(tile) << slot;
    EXPECT_TRUE(tile->activeSelf());
    tiles.insert(tile);
  }
  EXPECT_EQ(tiles.size(), 12u);
  ASSERT_TRUE(b.finger().Tap("Canvas/UIMenu/BtnIdle"));
  EXPECT_TRUE(b.Active(kBoard + "/MergeItemPool"));
  for (engine::GameObject* tile : tiles) EXPECT_TRUE(tile->activeInHierarchy());
}

// A pool with every tile in use grows by one tile at the requested place,
// unless its size is locked.
TEST(MergePool, GrowsAtTheRequestedPlaceUnlessLocked) {
  BoardGame b(GuideDone(3));
  game::MergeItemPool& pool = *game::MergeItemPool::Instance;
  ASSERT_EQ(pool.pooledObjects.size(), 12u);
  ASSERT_EQ(pool.pooledSmallObjects.size(), 12u);
  ASSERT_EQ(pool.pooledBigObjects.size(), 12u);
  std::set<engine::GameObject*> taken;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* tile = pool.GetPooledObject({0, 0, 0});
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->activeSelf());  // the caller activates it
    tile->SetActive(true);
    taken.insert(tile);
  }
  EXPECT_EQ(taken.size(), 12u);
  const engine::Vector3 at(125, -270, 0);
  engine::GameObject* grown = pool.GetPooledObject(at);
  ASSERT_TRUE(grown);
  EXPECT_FALSE(taken.count(grown));
  EXPECT_EQ(grown->transform()->parent(), pool.transform());
  EXPECT_EQ(grown->transform()->localPosition(), at);
  EXPECT_EQ(pool.pooledObjects.size(), 13u);
  grown->SetActive(true);
  pool.lockPoolSize = true;
  EXPECT_EQ(pool.GetPooledObject(at), nullptr);
  EXPECT_EQ(pool.pooledObjects.size(), 13u);
}

// An automatic merge during a drag cancels it: the release neither merges
// nor moves.
TEST(MergeDrag, AnAutomaticMergeCancelsTheDrag) {
  BoardGame b(GuideDone(3).Slot(1, 2).Slot(2, 2).Slot(5, 1).Slot(6, 1).Coins("0"));
  const engine::Vector2 from = b.SlotCentre(1);
  b.finger().Down(from);
  b.finger().Move(b.SlotCentre(2));
  game::MergeDataCtrl::Instance->isAutoMerge = true;
  b.board().AutoMerge();  // merges slots 1 and 2 (the first pair) into slot 1
  EXPECT_EQ(b.Code(1), 3);
  EXPECT_EQ(b.Code(2), 0);
  b.finger().Move(b.SlotCentre(5));
  b.finger().Up();
  b.Frames(1);
  EXPECT_EQ(b.Code(5), 1);
  EXPECT_EQ(b.Code(6), 1);
  EXPECT_EQ(b.Code(1), 3);
}

}  // namespace
