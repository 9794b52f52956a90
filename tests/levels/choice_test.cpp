// The level choice of a normal run: which builder lays the road for a
// variant, a level number, the death counts and the next stage row; the
// boss rotation of a given-up boss level and its one flush.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/ui_widgets.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"
#include "tests/levels/level_fixture.h"

namespace {

using levels_test::Level;
using Kind = game::UIManager::LevelKind;

using levels_test::PlainStages;

// One row of the choice table. The first six numbers are what the test puts into the stored values
// and the stage rows, the rest is what InitLib must make of them.
struct ChoiceCase {
  const char* name;
  int variant;
  int level;
  // These go to the store as diedCount and diedHere. The table gives up at three of the first or
  // two of the second, while two and one together are still too few.
  int died, diedHere;
  int stageType, type;           // the current row
  std::optional<int> nextStage;  // the next row's stage_type (none: the current row is the last)
  Kind expected;
  // Compared with the board's isRanWanZun after InitLib.
  bool giveUp;
  int l0;                        // first-row length of the table a generated level read (0: not generated)
};

class LevelChoice : public testing::TestWithParam<ChoiceCase> {};

// The case is set up in two places, the stage rows in InitData and the counters in the store. Both
// are written after the reload and before InitLib, the call under test, which has to choose from
// exactly these values.
TEST_P(LevelChoice, PicksTheBuilderByVariantLevelDeathsAndNextRow) {
  const ChoiceCase& c = GetParam();
  Level w({.level = c.level});
  ASSERT_TRUE(w.loaded);
  ASSERT_TRUE(w.Reload(c.level));
  // The list is cut to fit the case: with a next row it is one longer than the level, without one
  // the level is its last row. Level 20 with no next stage gets 20 rows.
  auto stages = PlainStages(c.nextStage ? c.level + 1 : c.level);
  // Levels count from 1 and rows from 0, so level 75 is row 74 and the row at index `level` is the
  // next one.
  game::StageModle& row = stages->StageList[static_cast<size_t>(c.level - 1)];
  row.stage_type = c.stageType;
  row.type = c.type;
  if (c.stageType == 4) row.level_id = 10;     // a boss level file of the root folder
  if (c.stageType == 2) row.level_id = 20001;  // the first grid
  if (c.nextStage) stages->StageList[static_cast<size_t>(c.level)].stage_type = *c.nextStage;
  game::InitData::stageData = stages;
  Level::Store({.level = c.level, .endlessListVersion = c.variant, .diedCount = c.died, .diedHere = c.diedHere});

  w.board()->InitLib();
  EXPECT_EQ(w.board()->BuiltLevelKind, c.expected);
  EXPECT_EQ(w.board()->isRanWanZun, c.giveUp);
  // A given-up level and an ordinary generated one both report Kind::Generated. The length of the
  // table's first row tells which of the two tables was read.
  if (c.l0) {
    ASSERT_TRUE(game::InitData::RandomLevelData);
    EXPECT_EQ(game::InitData::RandomLevelData->RandomLevelList.front().length, c.l0);
  }
  // A coin level is checked by the board's LibsMinList, the other kinds by the count of placed
  // objects.
  if (c.expected == Kind::Coin) EXPECT_FALSE(w.board()->LibsMinList.empty());
  else EXPECT_GT(Level::PlacedCount(), 0);
  // The kind alone would not show a builder that fell back to generating, so the log must hold no
  // such message.
  EXPECT_EQ(Level::Logged("is generated instead"), 0);
}

// The two lengths have to differ, or the check on the table read could not tell the roads apart.
// They follow the data files: a changed first row there needs a changed number here.
constexpr int kSurface = 22;  // L0 of "130RandomSurface/130RandomSurface"
constexpr int kGiveUp = 18;   // L0 of "RandomLevel/RandomLevel"

// Neighbouring levels pin the borders: variant 0 is hand-made at 75 and generated at 76, variant 1
// changes between 133 and 134. Beyond the border a multiple of 5, such as 80, is prepared, and
// three deaths at 85 do not change that, though at level 10 under variant -1 they give up. The
// coin row stays a coin level even with five deaths of both sorts. The case names become test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelChoice,
    testing::Values(
        ChoiceCase{"v0_level75_handMade", 0, 75, 0, 0, 1, 1, 1, Kind::HandMade, false, 0},
        ChoiceCase{"v0_level76_generated", 0, 76, 0, 0, 1, 1, 1, Kind::Generated, false, kSurface},
        ChoiceCase{"v0_level80_prepared", 0, 80, 0, 0, 1, 1, 1, Kind::Prepared, false, 0},
        ChoiceCase{"v1_level133_handMade", 1, 133, 0, 0, 1, 1, 1, Kind::HandMade, false, 0},
        ChoiceCase{"v1_level134_generated", 1, 134, 0, 0, 1, 1, 1, Kind::Generated, false, kSurface},
        ChoiceCase{"v2_level40_nextHolds_prepared", 2, 40, 0, 0, 1, 1, 3, Kind::Prepared, false, 0},
        ChoiceCase{"v2_level41_nextHolds_generated", 2, 41, 0, 0, 1, 1, 3, Kind::Generated, false, kSurface},
        ChoiceCase{"lastRow_handMade", -1, 20, 0, 0, 1, 1, std::nullopt, Kind::HandMade, false, 0},
        ChoiceCase{"threeDeaths_giveUp", -1, 20, 3, 0, 1, 1, 1, Kind::Generated, true, kGiveUp},
        ChoiceCase{"twoDeathsHere_giveUp", -1, 21, 0, 2, 1, 1, 1, Kind::Generated, true, kGiveUp},
        ChoiceCase{"deathsBeyondRangeMultipleOf5_prepared", 0, 85, 3, 0, 1, 1, 1, Kind::Prepared, false, 0},
        ChoiceCase{"deathsInRangeMultipleOf5_giveUp", -1, 10, 3, 0, 1, 1, 1, Kind::Generated, true, kGiveUp},
        ChoiceCase{"bossFewDeaths_reward", -1, 30, 2, 1, 4, 4, 1, Kind::Reward, false, 0},
        ChoiceCase{"bossDeaths_giveUp", -1, 30, 0, 2, 4, 4, 1, Kind::Generated, true, kGiveUp},
        ChoiceCase{"coin", -1, 7, 5, 5, 2, 2, 1, Kind::Coin, false, 0},
        ChoiceCase{"unknownVariant_asDefault", 7, 100, 0, 0, 1, 1, 1, Kind::HandMade, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelChoice, AnUnknownVariantIsLoggedAndPlaysAsTheDefaultOne) {
  Level w({.level = 3, .endlessListVersion = 9});
  ASSERT_TRUE(w.loaded);
  w.board()->InitLib();
  EXPECT_EQ(w.board()->BuiltLevelKind, Kind::HandMade);
  EXPECT_EQ(Level::Logged("EndlessListVersion 9 is not one of -1, 0, 1, 2"), 1);
}

// The boss rotation after repeated deaths on a boss level: the stored boss
// moves on by the table, and the give-up counter goes back to 0, both in
// one flush.
struct RotationCase {
  int boss;
  // The test tells zero from non-zero here: at 0 the boss must stay and nothing may be written.
  int givenUp;
  int expected;  // the stored boss afterwards
};

class BossRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(BossRotation, MapsTheStoredBossAndClearsTheCounterInOneFlush) {
  const RotationCase& c = GetParam();
  Level w;
  ASSERT_TRUE(w.loaded);
  // Row 29 is level 30, made a boss row to match the LevelNum set below.
  auto stages = PlainStages(40);
  stages->StageList[29].type = 4;
  stages->StageList[29].stage_type = 4;
  stages->StageList[29].level_id = 10;
  game::InitData::stageData = stages;
  Level::Store({.level = 30, .diedHere = 2, .bossType = c.boss, .bossGivenUp = c.givenUp});
  // Flushes what the setup stored, so that the save count taken next covers BossPutOff alone.
  engine::Prefs::Save();
  const size_t saves = engine::Prefs::Store().saves();
  w.board()->LevelNum = 30;
  w.board()->BossPutOff();
  // The preference store and the loaded DataCtrl hold the boss separately, and both have to show
  // the new one.
  EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::BossTypeNum), c.expected);
  EXPECT_EQ(game::DataCtrl::Instance().BossTypeNum, c.expected);
  EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::IsBossLvPLayDie), 0);
  const bool changed = c.givenUp != 0;
  // A boss that maps to itself still costs one flush, because the counter is cleared: {2, 1, 2}
  // saves once, {3, 0, 3} not at all.
  EXPECT_EQ(engine::Prefs::Store().saves(), saves + (changed ? 1 : 0));
  // A value written after the flush would still be pending here.
  EXPECT_EQ(engine::Prefs::Store().pendingChanges(), 0u);
}

// With the counter set, 3 goes to 4, 4 to 0 and 0 back to 3, while 1, 2, 5, 6 and 7 stay. The last
// case has the counter at 0, so even 3 stays.
INSTANTIATE_TEST_SUITE_P(Table, BossRotation,
                         testing::Values(RotationCase{2, 1, 2}, RotationCase{3, 1, 4}, RotationCase{0, 1, 3},
                                         RotationCase{1, 1, 1}, RotationCase{5, 1, 5}, RotationCase{6, 1, 6},
                                         RotationCase{4, 1, 0}, RotationCase{7, 1, 7}, RotationCase{3, 0, 3}));

// Both halves go through InitLib and both give up, so the difference in the result comes from the
// row and not from the deaths.
TEST(BossRotation, OnlyOnABossTypeRowAndTheGiveUpRoadRunsIt) {
  Level w;
  ASSERT_TRUE(w.loaded);
  auto stages = PlainStages(40);
  stages->StageList[29].type = 4;
  stages->StageList[29].stage_type = 4;
  stages->StageList[29].level_id = 10;
  game::InitData::stageData = stages;
  // A plain row: nothing rotates.
  Level::Store({.level = 20, .diedCount = 3, .bossType = 3, .bossGivenUp = 1});
  ASSERT_TRUE(w.Reload(20));
  w.board()->InitLib();
  EXPECT_TRUE(w.board()->isRanWanZun);
  // Three deaths gave the level up, yet the boss and its counter are as stored.
  EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::BossTypeNum), 3);
  EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::IsBossLvPLayDie), 1);
  // The boss row given up: the plane boss becomes the blue plane.
  Level::Store({.level = 30, .diedHere = 2, .bossType = 3, .bossGivenUp = 1});
  ASSERT_TRUE(w.Reload(30));
  w.board()->InitLib();
  EXPECT_TRUE(w.board()->isRanWanZun);
  EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::BossTypeNum), 4);
  EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::IsBossLvPLayDie), 0);
}

}  // namespace

namespace {

// The run display's level badges by this level's and the next one's kinds,
// and the revive button bound by the mode and the hearts.
struct BadgeCase {
  const char* name;
  int level;      // of a list of 10
  int type;       // this row's type
  // Unused when the level is 10, the last of the list.
  int nextType;   // the next row's
  bool leftCoin;  // the coin badge on the left (else this level's number)
  const char* right;  // the right badge's text; "" for the coin badge
};

class LevelBadges : public testing::TestWithParam<BadgeCase> {};

TEST_P(LevelBadges, ShowThisLevelAndTheNext) {
  const BadgeCase& c = GetParam();
  Level w;
  ASSERT_TRUE(w.loaded);
  ASSERT_TRUE(w.Reload(c.level));
  auto stages = PlainStages(10);
  stages->StageList[static_cast<size_t>(c.level - 1)].type = c.type;
  // Level 10 has no next row: index 10 would be past the end of the ten rows.
  if (c.level < 10) stages->StageList[static_cast<size_t>(c.level)].type = c.nextType;
  // InitLib builds the road as well as the badges, so a coin row also needs its stage type and a
  // grid to build from.
  if (c.type == 2) {
    stages->StageList[static_cast<size_t>(c.level - 1)].stage_type = 2;
    stages->StageList[static_cast<size_t>(c.level - 1)].level_id = 20001;
  }
  game::InitData::stageData = stages;
  game::UIManager* board = w.board();
  auto make = [](const char* name) { return engine::CreateGameObject(name); };
  board->Left = make("Left")->AddComponent<engine::Text>();
  board->right = make("right")->AddComponent<engine::Text>();
  engine::GameObject* images[] = {make("LeftImg"), make("LeftMoneyImg"), make("CommonLeftImg"), make("RightImg"),
                                  make("RightMoneyImg"), make("CommonRightImg"), make("MoneyText")};
  // Everything starts switched off, so a badge found active afterwards was switched on by InitLib.
  for (engine::GameObject* go : images) go->SetActive(false);
  board->LeftImg = images[0];
  board->LeftMoneyImg = images[1];
  board->CommonLeftImg = images[2];
  board->RightImg = images[3];
  board->RightMoneyImg = images[4];
  board->CommonRightImg = images[5];
  board->MoneyText = images[6];
  Level::Store({.level = c.level});
  board->InitLib();
  EXPECT_EQ(images[1]->activeSelf(), c.leftCoin);   // LeftMoneyImg
  EXPECT_EQ(images[2]->activeSelf(), !c.leftCoin);  // CommonLeftImg
  EXPECT_EQ(images[6]->activeSelf(), c.leftCoin);   // MoneyText
  if (!c.leftCoin) EXPECT_EQ(board->Left->text, std::to_string(c.level));
  const bool rightCoin = std::string(c.right).empty();
  EXPECT_EQ(images[4]->activeSelf(), rightCoin);   // RightMoneyImg
  EXPECT_EQ(images[5]->activeSelf(), !rightCoin);  // CommonRightImg
  if (!rightCoin) {
    // RightImg is checked just for the cases with a text on the right.
    EXPECT_TRUE(images[3]->activeSelf());
    EXPECT_EQ(board->right->text, c.right);
  }
}

// On the last level the right badge depends on the level itself: after a coin level it shows a
// text, after a plain one the coin badge. Elsewhere it follows the next row, as level 5 shows "6"
// before a plain level and the coin before a coin level.
INSTANTIATE_TEST_SUITE_P(Table, LevelBadges,
                         testing::Values(BadgeCase{"last_coin", 10, 2, 1, true, "敬请期待"},
                                         BadgeCase{"last_plain", 10, 1, 1, false, ""},
                                         BadgeCase{"coin_then_plain", 5, 2, 1, true, "6"},
                                         BadgeCase{"plain_then_coin", 5, 1, 2, false, ""},
                                         BadgeCase{"plain_then_plain", 5, 1, 1, false, "6"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReviveButton, BoundToAHeartOrAVideoByTheModeAndTheHearts) {
  Level w;
  ASSERT_TRUE(w.loaded);
  // Mode, hearts and whether the heart is expected. Mode 1 shows the video even with two hearts
  // left.
  for (auto [mode, hearts, heart] : {std::tuple{0, 2, true}, std::tuple{0, 0, false}, std::tuple{1, 2, false}}) {
    SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(hearts));
    ASSERT_TRUE(w.Reload(3));
    game::UIManager* board = w.board();
    ASSERT_TRUE(board->BtnResurgence && board->LittleHeart && board->LookTvUI);
    // Both marks are put out first, so the one that is lit afterwards was chosen by InitLib.
    board->LittleHeart->SetActive(false);
    board->LookTvUI->SetActive(false);
    game::DataCtrl::Instance().CurrentMode = mode;
    game::DataCtrl::Instance().LifeAmount = hearts;
    board->InitLib();
    EXPECT_EQ(board->LittleHeart->activeSelf(), heart);
    EXPECT_EQ(board->LookTvUI->activeSelf(), !heart);
    // One listener exactly: with two, a single tap would run two actions.
    EXPECT_EQ(board->BtnResurgence->onClick.listenerCount(), 1u);
  }
  // DataCtrl is shared by the whole process and the last case leaves it in mode 1, which later
  // tests would otherwise start with.
  game::DataCtrl::Instance().CurrentMode = 0;
}

}  // namespace
