// The win handling of a normal level (what the win camera calls when its
// sequence ends): the success panel's amounts and multiplier, the level, the
// streak and the box sequence moved on and stored together, the next level's
// announcement, the analytics, and the star rating with the streak score.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs.h"
#include "game/core/services/UIRewads.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeUtils.h"
#include "game/ui/Msg.h"
#include "game/ui/UILanguage.h"
#include "tests/shots/shots_fixture.h"

namespace {

using shots_test::Stored;
using shots_test::WinRun;

// One row of the diamond table. tickets is the number of diamond tickets held when the win is
// handled, and shown is the exact label text, plus sign included.
struct DiamondCase {
  int level;  // 7 is a coin level, 3 a plain one
  bool perfect;
  int tickets;
  const char* shown;
};

// Each amount is a base of 2, plus 1 for a perfect finish, plus a ticket bonus of 3 on the coin
// level or 5 on the plain one. Level 7, perfect, with a ticket gives 2 + 1 + 3 = 6. Two tickets on
// level 3 still give 2 + 5 = 7, so the bonus does not grow with the count.
TEST(WinPanel, TheDiamondsFollowTheLevelKindThePerfectFinishAndTheDiamondTicket) {
  const DiamondCase cases[] = {
      {7, false, 0, "+2"}, {7, true, 0, "+3"}, {7, false, 1, "+5"}, {7, true, 1, "+6"},
      {3, false, 0, "+2"}, {3, true, 0, "+3"}, {3, false, 2, "+7"}, {3, true, 1, "+8"},
  };
  for (const DiamondCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.perfect ? " perfect " : " ") + std::to_string(c.tickets));
    // A new launch for every row, so no ticket, panel or recorded event carries over from the row
    // before.
    WinRun run(c.level);
    ASSERT_TRUE(run.started);
    run.player()->isPerfect = c.perfect;
    run.gm()->ZuanShiTicket = c.tickets;
    run.player()->GameWin();
    EXPECT_TRUE(run.PanelShown());
    EXPECT_FALSE(run.Active("Canvas/UIManager/gameover"));
    EXPECT_EQ(run.Text(run.results()->ZuanShi), c.shown);
    EXPECT_EQ(run.Text(game::UILanguage::_instance->MoneyDoubleGetMoney), "领取×3") << "the multiplier that pays";
    size_t panel = 0, wheel = 0;  // the prize wheel opens too on a ticket, with its own video button
    // An event whose second argument names the wheel counts for the wheel, and any other one, even
    // with too few arguments, counts for the panel.
    for (const auto& e : run.Events("gt_ad_button_show"))
      (e.args.size() > 1 && e.args[1].find("转盘抽奖") != std::string::npos ? wheel : panel) += 1;
    EXPECT_EQ(panel, c.level == 7 ? 1u : 0u) << "the coin level's video button";
    EXPECT_EQ(wheel, c.tickets > 0 ? 1u : 0u) << "the wheel after a diamond ticket";
  }
}

TEST(WinPanel, TheVideoMultiplierFollowsTheTicketsFiveTimesFirst) {
  // sprite is an index into claimSprites, so text, factor and button picture must change together.
  // The last row holds both tickets and expects ×5, and two ten-times tickets still give ×10.
  struct Case {
    int five, ten;
    const char* text;
    int multiple, sprite;
  } cases[] = {{0, 0, "×3", 3, 0}, {1, 0, "×5", 5, 1}, {0, 2, "×10", 10, 2}, {1, 1, "×5", 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WinRun run(3);
    ASSERT_TRUE(run.started);
    run.gm()->FiveMustipleTicket = c.five;
    run.gm()->TenMustipleTicket = c.ten;
    run.player()->GameWin();
    EXPECT_EQ(run.Text(run.board()->DoubleBtnGetMoney), c.text);
    EXPECT_EQ(run.board()->multipleNums, c.multiple);
    EXPECT_EQ(run.board()->DoubleGetBtn->sprite, game::UIRewads::Instance->claimSprites[static_cast<size_t>(c.sprite)]);
  }
}

TEST(WinPanel, TheCoinsAndTheEndEventComeFromTheRunsCounterNotFromItsLabel) {
  // Zero is its own case: the label is then a bare "0" without the plus sign.
  for (float coins : {0.0f, 7.0f}) {
    SCOPED_TRACE(coins);
    WinRun run(3);
    ASSERT_TRUE(run.started);
    run.board()->DropCubeNum = coins;
    ASSERT_TRUE(run.board()->DropMoneyText);
    run.board()->DropMoneyText->text = "99";  // a label that says something else
    run.player()->GameWin();
    // The income of one coin is a big integer, so the expected text goes through the game's own
    // formatter. The factor 7 below repeats the loop's second value and must change with it.
    const mpz_class unit = run.data().GetMergeCoinIncome();
    EXPECT_EQ(run.Text(run.results()->Money),
              coins == 0 ? "0" : "+" + game::MergeUtils::ConvertBigIntToString(unit * 7));
    const auto ends = run.Events("gt_end_play");
    ASSERT_EQ(ends.size(), 1u);
    // The closing quote is part of the search, so a score of 70 would not pass for 7.
    EXPECT_NE(ends[0].args[1].find(std::string("\"score\":\"") + (coins == 0 ? "0" : "7") + "\""), std::string::npos)
        << ends[0].args[1];
    EXPECT_NE(ends[0].args[1].find("\"result\":\"成功\""), std::string::npos);
  }
}

TEST(WinPanel, TheLevelTheStreakAndTheNextLevelAreStoredInOneFlush) {
  WinRun run(3, {{"ContinuousPassLV", 2}});
  ASSERT_TRUE(run.started);
  // Counted after the start, so that flushes made during the launch stay out of the comparison.
  const size_t saves = engine::Prefs::Store().saves();
  run.player()->GameWin();
  EXPECT_EQ(engine::Prefs::Store().saves(), saves + 1) << "one flush for the whole win";
  EXPECT_EQ(run.board()->LevelNum, 4);
  EXPECT_EQ(run.game->PrefInt("LevelNum_Key"), 4);
  EXPECT_EQ(run.game->PrefInt("ContinuousPassLV"), 3);
  // currentLevel takes the stage_id of the next level's row, while LevelNum_Key takes the plain
  // number.
  EXPECT_EQ(run.game->PrefInt("currentLevel"), game::InitData::StageRow(4)->stage_id);
  EXPECT_EQ(run.Events("levelSuccess").size(), 2u) << "with and without the play day";
  EXPECT_EQ(run.LogLines("下一关不是是金币关卡"), 1);
}

// Winning level 13 leads to 14, whose row is a coin level, so the other branch of the announcement
// runs.
TEST(WinPanel, BeforeACoinLevelTheWinAnnouncesItsChance) {
  WinRun run(13);
  ASSERT_TRUE(run.started);
  run.player()->GameWin();
  EXPECT_EQ(run.LogLines("下一关是金币关卡"), 1);
  EXPECT_EQ(game::Msg::Instance()->msgText->text, "获得金币关机会！失败会失去这次机会，不要错失机会噢！");
}

// The level just played decides: winning 4 already makes the level 5, yet the box stays at 2.
TEST(WinPanel, TheBoxSequenceMovesOnFromLevelFiveAndWrapsAtItsLastRow) {
  WinRun four(4, {{"HypocrisyBoxNum", 2}});
  ASSERT_TRUE(four.started);
  four.player()->GameWin();
  EXPECT_EQ(four.game->PrefInt("HypocrisyBoxNum"), 2) << "level 4 leaves it";

  WinRun five(5, {{"HypocrisyBoxNum", 2}});
  ASSERT_TRUE(five.started);
  five.player()->GameWin();
  EXPECT_EQ(five.game->PrefInt("HypocrisyBoxNum"), 3);

  // Taken from the loaded table, so the wrap is still tested at the end if rows are added.
  const int lastRow = static_cast<int>(game::InitData::HypocrisyBoxData->HypocrisyBoxList.size()) - 1;
  WinRun wraps(8, {{"HypocrisyBoxNum", lastRow}});
  ASSERT_TRUE(wraps.started);
  wraps.player()->GameWin();
  EXPECT_EQ(wraps.game->PrefInt("HypocrisyBoxNum"), 0) << "past the last row it starts again";
}

// With 100 blocks the limits are 130 and 80, and both are exclusive: 130 still gives two stars and
// 131 three. A score as low as 10 keeps one star.
TEST(Stars, TheLevelScoreAgainstTheBlockCountGivesOneTwoOrThreeStars) {
  struct Case {
    float score;
    int stars;
  } cases[] = {{131, 3}, {130, 2}, {81, 2}, {80, 1}, {10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    WinRun run(3);
    ASSERT_TRUE(run.started);
    run.board()->CurrentLVEnemyCount = 100;
    run.player()->CurrentLvScore = c.score;
    // Called directly, so the rating is tested without the rest of the win handling.
    run.player()->ShowStar();
    const auto& stars = run.results()->AllStar;
    ASSERT_EQ(stars.size(), 3u);
    // Stars light from the first on: two stars mean indices 0 and 1 are active and 2 is not.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[static_cast<size_t>(i)]->activeSelf(), i < c.stars) << i;
  }
}

// The streak is raised before the score is worked out: 100 x 1.728 = 172.8, cut to 172. The old
// streak of 2 would add only 144 and leave 644.
TEST(Stars, TheStreakScoreAddsTheLevelScoreTimesOnePointTwoToTheStreak) {
  WinRun run(3, {{"ContinuousPassLV", 2}, {"PassLVrecord", 500}});
  ASSERT_TRUE(run.started);
  run.player()->CurrentLvScore = 100;
  run.player()->GameWin();  // the streak becomes 3
  EXPECT_EQ(run.game->PrefInt("PassLVrecord"), 500 + 172) << "trunc(100 x 1.2^3)";
  EXPECT_EQ(run.data().PassLVrecord, 672);
}

}  // namespace
