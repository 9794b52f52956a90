/*
 * Shows one weapon row and sells its weapon for coins, stones or a video. RefreshItem derives the
 * row's state from the player's highest level and the merge table, and sets the button, the price
 * and buyType together; BtnBuy then acts on those stored values. All three ways end in BuyAs,
 * which hands the purchase to the board and renews the coin price when the board calls back.
 */
#include "game/merge/MergeStoreItem.h"

#include <cmath>

#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/merge/MergeUtils.h"

namespace game {

ENGINE_REGISTER(MergeStoreItem)

int MergeStoreItem::StonePrice(int stoneCost, float p) {
  // At p = 50 the factor is 1.5: a table price of 3 gives 4.5 and rounds to 4, while 5 gives 7.5
  // and rounds to 8. At p = 100 the table price is unchanged.
  const float price = (200.0f - p) / 100.0f * static_cast<float>(stoneCost);
  return static_cast<int>(std::nearbyint(price));  // halves to the even neighbour
}

void MergeStoreItem::ShowItem(int lv) {
  level = lv;
  MergeUI::SetText(descText, MergeUI::LevelCaption(lv, " "));
  MergeUI::SetLabel(btnAds, MergeUI::Texts().free);
  RefreshItem();
}

void MergeStoreItem::RefreshItem() {
  DataCtrl& data = DataCtrl::Instance();
  const Localization& texts = MergeUI::Texts();
  // Reset first, so that no price or payment type of an earlier state survives when the row
  // changes or locks.
  buyType = MergeItemBuyType::COINS;
  quickBuyStones = 0;
  quickBuyCost = 0;
  const int M = data.MergeMaxLevel;
  if (level > M) {
    MergeUI::SetText(incomeText, std::string("???") + "/" + texts.second);
    MergeUI::SetSprite(itemImage, defaultIcon);
  } else {
    const MergeBaseList* own = data.MergeBaseRow(level);
    MergeUI::SetText(incomeText,
                     MergeUtils::ConvertBigIntToString(own ? own->exactIncome : mpz_class(0)) + "/" + texts.second);
    MergeUI::SetSprite(itemImage, MergeBase::WeaponSprite(level));
  }
  // Starts as locked, which is what remains when no level has been reached or the table has no row
  // for it.
  enum class State { Video, Coins, Stones, Locked } state = State::Locked;
  if (const MergeBaseList* R = M >= 1 ? data.MergeBaseRow(data.MergeMaxLevelRow()) : nullptr) {
    // The video test must come before the coin test, whose range includes it. With coins up to 4,
    // the video at 3 and stones up to 6, levels 1, 2 and 4 sell for coins, 3 for a video, 5 and 6
    // for stones, and 7 is locked.
    if (level <= R->coinsUnlockLevel && level == R->adUnlockLevel)
      state = State::Video;
    else if (level <= R->coinsUnlockLevel)
      state = State::Coins;
    else if (level <= R->stoneUnlockLevel)
      state = State::Stones;
  }
  locked_ = state == State::Locked;
  MergeUI::Show(btnAds, state == State::Video);
  MergeUI::Show(btnCoins, state == State::Coins);
  MergeUI::Show(btnStones, state == State::Stones);
  MergeUI::Show(lockedImage, locked_);
  if (state == State::Video) buyType = MergeItemBuyType::ADS;
  // buyType needs no change here, as it was reset to COINS above.
  if (state == State::Coins) RefreshCoinsCost();
  if (state == State::Stones) {
    buyType = MergeItemBuyType::STONES;
    const MergeBaseList* own = data.MergeBaseRow(level);
    quickBuyStones = StonePrice(own ? own->stoneCost : 0, data.GetBuffDiscount());
    MergeUI::SetLabel(btnStones, std::to_string(quickBuyStones));
  }
}

void MergeStoreItem::RefreshCoinsCost() {
  quickBuyCost = DataCtrl::Instance().GetQuickBuyCost(level);
  MergeUI::SetLabel(btnCoins, MergeUtils::ConvertBigIntToString(quickBuyCost));
}

void MergeStoreItem::BtnBuy() {
  if (locked_) return;  // a locked row sells nothing
  DataCtrl& data = DataCtrl::Instance();
  switch (buyType) {
    case MergeItemBuyType::COINS:
      // Having exactly the price is enough.
      if (quickBuyCost > data.CoinsAmount) {
        if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
        MergeUI::Toast(MergeUI::Texts().buyNoMoreCoins);
        return;
      }
      BuyItem();
      return;
    case MergeItemBuyType::STONES:
      BuyForStones();
      return;
    case MergeItemBuyType::ADS:
      // The video pays the weapon of this row free, whatever the row shows by then.
      MergeUI::AskVideo(this, &isRewrad, ADID::MergeShopBuy, "购买角色", "合成商店",
                        [this] { BuyAs(MergeItemBuyType::ADS); });
      return;
  }
}

void MergeStoreItem::BuyForStones() {
  // Both conditions are settled before any stones are taken.
  if (!MergeUI::HasStones(quickBuyStones) || !MergeUI::HasEmptySlot()) return;
  DataCtrl& data = DataCtrl::Instance();
  // Kept in a local so that the amount spent and the amount reported agree, even if the row is
  // refreshed in between.
  const int cost = quickBuyStones;
  {
    // The stones and the weapon's slot: one flush.
    DataCtrl::OneFlush flush;
    MergeUI::SpendStones(cost);
    BuyAs(MergeItemBuyType::STONES);
  }
  ZilManager& zil = ZilManager::Instance();
  zil.ZilEventCostCoins(MergeBase::Lev(), "钻石", "商店购买", cost, data.StonesAmount);
  zil.ZilEventGetItems(MergeBase::Lev(), "获得人物皮肤", std::to_string(level), "合成商店钻石购买", 1);
}

void MergeStoreItem::BuyAs(MergeItemBuyType type) {
  MergeBase* board = MergeBase::Board();
  if (!board) return;
  // The callback holds a Ref and not `this`: it checks that the row still exists before touching
  // it.
  engine::Ref<MergeStoreItem> self(this);
  board->CreateStoreItemRandomly(type, level, quickBuyCost, [self] {
    if (MergeStoreItem* row = self.get()) row->RefreshCoinsCost();
  });
}

}  // namespace game
