/*
 * Offers a way on when coins run short: a weapon for stones or a video, or coins for a video.
 * ShowNoMoreCoins fills the layout for the mode, records the reward in shown_ and opens the offer.
 * The buttons pay through MergePopup::Pay, which claims the showing before Grant hands the reward
 * over.
 */
#include "game/merge/MergeNoMoreCoins.h"

#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/merge/MergeUtils.h"

namespace game {

ENGINE_REGISTER(MergeNoMoreCoins)

void MergeNoMoreCoins::Awake() {
  const Localization& texts = MergeUI::Texts();
  ShowMode();
  MergeUI::SetText(titleText, texts.superReward);
  MergeUI::SetText(descText, texts.superRewardDesc);
  MergeUI::SetText(freeText, texts.free);
}

void MergeNoMoreCoins::ShowMode() {
  MergeUI::Show(itemObject, useItem);
  MergeUI::Show(coinsObject, !useItem);
}

void MergeNoMoreCoins::ShowNoMoreCoins(int lv, const mpz_class& quickBuyCost) {
  if (useItem) {
    level = lv;
    const MergeBaseList* row = DataCtrl::Instance().MergeBaseRow(lv);
    costStones = row ? row->stoneCost : 0;  // the table's plain price, no discount rule
    MergeUI::SetText(stonesText, std::to_string(costStones));
    MergeUI::SetSprite(itemImage, MergeBase::WeaponSprite(lv));
    MergeUI::SetText(charDescText, MergeUI::LevelCaption(lv, "  "));
    MergeUI::ShowAmmoAttr(ammoAttrObj, lv);
  } else {
    // A quick-buy price of 200 gives 600 coins.
    rewardAmount = 3 * quickBuyCost;
    MergeUI::SetText(amountText, "X" + MergeUtils::ConvertBigIntToString(rewardAmount));
  }
  // In item mode the coin amount copied here is ignored, because Grant looks at the item flag
  // first.
  shown_ = Reward{useItem, rewardAmount};
  ShowMode();
  ShowOffer();
}

void MergeNoMoreCoins::OnBtnBuy() {
  if (!shown_.item) return;  // coins mode sells nothing for stones
  // Checked before the showing is claimed, so a refusal leaves the offer open and unpaid.
  if (!MergeUI::HasStones(costStones) || !MergeUI::HasEmptySlot()) return;
  const int cost = costStones;
  // The stones and the weapon's slot: one flush.
  DataCtrl::OneFlush flush;
  Pay(offer_.Current(), [this, cost] {
    MergeUI::SpendStones(cost);
    Grant(shown_);
  });
}

void MergeNoMoreCoins::OnBtnFreeBuy() {
  // Copied now because a later opening overwrites shown_, while the video must pay what was on
  // offer when it was asked for.
  const Reward reward = shown_;
  AskVideo(ADID::MergeCoinShortageVideoBuy, "购买角色", "合成金币不足",
           [this, reward](const MergeOffer::Ticket& showing) { Pay(showing, [reward] { Grant(reward); }); });
}

void MergeNoMoreCoins::BuyCallBack() {
  Pay(offer_.Current(), [this] { Grant(shown_); });
}

void MergeNoMoreCoins::OnBtnClose() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  // The ticket is not claimed here, so a video still pending can pay after the pop-up is closed.
  HideOffer();
}

void MergeNoMoreCoins::Grant(const Reward& reward) {
  if (reward.item) {
    if (MergeBase* board = MergeBase::Board()) board->CreateQuickItemRandomly();  // nothing on a full board
  } else if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) {
    utils->AddCoins(reward.coins, true, true);
  }
}

}  // namespace game
