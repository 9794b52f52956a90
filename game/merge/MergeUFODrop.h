#pragma once
// The airdrop pop-up: draws one of two timed boosts, the income multiplier
// (70 %, row 0 of "data/MergeUFODropList") or the price discount (30 %,
// row 1), whose parm "a|b" gives the factor (a; the discount in tenths) and
// the seconds added (b). The boost is bought for costStones stones or taken
// for a video (MergeAirDropSixtySec / MergeAirDropSevenPercentOff); closing
// gives the drawn offer up. Buying a boost again replaces its factor and
// adds its seconds. Each showing pays once (MergePopup).
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergePopup.h"

namespace game {

class MergeUFODrop : public MergePopup {
 public:
  engine::Ref<engine::Text> titleText, stonesText, freeText;  // set once
  engine::Ref<engine::Text> descText, rateText;
  engine::Ref<engine::Image> imageReward;
  std::vector<engine::Sprite> rewardSprites;  // [0] income, [1] discount
  int index = 0;                              // the drawn offer: 0 income, 1 discount
  int costStones = 20;
  std::vector<std::string> sArray;            // the drawn row's parm split at "|": a, b

  template <class V> void Fields(V& v) {
    v("titleText", titleText); v("stonesText", stonesText); v("freeText", freeText);
    v("descText", descText); v("rateText", rateText); v("imageReward", imageReward);
    v("rewardSprites", rewardSprites); v("index", index); v("costStones", costStones);
    v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnBuy", &MergeUFODrop::OnBtnBuy);
    v("OnBtnDouble", &MergeUFODrop::OnBtnDouble);
    v("OnBtnClose", &MergeUFODrop::OnBtnClose);
  }

  void Awake() override;

  void ShowUFODrop();
  void OnBtnBuy();
  void OnBtnDouble();
  void OnBtnClose();
  // Applies the drawn boost and closes.
  void GetCallback();

 private:
  // A drawn offer: which boost, its factor and its seconds.
  struct Boost {
    int index = 0;
    int a = 1;
    float b = 0;
  };
  void Grant(const Boost& boost);
  Boost drawn_;
};

}  // namespace game
