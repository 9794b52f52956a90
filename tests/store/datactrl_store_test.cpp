// Per-item keys, the write operations, and what reaches the disk: values
// written with a flush, values written with a plain set (kept by the next
// flush, and by the store's own flush when the application pauses or quits).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/started_world.h"
#include "engine/prefs.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/UserDataManager.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using game::DataObject;

// The number is appended in plain decimal, with no separator or padding: 0 still adds a digit and
// -3 brings its minus sign. Saves hold these exact texts, so a changed format would leave the
// entries already stored unread.
TEST(DataCtrlItems, ItemKeyIsFamilyAndDecimalNumber) {
  EXPECT_EQ(DataCtrl::ItemKey("characterStateNew", 12), "characterStateNew12");
  EXPECT_EQ(DataCtrl::ItemKey("MergePosObj", 0), "MergePosObj0");
  EXPECT_EQ(DataCtrl::ItemKey("MergeBuyTimes", 1005), "MergeBuyTimes1005");
  EXPECT_EQ(DataCtrl::ItemKey("useSkin", -3), "useSkin-3");
}

// Seeds raw integers, so the getters are checked apart from the setters. The Locked and
// UnselectDone getters are negated reads: a stored 0 and a missing key both give true. Ammo 3 is
// unlocked but not yet selected, which shows that the two flags of one item are independent.
TEST(DataCtrlItems, SeededFlagsAreHonouredBySecondId) {
  engine::World w(testsupport::QuietWorld());
  DataCtrl& dc = DataCtrl::Instance();
  Prefs::SetInt("characterStateNew7", 2);  // any non-zero value is unlocked
  Prefs::SetInt("characterStateNew8", 0);
  Prefs::SetInt("charSelectedDone7", 1);
  Prefs::SetInt("ammoState3", 1);
  Prefs::SetInt("AMMOSelectedDone4", 1);
  Prefs::SetInt("ammoState4", 5);

  EXPECT_FALSE(dc.GetCharacterNewLocked(7));
  EXPECT_TRUE(dc.GetCharacterNewLocked(8));
  EXPECT_TRUE(dc.GetCharacterNewLocked(9));  // missing
  EXPECT_FALSE(dc.GetCharacterUnselectDone(7));
  EXPECT_TRUE(dc.GetCharacterUnselectDone(8));
  EXPECT_FALSE(dc.GetAmmoLocked(3));
  EXPECT_FALSE(dc.GetAmmoLocked(4));
  EXPECT_TRUE(dc.GetAmmoLocked(5));
  EXPECT_TRUE(dc.GetAmmoUnselectDone(3));
  EXPECT_FALSE(dc.GetAmmoUnselectDone(4));
}

// Walks the whole truth table of the two flags. The dot is unlocked and not looked at, so only the
// row {true, false} expects it.
TEST(DataCtrlItems, NewItemDotIsUnlockedAndNotLookedAt) {
  struct Case {
    bool unlocked, lookedAt, dot;
  };
  const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    // Each case gets its own World and with it an empty store; otherwise flags set for item 21 by
    // one row would still be there in the next.
    engine::World w(testsupport::QuietWorld());
    DataCtrl& dc = DataCtrl::Instance();
    if (c.unlocked) {
      dc.SetCharacterNewUnlocked(21);
      dc.SetAmmoUnlocked(21);
    }
    if (c.lookedAt) {
      dc.SetCharacterSelectDone(21);
      dc.SetAmmoSelectDone(21);
    }
    // The two streamed flags name the failing row: 10 means unlocked and not looked at.
    EXPECT_EQ(dc.GetCharacterTips(21), c.dot) << c.unlocked << c.lookedAt;
    EXPECT_EQ(dc.GetAmmoTips(21), c.dot) << c.unlocked << c.lookedAt;
  }
}

TEST(DataCtrlItems, SettersStoreOneUnderTheItemKeyAndFlush) {
  engine::World w(testsupport::QuietWorld());
  DataCtrl& dc = DataCtrl::Instance();
  dc.SetCharacterNewUnlocked(12);
  // Checked straight after the first setter, because a flush saves whatever is pending and a later
  // setter's flush would hide one left out here.
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  dc.SetCharacterSelectDone(12);
  dc.SetAmmoUnlocked(6);
  dc.SetAmmoSelectDone(6);
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  EXPECT_EQ(Prefs::GetInt("characterStateNew12"), 1);
  EXPECT_EQ(Prefs::GetInt("charSelectedDone12"), 1);
  EXPECT_EQ(Prefs::GetInt("ammoState6"), 1);
  EXPECT_EQ(Prefs::GetInt("AMMOSelectedDone6"), 1);
  // Four setters, four entries: none of them writes a further key beside its own.
  EXPECT_EQ(Prefs::Store().size(), 4u);
}

TEST(DataCtrlStore, WritesFlushAndSurviveARestart) {
  testsupport::TempFolder dir;
  {
    testsupport::StartedWorld s(dir.path());
    DataCtrl& dc = DataCtrl::Instance();
    dc.ReadUserLocalData();
    // Thirty digits, well past the 19 or so of a 64-bit integer, so the amount has to travel as
    // decimal text and any narrowing on the way would show.
    dc.CoinsAmount = mpz_class("987654321098765432109876543210");
    dc.WriteUserLocalStringData(DataObject::COINSAMOUNT, dc.CoinsAmount.get_str());
    dc.WriteUserLocalIntData(DataObject::CURRENTLEVEL, 14);
    dc.SetCharacterNewUnlocked(3);
    // destroyed without a pause or quit: only flushed values remain
  }
  // The first launch ended with the block above, so what is read from here on can only come from
  // the folder.
  testsupport::StartedWorld s(dir.path());
  DataCtrl& dc = DataCtrl::Instance();
  dc.ReadUserLocalData();
  EXPECT_EQ(dc.CoinsAmount.get_str(), "987654321098765432109876543210");
  EXPECT_EQ(dc.CurrentLevel, 14);
  EXPECT_FALSE(dc.GetCharacterNewLocked(3));
}

// The plain sets of the game: the run's level number, a daily counter and
// claim flag, an older key of AllKeyCtrl.
void PlainSets() {
  Prefs::SetInt(DataObject::LevelNum_Key, 6);
  Prefs::SetInt(DataObject::DAYLOOKAD, 2);
  Prefs::SetInt(DataObject::DAYTHREEGET, 1);
  // SaveDataToLocal does not flush either. If it did, it would carry the three sets before it to
  // the disk and the kill case further down would fail.
  game::UserDataManager::Instance().SaveDataToLocal(game::AllKeyCtrl::User_MoneyNum_Key, 350);
}

// Takes a store opened on the folder rather than Prefs, so it judges the file and not the memory
// of the run. The keys are spelled out because the texts differ from the field names: DAYLOOKAD is
// stored as dayLookAd.
void ExpectPlainSetsSaved(const engine::PrefsStore& saved) {
  EXPECT_EQ(saved.GetInt("LevelNum_Key"), 6);
  EXPECT_EQ(saved.GetInt("dayLookAd"), 2);
  EXPECT_EQ(saved.GetInt("dayThreeGet"), 1);
  EXPECT_EQ(saved.GetInt("User_MoneyNum_Key"), 350);
}

TEST(DataCtrlStore, PlainSetsAreReadBackAtOnceInTheSameRun) {
  engine::World w(testsupport::QuietWorld());
  PlainSets();
  // The default of 1 differs from the stored 6, so a read that missed the entry would be noticed.
  EXPECT_EQ(Prefs::GetInt("LevelNum_Key", 1), 6);
  // Loads the daily values from the store into the public fields checked next.
  DataCtrl::Instance().GetDailyTaskData();
  EXPECT_EQ(DataCtrl::Instance().DayLookADNums, 2);
  EXPECT_EQ(DataCtrl::Instance().DayThreeGet, 1);
}

TEST(DataCtrlStore, PlainSetsReachTheDiskWithTheNextFlush) {
  testsupport::TempFolder dir;
  {
    testsupport::StartedWorld s(dir.path());
    PlainSets();
    // A flushed write of an unrelated key is enough: the flush saves everything pending, not just
    // its own entry.
    DataCtrl::Instance().WriteUserLocalIntData(DataObject::STONESAMOUNT, 40);
  }
  auto saved = testsupport::OpenSaved(dir.path());
  ExpectPlainSetsSaved(*saved);
  EXPECT_EQ(saved->GetInt("stonesAmountMerge"), 40);
}

TEST(DataCtrlStore, PlainSetsReachTheDiskWhenTheApplicationPausesOrQuits) {
  for (bool quit : {false, true}) {
    // A folder for each way of ending, so the quit run cannot pass on entries left by the pause
    // run.
    testsupport::TempFolder dir;
    {
      testsupport::StartedWorld s(dir.path());
      PlainSets();
      if (quit)
        s.world.Quit();
      else
        s.world.SetPaused(true);
    }
    ExpectPlainSetsSaved(*testsupport::OpenSaved(dir.path()));
  }
  // Neither a flush, a pause nor a quit (a kill): the plain sets are not on disk.
  testsupport::TempFolder dir;
  {
    testsupport::StartedWorld s(dir.path());
    PlainSets();
  }
  // One key stands for all four, since nothing has flushed since the first set. OpenSaved itself
  // expects the file to open, so the missing key is not just the result of a failed open.
  EXPECT_FALSE(testsupport::OpenSaved(dir.path())->HasKey("LevelNum_Key"));
}

TEST(DataObjectKeys, TimeEndpointFollowsTheSetting) {
  {
    engine::World w(testsupport::QuietWorld());
    EXPECT_EQ(std::string(DataObject::NETURL), "/time.php");  // no host: fails without the network
  }
  testsupport::TempFolder dir;
  engine::Settings settings;
  settings.timeServer = "http://127.0.0.1:8123";
  testsupport::StartedWorld s(dir.path(), settings);
  // The same field now gives another text than in the block above, so it is worked out from the
  // current settings when read, not fixed at program start.
  EXPECT_EQ(std::string(DataObject::NETURL), "http://127.0.0.1:8123/time.php");
  EXPECT_EQ(DataObject::ABTESTNETURL.str(), DataObject::NETURL.str());
}

// These texts are the save format: changing one cuts existing saves off from their value. They
// cannot be derived from the field names, as COINSAMOUNT is coinsAmountMerge and the letter case
// varies from key to key.
TEST(DataObjectKeys, KeyTextsOfTheSave) {
  // The keys the start-up load does not read, and the merge codes.
  const std::pair<const std::string&, const char*> keys[] = {
      {DataObject::SELECTEDCHARACTER, "selectedCharacter"},
      {DataObject::SELECTEDCHARACTERID, "selectedCharacterId"},
      {DataObject::SELECTEDAMMO, "selectedAmmo"},
      {DataObject::SELECTEDAMMOSECONDID, "selectedAmmoSecondId"},
      {DataObject::CHARACTERSTATENEW, "characterStateNew"},
      {DataObject::AMMOSTATE, "ammoState"},
      {DataObject::MOTIONSPECIFICVIDEOADSAMOUNT, "motionSpecificVideoAdsAmount"},
      {DataObject::CHARSPECIFICVIDEOADSAMOUNT, "charSpecificVideoAdsAmount"},
      {DataObject::ACHIEVEMENT, "achievement"},
      {DataObject::USESKIN, "useSkin"},
      {DataObject::USEMOTION, "useMotion"},
      {DataObject::FREEWHEEL, "FreeWheel"},
      {DataObject::FIRSTTIMEOPENMAINVIEWDIAL, "FirstTimeOpenMainViewDial"},
      {DataObject::FIRST_LEVELLOSEPASS, "FIRST_LEVELLOSEPASS"},
      {DataObject::CHARSELECTDONE, "charSelectedDone"},
      {DataObject::AMMOSELECTDONE, "AMMOSelectedDone"},
      {DataObject::CHARACTERLVUP, "CharacterLvUp"},
      {DataObject::LevelNum_Key, "LevelNum_Key"},
      {DataObject::TrialFirst, "TrialFirst"},
      {DataObject::MERGEPOSOBJ, "MergePosObj"},
      {DataObject::MERGEBUYTIMES, "MergeBuyTimes"},
      {DataObject::CHARACTERVIDEOADS, "CharacterVideoAds"},
      {DataObject::USERGUIDEDONE, "UserGuideDone"},
      {DataObject::STAGELISTVERSION, "stagelistversion"},
      {DataObject::ENDLESSLISTVERSION, "endlesslistversion"},
      {DataObject::COINSAMOUNT, "coinsAmountMerge"},
      {DataObject::CHARACTERTRIALLIST, "CharacterTrialList"},
  };
  for (const auto& [field, text] : keys) EXPECT_EQ(field, text);
  EXPECT_EQ(DataObject::MERGESMALLBOX, -10000);
  EXPECT_EQ(DataObject::MERGEBIGBOX, -1000);
}

}  // namespace
