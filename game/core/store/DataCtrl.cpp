#include "game/core/store/DataCtrl.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/instance.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/system.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/GameDataManager.h"
#include "game/core/store/StoredValue.h"

namespace game {

namespace {

using D = DataObject;

// The save format of the values read at start: key, default and member. A
// device that already holds a save must load it unchanged, so a key text or a
// default here never changes. Keys read elsewhere ("LevelNum_Key",
// "selectedCharacterId", "selectedAmmoSecondId", "FIRST_LEVELLOSEPASS", the
// per-item families) are not listed; the day's counters are GetDailyTaskData's.
struct IntValue {
  const std::string* key;
  int def;
  int DataCtrl::*member;
};

const IntValue kIntValues[] = {
    // Currencies and consumables (the coins are a decimal text, below).
    {&D::STONESAMOUNT, 20, &DataCtrl::StonesAmount},
    {&D::LIFEAMOUNT, 0, &DataCtrl::LifeAmount},
    {&D::CLEANSCREENAMOUNT, 0, &DataCtrl::CleanScreenAmount},
    // Settings.
    {&D::VIBRATE, 0, &DataCtrl::Vibrate},
    {&D::SOUNDOFF, 0, &DataCtrl::SoundOff},
    {&D::SFXOFF, 0, &DataCtrl::SfxOff},
    // Mode and normal-level progress.
    {&D::CURRENTMODE, 0, &DataCtrl::CurrentMode},
    {&D::CURRENTLEVEL, 1, &DataCtrl::CurrentLevel},
    {&D::ContinuousPassLV, 0, &DataCtrl::ContinuousPassLV},
    {&D::PassLVrecord, 0, &DataCtrl::PassLVrecord},
    {&D::SumPassLVrecord, 0, &DataCtrl::SumPassLVrecord},
    {&D::LEVELLOSEPASS, 0, &DataCtrl::LevelLosePass},
    {&D::PLayerDiedCount, 0, &DataCtrl::PLayerDiedCount},
    {&D::CurrentLVPLayerDiedCount, 0, &DataCtrl::CurrentLVPLayerDiedCount},
    {&D::LEVELFAILEDTIMES, 0, &DataCtrl::levelFailedTimes},
    {&D::PLAYTIMES, 0, &DataCtrl::PlayTimes},
    {&D::CONTINUOUSFAILEDTIMES, 0, &DataCtrl::ContinuousFailedTimes},
    {&D::REVIVETIMES, 0, &DataCtrl::ReviveTimes},
    {&D::SaveFaceNum, 15, &DataCtrl::SaveFaceNum},
    {&D::HypocrisyBoxNum, 0, &DataCtrl::HypocrisyBoxNum},
    // Bosses.
    {&D::BossTypeNum, 0, &DataCtrl::BossTypeNum},
    {&D::StatisticsBossLvDie, 0, &DataCtrl::StatisticsBossLvDie},
    {&D::IsBossLvPLayDie, 0, &DataCtrl::IsBossLvPLayDie},
    {&D::TanksBossdefeatCount, 0, &DataCtrl::TanksBossdefeatCount},
    {&D::PigBossdefeatCount, 0, &DataCtrl::PigBossdefeatCount},
    {&D::MonkeyBossdefeatCount, 0, &DataCtrl::MonkeyBossdefeatCount},
    {&D::TuZiBossdefeatCount, 0, &DataCtrl::TuZiBossdefeatCount},
    {&D::TuZiSuperdefeatCount, 0, &DataCtrl::TuZiSuperdefeatCount},
    {&D::PLaneBossdefeatCount, 0, &DataCtrl::PLaneBossdefeatCount},
    {&D::YuJingdefeatCount, 0, &DataCtrl::YuJingdefeatCount},
    // Dark and super mode, pick-ups carried out of a run.
    {&D::BESTDISTANCE, 0, &DataCtrl::BestDistance},
    {&D::BESTDISTANCESUPER, 0, &DataCtrl::BestDistanceSuper},
    {&D::LVSMALLBATTERY, 0, &DataCtrl::LVSmallBattery},
    {&D::LVBIGBATTERY, 0, &DataCtrl::LVBigBattery},
    {&D::ENDLESSADDEDTIMES, 0, &DataCtrl::EndlessAddedTimes},
    {&D::SUPERADDEDTIMES, 0, &DataCtrl::SuperAddedTimes},
    {&D::BoxDropHeiYe, 0, &DataCtrl::BoxDropHeiYe},
    {&D::BoxDropChaoJi, 0, &DataCtrl::BoxDropChaoJi},
    {&D::BoxDropShiYong, 0, &DataCtrl::BoxDropShiYong},
    // Log-in and sign-in.
    {&D::CONTINUOUSLOGINDAYS, 0, &DataCtrl::ContinuousLoginDays},
    {&D::LOGINDAYS, 0, &DataCtrl::LoginDays},
    {&D::DAILYREWARD, 0, &DataCtrl::DailyReward},
    {&D::SIGNWEEKUNLOCK, 0, &DataCtrl::SignWeekUnlock},
    // Characters and trials.
    {&D::CHARACTERDISCOUNTBUYTIMES, 0, &DataCtrl::CharacterDiscountBuyTimes},
    {&D::TRIALCHARID, -1, &DataCtrl::TrialCharId},
    // Prize wheels.
    {&D::DialNums, 0, &DataCtrl::DialNums},
    {&D::GetCharDialNum, 1, &DataCtrl::DialGetCharNums},
    {&D::DialCharWeightIndex, 0, &DataCtrl::DialCharWeightIndex},
    {&D::MainViewOpenDialRotateAmount, 0, &DataCtrl::mainViewOpenDialRotateAmount},
    // Guides and the first-launch gift (UserGuideDone is a flag, below).
    {&D::USERGUIDESTEP, -1, &DataCtrl::UserGuideStep},
    {&D::LEVELGUIDECOUNT, 0, &DataCtrl::LevelGuideCount},
    {&D::ENDLESSGUIDE, 0, &DataCtrl::EndlessGuide},
    {&D::PassSkillGuide, 0, &DataCtrl::PassSkillGuide},
    {&D::FirstGameGift, 0, &DataCtrl::FirstGameGift},
    // Merge board.
    {&D::MERGEMAXLEVEL, 1, &DataCtrl::MergeMaxLevel},
    {&D::MERGEBUFFINCOMELEVEL, 0, &DataCtrl::MergeBuffIncomeLevel},
    {&D::MERGEBUFFDISCOUNTLEVEL, 0, &DataCtrl::MergeBuffDiscountLevel},
    {&D::MERGEBUFFSPEEDLEVEL, 0, &DataCtrl::MergeBuffSpeedLevel},
    // A/B configuration and the administrator switch (the two list versions are below).
    {&D::ISGETABCONFIG, 0, &DataCtrl::isGetABConfig},
    {&D::ADMINISTRATORSWITCH, 0, &DataCtrl::AdministratorSwitch},
    // Run statistics.
    {&D::BROKENBALLS, 0, &DataCtrl::BrokenBalls},
    {&D::BROKENBOOMS, 0, &DataCtrl::brokenBooms},
    {&D::VIDEOADSAMOUNT, 0, &DataCtrl::VideoAdsAmount},
    {&D::DOUBLEADSAMOUNT, 0, &DataCtrl::DoubleAdsAmount},
    // Loaded at start, used by no feature.
    {&D::NOADS, 0, &DataCtrl::NoAds},
    {&D::RESTORED, 0, &DataCtrl::Restored},
    {&D::LVSTONE, 0, &DataCtrl::LVStone},
    {&D::ENDLESSOPEND, 0, &DataCtrl::EndlessOpend},
    {&D::SUPEROPEND, 0, &DataCtrl::SuperOpend},
    {&D::JEWELAMOUNT, 0, &DataCtrl::JewelAmount},
    {&D::ISShOWSTOREREVIEW, 0, &DataCtrl::isShowStoreReview},
    {&D::BoxDropJinBi, 0, &DataCtrl::BoxDropJinBi},
    {&D::BoxDropZuanShi, 0, &DataCtrl::BoxDropZuanShi},
    {&D::BoxDropZhuanPan, 0, &DataCtrl::BoxDropZhuanPan},
    {&D::LevelLoseNum, 0, &DataCtrl::LevelLoseNum},
    {&D::LEVELGUIDE, 0, &DataCtrl::LevelGuide},
    {&D::CURRENTLEVELMODE, 0, &DataCtrl::CurrentLevelMode},
    {&D::ENDLESSPLAYTIMES, 0, &DataCtrl::EndlessPlayTimes},
    {&D::SUPERPLAYTIMES, 0, &DataCtrl::SuperPlayTimes},
    {&D::FirstDayAutoShowSignInTenLevel, 0, &DataCtrl::FirstDayAutoShowSignInTenLevel},
    {&D::DARKMODETICKETCOUNT, 0, &DataCtrl::DarkModeTicketCount},
    {&D::SUPERMODETICKETCOUNT, 0, &DataCtrl::SuperModeTicketCount},
    {&D::LASTGETTICKETYEAR, 0, &DataCtrl::LastGetTicketYear},
    {&D::LASTGETTICKETDAY, 0, &DataCtrl::LastGetTicketDay},
};

// Dates ("yyyy-MM-dd HH:mm:ss") and days (the date + " 00:00:00"); "-" is not
// set yet. The menu wheel's five spin times use "" for none; the last four
// keys are the first one's text followed by "1" to "4".
struct TextValue {
  const std::string* key;
  const char* suffix;
  const char* def;
  std::string DataCtrl::*member;
};

const TextValue kTextValues[] = {
    {&D::REGISTERDATE, "", "-", &DataCtrl::RegisterDate},
    {&D::LOGINTIME, "", "-", &DataCtrl::LoginTime},
    {&D::LASTSIGNINTIME, "", "-", &DataCtrl::LastSignInTime},
    {&D::LASTLOGINTIME, "", "-", &DataCtrl::LastLoginTime},
    {&D::CHARACTERTIPSDATETIME, "", "-", &DataCtrl::CharacterTipsDatetime},
    {&D::LOCALLASTLOGINTIME, "", "-", &DataCtrl::LocalLastLoginTime},
    {&D::LASTOPENMAINVIEWDIALTIME, "", "", &DataCtrl::LastMainViewDialRotateTime},
    {&D::LASTOPENMAINVIEWDIALTIME, "1", "", &DataCtrl::LastMainViewDialRotateTimeOne},
    {&D::LASTOPENMAINVIEWDIALTIME, "2", "", &DataCtrl::LastMainViewDialRotateTimeTwo},
    {&D::LASTOPENMAINVIEWDIALTIME, "3", "", &DataCtrl::LastMainViewDialRotateTimeThree},
    {&D::LASTOPENMAINVIEWDIALTIME, "4", "", &DataCtrl::LastMainViewDialRotateTimeFour},
};

const char* const kCoinsDefault = "2000";

}  // namespace

DataCtrl& DataCtrl::Instance() { return engine::Singleton<DataCtrl>(); }

void DataCtrl::ReadUserLocalData() {
  for (const IntValue& v : kIntValues) this->*v.member = StoredValue::Int(*v.key, v.def);
  UserGuideDone = StoredValue::Int(D::USERGUIDEDONE, 0) == 1;
  StageListVersion = static_cast<GameLoadStageListVersion>(StoredValue::Int(D::STAGELISTVERSION, -1));
  EndlessListVersion = static_cast<GameLoadEndlessListVersion>(StoredValue::Int(D::ENDLESSLISTVERSION, -1));

  CharacterTrialLists = GameDataManager::GetIntList(D::CHARACTERTRIALLIST);

  CoinsAmount = StoredValue::BigInteger(D::COINSAMOUNT, kCoinsDefault);

  std::string key;
  for (const TextValue& v : kTextValues) {
    key.assign(*v.key).append(v.suffix);
    this->*v.member = StoredValue::Text(key, v.def);
  }

  GetDailyTaskData();

  isADMob = false;
  isADMobTest = false;
  engine::log::Debug("data store: stored values loaded");
}

void DataCtrl::WriteUserLocalIntData(std::string_view name, int value) {
  engine::Prefs::SetInt(name, value);
  Flush();
}

void DataCtrl::WriteUserLocalStringData(std::string_view name, std::string_view value) {
  engine::Prefs::SetString(name, value);
  Flush();
}

void DataCtrl::Flush() {
  if (flushHold_ > 0) {
    flushPending_ = true;
    return;
  }
  Save();
}

void DataCtrl::Save() {
  flushPending_ = false;
  engine::Prefs::Save();
}

DataCtrl::OneFlush::OneFlush() : data_(DataCtrl::Instance()) { ++data_.flushHold_; }

DataCtrl::OneFlush::~OneFlush() {
  if (--data_.flushHold_ > 0 || !data_.flushPending_) return;
  data_.Save();
}

// Flushes the store at the end of a frame in which a FlushAtFrameEnd scope
// left a write unflushed (nothing when a flush came in between).
class FrameEndFlush : public engine::System {
 public:
  bool armed = false;
  void FrameEnd() override {
    if (!armed) return;
    armed = false;
    DataCtrl& data = DataCtrl::Instance();
    if (data.flushPending_ && data.flushHold_ == 0) data.Save();
  }
};

DataCtrl::FlushAtFrameEnd::FlushAtFrameEnd() : data_(DataCtrl::Instance()) { ++data_.flushHold_; }

DataCtrl::FlushAtFrameEnd::~FlushAtFrameEnd() {
  if (--data_.flushHold_ > 0 || !data_.flushPending_) return;
  engine::GetSystem<FrameEndFlush>().armed = true;
}

std::string DataCtrl::ItemKey(std::string_view family, int number) {
  std::string key(family);
  key += std::to_string(number);
  return key;
}

namespace {

// An item's key built in place, for the per-item reads that the dots run over
// every character and weapon at each refresh (ItemKey's text of a long family
// would take the heap). A family too long for the buffer falls back to ItemKey.
class ItemKeyText {
 public:
  ItemKeyText(std::string_view family, int number) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    const size_t d = static_cast<size_t>(end - digits);
    if (ec != std::errc() || family.size() + d > sizeof buf_) {
      long_ = DataCtrl::ItemKey(family, number);
      return;
    }
    std::memcpy(buf_, family.data(), family.size());
    std::memcpy(buf_ + family.size(), digits, d);
    n_ = family.size() + d;
  }
  operator std::string_view() const { return long_.empty() ? std::string_view(buf_, n_) : long_; }

 private:
  char buf_[48];
  size_t n_ = 0;
  std::string long_;
};

}  // namespace

bool DataCtrl::GetCharacterNewLocked(int charId) {
  return StoredValue::Int(ItemKeyText(D::CHARACTERSTATENEW, charId), 0) == 0;
}

void DataCtrl::SetCharacterNewUnlocked(int charId) { WriteUserLocalIntData(ItemKey(D::CHARACTERSTATENEW, charId), 1); }

void DataCtrl::SetCharacterSelectDone(int seondId) { WriteUserLocalIntData(ItemKey(D::CHARSELECTDONE, seondId), 1); }

bool DataCtrl::GetCharacterUnselectDone(int seondId) {
  return StoredValue::Int(ItemKeyText(D::CHARSELECTDONE, seondId), 0) == 0;
}

bool DataCtrl::GetCharacterTips(int secondId) {
  if (GetCharacterNewLocked(secondId)) return false;
  return GetCharacterUnselectDone(secondId);
}

bool DataCtrl::GetAmmoLocked(int secondId) { return StoredValue::Int(ItemKeyText(D::AMMOSTATE, secondId), 0) == 0; }

void DataCtrl::SetAmmoUnlocked(int secondId) { WriteUserLocalIntData(ItemKey(D::AMMOSTATE, secondId), 1); }

void DataCtrl::SetAmmoSelectDone(int seondId) { WriteUserLocalIntData(ItemKey(D::AMMOSELECTDONE, seondId), 1); }

bool DataCtrl::GetAmmoUnselectDone(int seondId) {
  return StoredValue::Int(ItemKeyText(D::AMMOSELECTDONE, seondId), 0) == 0;
}

bool DataCtrl::GetAmmoTips(int secondId) {
  if (GetAmmoLocked(secondId)) return false;
  return GetAmmoUnselectDone(secondId);
}

}  // namespace game
