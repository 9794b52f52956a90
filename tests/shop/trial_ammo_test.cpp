// The trial offer (its gate, the grant, a video character's trial count,
// the refusal, a handler run twice, a relaunch) and the weapon list, stats
// panel and showcase, on the real game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/AmmoAttr.h"
#include "game/meta/AmmoMod.h"
#include "tests/shop/shop_fixture.h"

namespace {

using runctl_test::operator+;

using runctl_test::Stored;
using shop_test::kAmmo;
using shop_test::kDrops;
using shop_test::kTrial;
using shop_test::ShopGame;

// Every locked character but `left` owned, the wheel's two on the trial list:
// `left` is the only candidate and a wheel character is still locked.
Stored OnlyCandidate(int left) {
  // The trial list is stored as its length and one key per index. Being on it rules 11 and 13 out
  // as candidates, while their missing state keeps them locked, as the offer's gate requires.
  Stored s{{"BoxDropShiYong", 1}, {"CharacterTrialListIntList", 2}, {"CharacterTrialListIntList0", 11},
           {"CharacterTrialListIntList1", 13}};
  // The free character 1 needs no entry, and 11 and 13 are left out so that they stay locked. With
  // left = 49, ids 2 to 10 and 12 are stored as owned and 49 remains.
  for (int id : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 49})
    if (id != left) s.push_back({"characterStateNew" + std::to_string(id), 1});
  return s;
}

// The same storage form for a list of any length: {2, 3} gives the length 2 and the entries 2 and
// 3 under the indexes 0 and 1. Joined to other stored values with +.
Stored TrialList(const std::vector<int>& ids) {
  Stored s{{"CharacterTrialListIntList", static_cast<int>(ids.size())}};
  for (size_t i = 0; i < ids.size(); ++i) s.push_back({"CharacterTrialListIntList" + std::to_string(i), ids[i]});
  return s;
}

TEST(TrialOffer, ShowsOnlyWithABoxALockedWheelCharacterAndACandidate) {
  // The second case meets all three conditions; each of the others takes a single one away, so a
  // failure names the condition that broke.
  struct Case {
    const char* name;
    Stored stored;
    bool shown;
  } cases[] = {
      {"no trial box", {}, false},
      {"a trial box", {{"BoxDropShiYong", 1}}, true},
      {"the wheel's characters owned", {{"BoxDropShiYong", 1}, {"characterStateNew11", 1}, {"characterStateNew13", 1}},
       false},
      {"every candidate on the trial list",
       Stored{{"BoxDropShiYong", 1}} + TrialList({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 49}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopGame g(c.stored);
    ASSERT_TRUE(g.ok);
    g.Frames(3);  // the menu's chain ends with the offer
    EXPECT_EQ(ShopGame::Shown(kTrial), c.shown);
    // The first case stores no box, so its count reads as the default 0; in the others the box
    // must still be there whether or not the offer was shown.
    EXPECT_EQ(g.Pref("BoxDropShiYong", 0), c.stored.empty() ? 0 : 1);  // showing consumes nothing
    if (c.shown) {
      // One showing reports one event.
      EXPECT_EQ(g.EventParams("gt_ad_button_show").size(), 1u);
      ASSERT_NE(g.trial().rewardObject->childCount(), 0);
    }
  }
}

TEST(TrialOffer, AcceptingAVideoCharacterCountsItsTrialVideoAndGrantsOnce) {
  {
    SCOPED_TRACE("the first trial video of three");
    ShopGame g(OnlyCandidate(49));
    ASSERT_TRUE(g.ok);
    g.Frames(3);
    ASSERT_TRUE(ShopGame::Shown(kTrial));
    // With a single candidate the pick can't vary, so the ids below can be fixed.
    EXPECT_EQ(g.trial().TempTrialID, 49);
    ASSERT_TRUE(g.Tap(kTrial + "/OnBtnTrial"));
    g.VideoFrames();
    EXPECT_FALSE(ShopGame::Shown(kTrial));
    EXPECT_EQ(g.Pref("TrialCharId"), 49);
    EXPECT_EQ(g.Pref("charSpecificVideoAdsAmount49"), 1);
    // The two wheel characters were on the list already; 49 is the third entry.
    EXPECT_EQ(g.Pref("CharacterTrialListIntList"), 3);
    EXPECT_EQ(g.Pref("BoxDropShiYong"), 0);
    // SelectedCharacter is a row index, and 49 is row 12. The stored selection keeps secondId 1,
    // since a trial changes the selection in memory alone.
    EXPECT_EQ(g.data().SelectedCharacter, 12);
    EXPECT_EQ(g.Pref("selectedCharacterId"), 1);
    // One video of three unlocks nothing yet, so no reward pop-up appears.
    EXPECT_FALSE(ShopGame::Shown(kDrops));
    EXPECT_EQ(g.Placements(), std::vector<std::string>{"106"});
    // The close handler run again grants nothing more.
    g.trial().isRewarded = true;
    // The reward flag was set by hand just before, so the second run can't be turned away by a
    // false flag: it has to notice that the trial was already granted.
    g.trial().AdsCallback();
    EXPECT_EQ(g.Pref("charSpecificVideoAdsAmount49"), 1);
    EXPECT_EQ(g.Pref("CharacterTrialListIntList"), 3);
    // The trial's selection is not stored: the next launch selects the stored character.
    ASSERT_TRUE(g.Relaunch());
    EXPECT_EQ(g.data().SelectedCharacter, 0);
    // The trial itself is stored and survives the relaunch; just the selection goes back.
    EXPECT_EQ(g.data().TrialCharId, 49);
  }
  {
    SCOPED_TRACE("the trial video that completes the count");
    // Two of the three videos are stored as seen, so the trial video is the third and also unlocks
    // the character for good.
    ShopGame g(OnlyCandidate(49) + Stored{{"charSpecificVideoAdsAmount49", 2}});
    ASSERT_TRUE(g.ok);
    g.Frames(3);
    ASSERT_TRUE(g.Tap(kTrial + "/OnBtnTrial"));
    g.VideoFrames();
    EXPECT_EQ(g.Pref("charSpecificVideoAdsAmount49"), 3);
    ASSERT_TRUE(ShopGame::Shown(kDrops));
    EXPECT_EQ(ShopGame::TextOf(kDrops + "/Box/RewardAmount"), "人物商店视频解锁");
    EXPECT_EQ(g.Pref("characterStateNew49"), 1);  // credited as the pop-up shows it
    EXPECT_EQ(g.data().SelectedCharacter, 12);
    EXPECT_EQ(g.EventParams("videoSkinUnlock").size(), 1u);
  }
}

TEST(TrialOffer, TheRefusalResetsTheBoxAndReportsWhetherAVideoWasAsked) {
  // Each pass launches a new game, so the box and the event log start fresh.
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "after asking" : "without asking");
    ShopGame g({{"BoxDropShiYong", 1}}, {.video = "close"});
    ASSERT_TRUE(g.ok);
    g.Frames(3);
    if (asked) {
      ASSERT_TRUE(g.Tap(kTrial + "/OnBtnTrial"));
      g.VideoFrames();
      EXPECT_TRUE(ShopGame::Shown(kTrial));  // closed without the reward: the offer stands
    }
    ASSERT_TRUE(g.Tap(kTrial + "/OnBtnClose"));
    EXPECT_FALSE(ShopGame::Shown(kTrial));
    // Refusing uses up the box, although nothing was granted.
    EXPECT_EQ(g.Pref("BoxDropShiYong"), 0);
    EXPECT_FALSE(g.HasStored("TrialCharId"));
    const std::vector<std::string> results = g.EventParams("gt_ad_show_result");
    // Asking for a video that ends without its reward must not add a result of its own: the one
    // event comes with the refusal. The size is asserted first because results[0] is read next.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].find(asked ? "拉起广告" : "关闭页面"), std::string::npos) << results[0];
  }
}

TEST(WeaponList, BuiltThreeAFrameAndATapSelectsOnlyAnUnlockedWeapon) {
  ShopGame g({{"ammoState102", 1}});
  ASSERT_TRUE(g.ok);
  game::AmmoSelection& list = g.ammo();
  engine::Transform* items = list.ammoScrollParent.get();
  list.OnBtnList();
  // OnBtnList makes the first three items before it returns, so the first count needs no frame.
  // Thirty weapons then take nine more frames, and the limit of 20 ends a build that never
  // finishes.
  std::vector<int> counts{items->childCount()};
  while (!list.ListBuilt() && counts.size() < 20) {
    g.Frames(1);
    counts.push_back(items->childCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
  const std::string item = kAmmo + "/AmmoList/Content/Ammo";
  EXPECT_TRUE(ShopGame::Shown(item + "101/Selected"));
  EXPECT_TRUE(ShopGame::Shown(item + "102/NewDot"));
  EXPECT_TRUE(ShopGame::Shown(item + "105/Lock"));
  EXPECT_EQ(ShopGame::Component<engine::Image>(item + "105")->color, engine::Color::black());
  g.Frames(1);  // the last frame of the routine shows the selected weapon
  EXPECT_EQ(ShopGame::TextOf(kAmmo + "/lvText"), "LV:1  水枪");
  // A locked weapon is inspected.
  ASSERT_TRUE(g.Tap(item + "105"));
  // currAmmo is the weapon being looked at and SelectedAmmo the one in use, both row indexes: the
  // item 105 is row 4. A locked weapon moves the first alone.
  EXPECT_EQ(list.currAmmo, 4);
  EXPECT_EQ(g.data().SelectedAmmo, 0);
  EXPECT_TRUE(ShopGame::Shown(kAmmo + "/unlockText"));
  EXPECT_TRUE(ShopGame::Shown(item + "101/Selected"));
  EXPECT_EQ(ShopGame::TextOf(kAmmo + "/lvText"), "LV:5  双枪");
  // The default of 101 also lets the check pass when nothing has been stored yet.
  EXPECT_EQ(g.Pref("selectedAmmoSecondId", 101), 101);
  // An unlocked one is selected; its dot is seen.
  ASSERT_TRUE(g.Tap(item + "102"));
  EXPECT_EQ(g.data().SelectedAmmo, 1);
  EXPECT_EQ(g.Pref("selectedAmmoSecondId"), 102);
  // Stored under the weapon's own id, so the new-weapon dot stays away once seen.
  EXPECT_EQ(g.Pref("AMMOSelectedDone102"), 1);
  EXPECT_FALSE(ShopGame::Shown(item + "102/NewDot"));
  EXPECT_FALSE(ShopGame::Shown(item + "101/Selected"));
  EXPECT_TRUE(ShopGame::Shown(item + "102/Selected"));
  EXPECT_FALSE(ShopGame::Shown(kAmmo + "/unlockText"));
  game::AmmoMod* showcase = game::AmmoMod::Instance.get();
  ASSERT_NE(showcase, nullptr);
  // The showcase's models stand in row order, so row 1 is child 1.
  EXPECT_EQ(showcase->currWeapon.get(), showcase->weapons->GetChild(1));
  // The one selected, tapped again, stays selected.
  ASSERT_TRUE(g.Tap(item + "102"));
  // Here the previous and the new weapon are the same object: clearing the old one after showing
  // the new would leave no marker and no model.
  EXPECT_TRUE(ShopGame::Shown(item + "102/Selected"));
  EXPECT_EQ(showcase->currWeapon.get(), showcase->weapons->GetChild(1));
  EXPECT_TRUE(showcase->currWeapon->gameObject()->activeSelf());
}

TEST(WeaponStats, CombatPowerRateRangeAndBarsOfAWeaponRow) {
  // The expected power is hp x attack x rate x range / 1000, with range = speed x lifetime and the
  // rate cut to a whole number. First row: 1 / 0.3 gives 3, 40 x 0.8 gives 32, and 500 x 60 x 3 x
  // 32 / 1000 = 2880; the uncut rate would give 3200. An interval of 0 gives rate 0, and the last
  // row needs more than 32 bits.
  struct Case {
    const char* name;
    float interval, speed, lifetime;
    int hp, atk;
    const char* power;
    int rate, range;
  } cases[] = {
      {"the documented row", 0.3f, 40, 0.8f, 500, 60, "2880", 3, 32},
      {"a fire interval of 0", 0, 40, 0.8f, 500, 60, "0", 0, 32},
      {"past 32 bits", 0.01f, 1000, 10, 100000, 100000, "10000000000000", 100, 10000},
  };
  ShopGame g;
  ASSERT_TRUE(g.ok);
  auto* panel = ShopGame::Component<game::AmmoAttr>(kAmmo + "/AmmoAttr");
  ASSERT_NE(panel, nullptr);
  // Four bars are indexed below, so their number is asserted first.
  ASSERT_EQ(panel->attrBars.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::AmmoList& row = g.data().AmmoLists[0];
    row.Bullet_generation = c.interval;
    row.bullet_throwforce = c.speed;
    row.Bullet_fadetime = c.lifetime;
    row.character_hp = c.hp;
    row.ATK = c.atk;
    // ShowAmmoAttr takes a level counted from 1, so level 1 reads the row 0 just changed.
    panel->ShowAmmoAttr(1);
    EXPECT_EQ(panel->attrValue->text, c.power);
    EXPECT_EQ(panel->attrValues[2]->text, std::to_string(c.rate));
    EXPECT_EQ(panel->attrValues[3]->text, std::to_string(c.range));
  }
  // The documented row's bars: 500 / 600, 60 / 120, 3 / 20, 32 / 150.
  game::AmmoList& row = g.data().AmmoLists[0];
  // The loop left the row at its largest values, so the documented ones are put back before the
  // bars are read.
  row.Bullet_generation = 0.3f, row.bullet_throwforce = 40, row.Bullet_fadetime = 0.8f, row.character_hp = 500,
  row.ATK = 60;
  panel->ShowAmmoAttr(1);
  const float fills[4] = {500.0f / 600, 0.5f, 0.15f, 32.0f / 150};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(panel->attrBars[static_cast<size_t>(i)]->fillAmount(), fills[i], 1e-5) << i;
  // A level outside the table changes nothing.
  panel->ShowAmmoAttr(31);
  // The table has levels 1 to 30, so 31 and 0 lie just outside either end.
  panel->ShowAmmoAttr(0);
  EXPECT_EQ(panel->attrValue->text, "2880");
  EXPECT_EQ(runctl_test::Launch::LogLines("AmmoAttr: no weapon of level 31"), 1);
}

TEST(WeaponShowcase, ShowsOneModelAndKeepsItsLastWhileHidden) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::AmmoMod* showcase = game::AmmoMod::Instance.get();
  ASSERT_NE(showcase, nullptr);
  engine::Transform* models = showcase->weapons.get();
  // Reads each model's own active flag, so hiding the parent doesn't change the answer.
  auto shown = [&] {
    std::vector<int> on;
    for (int i = 0; i < models->childCount(); ++i)
      if (models->GetChild(i)->gameObject()->activeSelf()) on.push_back(i);
    return on;
  };
  EXPECT_EQ(shown(), std::vector<int>{0});  // the board's start shows the selected weapon
  showcase->ShowAmmo(2);
  EXPECT_EQ(shown(), std::vector<int>{2});
  showcase->HideAmmo();
  // Hiding switches off the parent of the models, and the next ShowAmmo has to switch it on again.
  EXPECT_FALSE(models->gameObject()->activeSelf());
  showcase->ShowAmmo(3);
  EXPECT_TRUE(models->gameObject()->activeSelf());
  EXPECT_EQ(shown(), std::vector<int>{3});
  // The child count, 30, is one past the last index: the request is logged and model 3 stays.
  showcase->ShowAmmo(models->childCount());
  EXPECT_EQ(shown(), std::vector<int>{3});
  EXPECT_EQ(runctl_test::Launch::LogLines("AmmoMod: no model for weapon row 30"), 1);
}

}  // namespace
