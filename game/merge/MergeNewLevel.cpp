/*
 * Presents a newly reached top weapon level and pays its stones. ShowNewMax either pays at once,
 * while automatic merging runs, or fills the pop-up and opens an offer. Both buttons end in
 * PayStones, which claims the showing's ticket through MergePopup::Pay, so pressing twice or a
 * late video cannot pay the same showing again.
 */
#include "game/merge/MergeNewLevel.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUI.h"
#include "game/ui/UserGuideCtrl.h"

namespace game {

ENGINE_REGISTER(MergeNewLevel)

namespace {

int AdStones() {
  DataCtrl& data = DataCtrl::Instance();
  const MergeBaseList* row = data.MergeBaseRow(data.MergeMaxLevelRow());
  // Without a table row the reward is 0 stones.
  return row ? row->adStones : 0;
}

}  // namespace

void MergeNewLevel::Awake() {
  MergeUI::SetText(titleText, MergeUI::Texts().newTank);
  MergeUI::SetText(getText, MergeUI::Texts().collect);
}

void MergeNewLevel::ShowNewMax() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  if (boosts && boosts->isAutoMerge) {
    if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::GET);
    MergeUI::AddStones(AdStones());
    return;
  }
  const int M = DataCtrl::Instance().MergeMaxLevel;
  // For M = 5 the two side pictures show level 4 and the middle one level 5.
  MergeUI::SetSprite(leftImage, MergeBase::WeaponSprite(M - 1));
  MergeUI::SetSprite(rightImage, MergeBase::WeaponSprite(M - 1));
  MergeUI::SetSprite(newMaxImage, MergeBase::WeaponSprite(M));
  MergeUI::SetText(stoneText, "+" + std::to_string(AdStones()));
  MergeUI::SetText(descText, MergeUI::LevelCaption(M, "  "));
  ShowOffer();
  if (auto* animator = GetComponent<engine::Animator>()) {  // the entrance, once active
    animator->SetTrigger("AnimTrigger");
    animator->SetInteger("AnimState", 0);
  }
  MergeUI::ShowAmmoAttr(ammoAttrObj, M);
}

void MergeNewLevel::GetStones(int rate) { PayStones(offer_.Current(), rate); }

bool MergeNewLevel::PayStones(const MergeOffer::Ticket& showing, int rate) {
  return Pay(showing, [rate] {
    if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::MergeAddCoin);
    // The row is read at the moment of payment, not at the showing; 30 stones at rate 2 add 60.
    MergeUI::AddStones(rate * AdStones());
  });
}

void MergeNewLevel::OnBtnDouble() {
  if (DataCtrl::Instance().MergeMaxLevel == 2) {
    // The first merge, inside the guide: free, and the guide goes on. The
    // stones and the guide's step are stored together.
    DataCtrl::OneFlush flush;
    // The guide moves on only if this call made the payment, so a second press cannot advance it
    // twice.
    if (PayStones(offer_.Current(), 2))
      if (UserGuideCtrl* guide = UserGuideCtrl::Instance.get()) guide->SetUserGuideStep();
    return;
  }
  // The callback pays the ticket of the showing that asked for the video, which may no longer be
  // the current one.
  AskVideo(ADID::MergeStoneDoubleNewLevelUnlock, "钻石翻倍", "合成获得新角色",
           [this](const MergeOffer::Ticket& showing) { PayStones(showing, 2); });
}

void MergeNewLevel::FuncCallback() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::GET);
}

}  // namespace game
