/*
 * Runs the trial offer from the choice of a character to its loan or refusal. ShowTrail picks the
 * candidate, fills the panel and opens a showing; OnBtnTrial keeps that showing's ticket while the
 * video runs; AdsCallback claims the ticket, stores the trial and hands over to ShowTrying, which
 * selects the character and hides the panel. OnBtnClose claims the showing itself, so a late video
 * finds nothing left to claim. TempTrialID carries a secondId between these steps, while the
 * CharacterLists lookups need the row index that GetCharacterID gives for it.
 */
#include "game/meta/UITrial.h"

#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/meta/CharacterStats.h"
#include "game/meta/MergeUnlockType.h"

namespace game {

ENGINE_REGISTER(UITrial)

namespace {

void PlaySfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(type);
}

const char* const kPosition = "试用皮肤";
const char* const kReason = "免费试用";

// Child `index` of the first child of `root`, null (logged) when there is none.
engine::GameObject* WeaponModel(engine::Transform* root, int index) {
  // A missing or childless root returns null without a log line; only a bad index warns. With
  // three models, 0 to 2 pass and 3 is logged.
  if (!root || root->childCount() == 0) return nullptr;
  engine::Transform* models = root->GetChild(0);
  if (index < 0 || index >= models->childCount()) {
    engine::log::Warn("UITrial: no weapon model " + std::to_string(index));
    return nullptr;
  }
  return models->GetChild(index)->gameObject();
}

}  // namespace

void UITrial::Start() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(titleLocal, texts.freeTrial);
  MergeUI::SetText(trialLocal, texts.tryout);
  MergeUI::SetText(noLocal, texts.nothanks);
}

void UITrial::ShowTrail() {
  // Counted before the checks, so calls that end up showing nothing count too.
  ++showTrailCount;
  DataCtrl& data = DataCtrl::Instance();
  if (!data.TrialAvaliable() || !data.CanUnlockCharacterMergeMode()) return;
  TempTrialID = data.GetRandomTrialCharacter();
  if (TempTrialID == -1) {
    engine::log::Info("UITrial: no character to offer for a trial");
    return;
  }
  // UpdateDesc takes a row index, so the secondId is converted first.
  UpdateDesc(data.GetCharacterID(TempTrialID));
  PlaySfx(AudioSFXType::GET);
  PlaySfx(AudioSFXType::DROP);
  gameObject()->SetActive(true);
  offer_.Open();
  const int lev = MergeBase::Lev();
  ZilManager::Instance().ZilEventAdButtonShow(lev, "激励视频", kPosition, kReason, lev);
  isShowADButton = true;
  isClickADButton = false;
  if (engine::Transform* holder = rewardObject.get()) {
    // The children are gathered before any is detached, because detaching changes the list being
    // walked and a loop by index would skip some of them.
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < holder->childCount(); ++i) old.push_back(holder->GetChild(i)->gameObject());
    for (engine::GameObject* go : old) {
      // Detached and hidden at once, so the new model stands alone in the holder whenever the
      // destruction takes effect.
      go->transform()->SetParent(nullptr, false);
      go->SetActive(false);
      engine::Destroy(go);
    }
    const UIRewads* registry = UIRewads::Instance.get();
    // GetCharacter is asked by secondId, not by row index. Without a registry or a model the
    // holder stays empty and the offer still shows.
    if (engine::GameObject* model = registry ? registry->GetCharacter(TempTrialID) : nullptr) {
      engine::Transform* t = model->transform();
      t->SetParent(holder, false);
      t->SetLocalPosition(engine::Vector3(0, 0, 0));
      t->SetLocalRotation(engine::IdentityQuat());
      t->SetLocalScale(engine::Vector3(1, 1, 1));
    }
    // The half turn is put on the holder, so the model's own rotation can stay at identity.
    holder->SetLocalEulerAngles(engine::Vector3(0, -180, 0));
  }
}

// `id` is a row index. When no row is found, the texts of the previous character stay as they
// were.
void UITrial::UpdateDesc(int id) {
  const CharacterList* r = UIRewads::At(DataCtrl::Instance().CharacterLists, id, "CharacterLists");
  if (!r) return;
  MergeUI::SetText(skillNameText, CharacterStats::SkillLine(*r));
  MergeUI::SetText(CName, GetName(id));
  // The three lists run in the same order: the nth caption, number and image belong to the same
  // stat. The level-up lookup goes by secondId.
  CharacterStats::Show({{&throwFoce, &fadeTime, &generation, &speed},
                        {&throwFoceNum, &skillNum, &generationNum, &speedNum},
                        {&throwFoceImage, &skillImage, &generationImage, &speedNumImage}},
                       *r, DataCtrl::Instance().GetCharacterLvUp(r->secondId));
}

std::string UITrial::GetName(int id) {
  const CharacterList* r = UIRewads::At(DataCtrl::Instance().CharacterLists, id, "CharacterLists");
  return r ? CharacterStats::Localized(r->nameCn, r->nameEn) : std::string();
}

void UITrial::OnBtnTrial() {
  PlaySfx(AudioSFXType::SELECT);
  PlaySfx(AudioSFXType::OnClickBtnVidio);
  isRewarded = false;
  isClickADButton = true;
  // Ties the video to the showing it was asked from; AdsCallback compares this ticket when the
  // video closes.
  videoTicket_ = offer_.Current();
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::Trail, .lev = lev, .adPositon = kPosition, .adReason = kReason,
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded},
                      [this] {
                        isRewarded = true;
                        AdsCallback();
                      });
}

void UITrial::AdsCallback() {
  if (!isRewarded) return;  // closed without the reward: the offer stands
  isRewarded = false;
  // The order matters: a ticket that is no longer current is turned away before Claim is tried,
  // and a successful Claim uses the ticket up, so a second run of this handler stops here.
  if (!offer_.IsCurrent(videoTicket_) || !MergeOffer::Claim(videoTicket_)) {
    engine::log::Info("UITrial: the trial video closed after its offer ended; nothing is granted");
    return;
  }
  DataCtrl& data = DataCtrl::Instance();
  ZilManager& zil = ZilManager::Instance();
  const int lev = MergeBase::Lev();
  {
    DataCtrl::OneFlush flush;  // the trial, the reset, the video count and an unlock together
    data.AddCharacterTrialToList(TempTrialID);
    data.TrialCharId = TempTrialID;
    data.WriteUserLocalIntData(DataObject::TRIALCHARID, data.TrialCharId);
    zil.ZilEventGetItems(lev, "获得人物皮肤试用", std::to_string(data.TrialCharId), "角色试用", 1);
    data.TrialAvaliableReset();
    const int index = data.GetCharacterID(data.TrialCharId);
    const CharacterList* r = UIRewads::At(data.CharacterLists, index, "CharacterLists");
    // Only characters unlocked by videos count this one; for the others the trial is all that is
    // recorded.
    if (r && r->unlockedType == static_cast<int>(MergeUnlockType::VIDEOADSAMOUNT)) {
      data.SetCharVideoAdsAmount(r->secondId);
      zil.VideoSkinUnlock(r->secondId);
    }
    zil.ZilEventCostItems(lev, "皮肤", std::to_string(data.TrialCharId), "皮肤试用", index);
    // Asked after the count above, so this video is included: if a character needs 3 videos and
    // had 2, it arrives now. An empty list means there is nothing to hand out.
    std::vector<DropData> drops = data.GetCharFromVideoAds(index);
    if (!drops.empty())
      if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop(drops, false);
  }
  // Runs after the flush scope has ended, since the selection it makes is not written to the
  // store.
  ShowTrying();
}

void UITrial::ShowTrying() {
  DataCtrl& data = DataCtrl::Instance();
  const int id = data.GetCharacterID(TempTrialID);
  // A character without a row is not selected, but the panel still closes.
  if (id >= 0) {
    data.SelectedCharacter = id;  // for the next run; "selectedCharacterId" keeps the stored choice
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowMenuMod(data.SelectedCharacter);
  }
  // Undoes the parenting of ShowWeapons. The world pose is kept, and HideWeapons then moves the
  // container to the origin.
  if (engine::Transform* w = weapons.get()) w->SetParent(nullptr, true);
  HideWeapons();
  gameObject()->SetActive(false);
}

void UITrial::OnBtnClose() {
  PlaySfx(AudioSFXType::SELECT);
  offer_.ClaimCurrent();  // a video still pending pays nothing now
  ZilManager::Instance().ZilEventADShow(kPosition, isShowADButton && isClickADButton ? "拉起广告" : "关闭页面");
  isShowADButton = false;
  HideWeapons();
  if (engine::Transform* w = weapons.get()) w->SetParent(nullptr, true);
  DataCtrl::Instance().TrialAvaliableReset();
  gameObject()->SetActive(false);
}

void UITrial::ShowWeapons(int id) {
  // Has to come first: it switches off the model of the old showWeaponID, which is overwritten
  // below.
  HideWeapons();
  engine::Transform* w = weapons.get();
  const CharacterList* r = UIRewads::At(DataCtrl::Instance().CharacterLists, id, "CharacterLists");
  if (!w || !r) return;
  // Set before the reparenting, which keeps the world pose, so weaponPos acts as a world position
  // and not as an offset from the panel.
  w->SetPosition(weaponPos);
  showWeaponID = r->ammo_id;
  if (engine::Transform* holder = rewardObject.get()) w->SetParent(holder->parent(), true);
  if (engine::GameObject* model = WeaponModel(w, showWeaponID)) model->SetActive(true);
}

void UITrial::HideWeapons() {
  engine::Transform* w = weapons.get();
  if (!w) return;
  w->SetPosition(engine::Vector3(0, 0, 0));
  // The range check lets this run before any weapon was shown: showWeaponID starts at 0, so the
  // first call just switches off model 0.
  if (w->childCount() > 0 && showWeaponID >= 0 && showWeaponID < w->GetChild(0)->childCount())
    w->GetChild(0)->GetChild(showWeaponID)->gameObject()->SetActive(false);
}

}  // namespace game
