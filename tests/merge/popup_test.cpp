// The merge board's new-level and big-box pop-ups on the real game scene:
// what they show and pay, their videos by how the SDK ends them, and one
// payment per showing while a video is pending.
#include <gtest/gtest.h>

#include "engine/objects.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeDrop.h"
#include "game/merge/MergeNewLevel.h"
#include "game/meta/AmmoAttr.h"
#include "tests/merge/merge_fixture.h"
#include "tests/merge/popup_fixture.h"

namespace {

using game::DataCtrl;
using merge_test::BoardGame;
using merge_test::GuideDone;
using merge_test::kBoard;
using merge_test::kNewLevel;

int AdStones(int level) { return DataCtrl::Instance().MergeBaseLists.at(level - 1).adStones; }

// A merge of two level-3 weapons reaches level 4: the pop-up shows the merged
// weapon twice, the new one, its name and its stones, over the board's
// stage effect; collect pays the stones once and closes.
TEST(MergeNewLevelPopup, ShowsTheNewWeaponAndCollectPaysItsStones) {
  BoardGame b(GuideDone(3).Slot(1, 3).Slot(2, 3));
  DataCtrl& d = DataCtrl::Instance();
  const int stones = d.StonesAmount;
  b.Drag(1, 2);
  ASSERT_TRUE(b.Active(kNewLevel));
  EXPECT_EQ(b.TextOf(kNewLevel + "/Box/TitleText"), d.LocalizationData.newTank);
  EXPECT_EQ(b.TextOf(kNewLevel + "/BtnGet/Text"), d.LocalizationData.collect);
  EXPECT_EQ(b.TextOf(kNewLevel + "/Box/StoneText"), "+" + std::to_string(AdStones(4)));
  EXPECT_EQ(b.TextOf(kNewLevel + "/Box/DescText"), "LV:4  " + d.AmmoLists[3].nameCn);
  EXPECT_EQ(merge_test::SpriteOf(kNewLevel + "/Box/LeftImage"), game::MergeBase::WeaponSprite(3).name);
  EXPECT_EQ(merge_test::SpriteOf(kNewLevel + "/Box/RightImage"), game::MergeBase::WeaponSprite(3).name);
  EXPECT_EQ(merge_test::SpriteOf(kNewLevel + "/Box/NewMaxImage"), game::MergeBase::WeaponSprite(4).name);
  EXPECT_EQ(engine::Find(kNewLevel + "/Box/AmmoAttr")->GetComponent<game::AmmoAttr>()->shownLevel, 4);
  EXPECT_FALSE(b.Active(kBoard + "/ParticleStage"));
  ASSERT_TRUE(b.finger().Tap(kNewLevel + "/BtnGet"));
  EXPECT_EQ(d.StonesAmount, stones + AdStones(4));
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), stones + AdStones(4));
  EXPECT_FALSE(b.Active(kNewLevel));
  EXPECT_TRUE(b.Active(kBoard + "/ParticleStage"));
  EXPECT_TRUE(b.Events("gt_ad_request").empty());
}

// The double: free at M = 2 (the guide's first merge, which it advances, the
// stones and the step stored in one flush); from M = 3 on through the video
// at 122, which pays twice once it reported showing ("reward", "close") and
// nothing when it failed, the pop-up then staying open for the collect.
TEST(MergeNewLevelPopup, TheDoubleByLevelAndByHowTheVideoEnds) {
  struct Case {
    const char* name;
    int from;           // the merged level (M becomes from + 1)
    const char* video;
    int paidTimes;      // x adStones
    bool adEvents;
  };
  const Case cases[] = {
      {"M = 2: free, no video", 1, "reward", 2, false},
      {"M = 4, the video rewarded", 3, "reward", 2, true},
      {"M = 4, the video closed after showing", 3, "close", 2, true},
      {"M = 4, the video failed", 3, "fail", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    merge_test::Save save = c.from == 1 ? merge_test::Save().Int("UserGuideStep", 2).Int("MergeMaxLevel", 1)
                                        : GuideDone(c.from);
    save.Slot(1, c.from).Slot(2, c.from);
    testsupport::TestGameOptions o;
    o.video = c.video;
    BoardGame b(save, o);
    DataCtrl& d = DataCtrl::Instance();
    const int stones = d.StonesAmount;
    b.Drag(1, 2);
    ASSERT_TRUE(b.Active(kNewLevel));
    const int M = c.from + 1;
    const int step = d.UserGuideStep;
    const size_t saves = b.Saves();
    // Inside the guide its claim is the double, lifted above the guide's mask.
    ASSERT_TRUE(b.finger().Tap((c.from == 1 ? merge_test::kGuide : kNewLevel) + "/BtnDouble"));
    b.Frames(10);
    EXPECT_EQ(d.StonesAmount, stones + c.paidTimes * AdStones(M));
    const auto requests = b.Events("gt_ad_request");
    if (c.adEvents) {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].params.at("ad_position"), "钻石翻倍");
      EXPECT_EQ(requests[0].params.at("ad_reason"), "合成获得新角色");
      ASSERT_EQ(b.game().SdkCalls("ShowRewardAd").size(), 1u);
      EXPECT_EQ(b.game().SdkCalls("ShowRewardAd")[0].args.at(0), "122");
    } else {
      EXPECT_TRUE(requests.empty());
      EXPECT_EQ(d.UserGuideStep, step + 1);
      EXPECT_EQ(b.game().PrefInt("UserGuideStep"), step + 1);
      EXPECT_EQ(b.Saves() - saves, 1u);
    }
    EXPECT_EQ(b.Active(kNewLevel), c.paidTimes == 0);
    if (c.paidTimes == 0) {  // the failed video leaves the collect
      ASSERT_TRUE(b.finger().Tap(kNewLevel + "/BtnGet"));
      EXPECT_EQ(d.StonesAmount, stones + AdStones(M));
    }
  }
}

// Automatic merging reaching a new level pays its stones once, silently: no
// pop-up.
TEST(MergeNewLevelPopup, UnderAutomaticMergingThePayIsSilent) {
  BoardGame b(GuideDone(3).Slot(1, 3).Slot(2, 3));
  DataCtrl& d = DataCtrl::Instance();
  const int stones = d.StonesAmount;
  game::MergeDataCtrl::Instance->isAutoMerge = true;
  b.board().AutoMerge();
  EXPECT_EQ(d.MergeMaxLevel, 4);
  EXPECT_EQ(d.StonesAmount, stones + AdStones(4));
  EXPECT_FALSE(b.Active(kNewLevel));
}

// Each showing pays once: a collect while the double's video is pending, or
// the video's close after a collect, pays nothing more; a later showing is
// not paid by the earlier showing's video either.
TEST(MergePopupClaims, OnePaymentPerShowing) {
  testsupport::TestGameOptions o;
  o.videoDelay = 2;
  BoardGame b(GuideDone(3).Slot(1, 3).Slot(2, 3).Slot(5, 4).Slot(6, 4), o);
  DataCtrl& d = DataCtrl::Instance();
  const int stones = d.StonesAmount;
  b.Drag(1, 2);
  ASSERT_TRUE(b.finger().Tap(kNewLevel + "/BtnDouble"));  // the video pending
  b.Frames(10);
  EXPECT_TRUE(b.Active(kNewLevel));  // the buttons stay usable
  ASSERT_TRUE(b.finger().Tap(kNewLevel + "/BtnGet"));
  EXPECT_EQ(d.StonesAmount, stones + AdStones(4));
  // A new showing (level 5) while the first video is still pending.
  b.Drag(5, 6);
  ASSERT_TRUE(b.Active(kNewLevel));
  b.game().RunSeconds(3);  // the first video shows and closes: its showing was paid
  EXPECT_EQ(d.StonesAmount, stones + AdStones(4));
  EXPECT_TRUE(b.Active(kNewLevel));
  EXPECT_EQ(b.Events("gt_ad_send").size(), 1u);
  ASSERT_TRUE(b.finger().Tap(kNewLevel + "/BtnGet"));
  EXPECT_EQ(d.StonesAmount, stones + AdStones(4) + AdStones(5));
}

// The big box: collect gives the one weapon in the box's own slot, also on a
// full board; the video gives five, the box's slot and as many empty slots
// as there are, up to four.
TEST(MergeDropPopup, CollectOneWeaponOrFiveForTheVideo) {
  struct Case {
    const char* name;
    int emptySlots;
    bool video;
    int weapons;
  };
  const Case cases[] = {
      {"collect on a full board", 0, false, 1},
      {"collect with empty slots", 3, false, 1},
      {"the video, two empty slots", 2, true, 3},
      {"the video, six empty slots", 6, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    merge_test::Save s = GuideDone(6);
    for (int slot = 0; slot < 12; ++slot) s.Slot(slot, slot < c.emptySlots ? 0 : 6);
    s.Slot(11, -1004);
    BoardGame b(s);
    ASSERT_TRUE(b.finger().Tap(kBoard + "/MergePositions/MergePos11"));
    const std::string popup = kBoard + "/MergeDrop";
    ASSERT_TRUE(b.Active(popup));
    EXPECT_EQ(merge_test::SpriteOf(popup + "/Box/DropImage"), game::MergeBase::WeaponSprite(4).name);
    EXPECT_EQ(b.TextOf(popup + "/BtnDouble/Text"), DataCtrl::Instance().LocalizationData.collect);
    ASSERT_TRUE(b.finger().Tap(popup + (c.video ? "/BtnDouble" : "/BtnGet")));
    b.Frames(10);
    EXPECT_FALSE(b.Active(popup));
    int level4 = 0;
    for (int code : b.Codes()) level4 += code == 4;
    EXPECT_EQ(level4, c.weapons);
    EXPECT_EQ(b.Code(11), 4);
    EXPECT_EQ(b.board().bigDropCount, 0);
    if (c.video) {
      ASSERT_EQ(b.game().SdkCalls("ShowRewardAd").size(), 1u);
      EXPECT_EQ(b.game().SdkCalls("ShowRewardAd")[0].args.at(0), "121");
    }
  }
}

// A collect while the box's video is pending opens the box once; the late
// video pays nothing (no second opening: no level above 1,000, the box count
// never below 0).
TEST(MergePopupClaims, ABigBoxCollectedWhileItsVideoIsPending) {
  testsupport::TestGameOptions o;
  o.videoDelay = 2;
  merge_test::Save s = GuideDone(6);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, 0);
  s.Slot(4, -1003);
  BoardGame b(s, o);
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergePositions/MergePos4"));
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergeDrop/BtnDouble"));
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergeDrop/BtnGet"));
  b.game().RunSeconds(3);
  int weapons = 0;
  for (int code : b.Codes()) weapons += code == 3;
  EXPECT_EQ(weapons, 1);
  EXPECT_EQ(b.board().bigDropCount, 0);
  EXPECT_EQ(b.Events("gt_ad_send").size(), 1u);
}

}  // namespace
