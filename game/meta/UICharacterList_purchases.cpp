// The character shop's purchases: the stone upgrade of the selected
// character, its free upgrade for a video (placement UpgradeCharacter), the
// random buy of a locked stone character (half price the first time) and the
// video unlock of a video character, one counted video at a time (placement
// BuyCharacter). Unlocks go out as character drops through the reward
// pop-up, which marks the character owned when it shows the drop.
//
// Each payment and what it buys are stored in one flush. A video grants only
// while the shop still shows the offer it was asked from: closing the shop
// gives the pending video up, and a late close pays nothing. The upgrade
// video raises the character that was selected when it was asked for.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/render.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/meta/MergeUnlockType.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UICharacterList.h"

namespace game {

namespace {

void PlaySfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(type);
}

// The text of child 1 -> child 0 of a button.
void SetPriceText(const engine::Ref<engine::Button>& button, const std::string& value) {
  engine::Button* b = button.get();
  if (!b || b->transform()->childCount() < 2) return;
  engine::Transform* holder = b->transform()->GetChild(1);
  if (holder->childCount() < 1) return;
  if (auto* t = holder->GetChild(0)->gameObject()->GetComponent<engine::Text>()) t->text = value;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(on);
}

DropData CharacterDrop(const CharacterList& r, const char* position) {
  DropData d;
  d.dropType = DropType::CHARACTER;
  d.id = r.id;
  d.secondId = r.secondId;
  d.amount = 1;
  d.DropPosition = position;
  return d;
}

void ShowDrop(const DropData& d) {
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop({d}, false);
}

// The row of the character in use, null (warned) outside the table.
const CharacterList* Selected() {
  DataCtrl& data = DataCtrl::Instance();
  return UIRewads::At(data.CharacterLists, data.SelectedCharacter, "CharacterLists");
}

// Owned, not on trial and below its maximum level: what the upgrade buttons offer.
bool Upgradable(const CharacterList& r) {
  DataCtrl& data = DataCtrl::Instance();
  return data.GetCharacterLvUp(r.secondId) < r.level_max && !data.IsCharacterInTrial(r.secondId) &&
         !data.GetCharacterNewLocked(r.secondId);
}

}  // namespace

int UICharacterList::UpgradePrice() {
  const CharacterList* r = Selected();
  if (!r) return 0;
  const int64_t price = static_cast<int64_t>(r->lvup_price) + 10 * static_cast<int64_t>(
                            DataCtrl::Instance().GetCharacterLvUp(r->secondId)) + 10;
  return static_cast<int>(std::clamp<int64_t>(price, 0, INT32_MAX));
}

void UICharacterList::ShowUpgradeBtn() {
  DataCtrl& data = DataCtrl::Instance();
  const bool shown = currCharacter >= 0 && currCharacter < static_cast<int>(data.CharacterLists.size()) &&
                     Upgradable(data.CharacterLists[static_cast<size_t>(currCharacter)]);
  ShowButton(btnUpgrade, shown);
  ShowButton(btnUpgradeAD, shown);
  if (!shown) return;
  SetPriceText(btnUpgrade, "X" + std::to_string(UpgradePrice()));
  SetPriceText(btnUpgradeAD, MergeUI::Texts().UpGradeAD);
}

void UICharacterList::PlayUpgradeEffect() {
  PlaySfx(AudioSFXType::UPGRADE);
  engine::GameObject* holder = particleUpgrade.get();
  if (!holder || holder->transform()->childCount() == 0) return;
  if (auto* effect = holder->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
    effect->Stop();
    effect->Play();
  }
}

void UICharacterList::OnBtnUpgrade() {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList* r = Selected();
  if (!r) return;
  // The cap is tested here too: a call at the maximum neither pays nor stores.
  if (!Upgradable(*r)) {
    engine::log::Info("UICharacterList: " + r->nameCn + " cannot be upgraded now; nothing is spent");
    ShowUpgradeBtn();
    return;
  }
  const int price = UpgradePrice();
  if (price > data.StonesAmount) {
    PlaySfx(AudioSFXType::CRASHRIGIBODY);
    MergeUI::Toast(MergeUI::Texts().stonesNotEnough);
    return;
  }
  PlayUpgradeEffect();
  const int lev = MergeBase::Lev();
  ZilManager::Instance().ZilEventCostCoins(lev, "钻石", "商店界面升级角色", price, data.StonesAmount);
  {
    DataCtrl::OneFlush flush;  // the stones and the level together
    MergeUI::AddStones(-price);
    data.SetCharacterLvUp(r->secondId, r->lvuprate, r->level_max, false);
  }
  RefreshList();
  ShowUpgradeBtn();
}

void UICharacterList::OnBtnUpgradeAD() {
  const CharacterList* r = Selected();
  if (!r) return;
  PlaySfx(AudioSFXType::OnClickBtnVidio);
  isRewarded = false;
  videoOffer_.Open();
  const MergeOffer::Ticket ticket = videoOffer_.Current();
  const int secondId = r->secondId;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::UpgradeCharacter, .lev = lev, .adPositon = "人物升级", .adReason = "人物商店",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded},
                      [this, ticket, secondId] {
                        isRewarded = true;
                        if (!videoOffer_.IsCurrent(ticket) || !MergeOffer::Claim(ticket)) {
                          engine::log::Info("UICharacterList: the upgrade video closed after its offer ended");
                          return;
                        }
                        DataCtrl& data = DataCtrl::Instance();
                        const int id = data.GetCharacterID(secondId);
                        const CharacterList* row = UIRewads::At(data.CharacterLists, id, "CharacterLists");
                        if (!row || !Upgradable(*row)) return;
                        PlayUpgradeEffect();
                        data.SetCharacterLvUp(secondId, row->lvuprate, row->level_max, true);
                        RefreshList();
                        ShowUpgradeBtn();
                      });
}

void UICharacterList::OnBtnRandom() {
  DataCtrl& data = DataCtrl::Instance();
  if (!MergeUI::HasStones(data.CharacterRandCost)) return;
  const int secondId = data.GetCharacterRandomId();
  if (secondId <= 0) {
    MergeUI::Toast(MergeUI::Texts().noMoreCharacters);
    return;
  }
  const int id = data.GetCharacterID(secondId);
  const CharacterList* r = UIRewads::At(data.CharacterLists, id, "CharacterLists");
  if (!r) return;
  PlaySfx(AudioSFXType::MergeBuy);
  {
    DataCtrl::OneFlush flush;  // the stones, the unlock and the purchase count together
    MergeUI::AddStones(-data.CharacterRandCost);
    ShowDrop(CharacterDrop(*r, "解锁新角色-钻石随机购买"));
    if (data.CharacterDiscountBuyTimes <= 0) data.CharacterRandCost = data.CharacterRandFullCost();
    data.CharacterDiscountBuyTimes += 1;
    data.WriteUserLocalIntData(DataObject::CHARACTERDISCOUNTBUYTIMES, data.CharacterDiscountBuyTimes);
  }
  if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshSelectionTips();
  OnBtnCharacter(ItemAt(id), id);
  RefreshList();
}

void UICharacterList::OnBtnVideoAds(engine::GameObject* item, int id) {
  isRewarded = false;
  videoOffer_.Open();
  const MergeOffer::Ticket ticket = videoOffer_.Current();
  const engine::Ref<engine::GameObject> target(item);
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::BuyCharacter, .lev = lev, .adPositon = "看视频购买", .adReason = "人物商店",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfShown,
                       .onShown = [this] { isRewarded = true; }},
                      [this, ticket, target, id] {
                        if (!videoOffer_.IsCurrent(ticket) || !MergeOffer::Claim(ticket)) {
                          engine::log::Info("UICharacterList: the unlock video closed after its offer ended");
                          return;
                        }
                        ManualVideoAds(target.get(), id);
                      });
}

void UICharacterList::ManualVideoAds(engine::GameObject* item, int id) {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList* r = UIRewads::At(data.CharacterLists, id, "CharacterLists");
  if (!r) return;
  if (!data.GetCharacterNewLocked(r->secondId)) {
    engine::log::Info("UICharacterList: " + r->nameCn + " is owned already; the video counts nothing");
    return;
  }
  {
    DataCtrl::OneFlush flush;  // the count and the unlock it completes together
    data.SetCharacterVideoAds(r->secondId);
    if (r->parm - data.GetCharacterVideoAds(r->secondId) <= 0) ShowDrop(CharacterDrop(*r, "解锁新角色-视频广告购买"));
  }
  RefreshList();
  OnBtnCharacter(item, id);
}

}  // namespace game
