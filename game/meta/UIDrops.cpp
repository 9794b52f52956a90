/*
 * Runs the queue of reward drops from arrival to collect. ShowDrop fills the queue and hands its
 * head to ShowHead, which draws it and calls Credit, so payment happens on show and BtnGet only
 * removes the head, runs its callback and moves on. UseGet and a paid DoubleCallback do their own
 * work first and then end in BtnGet. Each queued drop has a serial in serials_, and comparing
 * serials tells whether the head has already been credited and whether a finished video still
 * belongs to it. The drops and serials_ vectors must therefore change together.
 */
#include "game/meta/UIDrops.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/ui_rect.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/CoinAddScirpt.h"
#include "game/meta/RedDotTips.h"
#include "game/run/GameManager.h"

namespace game {

ENGINE_REGISTER(UIDrops)

namespace {

using T = DropType;

// These three kinds carry their sum in the mpz_class Amount, while stones and lives use the int
// amount. FREECOIN counts as coins here but is left out of OffersVideo, so ShowHead hides the
// video button for it.
bool IsCoins(DropType t) { return t == T::COIN || t == T::FREECOIN || t == T::BIGCOINS; }
bool OffersVideo(DropType t) { return t == T::STONE || t == T::COIN || t == T::BIGCOINS || t == T::MODE; }
bool Chinese() { return DataCtrl::Instance().currentLanguage == SystemLanguage::ChineseSimplified; }

UtilsCtrl* Utils() { return UtilsCtrl::Instance.get(); }

void AddCoins(const mpz_class& coins) {
  if (UtilsCtrl* u = Utils()) u->AddCoins(coins, true, true);
}
void AddStones(int stones) {
  if (UtilsCtrl* u = Utils()) u->AddStones(stones, true, true);
}

// Both modes' extra plays + `plays`, stored in one flush.
void AddModePlays(int plays) {
  DataCtrl& data = DataCtrl::Instance();
  DataCtrl::OneFlush flush;
  data.SuperAddedTimes += plays;
  data.EndlessAddedTimes += plays;
  data.WriteUserLocalIntData(DataObject::ENDLESSADDEDTIMES, data.EndlessAddedTimes);
  data.WriteUserLocalIntData(DataObject::SUPERADDEDTIMES, data.SuperAddedTimes);
}

void ShowCoinLabel(const mpz_class& coins) {
  if (CoinAddScirpt* label = CoinAddScirpt::Instance.get()) label->Show(coins);
}

// The video placement of a drop, by where it comes from.
ADID DoublePlacement(const std::string& position) {
  // The match is on the exact text the producer put into DropPosition, so rewording it there
  // silently moves the drop to the AddCoin placement, which serves every other source whatever the
  // kind of drop.
  if (position == "转盘页面") return ADID::TurntableDouble;
  if (position == "每日任务") return ADID::DailyTask;
  return ADID::AddCoin;
}

// 2 x n within the int range (a table's amount past half of it is kept at the end).
int Twice(int n) { return static_cast<int>(std::clamp<int64_t>(2 * static_cast<int64_t>(n), INT_MIN, INT_MAX)); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

int UIDrops::ModePlays() {
  const DataCtrl& data = DataCtrl::Instance();
  if (data.PrizeWheelLists.size() <= kModeWheelRow) {
    engine::log::Warn("UIDrops: the prize wheel has no row " + std::to_string(kModeWheelRow) +
                      "; a mode drop adds no plays");
    return 0;
  }
  // Integer division drops the remainder: a num of 5 gives 2 plays per mode. The video doubles
  // that rounded result, so it adds 4 more, not 5.
  return data.PrizeWheelLists[kModeWheelRow].num / 2;
}

void UIDrops::Start() {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  if (titleLocal) titleLocal->text = texts.congratulations;
  if (getLocal) getLocal->text = texts.collect;
  if (doubleLocal) doubleLocal->text = texts.collect;
  // Update turns the holder by this angle on each call, so the spin follows the frame rate: at 60
  // frames a second a full turn takes 180 frames, or 3 seconds.
  speed = 2;
}

void UIDrops::Update() {
  if (canRotate && rewardObject) rewardObject->Rotate(engine::Vector3(0, speed, 0));
}

// ---- the queue ----------------------------------------------------------------

void UIDrops::Enqueue(const std::vector<DropData>& list) {
  for (const DropData& d : list) {
    // Equal drops are merged while queued, as within one list: a character
    // whose unlock is announced twice is shown once.
    if (std::find(drops.begin(), drops.end(), d) != drops.end()) continue;
    drops.push_back(d);
    // Serials start at 1 and are not reused, so the 0 that HeadSerial gives for an empty queue
    // matches no drop. They also tell apart two equal drops when the second arrives after the
    // first was collected.
    serials_.push_back(nextSerial_++);
  }
}

// With isBegin false the list is not read at all and the present head is shown, which is why
// BtnGet can pass drops itself as the argument.
void UIDrops::ShowDrop(const std::vector<DropData>& list, bool isBegin) {
  if (isBegin) {
    if (!drops.empty()) {
      // Drops are on show: the new ones wait behind them (replacing the queue
      // would lose rewards their producers have already marked as given).
      const size_t before = drops.size();
      Enqueue(list);
      engine::log::Info("UIDrops: " + std::to_string(drops.size() - before) + " drops queued behind " +
                        std::to_string(before));
      // Going on to ShowHead from here would run Credit a second time for the head that is already
      // on show.
      return;
    }
    drops.clear();
    serials_.clear();
    Enqueue(list);
  }
  // An empty list leaves the pop-up as it is; ShowHead reads drops.front() and needs at least one
  // drop.
  if (drops.empty()) return;
  MergeBase::PlaySfx(AudioSFXType::GET);
  MergeBase::PlaySfx(AudioSFXType::DROP);
  gameObject()->SetActive(true);
  ShowHead();
}

// Must run once per drop, because it pays the drop through Credit. Recording shownSerial_ is what
// lets BtnGet see that a head has already had its turn.
void UIDrops::ShowHead() {
  ClearPicture();
  const DropData& d = drops.front();
  shownSerial_ = HeadSerial();
  SetActive(btnDouble, OffersVideo(d.dropType));
  SetActive(UseButton, d.dropType == T::CHARACTER);
  if (UseButton && UseButton->transform()->childCount() > 0)
    if (auto* caption = UseButton->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
      caption->text = DataCtrl::Instance().LocalizationData.Use;
  Credit(d);
  // Comes after Credit, which decides canRotate for this drop. The coin spin leaves the holder at
  // an arbitrary angle that the next still picture would otherwise inherit.
  if (!canRotate && rewardObject) rewardObject->SetLocalEulerAngles(engine::Vector3(0, -180, 0));
}

// The picture, the text, the credit and the events of the drop on show.
void UIDrops::Credit(const DropData& d) {
  DataCtrl& data = DataCtrl::Instance();
  ZilManager& zil = ZilManager::Instance();
  const UIRewads* registry = UIRewads::Instance.get();
  const int lev = MergeBase::Lev();
  const std::string& position = d.DropPosition;
  const engine::Vector3 imageAt(0, 1.3f, 0);
  // Applied on top of the image's native size: a sprite with a native width of 100 is drawn 1.8
  // wide in the holder.
  constexpr float kImageScale = 0.018f;
  auto sprite = [registry](size_t i) {
    return registry && i < registry->PrizeWheelSprites.size() ? registry->PrizeWheelSprites[i] : engine::Sprite();
  };
  switch (d.dropType) {
    case T::COIN:
    case T::FREECOIN:
      zil.ZilEventAdButtonShow(lev, "激励视频", position + "金币翻倍", position, lev);
      isShowADButton = true;
      // Cleared on show so that a press on an earlier drop's video button is not reported when
      // this one is collected.
      isClickADButton = false;
      PlacePicture(registry ? registry->GetCoins(0) : nullptr, engine::Vector3(0, 1, 0), 2);
      SetText("X" + MergeUtils::ConvertBigIntToString(d.Amount));
      // Sent before AddCoins so that the event carries the balance without this drop: with 500
      // coins held and 100 dropped it reports 100 and 500. The stone and big coin cases keep the
      // same order.
      zil.ZilEventGetCoins(lev, "金币", position, d.Amount, data.CoinsAmount);
      AddCoins(d.Amount);
      canRotate = true;
      return;
    case T::CHARACTER: {
      {
        DataCtrl::OneFlush flush;  // the trial's end, the unlock and the trial list together
        // Unlocking the character now on trial ends the trial. The comparison uses d.id, while the
        // picture, the unlock and the trial list below go by secondId.
        if (data.GetCharacterID(data.TrialCharId) == d.id) {
          data.TrialCharId = -1;
          data.WriteUserLocalIntData(DataObject::TRIALCHARID, -1);
        }
        PlacePicture(registry ? registry->GetCharacter(d.secondId) : nullptr, engine::Vector3(0, 0, 0), 1);
        SetText(position);
        data.SetCharacterNewUnlocked(d.secondId);
        data.RemoveCharacterTrilFromList(d.secondId);
      }
      // Runs after the unlock has been recorded, so the selection dots are worked out from the new
      // state.
      if (RedDotTips::Instance) RedDotTips::Instance->RefreshSelectionTips();
      canRotate = false;
      zil.SkinUnlock(d.secondId);
      zil.ZilEventGetItems(lev, "获得人物皮肤", std::to_string(d.secondId), position, d.secondId);
      return;
    }
    case T::STONE:
      PlacePicture(ImagePicture(sprite(1)), imageAt, kImageScale);
      SetText("X" + std::to_string(d.amount));
      zil.ZilEventGetCoins(lev, "钻石", position, d.amount, data.StonesAmount);
      AddStones(d.amount);
      zil.ZilEventAdButtonShow(lev, "激励视频", position + "钻石翻倍", position, lev);
      isClickADButton = false;
      isShowADButton = true;
      canRotate = false;
      return;
    case T::LIFE:
      PlacePicture(ImagePicture(sprite(2)), imageAt, kImageScale);
      // Id 520 changes only the caption; the hearts credited are still d.amount.
      if (d.id == 520) SetText(data.LocalizationData.helloword);
      else SetText((Chinese() ? "复活次数 X" : "Relive Times X") + std::to_string(d.amount));
      zil.ZilEventGetItems(lev, "获得复活次数", "复活心心", position, d.amount);
      if (UtilsCtrl* u = Utils()) u->AddLife(d.amount, true, true);
      canRotate = false;
      return;
    case T::BIGCOINS:
      PlacePicture(ImagePicture(registry ? registry->CoinSprite : engine::Sprite()), imageAt, kImageScale);
      SetText("X" + MergeUtils::ConvertBigIntToString(d.Amount));
      zil.ZilEventGetCoins(lev, "大量金币", position, d.Amount, data.CoinsAmount);
      AddCoins(d.Amount);
      canRotate = false;
      return;
    case T::MODE:
      PlacePicture(ImagePicture(sprite(3)), imageAt, kImageScale);
      SetText((Chinese() ? "特殊模式次数 X" : "Special Mode X") + std::to_string(d.amount));
      zil.ZilEventGetItems(lev, "获得特殊模型入场次数", "入场券", position, d.amount);
      AddModePlays(ModePlays());
      canRotate = false;
      return;
    case T::NOADSCOIN:
    case T::TANK:
    case T::MOTION:
    case T::SCENE:
    case T::SCENECHIP:
      break;
  }
  // A kind this pop-up does not show: no picture, no credit, its callback
  // still runs when it is collected.
  engine::log::Warn("UIDrops: a drop of kind " + std::to_string(static_cast<int>(d.dropType)) + " from \"" +
                    position + "\" is not shown and pays nothing");
  // Blanks the label so the previous drop's amount does not stay beside the empty holder.
  SetText("");
}

void UIDrops::SetText(const std::string& text) {
  if (rewardAmount) rewardAmount->text = text;
}

void UIDrops::ClearPicture() {
  if (!rewardObject) return;
  children_.clear();
  // The children are gathered first because detaching one changes childCount and the indices, and
  // a single loop doing both would skip some. Detaching at once also keeps the old picture from
  // sharing the holder with the one Credit adds in the same frame.
  for (int i = 0; i < rewardObject->childCount(); ++i) children_.push_back(rewardObject->GetChild(i)->gameObject());
  for (engine::GameObject* child : children_) {
    child->transform()->SetParent(nullptr, false);  // gone from the holder now, destroyed at the frame's end
    child->SetActive(false);
    engine::Destroy(child);
  }
}

void UIDrops::PlacePicture(engine::GameObject* picture, const engine::Vector3& position, float scale) {
  if (!picture) return;
  engine::Transform* t = picture->transform();
  if (rewardObject) t->SetParent(rewardObject.get(), false);
  // Set after the parenting, so these values are relative to the holder and the picture turns with
  // it.
  t->SetLocalRotation(engine::Quaternion());
  t->SetLocalPosition(position);
  t->SetLocalScale(engine::Vector3(scale, scale, scale));
}

engine::GameObject* UIDrops::ImagePicture(const engine::Sprite& sprite) {
  engine::GameObject* go = engine::CreateGameObject("DropImage");
  go->AddComponent<engine::RectTransform>();
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = sprite;
  // The picture is decoration and must not catch taps meant for the buttons.
  image->raycastTarget = false;
  // Needs the sprite assigned first, since the native size is taken from it.
  image->SetNativeSize();
  return go;
}

// ---- collecting ---------------------------------------------------------------

void UIDrops::BtnGet() {
  if (drops.empty()) return;  // a second tap after the last collect
  MergeBase::PlaySfx(AudioSFXType::OnClickBtnVidio_AD);
  MergeBase::PlaySfx(AudioSFXType::BUY);
  // The head leaves the queue before its callback runs: a callback that opens
  // the pop-up with a new list finds it gone.
  const DropData d = std::move(drops.front());
  drops.erase(drops.begin());
  serials_.erase(serials_.begin());

  std::string reason;
  if (IsCoins(d.dropType)) {
    MergeBase::PlaySfx(AudioSFXType::COINSCOLLECT);
    if (UtilsCtrl* u = Utils()) u->ShowCoinsParticle();
    ShowCoinLabel(d.Amount);
    reason = d.DropPosition + " 金币";
  } else if (d.dropType == T::STONE) {
    reason = d.DropPosition + " 钻石";
  }
  if (d.dropType != T::STONE && d.dropType != T::MODE) MergeBase::PlaySfx(AudioSFXType::NOTIFY);
  const std::string adPosition = "掉落界面 " + reason + "翻倍";
  // Tells whether the video was asked for, not whether it paid: a press followed by an unrewarded
  // close still counts as a press at the later collect.
  const char* result = isShowADButton && isClickADButton ? "拉起广告" : "普通领取";
  // Reset before the callback, because a callback that opens a new list runs Credit, which may set
  // the flag for the new head.
  isShowADButton = false;

  if (d.CallBack) d.CallBack();

  ZilManager::Instance().ZilEventADShow(adPosition, result);
  if (drops.empty()) {
    if (GameManager* gm = GameManager::_instance.get()) gm->CloseDropUI();
    // Hidden before CheckDropList, so that if the chain opens the pop-up again this line does not
    // close it.
    gameObject()->SetActive(false);
    if (RedDotTips::Instance) RedDotTips::Instance->RefreshAllDots();
    if (UtilsCtrl* u = Utils()) u->CheckDropList();
    return;
  }
  // With serials 1 and 2 queued, collecting 1 leaves 2 at the head while shownSerial_ is 1, so 2
  // is shown and credited. If 1 was alone and its callback opened a list numbered 2, shownSerial_
  // is already 2, and another show would pay it twice.
  if (HeadSerial() != shownSerial_) ShowDrop(drops, false);  // not shown yet by the callback's list
}

void UIDrops::UseGet() {
  if (drops.empty()) return;
  DataCtrl& data = DataCtrl::Instance();
  const DropData& d = drops.front();
  if (d.id >= 0 && d.id < static_cast<int>(data.CharacterLists.size())) {
    // SelectedCharacter holds the row index in CharacterLists, whereas the value stored below is
    // that row's secondId; the two must not be swapped.
    data.SelectedCharacter = d.id;
    const int secondId = data.CharacterLists[static_cast<size_t>(d.id)].secondId;
    {
      DataCtrl::OneFlush flush;
      data.SetCharacterSelectDone(secondId);
      data.WriteUserLocalIntData(DataObject::SELECTEDCHARACTERID, secondId);
    }
    const GameManager* gm = GameManager::_instance.get();
    if (!(gm && gm->isStartGames))
      if (UtilsCtrl* u = Utils()) u->ShowMenuMod(data.SelectedCharacter);
  } else {
    engine::log::Warn("UIDrops: the drop on show names no character row (" + std::to_string(d.id) +
                      "); nothing is put into use");
  }
  // Kept last because d refers to the queue's head, which BtnGet moves out and erases. The drop is
  // collected even when its id named no row.
  BtnGet();
}

// ---- the video double -------------------------------------------------------

void UIDrops::BtnDouble() {
  if (drops.empty()) return;
  MergeBase::PlaySfx(AudioSFXType::OnClickBtnVidio);
  isRewarded = false;
  isClickADButton = true;
  // Ties the video to this one drop: if serial 4 is collected while its video is pending and 5
  // comes on show, DoubleCallback finds 5 instead of 4 and stops.
  doubleSerial_ = HeadSerial();
  const std::string& position = drops.front().DropPosition;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = DoublePlacement(position), .lev = lev, .adPositon = position + "金币翻倍",
                       .adReason = position, .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded},
                      [this] {
                        isRewarded = true;
                        DoubleCallback();
                      });
}

void UIDrops::DoubleCallback() {
  if (!isRewarded) return;  // closed without paying: the same drop stays on show
  if (drops.empty() || HeadSerial() != doubleSerial_) {
    engine::log::Info("UIDrops: the video closed after its drop was collected; nothing more is paid");
    return;
  }
  isRewarded = false;
  DataCtrl& data = DataCtrl::Instance();
  ZilManager& zil = ZilManager::Instance();
  const DropData& d = drops.front();
  const int lev = MergeBase::Lev();
  {
    DataCtrl::OneFlush flush;  // the video's count and its two shares together
    data.AddVideoAdsAmount(ADType::DOUBLE);
    if (IsCoins(d.dropType)) {
      // Credit has already paid the first share, so a drop of 100 gets 200 here and 300 in all.
      const mpz_class twice = d.Amount * 2;
      zil.ZilEventGetCoins(lev, "金币双倍", d.DropPosition, twice, data.CoinsAmount);
      AddCoins(twice);
      ShowCoinLabel(twice);
    } else if (d.dropType == T::MODE) {
      AddModePlays(Twice(ModePlays()));
    } else if (d.dropType == T::STONE) {
      zil.ZilEventGetCoins(lev, "钻石", d.DropPosition, Twice(d.amount), data.StonesAmount);
      AddStones(Twice(d.amount));
    }
  }
  // Collecting removes the serial the video was tied to, so a repeated call for the same video
  // fails the check above.
  BtnGet();
}

}  // namespace game
