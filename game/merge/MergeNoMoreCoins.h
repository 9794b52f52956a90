#pragma once
// The no-coins pop-up of the quick-buy button, in one of two modes set in
// the scene (`useItem`). Item mode offers the quick-buy weapon for the
// table's plain stone cost of the level (stones and the weapon's slot stored
// together; a full board keeps the stones) or for the video at
// MergeCoinShortageVideoBuy; coins mode pays three times the quick-buy price
// shown at the opening, for that video. Each showing pays once (MergePopup).
#include <gmpxx.h>

#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergePopup.h"

namespace game {

class MergeNoMoreCoins : public MergePopup {
 public:
  engine::Ref<engine::Text> titleText, descText, charDescText, stonesText, freeText;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::GameObject> ammoAttrObj;             // the weapon stats panel
  engine::Ref<engine::GameObject> itemObject, coinsObject;  // the two modes' layouts
  engine::Ref<engine::Text> amountText;
  bool useItem = true;        // item mode, else coins mode
  mpz_class rewardAmount = 0;  // coins mode: 3 x the quick-buy price
  int level = 0;
  int costStones = 0;

  template <class V> void Fields(V& v) {
    v("titleText", titleText); v("descText", descText); v("charDescText", charDescText);
    v("stonesText", stonesText); v("freeText", freeText); v("itemImage", itemImage);
    v("ammoAttrObj", ammoAttrObj); v("itemObject", itemObject); v("coinsObject", coinsObject);
    v("amountText", amountText); v("useItem", useItem); v("level", level); v("costStones", costStones);
    v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnBuy", &MergeNoMoreCoins::OnBtnBuy);
    v("OnBtnFreeBuy", &MergeNoMoreCoins::OnBtnFreeBuy);
    v("OnBtnClose", &MergeNoMoreCoins::OnBtnClose);
  }

  void Awake() override;

  void ShowNoMoreCoins(int lv, const mpz_class& quickBuyCost);
  void OnBtnBuy();
  void OnBtnFreeBuy();
  void OnBtnClose();
  // Grants the mode's reward and closes.
  void BuyCallBack();

 private:
  // What a showing pays: a weapon (item mode) or coins.
  struct Reward {
    bool item = true;
    mpz_class coins = 0;
  };
  static void Grant(const Reward& reward);
  void ShowMode();
  Reward shown_;
};

}  // namespace game
