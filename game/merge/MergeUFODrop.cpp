/*
 * Draws an airdrop offer, shows it and applies it once it is paid for. ShowUFODrop stores the draw
 * in drawn_, the purchase and the callback grant from there, and the video grants from its own
 * copy. Grant writes factor and seconds to MergeDataCtrl and lets the board start the matching
 * boost.
 */
#include "game/merge/MergeUFODrop.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(MergeUFODrop)

void MergeUFODrop::Awake() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(titleText, texts.congratulations);
  MergeUI::SetText(stonesText, std::to_string(costStones));
  MergeUI::SetText(freeText, texts.collect);
}

void MergeUFODrop::ShowUFODrop() {
  const int r = engine::Random::Range(0, 100);
  // A roll of 69 still gives row 0, and 70 gives row 1.
  const int drawn = r >= 70 ? 1 : 0;
  const std::vector<MergeUFODropList>& rows = DataCtrl::Instance().MergeUFODropLists;
  Boost boost{drawn, 1, 0};
  // The size is tested before the row is read. A missing or unreadable row returns before any
  // member changes, so the previous offer stays intact and no pop-up opens.
  if (drawn >= static_cast<int>(rows.size()) ||
      !DataCtrl::SplitUFOParm(rows[static_cast<size_t>(drawn)].parm, boost.a, boost.b)) {
    engine::log::Warn("MergeUFODrop: no airdrop offer in row " + std::to_string(drawn));
    return;
  }
  const MergeUFODropList& row = rows[static_cast<size_t>(drawn)];
  index = drawn;
  drawn_ = boost;
  if (index < static_cast<int>(rewardSprites.size())) MergeUI::SetSprite(imageReward, rewardSprites[index]);
  // A parm of "5|60" is split at position 1 into "5" and "60", kept as text for the description.
  const size_t bar = row.parm.find('|');
  sArray = {row.parm.substr(0, bar), row.parm.substr(bar + 1)};
  MergeUI::SetText(descText, UtilsCtrl::GetLocalizeData(row.desc, sArray[0], sArray[1]));
  // The income factor is shown as it is. The discount is turned round: a = 7 means paying seven
  // tenths and shows as 100 - 70 = 30%.
  if (index == 0)
    MergeUI::SetText(rateText, "x" + sArray[0]);
  else
    MergeUI::SetText(rateText, MergeUI::Texts().discount + "\n" + std::to_string(100 - 10 * boost.a) + "%");
  ShowOffer();
}

void MergeUFODrop::OnBtnBuy() {
  if (!MergeUI::HasStones(costStones)) return;
  Pay(offer_.Current(), [this] {
    MergeUI::SpendStones(costStones);
    ZilManager::Instance().ZilEventCostCoins(MergeBase::Lev(), "钻石",
                                             drawn_.index == 0 ? "60秒5倍收益空投" : "七折空投", costStones,
                                             DataCtrl::Instance().StonesAmount);
    Grant(drawn_);
  });
}

void MergeUFODrop::GetCallback() {
  Pay(offer_.Current(), [this] { Grant(drawn_); });
}

void MergeUFODrop::OnBtnDouble() {
  // Copied, because another draw could overwrite drawn_ before the video is over.
  const Boost boost = drawn_;
  AskVideo(index == 0 ? ADID::MergeAirDropSixtySec : ADID::MergeAirDropSevenPercentOff,
           index == 0 ? "ufo收益加倍" : "ufo折扣加倍", "合成UFO掉落",
           [this, boost](const MergeOffer::Ticket& showing) { Pay(showing, [this, boost] { Grant(boost); }); });
}

void MergeUFODrop::OnBtnClose() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  // Must precede any late Pay with this ticket, so it is done right at the close.
  offer_.ClaimCurrent();  // the drawn offer is given up: a late video pays nothing
  HideOffer();
}

void MergeUFODrop::Grant(const Boost& boost) {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  MergeBase* board = MergeBase::Board();
  // Without the data or the board nothing is granted.
  if (b && board) {
    if (boost.index == 0) {
      b->incomeSpeedUpBuff = boost.a;
      b->incomeSpeedUpTimeCount += boost.b;
      board->SetIncomeSpeedUp(true);
    } else {
      // Tenths become a fraction here: 7 is stored as 0.7.
      b->discountSpeedUpBuff = static_cast<float>(boost.a) / 10.0f;
      b->discountSpeedUpTimeCount += boost.b;
      board->SetDiscountSpeedUp(true);
    }
  }
}

}  // namespace game
