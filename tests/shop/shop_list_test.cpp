// The character shop on the real game scene: its list (three items a frame,
// once per scene load, resumed after a close), the tabs, the selection, the
// preview and the trial selection, the stats, and the data store's queries
// of the shop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render.h"
#include "game/core/services/UIRewads.h"
#include "game/meta/CharacterStats.h"
#include "game/meta/MergeUnlockType.h"
#include "tests/shop/shop_fixture.h"

namespace {

using game::MergeUnlockType;
using shop_test::ItemPath;
using shop_test::kShop;
using shop_test::ShopGame;

// The table's row count, fixed by hand. The per-frame counts of the build test, the sum over the
// four tabs and the first index of the appended rows all rest on it, so a row added to the table
// means changing them together.
constexpr int kRows = 14;

// Returns -1 for an object that isn't there, so a wrong path can't pass for an empty tab. Inactive
// objects are found too, which lets the hidden tabs be counted.
int Children(const std::string& path) {
  engine::GameObject* go = ShopGame::Object(path);
  return go ? go->transform()->childCount() : -1;
}

TEST(ShopQueries, TabsOfEveryUnlockKindAndTheWheelsNextCharacter) {
  // Besides the mapped kinds the cases hold values below, between and above them (-3, 4, 1000),
  // which must fall back to DEFAULT.
  struct Case {
    int unlockedType;
    MergeUnlockType tab;
  } cases[] = {{-3, MergeUnlockType::DEFAULT},      {1, MergeUnlockType::DEFAULT},
               {2, MergeUnlockType::ACHIEVEMENT},   {3, MergeUnlockType::DAILY},
               {4, MergeUnlockType::DEFAULT},       {11, MergeUnlockType::DEFAULT},
               {12, MergeUnlockType::STONE},        {13, MergeUnlockType::ACHIEVEMENT},
               {18, MergeUnlockType::ACHIEVEMENT},  {19, MergeUnlockType::WHEEL},
               {20, MergeUnlockType::DEFAULT},      {1000, MergeUnlockType::DEFAULT}};
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::DataCtrl& data = g.data();
  for (const Case& c : cases) EXPECT_EQ(data.GetMergeUnlockType(c.unlockedType), c.tab) << c.unlockedType;
  // The wheel's set by row: 11 first, then 13, then none.
  EXPECT_TRUE(data.CanUnlockCharacterMergeMode());
  EXPECT_EQ(data.GetRadomDialCharacterMergeMode(), 11);
  // Asked twice on purpose: the query uses nothing up, so 11 stays the answer until
  // SetCharacterNewUnlocked marks it.
  EXPECT_EQ(data.GetRadomDialCharacterMergeMode(), 11);
  data.SetCharacterNewUnlocked(11);
  EXPECT_EQ(data.GetRadomDialCharacterMergeMode(), 13);
  data.SetCharacterNewUnlocked(13);
  EXPECT_FALSE(data.CanUnlockCharacterMergeMode());
  // -1 stands for no character left, at the same moment CanUnlockCharacterMergeMode turns false.
  EXPECT_EQ(data.GetRadomDialCharacterMergeMode(), -1);
}

TEST(ShopList, BuiltThreeItemsAFrameIntoTheTabsOfTheirKinds) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::UICharacterList& shop = g.shop();
  shop.OnBtnList();  // the routine runs to its first wait at once
  // The first count is taken before any frame, as OnBtnList has already made three items; the loop
  // then adds one count a frame. The limit of 10 makes a build that never ends fail on the counts
  // instead of hanging.
  std::vector<size_t> counts{shop.allItems.size()};
  while (!shop.ListBuilt() && counts.size() < 10) {
    g.Frames(1);
    counts.push_back(shop.allItems.size());
  }
  // Fourteen rows make four full batches and a last one of two.
  EXPECT_EQ(counts, (std::vector<size_t>{3, 6, 9, 12, 14}));
  EXPECT_EQ(shop.currType, 1);  // past the new-user guide: the achievement tab
  EXPECT_TRUE(ShopGame::Shown(kShop + "/ScrollAchi"));
  EXPECT_FALSE(ShopGame::Shown(kShop + "/btnRandom"));  // the stone tab's
  // The four tabs together must hold one item per row: an item put under two tabs, or under none,
  // breaks the sum.
  EXPECT_EQ(Children(kShop + "/ScrollStone/Content") + Children(kShop + "/ScrollAchi/Content") +
                Children(kShop + "/ScrollWheel/Content") + Children(kShop + "/ScrollDaily/Content"),
            kRows);
  // Paths carry the secondId, not the row: row 12 is Character49. Looking under the full path
  // proves both that the item exists and that it went to the tab of its unlock kind.
  for (const auto& [list, secondId] : std::vector<std::pair<std::string, int>>{
           {"ScrollStone", 1}, {"ScrollStone", 3}, {"ScrollStone", 12}, {"ScrollDaily", 2}, {"ScrollAchi", 4},
           {"ScrollAchi", 49}, {"ScrollWheel", 11}, {"ScrollWheel", 13}})
    EXPECT_NE(ShopGame::Object(ItemPath(list, secondId)), nullptr) << list << " " << secondId;
  EXPECT_EQ(ShopGame::TextOf(kShop + "/btnRandom/randomCost"), "150");
  // A second opening only refreshes.
  shop.OnBtnClose();
  shop.OnBtnList();
  // Time enough for a build wrongly started again to add items, which both counts below would
  // show.
  g.Frames(3);
  EXPECT_EQ(shop.allItems.size(), static_cast<size_t>(kRows));
  EXPECT_EQ(Children(kShop + "/ScrollStone/Content"), 3);
}

TEST(ShopList, AListClosedMidBuildGoesOnAtTheNextOpening) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::UICharacterList& shop = g.shop();
  shop.OnBtnList();
  g.Frames(1);
  // Three items at once and three after one frame, so the close comes with eight rows still to
  // build.
  ASSERT_EQ(shop.allItems.size(), 6u);
  shop.OnBtnClose();
  // Frames pass while the shop is closed: the count must not move, since the build stops with the
  // close.
  g.Frames(3);
  EXPECT_EQ(shop.allItems.size(), 6u);
  shop.RefreshList();  // the items there are only
  // Row 6 is the first one not built yet; ItemAt answers null for it rather than reading past the
  // items.
  EXPECT_EQ(shop.ItemAt(6), nullptr);
  shop.OnBtnList();
  // The eight items left need three batches, so four frames are enough to finish.
  g.Frames(4);
  ASSERT_TRUE(shop.ListBuilt());
  EXPECT_EQ(shop.allItems.size(), static_cast<size_t>(kRows));
  EXPECT_EQ(shop.currType, 1);
  // Checked row by row: a build that began again at row 0 could reach a plausible count and still
  // hold repeated or shifted items.
  for (int i = 0; i < kRows; ++i) {
    const int secondId = g.data().CharacterLists[static_cast<size_t>(i)].secondId;
    ASSERT_NE(shop.ItemAt(i), nullptr);
    EXPECT_EQ(shop.ItemAt(i)->name, "Character" + std::to_string(secondId));
  }
}

TEST(ShopList, DuringTheNewUserGuideTheStoneTabOpensFirst) {
  runctl_test::Launch g({{"UserGuideDone", 0}, {"UserGuideStep", 4}, {"MergeMaxLevel", 2}, {"currentLevel", 2}});
  ASSERT_TRUE(g.ok);
  // ShopGame's lookups are static, so they serve a plain Launch too.
  auto* shop = ShopGame::Component<game::UICharacterList>(kShop);
  ASSERT_NE(shop, nullptr);
  shop->OnBtnList();
  g.Frames(6);
  EXPECT_EQ(shop->currType, 0);
  EXPECT_TRUE(ShopGame::Shown(kShop + "/btnRandom"));
  EXPECT_EQ(g.data().UserGuideStep, 5);  // opening the list is the guide's step
}

TEST(ShopTabs, TheTabShownAgainChangesNothingAndTheRandomBuyFollowsTheStoneTab) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  ASSERT_TRUE(g.OpenShop());
  // The close button moves with the random-buy button: its x is -150 while that button is shown on
  // the stone tab and 0 on the others.
  engine::Transform* close = ShopGame::Object(kShop + "/btnClose")->transform();
  EXPECT_FLOAT_EQ(close->localPosition().x, 0);
  ASSERT_TRUE(g.Tap(kShop + "/OnBtnType0"));
  EXPECT_EQ(g.shop().currType, 0);
  EXPECT_TRUE(ShopGame::Shown(kShop + "/ScrollStone"));
  EXPECT_FALSE(ShopGame::Shown(kShop + "/ScrollAchi"));
  EXPECT_TRUE(ShopGame::Shown(kShop + "/OnBtnType0/Selected"));
  EXPECT_FALSE(ShopGame::Shown(kShop + "/OnBtnType1/Selected"));
  EXPECT_TRUE(ShopGame::Shown(kShop + "/btnRandom"));
  EXPECT_FLOAT_EQ(close->localPosition().x, -150);
  ASSERT_TRUE(g.Tap(kShop + "/OnBtnType0"));
  EXPECT_EQ(g.shop().currType, 0);
  ASSERT_TRUE(g.Tap(kShop + "/OnBtnType2"));
  EXPECT_TRUE(ShopGame::Shown(kShop + "/ScrollWheel"));
  EXPECT_FALSE(ShopGame::Shown(kShop + "/btnRandom"));
  EXPECT_FLOAT_EQ(close->localPosition().x, 0);
}

TEST(ShopSelection, APreviewChangesNothingAndTheCloseBringsTheSelectedBack) {
  ShopGame g({{"characterStateNew4", 0}});
  ASSERT_TRUE(g.ok);
  ASSERT_TRUE(g.OpenShop());
  game::UICharacterList& shop = g.shop();
  // Taken before the tap, because the selected character's marker is read from this item's first
  // child.
  engine::GameObject* selected = shop.ItemAt(0);
  ASSERT_TRUE(g.Tap(ItemPath("ScrollAchi", 4)));
  // currCharacter is a row index, so the item with secondId 4 is row 3. The preview moves this
  // index and leaves SelectedCharacter at row 0.
  EXPECT_EQ(shop.currCharacter, 3);
  EXPECT_EQ(g.data().SelectedCharacter, 0);
  EXPECT_FALSE(selected->transform()->GetChild(0)->gameObject()->activeSelf());  // the marker hides
  EXPECT_TRUE(shop.resumePreBGM);
  EXPECT_EQ(ShopGame::TextOf(kShop + "/Desc/CName"), "???");
  EXPECT_TRUE(ShopGame::Shown(kShop + "/conditionObj"));
  EXPECT_FALSE(ShopGame::Shown(kShop + "/btnUpgrade"));
  // The preview's model wears the not-unlocked material.
  engine::GameObject* model = g.utils().charObject[3].get();
  ASSERT_TRUE(model && model->activeSelf());
  auto* body = model->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->sharedMaterial(), game::UIRewads::Instance->NotUnlockModleMaterial.get());
  shop.OnBtnClose();
  EXPECT_FALSE(shop.resumePreBGM);
  EXPECT_EQ(g.data().SelectedCharacter, 0);
  EXPECT_TRUE(g.utils().charObject[0]->activeSelf());
  EXPECT_FALSE(model->activeSelf());
  // The model stays alive, hidden, after the close, so it has to give the locked material back;
  // otherwise it would still wear it when shown again.
  EXPECT_NE(body->sharedMaterial(), game::UIRewads::Instance->NotUnlockModleMaterial.get());
  // The stored id is a secondId, so row 0 is stored as 1.
  EXPECT_EQ(g.Pref("selectedCharacterId"), 1);
}

TEST(ShopSelection, ACharacterOnTrialIsSelectableInMemoryOnly) {
  // A list is stored as its length under the key and one entry under the key plus each index: here
  // one entry, secondId 9, which is row 8.
  ShopGame g({{"CharacterTrialListIntList", 1}, {"CharacterTrialListIntList0", 9}});
  ASSERT_TRUE(g.ok);
  ASSERT_TRUE(g.OpenShop());
  const std::string item = ItemPath("ScrollAchi", 9);
  EXPECT_TRUE(ShopGame::Shown(item + "/TrialTag"));
  EXPECT_FALSE(ShopGame::Shown(item + "/Lock"));
  EXPECT_TRUE(ShopGame::Shown(item + "/Portrait"));
  ASSERT_TRUE(g.Tap(item));
  EXPECT_EQ(g.data().SelectedCharacter, 8);
  EXPECT_EQ(g.data().TrialCharId, 9);
  EXPECT_TRUE(ShopGame::Shown(item + "/Selected"));
  EXPECT_TRUE(ShopGame::Shown(kShop + "/conditionObj"));  // its unlock condition
  EXPECT_FALSE(ShopGame::Shown(kShop + "/btnUpgrade"));   // no upgrades on trial
  // Tapping a character on trial is a real selection, not a preview, so the flag that a preview
  // sets stays off.
  EXPECT_FALSE(g.shop().resumePreBGM);
  EXPECT_EQ(g.Pref("selectedCharacterId"), 1);
  EXPECT_FALSE(g.HasStored("TrialCharId"));
}

TEST(ShopStats, TheRowsStatsAtTheStoredNextAndMaximumLevels) {
  ShopGame g({{"CharacterLvUp1", 3}});
  ASSERT_TRUE(g.ok);
  ASSERT_TRUE(g.OpenShop());
  const game::CharacterList& r = g.data().CharacterLists[0];
  // Power (80 + 2 x 3) x 1.2, charge 60 - 2 x 3, rate 0.2 x 100, speed 22 + 0.5 x 3.
  EXPECT_EQ(ShopGame::TextOf(kShop + "/Desc/Power/Value"), "103.20");
  EXPECT_EQ(ShopGame::TextOf(kShop + "/Desc/Charge/Value"), "54.00");
  EXPECT_EQ(ShopGame::TextOf(kShop + "/Desc/Rate/Value"), "20.00");
  EXPECT_EQ(ShopGame::TextOf(kShop + "/Desc/Speed/Value"), "23.50");
  EXPECT_EQ(ShopGame::TextOf(kShop + "/Desc/CName"), "小蓝");
  g.Seconds(0.6f);  // the bars' tweens
  const float scale = g.data().ThrowForceMax;
  ASSERT_GT(scale, 0);
  auto fill = [](const std::string& bar) { return ShopGame::Component<engine::Image>(bar)->fillAmount(); };
  // The three bars show levels 3, 6 and 10: the step after a stored 3 is 6, not 4. By the formula
  // above that is 103.2, 110.4 and 120, each divided by the scale.
  EXPECT_NEAR(fill(kShop + "/Desc/Power/Bar/Now"), game::CharacterStats::Power(r, 3) / scale, 1e-4);
  EXPECT_NEAR(fill(kShop + "/Desc/Power/Bar/Next"), game::CharacterStats::Power(r, 6) / scale, 1e-4);
  EXPECT_NEAR(fill(kShop + "/Desc/Power/Bar/Max"), game::CharacterStats::Power(r, 10) / scale, 1e-4);
  // A scale of 0 empties the bar instead of dividing by it.
  g.data().ThrowForceMax = 0;
  g.shop().UpdateDesc(0, true);
  g.Seconds(0.6f);
  // Compared exactly: an infinity or a NaN from a division by 0 would fail here.
  EXPECT_EQ(fill(kShop + "/Desc/Power/Bar/Now"), 0.0f);
}

TEST(ShopList, ALongListKeepsOnlyTheRowsNearItsWindowActive) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  std::vector<game::CharacterList>& rows = g.data().CharacterLists;
  for (int i = kRows; i < 90; ++i) {  // stone-tab rows past the table's
    // A copy of row 0 keeps its unlock kind, which sends the added rows to the stone tab. The new
    // secondId keeps the item names unique, as in Character1014.
    game::CharacterList r = rows[0];
    r.id = i;
    r.secondId = 1000 + i;
    rows.push_back(r);
  }
  game::UICharacterList& shop = g.shop();
  shop.OnBtnList();
  // The shop opens on the achievement tab, so the stone tab has to be chosen before its rows are
  // laid out in view.
  shop.OnBtnType(0);
  // Ninety rows at three a frame take 30 batches; the rest is margin.
  g.Frames(40);
  ASSERT_TRUE(shop.ListBuilt());
  engine::Transform* items = shop.scrollStoneParent.get();
  ASSERT_EQ(items->childCount(), 79);  // 1, 3, 12 and the 76 added
  auto active = [&] {
    std::vector<int> on;
    for (int i = 0; i < items->childCount(); ++i)
      if (items->GetChild(i)->gameObject()->activeSelf()) on.push_back(i);
    return on;
  };
  std::vector<int> top = active();
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.front(), 0);
  EXPECT_LT(top.size(), 30u);
  auto* scroll = ShopGame::Component<engine::ScrollRect>(kShop + "/ScrollStone");
  scroll->SetVerticalNormalizedPosition(0);  // the bottom
  g.Frames(2);
  std::vector<int> bottom = active();
  ASSERT_FALSE(bottom.empty());
  EXPECT_EQ(bottom.back(), 78);
  // The two windows must not overlap, which shows that rows left behind are switched off and not
  // just that new ones are switched on.
  EXPECT_GT(bottom.front(), top.back());
  // A row back on view can be tapped again.
  scroll->SetVerticalNormalizedPosition(1);
  g.Frames(2);
  // The same rows as at first: which ones are active follows from the scroll position, not from
  // the way there.
  EXPECT_EQ(active(), top);
  ASSERT_TRUE(g.Tap(ItemPath("ScrollStone", 3)));
  EXPECT_EQ(shop.currCharacter, 2);
}

}  // namespace
