// The sign-in tab on the real scene and content: the board by cycle and slot,
// a claim a server day, the video's triple, the once-only rules, a table too
// short for the board.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/core/store/DataCtrl.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/test_assets.h"

namespace daily_test {
namespace {

// The server's and the device's day of these cases; the shipped sign-in
// table: 20, 30, character 2, 40, 50 (type 6, no picture), 60, 100 stones.
const char* const kServer = "2026-03-10 09:00:00";
// Sign-in days are stored as midnight: a claim made at the server's 09:00 is expected to save
// exactly this text as lastSignInTime.
const char* const kToday = "2026-03-10 00:00:00";
const char* const kYesterday = "2026-03-09 00:00:00";
const int kRowStones[] = {20, 30, 0, 40, 50, 60, 100};

// Server reply and device clock get the same moment, so the two never disagree about the day. A
// case without server time resets timeReply afterwards and keeps the device clock.
testsupport::TestGameOptions Served(std::string video = "reward", float delay = 0) {
  testsupport::TestGameOptions o;
  o.timeReply = kServer;
  o.now = kServer;
  o.video = std::move(video);
  o.videoDelay = delay;
  return o;
}

// `dailyReward` counts the days already claimed, so the day on offer is the one after it: 1 with
// kYesterday opens day 2, worth 30 stones. `last` decides whether that day can be claimed yet.
Launch SignedIn(int dailyReward, const std::string& last, testsupport::TestGameOptions o = Served()) {
  return Launch(Returning({{"dailyReward", dailyReward}}), o, Registered({{"lastSignInTime", last}}));
}

// `i` is the position on the board, 0 to 6, not the day number; in the second cycle slot 0 is day
// 8. An empty child gives the slot object itself.
std::string Slot(int i, const std::string& child = "") {
  return kSign + "/Day" + std::to_string(i) + (child.empty() ? "" : "/" + child);
}

std::string Picture(int i) {
  engine::Image* image = Object(Slot(i, "RewardImage"))->GetComponent<engine::Image>();
  return image->enabled() ? image->sprite.name : "<none>";
}

std::string Background(int i) { return Object(Slot(i))->GetComponent<engine::Image>()->sprite.name; }

TEST(SignIn, TheBoardByCycleAndSlot) {
  struct Case {
    const char* name;
    int dailyReward;
    std::string last;
    bool server;
    int firstDay;  // the caption of slot 0
    int today;     // -1: no claim open
    int claimed;   // slots shown as claimed
    const char* amount;
  };
  // A first claim is open even with today stored as the last sign-in, so a count of 0 overrides
  // the date. Past the first seven days the amount comes from row n - 2, n being the table's row
  // count: 7 - 2 = 5, and index 5 holds 60, which is why days 8 and 10 both show X60. Without
  // server time no claim opens, although the device clock is set and the last claim was yesterday.
  const Case cases[] = {
      {"a first claim", 0, kToday, true, 1, 0, 0, "X20"},
      {"day 4, claimed yesterday", 3, kYesterday, true, 1, 3, 3, "X40"},
      {"day 4, claimed today", 3, kToday, true, 1, -1, 3, nullptr},
      {"day 8: the next cycle, row n - 2", 7, kYesterday, true, 8, 0, 0, "X60"},
      {"day 10", 9, kYesterday, true, 8, 2, 2, "X60"},
      {"no server time", 3, kYesterday, false, 1, -1, 3, nullptr},
  };
  for (const Case& c : cases) {
    testsupport::TestGameOptions o = Served();
    if (!c.server) o.timeReply.reset();
    Launch run = SignedIn(c.dailyReward, c.last, o);
    ASSERT_TRUE(run.ok) << c.name;
    ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1")) << c.name;
    EXPECT_EQ(run.data().currUIType, game::UIType::DAILYTASK) << c.name;
    EXPECT_TRUE(Shown(kSign)) << c.name;
    EXPECT_EQ(TextAt(kPanel + "/TitleLocal"), "每日") << c.name;
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(TextAt(Slot(i, "DaysLocal")), "第" + std::to_string(c.firstDay + i) + "天") << c.name << " slot " << i;
      // Claimed slots run from the left without gaps, and an open claim is the slot right after
      // them: with 3 days claimed, slots 0 to 2 are signed and slot 3 is selected.
      EXPECT_EQ(ActiveSelf(Slot(i, "Signed")), i < c.claimed) << c.name << " slot " << i;
      EXPECT_EQ(ActiveSelf(Slot(i, "Selected")), i == c.today) << c.name << " slot " << i;
    }
    EXPECT_EQ(ActiveSelf(kSign + "/btnGet"), c.today >= 0) << c.name;
    EXPECT_EQ(Sign().dropList.size(), c.today >= 0 ? 1u : 0u) << c.name;
    // `amount` is null in the cases with no open claim, so it may be compared only inside this
    // branch.
    if (c.today >= 0) {
      EXPECT_EQ(TextAt(Slot(c.today, "RewardAmount")), c.amount) << c.name;
      EXPECT_TRUE(ActiveSelf(Slot(c.today, "RewardAmount"))) << c.name;
      EXPECT_EQ(Background(c.today), "daily_slot_today") << c.name;
      // The claim button sits on today's slot.
      const engine::Vector3 at = Object(kSign + "/btnGet")->transform()->position();
      // The button is compared with the slot's Signed mark, not with the slot's own origin, in
      // world positions because the two have different parents.
      const engine::Vector3 mark = Object(Slot(c.today, "Signed"))->transform()->position();
      EXPECT_NEAR(at.x, mark.x, 0.01f) << c.name;
      EXPECT_NEAR(at.y, mark.y, 0.01f) << c.name;
    }
    // The sign-in tab's dot follows the claim.
    EXPECT_EQ(Dots().taskViewdailyTips->activeSelf(), c.today >= 0) << c.name;
  }
}

TEST(SignIn, PicturesSizesAndBackgroundsOfTheFirstCycleAndBeyond) {
  Launch run = SignedIn(0, kToday);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1"));
  EXPECT_EQ(Picture(0), "icon_stone");
  EXPECT_EQ(Picture(2), "character_2");  // the character day's portrait
  EXPECT_EQ(Picture(4), "<none>");       // a type that pays stones without a picture
  EXPECT_EQ(Background(2), "daily_slot_character");
  EXPECT_EQ(Background(1), "daily_slot");
  // The lambda looks the slot up by path at each call, so it serves the second launch below as
  // well.
  const auto size = [](int i) {
    return Object(Slot(i, "RewardImage"))->GetComponent<engine::RectTransform>()->sizeDelta();
  };
  EXPECT_EQ(size(0).x, 120);  // dailyCoinsSize
  EXPECT_EQ(size(2).x, 130);  // dailyOhterSize

  // Past the table every day shows the stones, and every picture the coins' size.
  Launch later = SignedIn(8, kYesterday);
  ASSERT_TRUE(later.ok);
  ASSERT_TRUE(Tap(later, kMenuUI + "/onBtnDAT1"));
  // Slots 2 and 4 matter most here: in the first cycle they show a portrait and no picture, now
  // both show the stones.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Picture(i), "icon_stone") << i;
    EXPECT_EQ(size(i).x, 120) << i;
  }
}

// Two days claimed puts the offer on slot 2, the table's character row. That the character's
// number is also 2 is a coincidence of the shipped table.
TEST(SignIn, TheCharacterDaysDrop) {
  Launch run = SignedIn(2, kYesterday);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1"));
  ASSERT_EQ(Sign().dropList.size(), 1u);
  const game::DropData& d = Sign().dropList[0];
  EXPECT_EQ(d.dropType, game::DropType::CHARACTER);
  EXPECT_EQ(d.secondId, 2);
  EXPECT_EQ(d.id, 1);  // the row of secondId 2
  EXPECT_EQ(d.DropPosition, "解锁新角色-每日签到奖励");
  EXPECT_FALSE(ActiveSelf(Slot(2, "RewardAmount")));
  ASSERT_TRUE(Tap(run, kSign + "/btnGet"));
  EXPECT_EQ(SavedInt(run, "characterStateNew2"), 1);  // the pop-up credits the character as it shows it
  EXPECT_EQ(SavedInt(run, "dailyReward"), 3);
}

// Six days claimed leaves day 7, the last slot, worth 100. Claiming it makes the count 7, which
// moves the board to the next cycle at once, on the same day.
TEST(SignIn, AClaimPaysItsDayOnceAndTheLastSlotTurnsTheBoard) {
  Launch run = SignedIn(6, kYesterday);
  ASSERT_TRUE(run.ok);
  const int stones = run.data().StonesAmount;
  ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1"));
  ASSERT_TRUE(Tap(run, kSign + "/btnGet"));
  // SavedInt opens prefs.db separately from the running game, so these checks also require the
  // claim to have been flushed.
  EXPECT_EQ(SavedInt(run, "stonesAmountMerge"), stones + 100);
  EXPECT_EQ(SavedInt(run, "dailyReward"), 7);
  EXPECT_EQ(SavedText(run, "lastSignInTime"), kToday);
  ASSERT_FALSE(Drops().drops.empty());
  EXPECT_EQ(Drops().drops[0].DropPosition, "每日签到");
  EXPECT_EQ(Drops().drops[0].amount, 100);
  // The board has turned over: days 8 to 14, nothing claimed, no claim button.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(TextAt(Slot(i, "DaysLocal")), "第" + std::to_string(8 + i) + "天");
    EXPECT_FALSE(ActiveSelf(Slot(i, "Signed")));
  }
  // Day 8 is already on the board, but lastSignInTime is now today, so it stays closed until the
  // server's next day.
  EXPECT_FALSE(ActiveSelf(kSign + "/btnGet"));
  EXPECT_FALSE(Dots().taskViewdailyTips->activeSelf());
  // The same day again, by any way in: nothing more.
  Sign().BtnGet();
  Sign().DoubleBtnGet();
  VideoFrames(run);
  EXPECT_EQ(SavedInt(run, "stonesAmountMerge"), stones + 100);
  EXPECT_EQ(SavedInt(run, "dailyReward"), 7);
  // No placement means the second claim is refused before a video is requested, so the player does
  // not watch one for nothing.
  EXPECT_TRUE(Placements(run).empty());
}

// Day 2 is worth 30, so a rewarded video pays 3 * 30 = 90 and moves the count from 1 to 2. A video
// closed early or failed pays nothing and leaves the day claimable.
TEST(SignIn, TheVideoTriplesTheDayOnlyWhenItPaysOut) {
  struct Case {
    const char* video;
    int paid;
    int dailyReward;
  };
  for (const Case& c : {Case{"reward", 90, 2}, Case{"close", 0, 1}, Case{"fail", 0, 1}}) {
    Launch run = SignedIn(1, kYesterday, Served(c.video));
    ASSERT_TRUE(run.ok) << c.video;
    const int stones = run.data().StonesAmount;
    ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1")) << c.video;
    ASSERT_TRUE(Tap(run, kSign + "/DoubleBtnGet")) << c.video;
    VideoFrames(run);
    EXPECT_EQ(Placements(run), std::vector<std::string>{"102"}) << c.video;
    // The current balance is the fallback because prefs.db need not hold the stones key when
    // nothing was paid.
    EXPECT_EQ(SavedInt(run, "stonesAmountMerge", stones), stones + c.paid) << c.video;
    EXPECT_EQ(SavedInt(run, "dailyReward"), c.dailyReward) << c.video;
    EXPECT_EQ(run.data().currUIType, c.paid ? game::UIType::MENU : game::UIType::DAILYTASK) << c.video;
    if (c.paid) {
      EXPECT_EQ(SavedText(run, "lastSignInTime"), kToday);
      EXPECT_EQ(Drops().drops.at(0).amount, 90);
      EXPECT_EQ(Params(run, "gt_ad_send").size(), 1u);
    } else {
      EXPECT_TRUE(ActiveSelf(kSign + "/btnGet")) << c.video << ": the day stays open";
    }
  }
}

// The video takes 2 seconds, and the plain claim is made while it runs. When it ends the day is
// already claimed, so the total gain is 30, not 90 or 120.
TEST(SignIn, APlainClaimWhileTheVideoIsPendingLeavesTheVideoNothingToPay) {
  Launch run = SignedIn(1, kYesterday, Served("reward", 2));
  ASSERT_TRUE(run.ok);
  const int stones = run.data().StonesAmount;
  ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1"));
  ASSERT_TRUE(Tap(run, kSign + "/DoubleBtnGet"));
  ASSERT_TRUE(Tap(run, kSign + "/btnGet"));
  // Three seconds outlast the video's delay, so its callbacks have arrived before the balance is
  // read.
  run.Seconds(3);
  EXPECT_EQ(SavedInt(run, "stonesAmountMerge"), stones + 30);
  EXPECT_EQ(SavedInt(run, "dailyReward"), 2);
  EXPECT_EQ(Drops().drops.size(), 1u);
  // A close callback delivered again pays nothing either.
  Sign().isRewrad = true;
  // With the reward flag set by hand, only the day already being claimed can stop this call from
  // paying.
  Sign().DoubleCallback();
  EXPECT_EQ(SavedInt(run, "dailyReward"), 2);
  EXPECT_EQ(SavedInt(run, "stonesAmountMerge"), stones + 30);
}

// Five rows cannot fill the seven slots, and with one row the later cycles' n - 2 would be -1.
// Both tables must lead to a logged refusal, not a claim.
TEST(SignIn, ATableShorterThanTheBoardOrThanTwoRowsOffersNoClaim) {
  for (const char* rows : {"1,1,20\n2,1,30\n3,1,40\n4,1,50\n5,1,60\n", "1,1,20\n"}) {
    // Only the sign-in table is replaced; the other assets are the shipped ones. `assets` is
    // declared before `run` so that it outlives the game reading from it.
    testsupport::TestAssets assets(testsupport::TestAssets::ShippedEverything);
    assets.Write("data/SignAward.csv", std::string("id,type,award\n") + rows);
    testsupport::TestGameOptions o = Served();
    o.assetsDir = assets.path();
    Launch run = SignedIn(0, kToday, o);
    ASSERT_TRUE(run.ok);
    const int stones = run.data().StonesAmount;
    ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT1"));
    EXPECT_GE(Launch::LogLines("no claim is offered"), 1);
    EXPECT_FALSE(ActiveSelf(kSign + "/btnGet"));
    EXPECT_TRUE(Sign().dropList.empty());
    // The handlers are called directly because the hidden button cannot be tapped; they have to
    // refuse by themselves.
    Sign().BtnGet();
    Sign().DoubleBtnGet();
    VideoFrames(run);
    EXPECT_EQ(run.data().StonesAmount, stones);
    EXPECT_EQ(run.data().DailyReward, 0);
    EXPECT_TRUE(Placements(run).empty());
  }
}

TEST(SignIn, TheTabsAndTheClose) {
  Launch run = SignedIn(0, kToday);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(Tap(run, kMenuUI + "/onBtnDAT2"));
  EXPECT_TRUE(Shown(kTasks));
  EXPECT_EQ(TextAt(kPanel + "/TitleLocal"), "每日任务");
  EXPECT_TRUE(ActiveSelf(kPanel + "/dailyTaskButton/Selected"));
  EXPECT_FALSE(ActiveSelf(kPanel + "/signButton/Selected"));
  EXPECT_EQ(TextAt(kPanel + "/signButton/Text"), "每日奖励");
  // The count so far is the baseline, since this event may have been sent before the achievement
  // tab is opened. The checks below look for one more on that tab and none on the return to
  // sign-in.
  const size_t weekCard = Params(run, "gt_ad_show_result").size();
  ASSERT_TRUE(Tap(run, kPanel + "/achButton"));
  EXPECT_TRUE(Shown(kRows));
  EXPECT_FALSE(Shown(kTasks));
  EXPECT_EQ(TextAt(kPanel + "/TitleLocal"), "成就奖励");
  EXPECT_EQ(Params(run, "gt_ad_show_result").size(), weekCard + 1);  // "签到界面开启周卡" while the week card is locked
  ASSERT_TRUE(Tap(run, kPanel + "/signButton"));
  EXPECT_EQ(Params(run, "gt_ad_show_result").size(), weekCard + 1);
  Panel().BtnClick(4);  // no such tab: every page hidden, the highlights kept
  EXPECT_FALSE(Shown(kSign));
  EXPECT_TRUE(ActiveSelf(kPanel + "/signButton/Selected"));
  ASSERT_TRUE(Tap(run, kPanel + "/BtnClose"));
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(run.data().currUIType, game::UIType::MENU);
}

}  // namespace
}  // namespace daily_test
