#pragma once
// The speed-up pop-up: sells the offer in force (MergeDataCtrl: x2 for 120 s
// at 30 stones, or x5 at 50 while the limited offer shows) for stones or for
// the video at MergeEarningSixtySec. The offer's rate replaces any running
// one and its time adds up. An open pop-up follows the limited offer in
// place (RefreshUI). A video grants the offer shown when it was asked for,
// also if the limited offer has ended meanwhile. Each showing pays once
// (MergePopup).
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergePopup.h"

namespace game {

class MergeSpeedup : public MergePopup {
 public:
  engine::Ref<engine::Image> bg;  // green with the limited offer, else white
  engine::Ref<engine::Text> titleText, descText, rateText, timeText, stonesText, freeText;
  engine::Ref<engine::GameObject> particle;  // shown with the limited offer

  template <class V> void Fields(V& v) {
    v("bg", bg); v("titleText", titleText); v("descText", descText); v("rateText", rateText);
    v("timeText", timeText); v("stonesText", stonesText); v("freeText", freeText); v("particle", particle);
    v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnSpeedUp", &MergeSpeedup::OnBtnSpeedUp);
    v("OnBtnBuy", &MergeSpeedup::OnBtnBuy);
    v("OnBtnFreeBuy", &MergeSpeedup::OnBtnFreeBuy);
    v("OnBtnClose", &MergeSpeedup::OnBtnClose);
  }

  void Awake() override;

  // Fills and shows the pop-up with the offer in force (a new showing unless
  // it is open already).
  void OnBtnSpeedUp();
  // The open pop-up shows the offer in force again.
  void RefreshUI();
  void OnBtnBuy();
  void OnBtnFreeBuy();
  void OnBtnClose();
  // Grants the offer in force and closes.
  void SpeedUpCallBack();

 private:
  static void Grant(int rate, float timeAdd);
};

}  // namespace game
