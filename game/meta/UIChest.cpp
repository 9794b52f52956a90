#include "game/meta/UIChest.h"

#include <string>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/meta/MetaUI.h"

namespace game {

ENGINE_REGISTER(UIChest)

namespace {

engine::GameObject* Popup(const engine::GameObject* chest) {
  const engine::Transform* parent = chest->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

}  // namespace

void UIChest::Start() {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  metaui::SetText(openLocal, texts.open);
  metaui::SetText(skipLocal, texts.skip);
}

void UIChest::ShowChest(int score) {
  dropDatas = DataCtrl::Instance().GetChestDropData(score);
  ++showing_;
  opening_ = false;
  StopRoutine("OpenWithoutEvent");
  shown_ = !dropDatas.empty();
  if (shown_) {
    // A new chest offers both buttons again (an earlier opening hid them).
    metaui::Show(openBtn, true);
    metaui::Show(skipBtn, true);
  }
  // A showing replaces the one before: with nothing dropped no chest is left
  // on show (its buttons would have nothing to open or skip).
  metaui::Show(Popup(gameObject()), shown_);
  const int lev = MergeBase::Lev();
  ZilManager::Instance().ZilEventAdButtonShow(lev, "激励视频", "打开宝箱", "宝箱掉落界面", lev);
  isShowADButton = true;
  isClickADButton = false;
}

void UIChest::OnBtnChestOpen() {
  isClickADButton = true;
  MergeBase::PlaySfx(AudioSFXType::SELECT);
  isRewarded = false;
  videoShowing_ = showing_;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::OpenChest, .lev = lev, .adPositon = "开启宝箱", .adReason = "宝箱界面",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded},
                      [this] {
                        isRewarded = true;
                        ChestCallback();
                      });
}

void UIChest::ChestCallback() {
  if (!isRewarded) return;  // closed without paying: the closed chest keeps both buttons
  isRewarded = false;
  if (!shown_ || opening_ || videoShowing_ != showing_) {
    engine::log::Info("UIChest: the video closed after its chest was skipped, opened or replaced; nothing is paid");
    return;
  }
  metaui::Show(openBtn, false);
  metaui::Show(skipBtn, false);
  DataCtrl::Instance().AddVideoAdsAmount(ADType::VIDEO);
  opening_ = true;
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetInteger("AnimState", 1);
  // Runs on this object, which the pop-up's closing deactivates (and so stops it).
  StartRoutine("OpenWithoutEvent", OpenWithoutEvent());
}

engine::Routine UIChest::OpenWithoutEvent() {
  co_await engine::WaitFrame();  // the animator enters the opening after this frame's updates
  float clip = 0;
  if (auto* animator = gameObject()->GetComponent<engine::Animator>(); animator && animator->hasController())
    clip = animator->GetCurrentAnimatorStateInfo(0).length;
  co_await engine::WaitSeconds(clip + kOpenGrace);
  if (!opening_) co_return;
  engine::log::Warn("UIChest: the opening's end event did not come; the chest opens now");
  ChestOpen();
}

void UIChest::Close() {
  ZilManager::Instance().ZilEventADShow("打开宝箱", isShowADButton && isClickADButton ? "拉起广告" : "关闭页面");
  isShowADButton = false;
  shown_ = false;
  opening_ = false;
  metaui::Show(Popup(gameObject()), false);
}

void UIChest::ChestOpen() {
  if (!opening_) return;  // an end event of no opening (or after the chest was paid)
  Close();
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop(dropDatas);
}

void UIChest::OnBtnSkip() {
  if (!shown_ || opening_) return;
  MergeBase::PlaySfx(AudioSFXType::SELECT);
  Close();
}

}  // namespace game
