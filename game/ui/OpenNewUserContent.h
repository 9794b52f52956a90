#pragma once
// The feature gates of the main view: a new player meets the game's features
// one by one. The component decides which main-view buttons exist yet (by
// the run's level number LevelNum of the run blackboard, the highest merged
// weapon level MergeMaxLevel, and whether a second character is owned), and
// answers other code whether a feature is open (the skill bar, the
// clean-screen ultimate, the mode tickets of the gold boxes).
//
// The main view's prize-wheel button: from level 4 on it offers up to five
// video spins in any 4-hour window (the wheel records each spin in one of
// five time slots, UtilsCtrl's spin-slot operations). While all five are in
// use the button is locked, a tip button over it tells when the next spin
// frees up, and a countdown shows the time left; every UpdateFrameInterval
// frames the countdown is rewritten and, once OpenDialButtonTimeLimit hours
// have passed since the spin in slot 0, the spins are counted again.
//
// The first refresh runs in Start. The run controller (GameManager, on an
// object that wakes before the main view) loads LevelNum from "LevelNum_Key"
// in its own Start, and Starts run in the order the behaviours were enabled,
// so the main view's buttons always follow the stored level.
#include <chrono>
#include <string>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class OpenNewUserContent : public engine::Behaviour {
 public:
  static engine::Instance<OpenNewUserContent> Instance;

  engine::Ref<engine::Button> CharacterStoreButton;  // character shop
  engine::Ref<engine::Button> SpeedEarnButton;       // merge speed-up
  engine::Ref<engine::Button> StoneButton;           // stones entry
  engine::Ref<engine::Button> ShopButton;            // merge shop
  engine::Ref<engine::Button> TaskButton;            // daily tasks and achievements
  engine::Ref<engine::Button> SortBoardButton;       // leaderboard
  engine::Ref<engine::Button> DialButton;            // the main-view wheel
  engine::Ref<engine::Button> DialTipButton;         // the tip over the locked wheel button
  engine::Ref<engine::Button> AutoMergeButton;       // automatic merging
  engine::Ref<engine::Button> CleanScreenButton;     // the clean-screen ultimate on the main view
  int OpenDialButtonTimeLimit = 4;  // hours after the spin in slot 0 at which the check recounts the spins
  engine::Ref<engine::Text> DialTimeText;  // countdown to the next free spin
  int UpdateFrameInterval = 25;     // the countdown is rewritten on frames divisible by this

  // The recorded spin the countdown refers to ("yyyy-MM-dd HH:mm:ss"), empty when none.
  std::string lastNotExpiredTime;
  // lastNotExpiredTime plus 4 hours.
  std::chrono::system_clock::time_point NextUnlockDialTime{};

  template <class V> void Fields(V& v) {
    v("CharacterStoreButton", CharacterStoreButton); v("SpeedEarnButton", SpeedEarnButton);
    v("StoneButton", StoneButton); v("ShopButton", ShopButton); v("TaskButton", TaskButton);
    v("SortBoardButton", SortBoardButton); v("DialButton", DialButton); v("DialTipButton", DialTipButton);
    v("AutoMergeButton", AutoMergeButton); v("CleanScreenButton", CleanScreenButton);
    v("OpenDialButtonTimeLimit", OpenDialButtonTimeLimit); v("DialTimeText", DialTimeText);
    v("UpdateFrameInterval", UpdateFrameInterval);
  }
  template <class V> static void Methods(V& v) {
    v("DialButtonClick", &OpenNewUserContent::DialButtonClick);
    v("DialCantClickTip", &OpenNewUserContent::DialCantClickTip);
    v("AdministratorMode", &OpenNewUserContent::AdministratorMode);
  }

  void Awake() override { Instance = this; }
  // The first refresh (after the run controller loaded LevelNum).
  void Start() override { CheckUnlockContent(); }
  // The countdown and the wheel's recount, every UpdateFrameInterval frames.
  void Update() override;

  // Shows every main-view button whose gate holds and hides the others; the
  // wheel button last.
  void CheckUnlockContent();

  // The gates (no state; asked anew at every call).
  static bool CanUseSkill();             // LevelNum > 1
  static bool CanShowCleanScreen();      // LevelNum > 2
  static bool CanGetSupertModeTicket();  // LevelNum > 10
  static bool CanGetDrakModeTicket();    // LevelNum > 20

  // Recounts the spins in use, hands the limit to the wheel, sets the wheel
  // button; true while fewer than five are in use.
  bool CanOpenDial();
  // The wheel button was pressed: the opening is a main-view one.
  void DialButtonClick();
  // The tip button: a toast with the time the next spin frees up.
  void DialCantClickTip();
  // The wheel closes: a main-view opening ends; the button locks when needed.
  void HideDialButton();
  // The administrator panel's unlock view: every gated button shown.
  void AdministratorMode();

  // lastNotExpiredTime from the spin slots, and NextUnlockDialTime from it.
  void RefreshNextUnlockDialTime();
  // A time span of whole seconds as "[-][d.]hh:mm:ss"; writes into `out`
  // (at least kSpanText bytes) and returns its length.
  static int FormatTimeSpan(long long seconds, char* out);
  static constexpr int kSpanText = 32;
  // The time of day in the device language's long time format ("H:mm:ss"
  // for Chinese, "h:mm:ss AM" otherwise).
  static std::string LongTimeText(std::chrono::system_clock::time_point t);

  static constexpr int kDialLevel = 4;  // the wheel button's level

 private:
  static int LevelNum();  // LevelNum of the run blackboard; 1 without one
  void WheelButtonRefresh();
  void ShowDialCountdown();
  bool warnedInterval_ = false;  // a bad UpdateFrameInterval was warned about
};

}  // namespace game
