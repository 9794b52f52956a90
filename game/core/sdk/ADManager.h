#pragma once
// The rewarded-video facade through which every screen asks for a video, and
// the placement codes of the videos. Only rewarded videos are shown; the
// interstitial, full-screen and native operations do nothing.
//
// Before Init (start-up, once the SDK has answered) a request only asks the
// SDK to check its permissions: no video is asked for and none of the
// request's callbacks will ever run.
//
// Screens call it through RewardedVideo, which carries the call pattern of a
// video site (events, flags, the grant).
#include <functional>
#include <string>

namespace game {

// Placement codes, sent to the SDK as decimal text. Several sites share a code.
enum class ADID {
  Relive = 101,
  Sign = 102,
  DailyTask = 103,
  Achievement = 104,
  Offline = 105,
  Trail = 106,
  Turntable = 107,
  TurntableDouble = 108,
  SettleDouble = 109,
  BuyCharacter = 110,
  OpenChest = 111,
  UpgradeCharacter = 112,
  AddTick = 113,
  AddCoin = 114,
  AddStone = 115,
  AddLife = 116,
  SignWeek = 117,
  MergeShopBuy = 118,
  MergeAirDropSevenPercentOff = 119,
  MergeAirDropSixtySec = 120,
  MergeGifePackage = 121,
  MergeStoneDoubleNewLevelUnlock = 122,
  MergeEarningSixtySec = 123,
  MergeCoinShortageVideoBuy = 124,
  AddCleanScreen = 125,
  UseFirstWinmon = 126,
  UseSecondWinmon = 127,
};

class ADManager {
 public:
  using Action = std::function<void()>;

  // The world's facade, created on first use.
  static ADManager& Instance();

  ADManager();

  bool IsPlayingAD = false;  // raised by a site while its video shows, cleared on close
  int winScreenSizeWidth = 750;
  int winScreenSizeHeight = 1334;
  bool isInit = false;
  Action lastCheckPlaySuccessAction;
  bool isCheckPlayVideo = false;
  std::string RewardCodeIDIOS;
  std::string RewardCodeIDAndroid;
  std::string FullScreenCodeIDIOS;
  std::string FullScreenCodeIDAndroid;

  void Init();
  // Before Init: sends "CheckPermissions". Returns whether the facade is initialised.
  bool checkInit();

  // Asks for a rewarded video at `gameSlotId`. Once initialised, the callbacks
  // replace those of any pending video: show on "shown", reward on "reward
  // earned", close on "closed", compelte on "played to its end", error on
  // "failed". barClick, rewardAmount, userName and rewardName are not used.
  // True when the video was asked of the SDK (callers may ignore it); false
  // before Init, without a bridge component or without the SDK, when none of
  // the callbacks will run.
  bool ShowRewardAd(Action reward, Action compelte, Action close, Action error, Action show, Action barClick,
                    int rewardAmount, const std::string& userName, const std::string& rewardName, ADID gameSlotId);

  void ShowFullScreenVideoAd(Action compelte, Action skiped, Action close, Action show, Action barClick,
                             Action error);
  void LoadFullScreenVideoAd(Action loadSuccess, std::function<void(int)> loadError, Action loadInCached);
  void ShowNativeNannerAd();
  void ShowNativeIntersititialAd(Action closeCallback);
  void ResetCheckPlayAction();
};

}  // namespace game
