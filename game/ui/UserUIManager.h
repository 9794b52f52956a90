#pragma once
// The legacy money panel: an integer money amount, a level number and an
// online-earnings amount that can be collected once or three times over (no
// video). Its values live under the older raw keys of AllKeyCtrl and are
// written with plain sets, without a flush. The legacy task board pays its
// rewards into UserMoneyNum (and stores it); nothing raises the online
// earnings, so on a fresh store the panel offers 0. Sums saturate at the int
// range with a warning.
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UserUIManager : public engine::Behaviour {
 public:
  static engine::Instance<UserUIManager> _instance;

  int UserMoneyNum = 0;    // the money ("User_MoneyNum_Key")
  int OnLineMoneyNum = 0;  // online earnings waiting to be collected ("User_BtnEarnNum_Key")
  engine::Ref<engine::Text> MoneyText;      // money
  engine::Ref<engine::Text> BtnEarnText;    // earnings on the open button
  engine::Ref<engine::Text> EarningsText;   // earnings on the panel
  engine::Ref<engine::Text> CurrentLevel;   // level text
  engine::Ref<engine::Button> BtnNowEarnings;  // opens the earnings panel
  engine::Ref<engine::GameObject> EarningsImg; // the earnings panel
  engine::Ref<engine::Button> BtnGet;          // collect once
  engine::Ref<engine::Button> BtnGet_3;        // collect three times over

  template <class V> void Fields(V& v) {
    v("MoneyText", MoneyText); v("BtnEarnText", BtnEarnText); v("EarningsText", EarningsText);
    v("CurrentLevel", CurrentLevel); v("BtnNowEarnings", BtnNowEarnings); v("EarningsImg", EarningsImg);
    v("BtnGet", BtnGet); v("BtnGet_3", BtnGet_3);
  }
  template <class V> static void Methods(V& v) {
    v("ToEarningsBG", &UserUIManager::ToEarningsBG);
    v("CloseEarningsBG", &UserUIManager::CloseEarningsBG);
    v("GetOnLineMoney", &UserUIManager::GetOnLineMoney);
    v("GetOnLineMoney_3", &UserUIManager::GetOnLineMoney_3);
    v("NightButtonClick", &UserUIManager::NightButtonClick);
  }

  void Awake() override { _instance = this; }
  // Binds the three buttons and shows the stored money, earnings and level.
  void Start() override;
  // The money label follows UserMoneyNum (the task board's claims show at once).
  void Update() override;

  void ToEarningsBG();      // the earnings panel with the earnings
  void CloseEarningsBG();
  void GetOnLineMoney();    // collects the earnings once
  void GetOnLineMoney_3();  // collects them three times over
  void NightButtonClick() {}

 private:
  void Collect(int times, const char* logText);
  int shownMoney_ = 0;  // what MoneyText shows (rewritten when the money changes)
  bool shown_ = false;
};

}  // namespace game
