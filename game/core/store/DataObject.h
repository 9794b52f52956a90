/*
 * Gives every reader and writer of the save one shared spelling for each preference key, so the
 * two sides cannot drift apart. No player data lives here: the strings only name entries in the
 * preference store, where the values are kept. TimeAddress differs from the keys in that its text
 * is put together on demand from the platform settings. The two integer constants are not keys
 * either, but numbers from which a level is subtracted to form a slot code.
 */
#pragma once
// The preference keys of the save, the time endpoint's address and the two
// base codes of the merge board's gift boxes.
//
// The key texts are the save format: a device that already holds a save must
// load it unchanged, so a text here never changes. Per-item values are stored
// under a key text followed by the item's number in decimal digits
// ("characterStateNew" + "12"); see DataCtrl::ItemKey.
//
// Merge slot codes: -1 locked, 0 open and empty, L >= 1 a weapon of level L,
// MERGEBIGBOX - L a big gift box of level L, MERGESMALLBOX - L a small gift box
// of level L (MergeSlotCode decodes them).
#include <string>

namespace game {

// Each key text here ends in a letter and holds no digit, which keeps per-item keys apart from the
// plain ones: "currentLevel" followed by a number can never spell "currentLevelMode". Keep to this
// when adding a key, since a new text such as "ammoState1" would be the same entry as item 1 of
// "ammoState".
class DataObject {
 public:
  // The web address of the time endpoint: "/time.php" on the host given by the
  // `time_server` setting of the running platform. Without the setting the
  // address is the bare path, which the HTTP client fails at once without
  // touching the network.
  struct TimeAddress {
    // Reads the setting afresh at each call and keeps nothing, so two calls give different
    // addresses if the setting changed in between.
    std::string str() const;
    // Lets NETURL be passed wherever a std::string is expected. The conversion does not apply with
    // `auto`, which keeps a TimeAddress, nor when joining with +, because the string operators are
    // templates; call str() there.
    operator std::string() const { return str(); }
  };

  // An object of this class carries no state, since all its data members are static.
  DataObject() = default;

  // Being empty, this constant can be created during static initialization without asking the
  // platform for its settings; the setting is read only when the address is used.
  static inline const TimeAddress NETURL{};
  static inline const TimeAddress ABTESTNETURL{};  // the same address; only NETURL is read

  // Inline variables let this header be included in many places while the program holds one string
  // per key. The strings are built at run time, so unlike the two integer constants below they
  // cannot be used in constant expressions.
  static inline const std::string VIBRATE = "vibrate";
  static inline const std::string SOUNDOFF = "soundOff";
  static inline const std::string SFXOFF = "sfxOff";
  static inline const std::string BESTDISTANCE = "bestDistance";
  static inline const std::string BESTDISTANCESUPER = "bestDistanceSuper";
  // The stored text ends in "Merge" although the member name does not, and the same goes for the
  // next key. Use the member and do not retype the text from its name: "coinsAmount" would be a
  // different entry.
  static inline const std::string COINSAMOUNT = "coinsAmountMerge";
  static inline const std::string STONESAMOUNT = "stonesAmountMerge";
  static inline const std::string DAILYREWARD = "dailyReward";
  static inline const std::string CURRENTMODE = "currentMode";
  static inline const std::string CURRENTLEVELMODE = "currentLevelMode";
  // This key and the one after it are two separate entries, so writing one leaves the other as it
  // was.
  static inline const std::string SELECTEDCHARACTER = "selectedCharacter";
  static inline const std::string SELECTEDCHARACTERID = "selectedCharacterId";
  static inline const std::string SELECTEDAMMO = "selectedAmmo";
  static inline const std::string SELECTEDAMMOSECONDID = "selectedAmmoSecondId";
  // Numbered per item: the entry for item 12 is "characterStateNew12". The "New" belongs to the
  // text and comes before the number.
  static inline const std::string CHARACTERSTATENEW = "characterStateNew";
  static inline const std::string AMMOSTATE = "ammoState";
  static inline const std::string CURRENTLEVEL = "currentLevel";
  static inline const std::string REVIVETIMES = "reviveTimes";
  static inline const std::string VIDEOADSAMOUNT = "videoAdsAmount";
  static inline const std::string MOTIONSPECIFICVIDEOADSAMOUNT = "motionSpecificVideoAdsAmount";
  static inline const std::string CHARSPECIFICVIDEOADSAMOUNT = "charSpecificVideoAdsAmount";
  static inline const std::string DOUBLEADSAMOUNT = "doubleAdsAmount";
  static inline const std::string REGISTERDATE = "userRegisterTime";
  static inline const std::string LOGINTIME = "loginTime";
  static inline const std::string LASTSIGNINTIME = "lastSignInTime";
  static inline const std::string CONTINUOUSLOGINDAYS = "continuousLoginDays";
  static inline const std::string LOGINDAYS = "loginDays";
  static inline const std::string LASTLOGINTIME = "lastLoginTime";
  static inline const std::string BROKENBALLS = "brokenBalls";
  static inline const std::string NOADS = "noAds";
  static inline const std::string RESTORED = "restored";
  static inline const std::string PLAYTIMES = "playTimes";
  static inline const std::string ACHIEVEMENT = "achievement";
  static inline const std::string LEVELFAILEDTIMES = "LevelFailedTimes";
  static inline const std::string BROKENBOOMS = "brokenBooms";
  static inline const std::string LVSMALLBATTERY = "lvSmallBattery";
  static inline const std::string LVBIGBATTERY = "lvBigBattery";
  static inline const std::string LVSTONE = "lvStone";
  // The spelling "Opend", here and in the next key, is part of the saved key. With another
  // spelling, the value in an existing save would no longer be found.
  static inline const std::string ENDLESSOPEND = "endlessOpend";
  static inline const std::string SUPEROPEND = "superOpend";
  static inline const std::string DARKMODETICKETCOUNT = "darkmodeticketcount";
  static inline const std::string SUPERMODETICKETCOUNT = "supermodeticketcount";
  static inline const std::string LASTGETTICKETYEAR = "lastgetticketyear";
  static inline const std::string LASTGETTICKETDAY = "lastgetticketday";
  static inline const std::string SIGNWEEKUNLOCK = "signweekunlock";
  static inline const std::string DAYSHOOTOBS = "dayShootObs";
  static inline const std::string DAYTHROUGHLEVEL = "dayThroughLevel";
  static inline const std::string DAYLOOKAD = "dayLookAd";
  static inline const std::string DAYCOSTSTONE = "dayCostStone";
  static inline const std::string DAYSPECIALMODEPLAYTIME = "daySpecialModePlayTime";
  static inline const std::string DAYRELIVE = "dayRelive";
  // The numbers in these six keys are spelled out as words, so each is a plain key of its own.
  // They are not items of one numbered key and cannot be reached by appending digits to a common
  // text.
  static inline const std::string DAYONEGET = "dayOneGet";
  static inline const std::string DAYTWOGET = "dayTwoGet";
  static inline const std::string DAYTHREEGET = "dayThreeGet";
  static inline const std::string DAYFOURGET = "dayFourGet";
  static inline const std::string DAYFIVEGET = "dayFiveGet";
  static inline const std::string DAYSIXGET = "daySixGet";
  static inline const std::string USESKIN = "useSkin";
  static inline const std::string USEMOTION = "useMotion";
  static inline const std::string CLEANSCREENAMOUNT = "CleanScreenCount";
  // Member name and stored text share no word here; it is the text "TrialCount" that identifies
  // the entry in a save.
  static inline const std::string LIFEAMOUNT = "TrialCount";
  static inline const std::string JEWELAMOUNT = "JewelCount";
  static inline const std::string FREEWHEEL = "FreeWheel";
  static inline const std::string ADMINISTRATORSWITCH = "AdministratorSwitch";
  static inline const std::string LASTOPENMAINVIEWDIALTIME = "LastOpenMainViewDialTime";
  static inline const std::string FIRSTTIMEOPENMAINVIEWDIAL = "FirstTimeOpenMainViewDial";
  static inline const std::string ISShOWSTOREREVIEW = "isShowStoreReview";
  static inline const std::string MainViewOpenDialRotateAmount = "mainViewOpenDialRotateAmount";
  // DataCtrl::ConfigABData uses this text twice: as the name to look up in the A/B configuration
  // and as the preference key it writes. The configured value is taken only while the version is
  // still -1. With -1 and a configured "7", the version becomes 7 and is saved; a configured "8"
  // after that changes nothing.
  static inline const std::string STAGELISTVERSION = "stagelistversion";
  // Works like STAGELISTVERSION, but the two are checked independently, so one may take a
  // configured value while the other keeps its own.
  static inline const std::string ENDLESSLISTVERSION = "endlesslistversion";
  static inline const std::string ISGETABCONFIG = "isGetABConfig";
  static inline const std::string LEVELLOSEPASS = "LEVELLOSEPASS";
  static inline const std::string PassLVrecord = "PassLVrecord";
  static inline const std::string SumPassLVrecord = "SumPassLVrecord";
  static inline const std::string FIRST_LEVELLOSEPASS = "FIRST_LEVELLOSEPASS";
  // The next seven texts follow no single pattern: five contain "Bossdefeat", one "Superdefeat"
  // and one only "defeat", and "PLane" has a capital L. Pick the constant explicitly; do not
  // compose the key from a name.
  static inline const std::string TuZiBossdefeatCount = "TuZiBossdefeatCount";
  static inline const std::string PLaneBossdefeatCount = "PLaneBossdefeatCount";
  static inline const std::string TanksBossdefeatCount = "TanksBossdefeatCount";
  static inline const std::string PigBossdefeatCount = "PigBossdefeatCount";
  static inline const std::string TuZiSuperdefeatCount = "TuZiSuperdefeatCount";
  static inline const std::string MonkeyBossdefeatCount = "MonkeyBossdefeatCount";
  static inline const std::string YuJingdefeatCount = "YuJingdefeatCount";
  static inline const std::string BoxDropJinBi = "BoxDropJinBi";
  static inline const std::string BoxDropZuanShi = "BoxDropZuanShi";
  static inline const std::string BoxDropShiYong = "BoxDropShiYong";
  static inline const std::string BoxDropZhuanPan = "BoxDropZhuanPan";
  static inline const std::string BoxDropHeiYe = "BoxDropHeiYe";
  static inline const std::string BoxDropChaoJi = "BoxDropChaoJi";
  static inline const std::string ContinuousPassLV = "ContinuousPassLV";
  static inline const std::string ENDLESSGUIDE = "endlessGuide";
  static inline const std::string LEVELGUIDE = "levelGuide";
  static inline const std::string LEVELGUIDECOUNT = "levelGuideCount";
  static inline const std::string CHARSELECTDONE = "charSelectedDone";
  static inline const std::string AMMOSELECTDONE = "AMMOSelectedDone";
  static inline const std::string ENDLESSPLAYTIMES = "endlessPlayTimes";
  static inline const std::string SUPERPLAYTIMES = "superPlayTimes";
  static inline const std::string ENDLESSADDEDTIMES = "endlessAddTimes";
  static inline const std::string SUPERADDEDTIMES = "superAddTimes";
  // A separate entry from LASTLOGINTIME, whose text is "lastLoginTime".
  static inline const std::string LOCALLASTLOGINTIME = "localLastLoginTime";
  static inline const std::string LevelLoseNum = "LevelLoseNum";
  static inline const std::string CONTINUOUSFAILEDTIMES = "ContinuousFailedTimes";
  static inline const std::string TRIALCHARID = "TrialCharId";
  static inline const std::string CHARACTERLVUP = "CharacterLvUp";
  static inline const std::string PLayerDiedCount = "PLayerDiedCount";
  static inline const std::string CurrentLVPLayerDiedCount = "CurrentLVPLayerDiedCount";
  static inline const std::string BossTypeNum = "BossTypeNum";
  // The "_Key" ending is part of the stored text.
  static inline const std::string LevelNum_Key = "LevelNum_Key";
  static inline const std::string PassSkillGuide = "PassSkillGuide";
  static inline const std::string TrialFirst = "TrialFirst";
  static inline const std::string HypocrisyBoxNum = "HypocrisyBoxNum";
  static inline const std::string StatisticsBossLvDie = "StatisticsBossLvDie";
  static inline const std::string IsBossLvPLayDie = "IsBossLvPLayDie";
  static inline const std::string SaveFaceNum = "SaveFaceNum";
  static inline const std::string FirstGameGift = "FirstGameGift";
  static inline const std::string DialNums = "DialNums";
  static inline const std::string GetCharDialNum = "GetCharDialNum";
  static inline const std::string DialCharWeightIndex = "DialCharWeightIndex";
  static inline const std::string FirstDayAutoShowSignInTenLevel = "FirstDayAutoShowSignInTenLevel";
  static inline const std::string MERGEPOSOBJ = "MergePosObj";
  // Level 3 is coded as -10000 - 3 = -10003. That number also lies below MERGEBIGBOX, so code that
  // tells the boxes apart by comparing must test against this base first.
  static constexpr int MERGESMALLBOX = -10000;
  // Level 3 is coded as -1000 - 3 = -1003, and MERGEBIGBOX minus the code gives the level back:
  // -1000 + 1003 = 3. Big box levels must stay below 9000, because level 9000 would give -10000,
  // the base of the small boxes.
  static constexpr int MERGEBIGBOX = -1000;
  static inline const std::string MERGEMAXLEVEL = "MergeMaxLevel";
  static inline const std::string MERGEBUYTIMES = "MergeBuyTimes";
  static inline const std::string MERGEBUFFINCOMELEVEL = "MergeBuffIncomeLevel";
  static inline const std::string MERGEBUFFDISCOUNTLEVEL = "MergeBuffDiscountLevel";
  static inline const std::string MERGEBUFFSPEEDLEVEL = "MergeBuffSpeedLevel";
  static inline const std::string USERGUIDESTEP = "UserGuideStep";
  static inline const std::string USERGUIDEDONE = "UserGuideDone";
  static inline const std::string CHARACTERVIDEOADS = "CharacterVideoAds";
  static inline const std::string CHARACTERDISCOUNTBUYTIMES = "CharacterDiscountBuyTimes";
  static inline const std::string CHARACTERTIPSDATETIME = "CharacterTipsDatetime";
  static inline const std::string CHARACTERTRIALLIST = "CharacterTrialList";
};

}  // namespace game
