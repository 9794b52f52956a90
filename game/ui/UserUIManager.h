#pragma once
// The legacy money panel. So far the online-earnings fields that the legacy
// earnings routine touches; the panel's own work completes the class.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UserUIManager : public engine::Behaviour {
 public:
  static engine::Instance<UserUIManager> _instance;

  int OnLineMoneyNum = 0;  // online earnings ("User_BtnEarnNum_Key")
  engine::Ref<engine::Text> BtnEarnText;
  engine::Ref<engine::Text> EarningsText;

  template <class V> void Fields(V& v) {
    v("OnLineMoneyNum", OnLineMoneyNum);
    v("BtnEarnText", BtnEarnText);
    v("EarningsText", EarningsText);
  }

  void Awake() override { _instance = this; }
};

}  // namespace game
