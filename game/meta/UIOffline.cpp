/*
 * Fills, shows and settles the offline-income offer. Both ways in lead to ShowOffer, which works
 * out the payout and opens the offer; the collect button and the rewarded video both end in Close,
 * which pays and shuts it. The open flag lets one payment through per offer, and the offer counter
 * ties a pending video to the offer it was asked for. The two ad flags only feed the event sent on
 * closing.
 */
#include "game/meta/UIOffline.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUtils.h"

namespace game {

ENGINE_REGISTER(UIOffline)

namespace {

constexpr int kOfferMinutes = 10;
constexpr int kVideoShares = 3;  // what the video pays: three times the offer

// Entry 3 decides the offer and the payout, while entries 0 and 1 are only displayed. A vector of
// three or fewer entries counts as 0 minutes and so brings no offer.
int Minutes(const std::vector<int>& offlineTime) { return offlineTime.size() > 3 ? offlineTime[3] : 0; }

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

bool Playing() { return DataCtrl::Instance().GameState == GameStatus::GAMING; }

}  // namespace

void UIOffline::Start() {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  Set(titleLocal, texts.offlineReward);
  Set(doubleLocal, texts.collect);
  Set(getLocal, texts.collect);
}

void UIOffline::ShowOffline(const std::vector<int>& offlineTime) {
  DataCtrl& data = DataCtrl::Instance();
  if (Playing()) return;
  data.currUIType = UIType::OFFLINE;
  // With 9 minutes the pop-up chain has to be moved on here, because no Close will follow to do
  // it; with 10 the offer shows and Close moves the chain on.
  if (Minutes(offlineTime) < kOfferMinutes) {
    gameObject()->SetActive(false);
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->CheckDropList();
    return;
  }
  ShowOffer(offlineTime);
}

void UIOffline::OnBackGameOffline(const std::vector<int>& offlineTime) {
  // A short absence leaves the panel and the pop-up chain untouched here, unlike in ShowOffline.
  if (Playing() || Minutes(offlineTime) < kOfferMinutes) return;
  ShowOffer(offlineTime);
}

void UIOffline::ShowOffer(const std::vector<int>& offlineTime) {
  DataCtrl& data = DataCtrl::Instance();
  MergeBase::PlaySfx(AudioSFXType::DROP);
  coinsAmount = data.GetOfflineCoins(Minutes(offlineTime));
  const int lev = MergeBase::Lev();
  ZilManager::Instance().ZilEventAdButtonShow(lev, "激励视频", "离线金币翻倍", "离线界面", lev);
  isShowADButton = true;
  isClickADButton = false;
  Set(coinsText, "X" + MergeUtils::ConvertBigIntToString(coinsAmount));
  Set(offlineTimeText, UtilsCtrl::GetLocalizeData(data.LocalizationData.offlineTime,
                                                  offlineTime.size() > 0 ? offlineTime[0] : 0,
                                                  offlineTime.size() > 1 ? offlineTime[1] : 0));
  // A video asked for before a refill therefore still matches, and pays three times the refilled
  // amount.
  if (!offerOpen_) ++offer_;  // a refill of the open offer stays that offer
  offerOpen_ = true;
  gameObject()->SetActive(true);
}

void UIOffline::OnBtnGet() { Close(coinsAmount); }

void UIOffline::OnBtnDouble() {
  if (!offerOpen_) return;
  isRewarded = false;
  isClickADButton = true;
  // If offer 1 is collected and offer 2 opens before the video closes, 1 no longer equals 2 and
  // DoubleCallback pays nothing.
  videoOffer_ = offer_;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::Offline, .lev = lev, .adPositon = "离线金币翻倍", .adReason = "离线界面",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded, .marksPlaying = false},
                      [this] {
                        isRewarded = true;
                        DoubleCallback();
                      });
}

void UIOffline::DoubleCallback() {
  if (!isRewarded) return;  // the offer stays open for the collect button
  isRewarded = false;
  if (!offerOpen_ || videoOffer_ != offer_) {
    engine::log::Info("UIOffline: the video closed after its offer was collected; nothing more is paid");
    return;
  }
  // Lives until the function returns, so it spans the whole of Close as well.
  DataCtrl::OneFlush flush;  // the video's count with the coins and the new start of the absence
  DataCtrl::Instance().AddVideoAdsAmount(ADType::DOUBLE);
  Close(coinsAmount * kVideoShares);
}

void UIOffline::Close(const mpz_class& coins) {
  if (!offerOpen_) return;
  // Cleared before anything is paid, so a second call for the same offer stops at the check above.
  offerOpen_ = false;
  DataCtrl& data = DataCtrl::Instance();
  MergeBase::PlaySfx(AudioSFXType::COINSCOLLECT);
  {
    // The coins and the new start of the absence together: a kill never pays twice.
    DataCtrl::OneFlush flush;
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) {
      utils->AddCoins(coins, true, true);
      utils->ShowCoinsParticle();
    }
    data.LoginTime = data.TimeNow;
    if (MergeDataCtrl* clocks = MergeDataCtrl::Instance.get()) clocks->gamePassedSeconds = 0;
    data.WriteUserLocalStringData(DataObject::LOGINTIME, data.LoginTime);
  }
  ZilManager::Instance().ZilEventADShow("离线金币翻倍", isShowADButton && isClickADButton ? "观看广告" : "没有观看广告");
  isShowADButton = false;
  // The panel is hidden before the chain goes on to its next step.
  gameObject()->SetActive(false);
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->CheckDropList();
}

}  // namespace game
