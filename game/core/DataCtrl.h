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

#include "game/core/AchievementList.h"
#include "game/core/AmmoList.h"
#include "game/core/AudioBGMType.h"
#include "game/core/BigBatteryList.h"
#include "game/core/BoxRewardList.h"
#include "game/core/CharacterList.h"
#include "game/core/CharacterSkillList.h"
#include "game/core/CommonData.h"
#include "game/core/DailyTask.h"
#include "game/core/GameLoadEndlessListVersion.h"
#include "game/core/GameLoadStageListVersion.h"
#include "game/core/GameStatus.h"
#include "game/core/Localization.h"
#include "game/core/MeteoritesRewardList.h"
#include "game/core/MonkeyBossDataStruct.h"
#include "game/core/MotionList.h"
#include "game/core/PigBossDataStruct.h"
#include "game/core/PrizeWheelList.h"
#include "game/core/SceneList.h"
#include "game/core/SignAward.h"
#include "game/core/SmallBatteryList.h"
#include "game/core/SystemLanguage.h"
#include "game/core/TankBossDataStruct.h"
#include "game/core/TankList.h"
#include "game/core/Tips.h"
#include "game/core/UIType.h"
#include "game/merge/MergeBaseList.h"
#include "game/merge/MergeBuffList.h"
#include "game/merge/MergeDropList.h"
#include "game/merge/MergeUFODropItemList.h"
#include "game/merge/MergeUFODropList.h"
#include "game/merge/OfflineList.h"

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

  // Reads every stored value above that is read at start, each with its
  // default, then the day's counters (GetDailyTaskData). Writes nothing.
  void ReadUserLocalData();
  // The day's six counters and six claim flags, each with default 0.
  void GetDailyTaskData();

  // Store a value under `name` and flush the store.
  void WriteUserLocalIntData(std::string_view name, int value);
  void WriteUserLocalStringData(std::string_view name, std::string_view value);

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
};

}  // namespace game
