#pragma once
// The money bar: coins (big-number text), diamonds (the data store's stones)
// and revive hearts. A refresh sets the label and, unless the label is
// already punching, scales it to 1.3 in 0.2 s and back to 1 in 0.3 s.
// Beside each currency a rewarded video grants a fixed amount of it through
// the reward pop-up: coins max(2000, 120 x the board's income per second),
// diamonds storeItemAddAmount[1], hearts storeItemAddAmount[2]. A video closed
// before its reward was verified grants nothing and sends no "gt_ad_send".
#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UIMoney : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> stonesText;
  engine::Ref<engine::Text> lifeText;
  // The bar's ad panel and its free button; the panel's other parts are the
  // scene's own (nothing here drives them).
  engine::Ref<engine::GameObject> AD_Image;
  engine::Ref<engine::Button> BtnFreeBtn;
  engine::Ref<engine::GameObject> ThreeIcon, Image_obj, CloseAD_Image;
  engine::Ref<engine::Text> CountText;
  int moneyType = 0;  // the currency of the video in flight: 0 coins, 1 diamonds, 2 hearts
  bool isRewarded = false;

  template <class V> void Fields(V& v) {
    v("coinsText", coinsText);
    v("stonesText", stonesText);
    v("lifeText", lifeText);
    v("AD_Image", AD_Image); v("BtnFreeBtn", BtnFreeBtn);
    v("ThreeIcon", ThreeIcon); v("Image_obj", Image_obj); v("CountText", CountText);
    v("CloseAD_Image", CloseAD_Image);
  }
  template <class V> static void Methods(V& v) {
    v("AddMoney", &UIMoney::AddMoney);
    v("OnClickCloseAD_Image", &UIMoney::OnClickCloseAD_Image);
  }

  void Start() override;

  void RefreshCoins();
  void RefreshStones();  // outside a run also the character shop's dots
  void RefreshLife();

  // Asks for the video of a currency (the bar's buttons pass 0, 1 or 2).
  void AddMoney(int type);
  // The verified video's grant: one drop of moneyType through the reward pop-up.
  void AdsCallback();
  void OnClickCloseAD_Image();

  // The coins of the coin video: max(2000, 120 x GetIncomePerSecond).
  static mpz_class VideoCoins();

  static constexpr float kPunchScale = 1.3f;
  static constexpr float kPunchUp = 0.2f;
  static constexpr float kPunchDown = 0.3f;
  static constexpr int kLeastVideoCoins = 2000;
  static constexpr int kVideoIncomeSeconds = 120;

 private:
  void HideAdPanel();
};

}  // namespace game
