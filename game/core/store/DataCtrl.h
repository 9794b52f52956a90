#pragma once
// The game's data store: every stored value of the player's progress and
// settings, the rows of the tables read at start-up, and a few run-time values
// that several screens share. One per world (a fresh world is a fresh process).
//
// Persistence is explicit. ReadUserLocalData reads every stored value once, at
// start-up, and writes nothing. After that a member changes memory only; the
// code that changes a value stores it under its key, normally with
// WriteUserLocalIntData / WriteUserLocalStringData (store, then flush), and the
// coins as their decimal text. Per-item values (character and weapon flags,
// merge slots, ...) are read and written under their keys directly, never held
// here: the key is the family's text followed by the item's number (ItemKey).
//
// Every member below keeps the zero value of its type until the load; the
// run-time values start as initialised here. The key, kind and default of each
// stored member are listed in DataCtrl.cpp, beside the load.
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "game/core/store/ABConfig.h"
#include "game/core/tables/AchievementList.h"
#include "game/core/tables/AmmoList.h"
#include "game/core/services/AudioBGMType.h"
#include "game/core/tables/BigBatteryList.h"
#include "game/core/tables/BoxRewardList.h"
#include "game/core/tables/CharacterList.h"
#include "game/core/tables/CharacterSkillList.h"
#include "game/core/tables/CommonData.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/tables/DailyTask.h"
#include "game/core/store/GameLoadEndlessListVersion.h"
#include "game/core/store/GameLoadStageListVersion.h"
#include "game/core/store/GameStatus.h"
#include "game/core/tables/Localization.h"
#include "game/core/tables/MeteoritesRewardList.h"
#include "game/core/tables/MonkeyBossDataStruct.h"
#include "game/core/tables/MotionList.h"
#include "game/core/tables/PigBossDataStruct.h"
#include "game/core/tables/PrizeWheelList.h"
#include "game/core/tables/SceneList.h"
#include "game/core/tables/SignAward.h"
#include "game/core/tables/SmallBatteryList.h"
#include "game/core/store/SystemLanguage.h"
#include "game/core/tables/TankBossDataStruct.h"
#include "game/core/tables/TankList.h"
#include "game/core/tables/Tips.h"
#include "game/core/store/UIType.h"
#include "game/merge/MergeBaseList.h"
#include "game/merge/MergeBuffList.h"
#include "game/merge/MergeDropList.h"
#include "game/merge/MergeUFODropItemList.h"
#include "game/merge/MergeUFODropList.h"
#include "game/merge/OfflineList.h"
// --- rules ---
#include "game/core/rules/ADType.h"
#include "game/core/rules/MeetConditions.h"
#include "game/meta/DropData.h"
// --- end rules ---
// --- shop ---
#include "game/meta/MergeUnlockType.h"
// --- end shop ---

namespace game {

class DataCtrl {
 public:
  // The world's data store, created on first use (the world's singleton slot
  // plays the part of the static dataInstance).
  static DataCtrl& Instance();

  // Table rows, filled once at start-up by the table readers.
  ::game::CommonData CommonData;
  Localization LocalizationData;
  std::vector<SignAward> SignAwards;
  std::vector<std::vector<AchievementList>> AchievementLists;  // one inner list per achievement chain
  std::vector<DailyTask> DailyTasks;
  std::vector<CharacterList> CharacterLists;
  std::vector<AmmoList> AmmoLists;
  std::vector<MotionList> MotionLists;
  std::vector<TankList> TankLists;
  std::vector<SceneList> SceneLists;
  std::vector<SmallBatteryList> SmallBatteryLists;
  std::vector<BigBatteryList> BigBatteryLists;
  std::vector<MeteoritesRewardList> MeteoritesRewardLists;
  std::vector<Tips> TipsLists;
  std::vector<BoxRewardList> BoxRewardLists;
  std::vector<CharacterSkillList> CharacterSkillLists;
  std::vector<PrizeWheelList> PrizeWheelLists;
  // One grid per hand-made block layout; each cell holds a list of floats.
  std::vector<std::vector<std::vector<std::vector<float>>>> HandLevelDatas;
  std::vector<TankBossDataStruct> TankBossData;
  std::vector<PigBossDataStruct> PigBossData;
  std::vector<MonkeyBossDataStruct> MonkeyBossData;
  std::vector<MergeBaseList> MergeBaseLists;
  std::vector<MergeBuffList> MergeBuffLists;
  std::vector<MergeDropList> MergeDropLists;
  std::vector<OfflineList> OfflineLists;
  std::vector<MergeUFODropItemList> MergeUFODropItemLists;
  std::vector<MergeUFODropList> MergeUFODropLists;
  std::vector<int> MergePosObjLists;  // the 12 merge slot codes, mirrored from "MergePosObj" + slot

  int MergeMaxLevel = 0;
  int MergeBuffIncomeLevel = 0;
  int MergeBuffDiscountLevel = 0;
  int MergeBuffSpeedLevel = 0;
  int MergeLevelTotalCount = 0;       // counts derived from the tables
  int MergeBuffIncomeTotalCount = 0;
  int MergeBuffDiscountTotalCount = 0;
  int MergeBuffSpeedTotalCount = 0;
  int UserGuideStep = 0;
  bool UserGuideDone = false;         // true only when the stored integer is exactly 1
  int Vibrate = 0;
  int SoundOff = 0;
  int SfxOff = 0;
  int BestDistance = 0;
  int BestDistanceSuper = 0;
  mpz_class CoinsAmount;              // stored as decimal text
  int StonesAmount = 0;
  int DailyReward = 0;
  int CurrentMode = 0;                // numbered as LevelType
  int CurrentLevelMode = 0;
  int CharacterDiscountBuyTimes = 0;
  std::string CharacterTipsDatetime;
  int SelectedCharacter = 0;          // row index in CharacterLists (not stored: "selectedCharacterId" holds its secondId)
  int SelectedAmmo = 0;               // row index in AmmoLists (not stored: "selectedAmmoSecondId" holds its secondId)
  int CharacterState = 0;
  int CurrentLevel = 0;
  int ReviveTimes = 0;
  int VideoAdsAmount = 0;
  int DoubleAdsAmount = 0;
  std::string RegisterDate;
  std::string LoginTime;
  std::string LastSignInTime;
  int ContinuousLoginDays = 0;
  int LoginDays = 0;
  std::string LastLoginTime;
  int BrokenBalls = 0;
  int NoAds = 0;
  int Restored = 0;
  int PlayTimes = 0;
  int levelFailedTimes = 0;
  int brokenBooms = 0;
  int LVSmallBattery = 0;
  int LVBigBattery = 0;
  int LVStone = 0;
  int EndlessOpend = 0;
  int SuperOpend = 0;
  int DarkModeTicketCount = 0;
  int SuperModeTicketCount = 0;
  int LastGetTicketDay = 0;
  int LastGetTicketYear = 0;
  int SignWeekUnlock = 0;
  int FirstDayAutoShowSignInTenLevel = 0;
  int LevelLosePass = 0;
  int PassLVrecord = 0;
  int SumPassLVrecord = 0;
  int First_LevelLosePass = 0;        // stored, but not read at start
  int PLayerDiedCount = 0;
  int CurrentLVPLayerDiedCount = 0;
  int TuZiBossdefeatCount = 0;
  int PLaneBossdefeatCount = 0;
  int TanksBossdefeatCount = 0;
  int MonkeyBossdefeatCount = 0;
  int PigBossdefeatCount = 0;
  int TuZiSuperdefeatCount = 0;
  int YuJingdefeatCount = 0;
  int BoxDropJinBi = 0;
  int BoxDropZuanShi = 0;
  int BoxDropShiYong = 0;
  int BoxDropZhuanPan = 0;
  int BoxDropHeiYe = 0;
  int BoxDropChaoJi = 0;
  int ContinuousPassLV = 0;
  int SaveFaceNum = 0;
  int PassSkillGuide = 0;
  int HypocrisyBoxNum = 0;
  int StatisticsBossLvDie = 0;
  int IsBossLvPLayDie = 0;
  int EndlessGuide = 0;
  int LevelGuide = 0;
  int LevelGuideCount = 0;
  int EndlessPlayTimes = 0;
  int SuperPlayTimes = 0;
  int EndlessAddedTimes = 0;
  int SuperAddedTimes = 0;
  std::string LocalLastLoginTime;
  int DayShootFallObsNums = 0;        // the day's counters and claim flags: GetDailyTaskData
  int DayThroughLevelNums = 0;
  int DayLookADNums = 0;
  int DayCostStoneNums = 0;
  int DayPlaySuperAndEndlessNums = 0;
  int DayReliveNums = 0;
  int LevelLoseNum = 0;
  int ContinuousFailedTimes = 0;
  int DayOneGet = 0;
  int DayTwoGet = 0;
  int DayThreeGet = 0;
  int DayFourGet = 0;
  int DayFiveGet = 0;
  int DaySixGet = 0;
  int CleanScreenAmount = 0;
  int LifeAmount = 0;
  int JewelAmount = 0;
  bool IsGotOffline = false;
  UIType currUIType = UIType::MENU;
  std::string DateNowFromNet = "-";
  bool IsGotTime = false;             // a server time has been processed
  std::string TimeNow = "-";          // server time of the last processed reply
  std::string DateNow = "-";          // its day, the base of every day comparison
  std::string LastMainViewDialRotateTime;  // the menu wheel's five remembered spins ("" = none)
  std::string LastMainViewDialRotateTimeOne;
  std::string LastMainViewDialRotateTimeTwo;
  std::string LastMainViewDialRotateTimeThree;
  std::string LastMainViewDialRotateTimeFour;
  int isShowStoreReview = 0;
  bool InitGame = false;              // raised when the start-up gate enters the game scene
  int TrialCharId = 0;                // secondId of the character on trial, -1 for none
  GameStatus GameState = GameStatus::MENU;
  bool LevelMethodTwoTest = false;
  AudioBGMType currBgmType = AudioBGMType::BGMNORMALGOLD;
  bool isADMob = false;
  bool isADMobTest = false;
  int BossTypeNum = 0;
  int FirstGameGift = 0;
  int DialNums = 0;
  int DialGetCharNums = 0;
  int DialCharWeightIndex = 0;
  int AdministratorSwitch = 0;
  GameLoadStageListVersion StageListVersion{};
  GameLoadEndlessListVersion EndlessListVersion{};
  int ADCachedVersion = -1;           // the A/B configuration's "adconfig"
  float ThrowForceMax = 0.0f;         // full marks of the character shop's stat bars
  float SkillMax = 0.0f;
  float GenerationMax = 0.0f;
  float SpeedMax = 0.0f;
  int CharacterRandCost = 0;          // stone price of a random character
  bool isMainViewOpenDial = false;
  int mainViewOpenDialRotateAmount = 0;
  int isGetABConfig = 0;
  std::vector<int> CharacterTrialLists;  // secondIds already offered for a trial
  SystemLanguage currentLanguage{};
  std::vector<int> noUnlockList;

 private:
  int flushHold_ = 0;        // live OneFlush and FlushAtFrameEnd scopes
  bool flushPending_ = false;  // a write waits for the outermost scope's end (or the frame's)
  void Flush();
  void Save();
  friend class FrameEndFlush;

 public:

  // Reads every stored value above that is read at start, each with its
  // default, then the day's counters (GetDailyTaskData). Writes nothing.
  void ReadUserLocalData();
  // The day's six counters and six claim flags, each with default 0.
  void GetDailyTaskData();

  // Store a value under `name` and flush the store.
  void WriteUserLocalIntData(std::string_view name, int value);
  void WriteUserLocalStringData(std::string_view name, std::string_view value);

  // One flush for a change that writes several values (a merge: both slots,
  // the new highest level, the weapon's flags, the opened slot). While a
  // scope lives, the writes above only set their values; the outermost scope
  // flushes once when it ends, if anything was written. So a kill leaves the
  // whole change on disk or none of it. Scopes nest and cost no allocation.
  class OneFlush {
   public:
    OneFlush();
    ~OneFlush();
    OneFlush(const OneFlush&) = delete;
    OneFlush& operator=(const OneFlush&) = delete;

   private:
    DataCtrl& data_;
  };

  // The same, with the one flush put off to the end of the frame: contacts of
  // one physics step (a lucky-bag blast meeting several bags, a bomb) store
  // their counters as they go and the store is flushed once when the frame
  // ends, unless a write that flushes at once comes first.
  class FlushAtFrameEnd {
   public:
    FlushAtFrameEnd();
    ~FlushAtFrameEnd();
    FlushAtFrameEnd(const FlushAtFrameEnd&) = delete;
    FlushAtFrameEnd& operator=(const FlushAtFrameEnd&) = delete;

   private:
    DataCtrl& data_;
  };

  // Per-character and per-weapon flags, by the item's secondId.
  bool GetCharacterNewLocked(int charId);
  void SetCharacterNewUnlocked(int charId);
  void SetCharacterSelectDone(int seondId);
  bool GetCharacterUnselectDone(int seondId);
  bool GetCharacterTips(int secondId);  // the new-item dot: unlocked and not looked at yet
  bool GetAmmoLocked(int secondId);
  void SetAmmoUnlocked(int secondId);
  void SetAmmoSelectDone(int seondId);
  bool GetAmmoUnselectDone(int seondId);
  bool GetAmmoTips(int secondId);

  // The key of a per-item value: the family's key text followed by the item's
  // number in decimal digits ("characterStateNew" + 12 -> "characterStateNew12").
  static std::string ItemKey(std::string_view family, int number);

  // --- rules ---
  // Character rules (DataCtrl_characters.cpp). `id` is a row index of
  // CharacterLists (or CharacterSkillLists), `secondId` a character's stable id.
  // An id outside the rows is logged and answers the empty result.
  int GetLocalCharSecondId();
  int GetCharacterID(int secondId);
  std::string GetUnlockDesc(int id);
  MeetConditions IsMeetConditions(int id);
  std::vector<DropData> CheckAutoUnlocked();
  int GetUnlockedCharacters();
  int GetCharacterVideoAds(int secondId);
  void SetCharacterVideoAds(int secondId);
  int GetCharVideoAdsAmount(int secondId);
  void SetCharVideoAdsAmount(int secondId);
  int GetCharSpecificVideoAdsAmount(int id);
  std::vector<DropData> GetCharFromVideoAds(int id);
  int GetCharacterRandomId();
  bool TrialAvaliable();
  void TrialAvaliableReset();
  void TrialReset();
  int GetRandomTrialCharacter();
  bool IsCharacterInTrial(int secondId);
  void AddCharacterTrialToList(int secondId);
  void RemoveCharacterTrilFromList(int secondId);
  int GetRandomDialCharacter();
  int GetRadomDialCharacterMergeMode();
  bool isGetFirstCharacter();
  int UseSkin(int skinID);
  int UseMotion(int motionID);
  int GetCharacterLvUp(int secondId);
  int GetNextCharacterLvUp(int secondId, int lvUps, int lvMax);
  void SetCharacterLvUp(int secondId, int lvUps, int lvMax, bool isAD);
  std::string GetCharacterSkillDesc(int id);
  std::string GetCharacterQuality(int id);
  std::string GetTimeNowFormatZero();
  bool IsNewDay();
  void ResetDay();
  void RecoredNoUnlocked();
  void ResumeNoUnlocked();
  // Whole days from the date text `from` to `to` ("yyyy-MM-dd HH:mm:ss"),
  // truncated toward zero; false (and a log line) when either is not a date.
  static bool WholeDaysBetween(const std::string& from, const std::string& to, int& days);

  // Daily, achievement and reward rules (DataCtrl_rules.cpp).
  void ResetDailyTaskData();
  void SetDailyTaskClear(int taskID);
  bool CanSignIn();
  bool CanResetDailyTaskTime();
  bool ShowDailySign();
  int GetDropType(int type);
  std::string GetAchievementCondDesc(int type, int parm);
  std::string GetAchievementProgress(int type, int parm);
  std::string GetAchievementedProgress(int type, int parm);
  std::string GetModeDesc(int mode);
  int GetModeIconIndex(int mode);
  int GetAchievementCleared(int i);
  void SetAchievementClear(int i);
  void AddVideoAdsAmount(ADType aDType);
  std::string GetRandomTips();
  AudioBGMType GetRandomBGM();
  // The day change: resets the mode play counts and the day's task values
  // once per device day. Runs when the game scene opens after start-up and
  // whenever the application comes back from a pause.
  void GetTicket();
  void ResetTicket(const std::string& time);
  void ResetFreeWheel() {}
  std::vector<DropData> GetChestDropData(int score);
  int GetSuperRewardCoins(int score);
  // --- end rules ---

  // --- start-up ---
  // Applies the SDK's A/B configuration (null: none), after logging
  // "ConfigABData 配置AB数据" (DataCtrl_ab.cpp). "stagelistversion" and
  // "endlesslistversion" are taken only while their version is still -1 and
  // are then stored with a flush; "adconfig" sets ADCachedVersion in memory on
  // every start-up. An absent or empty value changes nothing; a value that is
  // not a 32-bit decimal integer is logged and changes nothing. Called by the
  // table loading after the last start-up table, before the stage list.
  void ConfigABData(const ABConfig* config);
  // --- end start-up ---
  // --- tables ---
  // The start-up load, in its fixed order: every stored value, the
  // seventeen start-up tables, the level-editor grids, the upgrade maxima,
  // the merge tables, the A/B configuration and the stage tables
  // (DataCtrl_tables.cpp). Every table list is created anew first. True when
  // every start-up table loaded; on a missing file, a short row, a cell that
  // does not parse, invalid JSON or a row whose id is not its position the
  // load stops there, TableLoadError names the file, line and column, the
  // error is logged and nothing of the save has been changed by the tables.
  bool initData(const ABConfig* abConfig);
  bool TablesLoaded = false;          // the last initData loaded every table
  std::string TableLoadError;         // its failure, "" on success
  // What the loading screen shows when the tables did not load.
  static inline const std::string kDataErrorText = "数据加载失败，请重新安装游戏";
  // Records a table fault: TableLoadError = its text, logged; returns false.
  bool TableFailed(const TableError& err);

  // The start-up table readers, in load order. Each reads one table into its
  // list (created anew) and returns false with TableLoadError set on a fault.
  bool ReadTipsData();                // "language/tipsScn", or "language/tipsEn" off Chinese Simplified
  bool ReadCommonData();
  bool ReadLocalizationData();
  bool ReadSignAward();
  bool ReadAchievementList();         // consecutive rows of one conditionType form a chain
  bool ReadPigBossDataList();
  bool ReadMonkeyBossDataList();
  bool ReadTankBossDataList();
  bool ReadDailyTaskList();
  bool ReadCharacterNewList();        // then the character pass (free characters, selection, random price)
  bool ReadAmmoList();                // then the weapon pass (selection, merged levels unlocked)
  bool ReadSmallBatteryList();
  bool ReadBigBatteryList();
  bool ReadMeteoritesRewardList();
  bool ReadBoxRewardList();
  bool ReadCharacterSkillList();
  bool ReadPrizeWheelList();
  // The level-editor grids into HandLevelDatas, through the reader that the
  // coin-level code installs (none installed: the grids stay empty).
  void ReadHandData();
  static inline void (*HandDataReader)(DataCtrl&) = nullptr;
  // The full marks of the character shop's four stat bars (0 with no rows).
  void InitUpgradeMaxValue();

  // --- merge (game/merge/DataCtrl_merge.cpp) ---
  // The merge tables, in load order. Besides the reader's own faults each
  // refuses, naming file, line and column: "data/MergeBase" or "data/MergeDrop"
  // with fewer rows than the weapon levels of "data/AmmoList" (when those are
  // read), an unlock or box level past the weapon levels, a dropping row whose
  // draw is empty, a discount or speed buff of 100 % or more, an airdrop parm
  // that is not "a|b" (a whole number, b a number) and a discount offer whose
  // a is outside 1..9 (tenths of the price).
  bool ReadMergeBaseList();
  bool ReadMergeBuffList();
  bool ReadMergeDropList();
  // The twelve slots from the store; opens slots 1, 2, 5, 6. A stored code
  // that means nothing, or a level past the weapon levels, reads as the slot's
  // default (MergeSlotDefault), logged; the key keeps what it holds.
  void ReadMergePosList();
  bool ReadMergeUFODropList();
  bool ReadMergeUFODropItemList();
  bool ReadOfflineList();
  int GetMergePosObj(int slot);       // the stored slot code, -1 when absent
  void SetMergePosObj(int slot, int code);  // stores it with a flush; the list is the caller's
  static int MergeSlotDefault(int slot);    // 0 for slots 1, 2, 5 and 6, else -1 (locked)
  // A slot for a new weapon or box: an empty one drawn at random, -1 when
  // none is empty. Before the new-user guide is done, its steps 0 and 1 take
  // slot 1 and slot 2 while that slot is empty (never a slot holding
  // something: the usual draw then).
  int GetRandNullMergePos();
  // The coin price of one weapon of `level`: (firstCost div 100) x m, where m
  // is costRate ^ purchases (single precision, an overflow clamped to the
  // largest float) x the payable percentage, rounded halves to even, exactly
  // as a big integer. 0 for a level outside the table.
  mpz_class GetQuickBuyCost(int level);
  int GetQuickBuyLevel();             // the level with the lowest price per level-1 value
  int GetMergeBuyTimes(int level);    // "MergeBuyTimes" + level
  void SetMergeBuyTimes(int level);   // adds one purchase, stored with a flush
  int GetBuffIncome();                // (100 + income rate) x the income boost
  float GetBuffSpeedUp();             // (100 + speed rate) x the speed-up
  float GetBuffDiscount();            // the discount boost x (100 - discount rate): the payable percentage
  mpz_class GetIncomePerSecond();     // exactIncome of every weapon on the board
  mpz_class GetTotalIncomePerSecond();  // exactIncome of one weapon of every level up to MergeMaxLevel
  mpz_class GetMergeCoinIncome();     // GetIncomePerSecond div 8: the coin unit of run rewards
  // Coins for `minutes` offline by the band that holds them (the last row's
  // rate when none does or the band pays 0); 0 for minutes below zero.
  mpz_class GetOfflineCoins(int minutes);
  int GetCharSecondIdByMergeLevel(int level);  // secondId of character row level - 1 (0 outside)
  // The table row of a weapon level (row level - 1), null outside the table.
  const MergeBaseList* MergeBaseRow(int level) const;
  // MergeMaxLevel within 1..the rows of "data/MergeBase", for the lookups
  // that read row M - 1 (a stored level past the table is warned).
  int MergeMaxLevelRow();
  // An airdrop offer's parm "a|b": a whole number, then a number.
  static bool SplitUFOParm(const std::string& parm, int& a, float& b);
  // --- end merge ---

  // The stage tables of the start-up chain into InitData (game/run/
  // DataCtrl_analysis.cpp): the stage list of the StageListVersion folder,
  // then the scene combinations, the three super-mode tables, the gold box,
  // the skill values and the box sequence. A missing file is logged with its
  // path and leaves it and every later table of the chain empty; a malformed
  // one is a load failure (false, TableLoadError).
  bool InitAnalysis();
  // --- end tables ---
  // --- services ---
  // The absence since LoginTime by the server clock (game/meta/DataCtrl_offline.cpp):
  // [0] whole hours, days included; [1] minutes; [2] seconds; [3] offline
  // minutes ([0] x 60 + [1] less the merge board's played minutes, capped at
  // CommonData.offlineTimeCountMax); [4] the span in seconds. All zero without
  // a server time; a span below zero (a clock set back) counts as zero.
  std::vector<int> GetOfflineTimeCount();
  // True while some character of unlock type 19 (the prize wheel's) is still locked.
  bool CanUnlockCharacterMergeMode();
  // --- end services ---

  // --- shop (game/meta/DataCtrl_shop.cpp) ---
  // The character shop's tab of an unlock kind: ACHIEVEMENT for 2 and 13..18,
  // DAILY for 3, STONE for 12, WHEEL for 19, DEFAULT (the stone tab) for the
  // rest, 1 and kinds outside 2..19 included.
  MergeUnlockType GetMergeUnlockType(int unlockedType);
  // The random stone buy's full price: the parm of the first row of kind 12
  // with a parm above 0 (0 without one); CharacterRandCost is half of it
  // until the first random purchase.
  int CharacterRandFullCost();
  // --- end shop ---

};

}  // namespace game
