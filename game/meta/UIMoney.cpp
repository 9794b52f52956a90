/*
 * Shows the coin, stone and heart balances and grants the currency bar's video rewards. AddMoney
 * keeps the chosen currency in moneyType and asks for a video; once that has paid, AdsCallback
 * turns the choice into a single drop and passes it to UtilsCtrl::ShowDrop. No balance is changed
 * here directly, and the Refresh methods only copy the store's values into the labels.
 */
#include "game/meta/UIMoney.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/DropData.h"
#include "game/meta/RedDotTips.h"

namespace game {

ENGINE_REGISTER(UIMoney)

namespace {

// The text is updated on every call, but a punch already running is left to finish, so rapid
// changes do not restart it or reset the scale halfway. The sequence is given the same transform
// as its target that IsTweening is asked about.
void SetAndPunch(const engine::Ref<engine::Text>& label, const std::string& text) {
  engine::Text* t = label.get();
  if (!t) return;
  t->text = text;
  engine::Transform* tr = t->transform();
  if (engine::Tween::IsTweening(tr)) return;  // a running punch: the text only
  tr->SetLocalScale(engine::Vector3(1, 1, 1));
  engine::Tween::Sequence()
      .Append(engine::Tween::Scale(tr, UIMoney::kPunchScale, UIMoney::kPunchUp))
      .Append(engine::Tween::Scale(tr, 1.0f, UIMoney::kPunchDown))
      .SetTarget(tr);
}

}  // namespace

void UIMoney::Start() {
  RefreshCoins();
  RefreshStones();
  RefreshLife();
}

void UIMoney::RefreshCoins() {
  SetAndPunch(coinsText, MergeUtils::ConvertBigIntToString(DataCtrl::Instance().CoinsAmount));
}

void UIMoney::RefreshStones() {
  const DataCtrl& data = DataCtrl::Instance();
  SetAndPunch(stonesText, std::to_string(data.StonesAmount));
  // The selection dots are refreshed with the stones, except during a run.
  if (data.GameState != GameStatus::GAMING && RedDotTips::Instance) RedDotTips::Instance->RefreshSelectionTips();
}

void UIMoney::RefreshLife() { SetAndPunch(lifeText, std::to_string(DataCtrl::Instance().LifeAmount)); }

// ---- the bar's video offers -------------------------------------------------------

namespace {

struct Offer {
  const char* position;
  ADID code;
};
// Indexed by AddMoney's type, so the order must stay coins, stones, hearts; the range check there
// protects the lookup.
constexpr Offer kOffers[] = {{"增加金币", ADID::AddCoin}, {"增加钻石", ADID::AddStone}, {"增加复活", ADID::AddLife}};

}  // namespace

mpz_class UIMoney::VideoCoins() {
  // Worked out when the video pays, from the income at that moment. A product below
  // kLeastVideoCoins is raised to it.
  mpz_class coins = DataCtrl::Instance().GetIncomePerSecond() * kVideoIncomeSeconds;
  if (coins < kLeastVideoCoins) coins = kLeastVideoCoins;
  return coins;
}

void UIMoney::AddMoney(int type) {
  engine::log::Info("当前显示的是" + std::to_string(type));
  if (type < 0 || type > 2) {
    engine::log::Warn("AddMoney: no currency " + std::to_string(type) + " (0 coins, 1 diamonds, 2 hearts)");
    return;
  }
  moneyType = type;
  isRewarded = false;
  const Offer& offer = kOffers[type];
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = offer.code, .lev = lev, .adPositon = offer.position, .adReason = "主界面",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded, .marksPlaying = false,
                       .closeEventOnlyOnGrant = true},
                      [this] {
                        isRewarded = true;
                        AdsCallback();
                      });
}

void UIMoney::AdsCallback() {
  const DataCtrl& data = DataCtrl::Instance();
  DropData drop;
  drop.id = 1;
  drop.secondId = 1;
  drop.DropPosition = "主界面上方看广告获得";
  const std::vector<int>& amounts = data.CommonData.storeItemAddAmount;
  if (moneyType == 0) {
    drop.dropType = DropType::COIN;
    // Coins do not use the amounts table. Types 1 and 2 read the entry of the same index, so a
    // table of two entries serves stones but sends hearts to the warning.
    drop.Amount = VideoCoins();
  } else if (static_cast<size_t>(moneyType) < amounts.size()) {
    drop.dropType = moneyType == 1 ? DropType::STONE : DropType::LIFE;
    drop.amount = amounts[static_cast<size_t>(moneyType)];
  } else {
    engine::log::Warn("AdsCallback: data/Common's storeItemAddAmount has no amount " + std::to_string(moneyType) +
                      "; nothing is granted");
    HideAdPanel();
    return;
  }
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop({drop});
  HideAdPanel();
}

void UIMoney::OnClickCloseAD_Image() { HideAdPanel(); }

void UIMoney::HideAdPanel() {
  if (AD_Image) AD_Image->SetActive(false);
  // Drops the button's listeners so that those added for one offer do not fire at the next
  // opening.
  if (BtnFreeBtn) BtnFreeBtn->onClick.RemoveAllListeners();
}

}  // namespace game
