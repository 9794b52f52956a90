// The save format: every value the start-up load reads, with its key, kind and
// default; a seeded store honoured key by key; the load writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/support/started_world.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"

namespace {

using engine::Prefs;
using game::DataCtrl;

// Int values read at start: key, default, member. Written from the save
// format's tables, not from the code.
struct IntKey {
  // The key and the member often have different names, such as "TrialCount" and LifeAmount, so a
  // row is the only link between them.
  const char* key;
  int def;
  // A pointer to member lets one loop read any row with dc.*member. It fits only members of type
  // int, so bools, enums and the coin amount are checked separately.
  int DataCtrl::*member;
};

// A new int value read at start needs a row here; the default, seeding and read-back loops then
// cover it. Most defaults are 0, so the others need care: 20 stones, 15 for SaveFaceNum, 1 for
// currentLevel, GetCharDialNum and MergeMaxLevel, and -1 for TrialCharId and UserGuideStep.
const IntKey kIntKeys[] = {
    {"stonesAmountMerge", 20, &DataCtrl::StonesAmount},
    {"TrialCount", 0, &DataCtrl::LifeAmount},
    {"CleanScreenCount", 0, &DataCtrl::CleanScreenAmount},
    {"vibrate", 0, &DataCtrl::Vibrate},
    {"soundOff", 0, &DataCtrl::SoundOff},
    {"sfxOff", 0, &DataCtrl::SfxOff},
    {"currentMode", 0, &DataCtrl::CurrentMode},
    {"currentLevel", 1, &DataCtrl::CurrentLevel},
    {"ContinuousPassLV", 0, &DataCtrl::ContinuousPassLV},
    {"PassLVrecord", 0, &DataCtrl::PassLVrecord},
    {"SumPassLVrecord", 0, &DataCtrl::SumPassLVrecord},
    {"LEVELLOSEPASS", 0, &DataCtrl::LevelLosePass},
    {"PLayerDiedCount", 0, &DataCtrl::PLayerDiedCount},
    {"CurrentLVPLayerDiedCount", 0, &DataCtrl::CurrentLVPLayerDiedCount},
    {"LevelFailedTimes", 0, &DataCtrl::levelFailedTimes},
    {"playTimes", 0, &DataCtrl::PlayTimes},
    {"ContinuousFailedTimes", 0, &DataCtrl::ContinuousFailedTimes},
    {"reviveTimes", 0, &DataCtrl::ReviveTimes},
    {"SaveFaceNum", 15, &DataCtrl::SaveFaceNum},
    {"HypocrisyBoxNum", 0, &DataCtrl::HypocrisyBoxNum},
    {"BossTypeNum", 0, &DataCtrl::BossTypeNum},
    {"StatisticsBossLvDie", 0, &DataCtrl::StatisticsBossLvDie},
    {"IsBossLvPLayDie", 0, &DataCtrl::IsBossLvPLayDie},
    {"TanksBossdefeatCount", 0, &DataCtrl::TanksBossdefeatCount},
    {"PigBossdefeatCount", 0, &DataCtrl::PigBossdefeatCount},
    {"MonkeyBossdefeatCount", 0, &DataCtrl::MonkeyBossdefeatCount},
    {"TuZiBossdefeatCount", 0, &DataCtrl::TuZiBossdefeatCount},
    {"TuZiSuperdefeatCount", 0, &DataCtrl::TuZiSuperdefeatCount},
    {"PLaneBossdefeatCount", 0, &DataCtrl::PLaneBossdefeatCount},
    {"YuJingdefeatCount", 0, &DataCtrl::YuJingdefeatCount},
    {"bestDistance", 0, &DataCtrl::BestDistance},
    {"bestDistanceSuper", 0, &DataCtrl::BestDistanceSuper},
    {"lvSmallBattery", 0, &DataCtrl::LVSmallBattery},
    {"lvBigBattery", 0, &DataCtrl::LVBigBattery},
    {"endlessAddTimes", 0, &DataCtrl::EndlessAddedTimes},
    {"superAddTimes", 0, &DataCtrl::SuperAddedTimes},
    {"BoxDropHeiYe", 0, &DataCtrl::BoxDropHeiYe},
    {"BoxDropChaoJi", 0, &DataCtrl::BoxDropChaoJi},
    {"BoxDropShiYong", 0, &DataCtrl::BoxDropShiYong},
    {"continuousLoginDays", 0, &DataCtrl::ContinuousLoginDays},
    {"loginDays", 0, &DataCtrl::LoginDays},
    {"dailyReward", 0, &DataCtrl::DailyReward},
    {"signweekunlock", 0, &DataCtrl::SignWeekUnlock},
    {"dayShootObs", 0, &DataCtrl::DayShootFallObsNums},
    {"dayThroughLevel", 0, &DataCtrl::DayThroughLevelNums},
    {"dayLookAd", 0, &DataCtrl::DayLookADNums},
    {"dayCostStone", 0, &DataCtrl::DayCostStoneNums},
    {"daySpecialModePlayTime", 0, &DataCtrl::DayPlaySuperAndEndlessNums},
    {"dayRelive", 0, &DataCtrl::DayReliveNums},
    {"dayOneGet", 0, &DataCtrl::DayOneGet},
    {"dayTwoGet", 0, &DataCtrl::DayTwoGet},
    {"dayThreeGet", 0, &DataCtrl::DayThreeGet},
    {"dayFourGet", 0, &DataCtrl::DayFourGet},
    {"dayFiveGet", 0, &DataCtrl::DayFiveGet},
    {"daySixGet", 0, &DataCtrl::DaySixGet},
    {"CharacterDiscountBuyTimes", 0, &DataCtrl::CharacterDiscountBuyTimes},
    {"TrialCharId", -1, &DataCtrl::TrialCharId},
    {"DialNums", 0, &DataCtrl::DialNums},
    {"GetCharDialNum", 1, &DataCtrl::DialGetCharNums},
    {"DialCharWeightIndex", 0, &DataCtrl::DialCharWeightIndex},
    {"mainViewOpenDialRotateAmount", 0, &DataCtrl::mainViewOpenDialRotateAmount},
    {"UserGuideStep", -1, &DataCtrl::UserGuideStep},
    {"levelGuideCount", 0, &DataCtrl::LevelGuideCount},
    {"endlessGuide", 0, &DataCtrl::EndlessGuide},
    {"PassSkillGuide", 0, &DataCtrl::PassSkillGuide},
    {"FirstGameGift", 0, &DataCtrl::FirstGameGift},
    {"MergeMaxLevel", 1, &DataCtrl::MergeMaxLevel},
    {"MergeBuffIncomeLevel", 0, &DataCtrl::MergeBuffIncomeLevel},
    {"MergeBuffDiscountLevel", 0, &DataCtrl::MergeBuffDiscountLevel},
    {"MergeBuffSpeedLevel", 0, &DataCtrl::MergeBuffSpeedLevel},
    {"isGetABConfig", 0, &DataCtrl::isGetABConfig},
    {"AdministratorSwitch", 0, &DataCtrl::AdministratorSwitch},
    {"brokenBalls", 0, &DataCtrl::BrokenBalls},
    {"brokenBooms", 0, &DataCtrl::brokenBooms},
    {"videoAdsAmount", 0, &DataCtrl::VideoAdsAmount},
    {"doubleAdsAmount", 0, &DataCtrl::DoubleAdsAmount},
    {"noAds", 0, &DataCtrl::NoAds},
    {"restored", 0, &DataCtrl::Restored},
    {"lvStone", 0, &DataCtrl::LVStone},
    {"endlessOpend", 0, &DataCtrl::EndlessOpend},
    {"superOpend", 0, &DataCtrl::SuperOpend},
    {"JewelCount", 0, &DataCtrl::JewelAmount},
    {"isShowStoreReview", 0, &DataCtrl::isShowStoreReview},
    {"BoxDropJinBi", 0, &DataCtrl::BoxDropJinBi},
    {"BoxDropZuanShi", 0, &DataCtrl::BoxDropZuanShi},
    {"BoxDropZhuanPan", 0, &DataCtrl::BoxDropZhuanPan},
    {"LevelLoseNum", 0, &DataCtrl::LevelLoseNum},
    {"levelGuide", 0, &DataCtrl::LevelGuide},
    {"currentLevelMode", 0, &DataCtrl::CurrentLevelMode},
    {"endlessPlayTimes", 0, &DataCtrl::EndlessPlayTimes},
    {"superPlayTimes", 0, &DataCtrl::SuperPlayTimes},
    {"FirstDayAutoShowSignInTenLevel", 0, &DataCtrl::FirstDayAutoShowSignInTenLevel},
    {"darkmodeticketcount", 0, &DataCtrl::DarkModeTicketCount},
    {"supermodeticketcount", 0, &DataCtrl::SuperModeTicketCount},
    {"lastgetticketyear", 0, &DataCtrl::LastGetTicketYear},
    {"lastgetticketday", 0, &DataCtrl::LastGetTicketDay},
};

// Date, day and spin-time texts read at start.
struct TextKey {
  const char* key;
  // Compared with a std::string member, so the check is on the characters and not on the pointer.
  const char* def;
  std::string DataCtrl::*member;
};

// There are two kinds of default: "-" for the dates and login times, and an empty text for the
// five spin times. Code that tests for a missing value has to use the right one.
const TextKey kTextKeys[] = {
    {"userRegisterTime", "-", &DataCtrl::RegisterDate},
    {"loginTime", "-", &DataCtrl::LoginTime},
    {"lastSignInTime", "-", &DataCtrl::LastSignInTime},
    {"lastLoginTime", "-", &DataCtrl::LastLoginTime},
    {"CharacterTipsDatetime", "-", &DataCtrl::CharacterTipsDatetime},
    {"localLastLoginTime", "-", &DataCtrl::LocalLastLoginTime},
    {"LastOpenMainViewDialTime", "", &DataCtrl::LastMainViewDialRotateTime},
    {"LastOpenMainViewDialTime1", "", &DataCtrl::LastMainViewDialRotateTimeOne},
    {"LastOpenMainViewDialTime2", "", &DataCtrl::LastMainViewDialRotateTimeTwo},
    {"LastOpenMainViewDialTime3", "", &DataCtrl::LastMainViewDialRotateTimeThree},
    {"LastOpenMainViewDialTime4", "", &DataCtrl::LastMainViewDialRotateTimeFour},
};

// A value for row i that no default equals.
int Seed(size_t i) { return 1000 + static_cast<int>(i) * 7; }
// Row 0 gives "2025-01-10 08:30:00" and row 10 gives "2025-02-10 08:30:00". Month and day repeat
// after 9 and 10 rows, so the pair stays unique for 90 rows, and a text loaded into the wrong
// member shows up.
std::string SeedText(size_t i) { return "2025-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + " 08:30:00"; }

// Far beyond 64 bits, so the amount survives only if it is kept as a big integer from text to
// member and back.
const char* const k30Digits = "123456789012345678901234567890";

// Every value read at start, with a seeded value under its key.
void SeedWholeSave() {
  // Row i gets 1000 + 7 * i, so the first rows hold 1000, 1007 and 1014. As no two rows share a
  // number, swapped keys are caught.
  for (size_t i = 0; i < std::size(kIntKeys); ++i) Prefs::SetInt(kIntKeys[i].key, Seed(i));
  for (size_t i = 0; i < std::size(kTextKeys); ++i) Prefs::SetString(kTextKeys[i].key, SeedText(i));
  Prefs::SetInt("UserGuideDone", 1);
  // The two list versions are stored as plain integers and loaded as enums; the seeded test
  // expects 2 to be version3911 and 0 to be version75New.
  Prefs::SetInt("stagelistversion", 2);
  Prefs::SetInt("endlesslistversion", 0);
  Prefs::SetString("coinsAmountMerge", k30Digits);
  // The bare key holds the count, and the items sit under the same key with their index added,
  // from 0 to count - 1.
  Prefs::SetInt("CharacterTrialListIntList", 3);
  Prefs::SetInt("CharacterTrialListIntList0", 12);
  Prefs::SetInt("CharacterTrialListIntList2", 4);  // item 1 missing: reads 0
}

TEST(DataCtrlLoad, EmptyStoreGivesEveryDefault) {
  engine::World w(testsupport::QuietWorld());
  DataCtrl& dc = DataCtrl::Instance();
  // Set to true first, so that finding false afterwards proves the load resets them and did not
  // just leave them alone.
  dc.isADMob = dc.isADMobTest = true;
  dc.ReadUserLocalData();

  // The member is picked before .* applies, so this reads dc.*(k.member).
  for (const IntKey& k : kIntKeys) EXPECT_EQ(dc.*k.member, k.def) << k.key;
  for (const TextKey& k : kTextKeys) EXPECT_EQ(dc.*k.member, k.def) << k.key;
  EXPECT_EQ(dc.CoinsAmount, 2000);
  EXPECT_FALSE(dc.UserGuideDone);
  EXPECT_EQ(dc.StageListVersion, game::GameLoadStageListVersion::versionDefault);
  EXPECT_EQ(dc.EndlessListVersion, game::GameLoadEndlessListVersion::versionDefault);
  EXPECT_TRUE(dc.CharacterTrialLists.empty());
  EXPECT_FALSE(dc.isADMob);
  EXPECT_FALSE(dc.isADMobTest);
  // Reading a missing key must not create it. A default that got stored would later look like a
  // value of the player's and would hide any change of that default.
  EXPECT_EQ(Prefs::Store().size(), 0u) << "the load wrote to the store";
}

TEST(DataCtrlLoad, SeededStoreIsHonouredKeyByKey) {
  engine::World w(testsupport::QuietWorld());
  SeedWholeSave();
  DataCtrl& dc = DataCtrl::Instance();
  dc.ReadUserLocalData();

  for (size_t i = 0; i < std::size(kIntKeys); ++i) EXPECT_EQ(dc.*kIntKeys[i].member, Seed(i)) << kIntKeys[i].key;
  for (size_t i = 0; i < std::size(kTextKeys); ++i)
    EXPECT_EQ(dc.*kTextKeys[i].member, SeedText(i)) << kTextKeys[i].key;
  EXPECT_TRUE(dc.UserGuideDone);
  EXPECT_EQ(dc.StageListVersion, game::GameLoadStageListVersion::version3911);
  EXPECT_EQ(dc.EndlessListVersion, game::GameLoadEndlessListVersion::version75New);
  // Compared as text, since the number fits no built-in integer type.
  EXPECT_EQ(dc.CoinsAmount.get_str(), k30Digits);
  // The count of 3 decides the length, so the missing item 1 becomes 0 and the 4 keeps its place
  // at index 2.
  EXPECT_EQ(dc.CharacterTrialLists, (std::vector<int>{12, 0, 4}));
}

// The flag is true only for a stored 1; 2 and -1 give false, unlike the usual conversion from int
// to bool.
TEST(DataCtrlLoad, UserGuideDoneOnlyForExactlyOne) {
  for (int stored : {0, 1, 2, -1}) {
    engine::World w(testsupport::QuietWorld());
    Prefs::SetInt("UserGuideDone", stored);
    DataCtrl::Instance().ReadUserLocalData();
    EXPECT_EQ(DataCtrl::Instance().UserGuideDone, stored == 1) << stored;
  }
}

TEST(DataCtrlLoad, LoadWritesNothing) {
  engine::World w(testsupport::QuietWorld());
  SeedWholeSave();
  // Clears the pending changes made by seeding; without this the zero expected after the load
  // would say nothing about the load.
  ASSERT_TRUE(Prefs::Save());
  size_t keys = Prefs::Store().size();
  DataCtrl::Instance().ReadUserLocalData();
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  EXPECT_EQ(Prefs::Store().size(), keys);
  // The size would not change if the coins were parsed and stored again, so the text itself is
  // compared.
  EXPECT_EQ(Prefs::GetString("coinsAmountMerge"), k30Digits);
}

// The stored numbers here are ordinary ones, yet the members stay 0 or empty, because
// ReadUserLocalData does not read these keys. Code that needs them cannot rely on this call alone.
TEST(DataCtrlLoad, ValuesReadElsewhereAreNotTouched) {
  engine::World w(testsupport::QuietWorld());
  Prefs::SetInt("LevelNum_Key", 9);
  Prefs::SetInt("selectedCharacterId", 5);
  Prefs::SetInt("selectedAmmoSecondId", 3);
  Prefs::SetInt("FIRST_LEVELLOSEPASS", 4);
  Prefs::SetInt("MergePosObj0", 7);
  DataCtrl& dc = DataCtrl::Instance();
  dc.ReadUserLocalData();
  EXPECT_EQ(dc.First_LevelLosePass, 0);
  EXPECT_EQ(dc.SelectedCharacter, 0);
  EXPECT_EQ(dc.SelectedAmmo, 0);
  EXPECT_TRUE(dc.MergePosObjLists.empty());
}

TEST(DataCtrlLoad, BeforeTheLoadMembersAreZeroAndRunTimeValuesInitial) {
  engine::World w(testsupport::QuietWorld());
  // Stored but never loaded in this test, so StonesAmount must remain 0: creating the DataCtrl
  // does not read the store.
  Prefs::SetInt("stonesAmountMerge", 55);
  const DataCtrl& dc = DataCtrl::Instance();
  EXPECT_EQ(dc.StonesAmount, 0);
  // Not 2000. The save defaults come from ReadUserLocalData, so before it runs the level is 0
  // instead of 1 and the trial character 0 instead of -1.
  EXPECT_EQ(dc.CoinsAmount, 0);
  EXPECT_EQ(dc.CurrentLevel, 0);
  EXPECT_EQ(dc.TrialCharId, 0);
  // Empty here, while the load turns a missing login time into "-". The run-time clock texts below
  // start as "-" without any load.
  EXPECT_EQ(dc.LoginTime, "");
  EXPECT_EQ(dc.TimeNow, "-");
  EXPECT_EQ(dc.DateNow, "-");
  EXPECT_EQ(dc.DateNowFromNet, "-");
  EXPECT_EQ(dc.ADCachedVersion, -1);
  EXPECT_EQ(dc.currBgmType, game::AudioBGMType::BGMNORMALGOLD);
  // Fixes the number as well as the name, so inserting an enumerator before it would be noticed.
  EXPECT_EQ(static_cast<int>(dc.currBgmType), 2);
  EXPECT_EQ(dc.currUIType, game::UIType::MENU);
  EXPECT_EQ(dc.GameState, game::GameStatus::MENU);
  EXPECT_FALSE(dc.IsGotTime);
  EXPECT_FALSE(dc.InitGame);
  EXPECT_FALSE(dc.IsGotOffline);
  EXPECT_EQ(dc.CharacterRandCost, 0);
  EXPECT_TRUE(dc.noUnlockList.empty());
  EXPECT_TRUE(dc.CharacterTrialLists.empty());
}

TEST(DataCtrlLoad, OneStorePerWorld) {
  {
    // This world ends with the inner scope, before the next one is built, so two worlds are not
    // alive at once.
    engine::World w(testsupport::QuietWorld());
    DataCtrl::Instance().StonesAmount = 77;
    // Repeated calls within one world return the same object, which is why tests may hold a
    // reference to it while that world lives.
    EXPECT_EQ(&DataCtrl::Instance(), &DataCtrl::Instance());
  }
  engine::World w(testsupport::QuietWorld());
  // The 77 went away with the first world. A reference taken there must not be used after that
  // world has ended.
  EXPECT_EQ(DataCtrl::Instance().StonesAmount, 0);
}

TEST(DataCtrlLoad, CoinsRoundTripExactly) {
  // 18446744073709551616 is 2 to the power 64, the first value an unsigned 64-bit integer cannot
  // hold. The -5 shows that a negative amount is kept and not raised to 0.
  for (const char* text : {k30Digits, "-5", "0", "18446744073709551616"}) {
    engine::World w(testsupport::QuietWorld());
    Prefs::SetString("coinsAmountMerge", text);
    DataCtrl& dc = DataCtrl::Instance();
    dc.ReadUserLocalData();
    EXPECT_EQ(dc.CoinsAmount.get_str(), text);
    // Adding and taking away 1 makes the amount go through real arithmetic before it is written.
    // With floating point, the 30-digit number would lose its last digits.
    dc.CoinsAmount += 1;
    dc.CoinsAmount -= 1;
    // Writes under the key the load reads, coinsAmountMerge, and as text, because an integer there
    // would be ignored at the next load.
    dc.WriteUserLocalStringData(game::DataObject::COINSAMOUNT, dc.CoinsAmount.get_str());
    EXPECT_EQ(Prefs::GetString("coinsAmountMerge"), text);
  }
}

}  // namespace
