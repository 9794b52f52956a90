#pragma once
// A weapon row of the merge shop, for level `level`. Its state follows the
// highest merged level M and the unlock columns of row M - 1: a video row
// (MergeShopBuy, the weapon free), a coin row (GetQuickBuyCost of the level,
// refreshed after each purchase), a stone row ((200 - p) / 100 x stoneCost in
// single precision, halves to even; p the payable price percentage, so a
// discount raises it), or locked. Levels above M show "???" and the default
// icon. A stone purchase stores the stones and the weapon's slot together.
#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergeItemBuyType.h"

namespace game {

class MergeStoreItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> descText, incomeText;
  engine::Ref<engine::GameObject> btnCoins, btnStones, btnAds;  // first child: the label
  engine::Ref<engine::GameObject> lockedImage;
  engine::Sprite defaultIcon;  // levels not reached yet
  int level = 0;
  MergeItemBuyType buyType = MergeItemBuyType::COINS;
  mpz_class quickBuyCost = 0;  // the coin price shown
  int quickBuyStones = 0;      // the stone price shown
  bool isRewrad = false;

  template <class V> void Fields(V& v) {
    v("itemImage", itemImage); v("descText", descText); v("incomeText", incomeText);
    v("btnCoins", btnCoins); v("btnStones", btnStones); v("btnAds", btnAds); v("lockedImage", lockedImage);
    v("defaultIcon", defaultIcon); v("level", level); v("buyType", buyType);
    v("quickBuyStones", quickBuyStones); v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) { v("BtnBuy", &MergeStoreItem::BtnBuy); }

  void ShowItem(int lv);
  void RefreshItem();
  void RefreshCoinsCost();
  // Pays by the row's state and asks the board for the weapon.
  void BtnBuy();
  void BuyItem() { BuyAs(buyType); }

  // The stone price of a row whose table price is `stoneCost`, at payable
  // price percentage `p`.
  static int StonePrice(int stoneCost, float p);

 private:
  void BuyAs(MergeItemBuyType type);
  void BuyForStones();
  bool locked_ = true;  // nothing to buy (also before the first refresh)
};

}  // namespace game
