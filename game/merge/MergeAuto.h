#pragma once
// The auto-merge pop-up: each video (MergeEarningSixtySec, the speed-up's
// placement and texts) buys autoMergeTime seconds of automatic merging,
// adding up; the first step comes autoMergeTimeDuration seconds after a
// start, and a video bought while it runs leaves the step timer alone. There
// is no stone price. Each showing pays once (MergePopup).
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergePopup.h"

namespace game {

class MergeAuto : public MergePopup {
 public:
  engine::Ref<engine::Text> title, titleText, desc;  // set once

  template <class V> void Fields(V& v) {
    v("title", title); v("titleText", titleText); v("desc", desc); v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) {
    v("ShowAutoMerge", &MergeAuto::ShowAutoMerge);
    v("OnBtnAutoMerge", &MergeAuto::OnBtnAutoMerge);
    v("OnBtnClose", &MergeAuto::OnBtnClose);
  }

  void Awake() override;

  void ShowAutoMerge();
  void OnBtnAutoMerge();
  void OnBtnClose();
  // Grants the automatic merging's time and closes.
  void AutoCallBack();

 private:
  static void Grant();
};

}  // namespace game
