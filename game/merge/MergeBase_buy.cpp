// The merge board's purchases (quick buy, the shop, the free weapon of the
// no-coins pop-up), gift boxes, the automatic-merge step and the idle hints.
#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeDrop.h"
#include "game/merge/MergeDropItem.h"
#include "game/merge/MergeNoMoreCoins.h"
#include "game/merge/MergeStore.h"
#include "game/merge/MergeUtils.h"
#include "game/ui/Msg.h"
#include "game/ui/UserGuideCtrl.h"

namespace game {

namespace {

using D = DataObject;

// A slot outside the list gives -1 and not 0, because 0 is the code of an empty slot.
int CodeAt(int slot) {
  const std::vector<int>& codes = DataCtrl::Instance().MergePosObjLists;
  return slot >= 0 && slot < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(slot)] : -1;
}

// Only code 0 counts as empty, so an unopened gift box occupies its slot like a weapon.
bool HasEmptySlot() {
  for (int code : DataCtrl::Instance().MergePosObjLists)
    if (code == 0) return true;
  return false;
}

void Toast(const std::string& text) {
  if (Msg* msg = Msg::Instance()) msg->ShowMsg(text, false);
}

// Gives null when the object or the component is absent, so callers can test the result in one
// step.
template <class T>
T* On(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- quick buy ----

void MergeBase::ShowQuickBuy() {
  // The level is chosen first because ShowQuickBuyCost prices whatever quickBuyLevel holds.
  quickBuyLevel = DataCtrl::Instance().GetQuickBuyLevel();
  ShowQuickBuyCost();
  if (engine::Image* picture = quickImage.get()) picture->sprite = WeaponSprite(quickBuyLevel);
}

void MergeBase::ShowQuickBuyCost() {
  // The price is kept in quickBuyCost, and both the affordability checks and the deduction use
  // that stored value, so the player pays the amount last shown.
  quickBuyCost = DataCtrl::Instance().GetQuickBuyCost(quickBuyLevel);
  SetText(quickCostText, MergeUtils::ConvertBigIntToString(quickBuyCost));
}

void MergeBase::OnBtnQuickBuy() {
  DataCtrl& data = DataCtrl::Instance();
  ResetIdleTimeCount();
  // The free slot is looked for before the coins are compared, so on a full board the player is
  // told about the space and the no-coins pop-up stays closed.
  const int slot = data.GetRandNullMergePos();
  if (slot == -1) {
    if (OutsideRun()) PlaySfx(AudioSFXType::CRASHRIGIBODY);
    Toast(data.LocalizationData.buyNoMorePos);
    return;
  }
  if (quickBuyCost > data.CoinsAmount) {
    if (OutsideRun()) PlaySfx(AudioSFXType::CRASHRIGIBODY);
    Toast(data.LocalizationData.buyNoMoreCoins);
    if (auto* popup = On<MergeNoMoreCoins>(noMoreCoinsObj)) popup->ShowNoMoreCoins(quickBuyLevel, quickBuyCost);
    return;
  }
  // The guide step runs as `alsoStored`, inside the purchase's flush, so it is stored together
  // with the coins and the weapon.
  BuyQuickItem(slot, true, [] {
    if (UserGuideCtrl* guide = UserGuideCtrl::Instance.get()) guide->SetUserGuideStep();
  });
  ShowIncomeText();
}

void MergeBase::BuyQuickItem(int slot, bool withSound, const std::function<void()>& alsoStored) {
  DataCtrl& data = DataCtrl::Instance();
  // Level and price are copied so that the deduction, the tile and the reported events agree,
  // whatever the calls in between do to the members.
  const int level = quickBuyLevel;
  const mpz_class cost = quickBuyCost;
  {
    // Coins, the purchase count and the slot: one flush.
    DataCtrl::OneFlush flush;
    if (withSound && OutsideRun()) PlaySfx(AudioSFXType::Merge);
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->AddCoins(-cost, true, OutsideRun());
    data.SetMergeBuyTimes(level);
    ShowOneItem(slot, level);
    if (alsoStored) alsoStored();
  }
  ZilManager& zil = ZilManager::Instance();
  // Reported after the deduction, so the balance passed along is what remains after paying.
  zil.ZilEventCostCoins(Lev(), "金币", "商店快捷购买", cost, data.CoinsAmount);
  zil.ZilEventGetItems(Lev(), "获得人物皮肤", std::to_string(level), "合成商店金币购买", 1);
  // Comes last because it may replace quickBuyLevel and quickBuyCost with the next offer.
  CountPurchase();
}

void MergeBase::CountPurchase() {
  // Quick buys and shop items share this counter. From 0, the first purchase makes it 1 and
  // changes nothing; the second makes it 2, which resets it and picks a new quick-buy offer.
  if (++buyTimes > 1) {
    buyTimes = 0;
    ShowQuickBuy();
  }
}

void MergeBase::UnlockNextBuff(int buffIdx, MergeBuffType buffType) {
  if (auto* store = On<MergeStore>(storeObj)) store->UnlockBuff(buffIdx, static_cast<int>(buffType));
  // A newly unlocked buff can change the discount, so the quick-buy price is worked out again.
  ShowQuickBuyCost();
}

// Only a COINS purchase deducts coins, raises the level's purchase count, sends events and runs
// `callback`; other kinds just place the weapon. On a full board it returns before any of that, so
// the callback is not run.
void MergeBase::CreateStoreItemRandomly(MergeItemBuyType buyType, int level, const mpz_class& cost,
                                        const std::function<void()>& callback) {
  DataCtrl& data = DataCtrl::Instance();
  const int slot = data.GetRandNullMergePos();
  if (slot == -1) {
    Toast(data.LocalizationData.buyNoMorePos);
    return;
  }
  {
    DataCtrl::OneFlush flush;
    if (OutsideRun()) PlaySfx(AudioSFXType::Merge);
    if (buyType == MergeItemBuyType::COINS) {
      if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->AddCoins(-cost, true, true);
      data.SetMergeBuyTimes(level);
    }
    ShowOneItem(slot, level);
  }
  if (buyType == MergeItemBuyType::COINS) {
    ZilManager& zil = ZilManager::Instance();
    zil.ZilEventCostCoins(Lev(), "金币", "商店购买", cost, data.CoinsAmount);
    zil.ZilEventGetItems(Lev(), "获得人物皮肤", std::to_string(level), "合成商店金币购买", 1);
    if (callback) callback();
  }
  CountPurchase();
  ShowIncomeText();
}

// The weapon is free: no coins are taken, no purchase is counted and no event is sent, so neither
// the price nor the refresh of the offer moves.
void MergeBase::CreateQuickItemRandomly() {
  if (OutsideRun()) PlaySfx(AudioSFXType::Merge);
  const int slot = DataCtrl::Instance().GetRandNullMergePos();
  if (slot == -1) return;
  ShowOneItem(slot, quickBuyLevel);
  ShowIncomeText();
}

// ---- gift boxes ----

bool MergeBase::CreateOneDrop(int dropTimes) {
  DataCtrl& data = DataCtrl::Instance();
  if (data.MergeDropLists.empty()) return false;
  const int slot = data.GetRandNullMergePos();
  if (slot == -1) return false;
  if (OutsideRun()) PlaySfx(AudioSFXType::MergePrsentEgg);
  // Row L sits at index L - 1, and levels past the end of the table use its last row: level row 12
  // with 10 rows gives index 9. MergeMaxLevelRow must be at least 1, since the index is unsigned.
  const size_t rowIndex = std::min(static_cast<size_t>(data.MergeMaxLevelRow()), data.MergeDropLists.size()) - 1;
  const MergeDropList& row = data.MergeDropLists[rowIndex];
  // The two rates are weights. With 70 and 30, a draw of 69 gives randLevel1 and a draw of 70
  // gives randLevel2. A negative second rate counts as 0 and so cannot shrink the first one's
  // share.
  const int r = engine::Random::Range(0, row.randRate1 + std::max(row.randRate2, 0));
  const int level = r < row.randRate1 ? row.randLevel1 : row.randLevel2;
  if (level < 1) return false;  // the tables refuse such a row; a box of no weapon is never placed
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  // Odd drop numbers give a small box and even ones a big box. AutoMerge opens small boxes only,
  // so with two big ones already waiting it gets a small one instead of losing another slot.
  bool small = dropTimes % 2 != 0;
  if (!small && boosts && boosts->isAutoMerge && bigDropCount >= 2) small = true;
  // A box code is the constant of its kind minus the weapon level, which lets one number in the
  // slot carry both.
  ShowOneItem(slot, (small ? D::MERGESMALLBOX : D::MERGEBIGBOX) - level);
  return true;
}

void MergeBase::OpendOneDropItem(int slot) {
  // The code is read again at the moment of opening, so a call for a slot that no longer holds a
  // small box changes nothing.
  const MergeSlotCode c = MergeSlotCode::Decode(CodeAt(slot));
  if (c.kind != MergeSlotCode::Kind::SmallBox) return;
  if (OutsideRun()) PlaySfx(AudioSFXType::Merge);
  ShowOneItem(slot, c.level);
  ShowMergeParticle(slot);
  ShowIncomeText();
}

void MergeBase::ShowBigDrop(int slot) {
  if (auto* popup = On<MergeDrop>(bigDropObj)) popup->ShowBigDrop(slot);
}

void MergeBase::OpenDropItems(int slot, int amount) {
  const MergeSlotCode c = MergeSlotCode::Decode(CodeAt(slot));
  if (c.kind != MergeSlotCode::Kind::BigBox) {
    engine::log::Warn("OpenDropItems: slot " + std::to_string(slot) + " holds no big box; nothing opened");
    return;
  }
  {
    DataCtrl::OneFlush flush;
    if (OutsideRun()) PlaySfx(AudioSFXType::Merge);
    // The box's own slot takes the first weapon, so at least one is always placed. With an amount
    // of 5 and two free slots, three weapons appear in total.
    ShowOneItem(slot, c.level);
    for (int i = 1; i < amount; ++i) {
      const int more = DataCtrl::Instance().GetRandNullMergePos();
      if (more != -1) ShowOneItem(more, c.level);  // a full board loses the rest
    }
  }
  ShowIncomeText();
  bigDropCount = std::max(bigDropCount - 1, 0);
}

// ---- automatic merging ----

SameIJ MergeBase::GetSameIJ() {
  const std::vector<int>& codes = DataCtrl::Instance().MergePosObjLists;
  const int top = DataCtrl::Instance().MergeLevelTotalCount;
  const int n = std::min(static_cast<int>(codes.size()), MergeUtils::kSlots);
  for (int i = 0; i + 1 < n; ++i) {
    const int code = codes[static_cast<size_t>(i)];
    if (code < 1 || code >= top) continue;  // two top-level weapons never merge
    for (int j = i + 1; j < n; ++j)
      if (codes[static_cast<size_t>(j)] == code) return SameIJ{i, j};
  }
  return SameIJ{};
}

// One step opens all small boxes, merges at most one pair and buys at most one weapon. The order
// matters: opened weapons can join the pair, and a merge can free the slot the purchase needs.
void MergeBase::AutoMerge() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  if (!boosts || !boosts->isAutoMerge) return;
  MergeUtils* utils = MergeUtils::Instance.get();
  for (int slot = 0; slot < MergeUtils::kSlots; ++slot) {
    if (MergeSlotCode::Decode(CodeAt(slot)).kind != MergeSlotCode::Kind::SmallBox) continue;
    engine::GameObject* tile = utils ? utils->mergeItemLists[static_cast<size_t>(slot)].get() : nullptr;
    // A box with a tile is opened through the tile, which leaves the slot first and then calls
    // OpendOneDropItem; without one the board opens the slot directly.
    if (auto* box = tile ? tile->GetComponent<MergeDropItem>() : nullptr)
      box->OpenOneDrop();
    else
      OpendOneDropItem(slot);
  }
  const SameIJ pair = GetSameIJ();
  if (pair.i >= 0) {
    engine::log::Debug("自动合成");
    // Read before the merge, because the slot's code changes with it and the event needs the old
    // level.
    const int L = CodeAt(pair.i);
    bool merged = false;
    {
      DataCtrl::OneFlush flush;
      merged = MergeSlots(pair.j, pair.i, L);
    }
    if (merged) ZilManager::Instance().ZilEventMergeCharacter(L, MergeUtils::GetNextLevel(L));
    isDragReset = true;
    SetDrag(false, 0);
    RefreshLevel();
  }
  DataCtrl& data = DataCtrl::Instance();
  const int slot = data.GetRandNullMergePos();
  // Unlike the button, a full board or too few coins ends the step silently, without a message or
  // pop-up.
  if (slot != -1 && quickBuyCost <= data.CoinsAmount) {
    BuyQuickItem(slot, true);
    ShowIncomeText();
  }
}

// ---- idle hints ----

void MergeBase::ResetIdleTimeCount() {
  idleTimeCount = 0;
  // Clearing this flag lets a hint start again, after another 15 counted calls.
  idleGuidePlaying = false;
  idleMergeTween_.Kill();
  if (engine::GameObject* hint = idleQuickBuyGuide.get()) hint->SetActive(false);
  if (engine::GameObject* hand = idleMergeGuide.get()) hand->SetActive(false);
}

void MergeBase::CheckIdleGuide() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  if (!DataCtrl::Instance().UserGuideDone || (boosts && boosts->isAutoMerge)) return;
  if (!OutsideRun()) return;  // the hints rest while a run is played
  idleTimeCount += 1;
  // If neither hint is possible at 15, the count goes on and the next call tries again. Once a
  // hint plays, the flag keeps it from being restarted on each call.
  if (idleTimeCount >= 15 && !idleGuidePlaying) {
    const SameIJ pair = GetSameIJ();
    engine::GameObject* hand = idleMergeGuide.get();
    auto tileAt = [this](int slot) {
      const engine::Transform* pos = slot < static_cast<int>(mergePositions.size()) ? mergePositions[slot].get() : nullptr;
      return pos ? pos->localPosition() : engine::Vector3(0, 0, 0);
    };
    // A possible merge is preferred; the purchase hint is used only when there is no pair or no
    // hand object.
    if (pair.i >= 0 && hand) {
      idleGuidePlaying = true;
      const engine::Vector3 from = tileAt(pair.i);
      hand->transform()->SetLocalPosition(from);
      hand->SetActive(true);
      idleMergeTween_.Kill();  // only the hint's own motion, never another tween of the game
      idleMergeTween_ = engine::Tween::Sequence()
                            .Append(engine::Tween::LocalMove(hand->transform(), tileAt(pair.j), 1.0f))
                            .Append(engine::Tween::LocalMove(hand->transform(), from, 0.1f))
                            .Loops(100)
                            .Link(this);
    } else if (HasEmptySlot() && DataCtrl::Instance().CoinsAmount >= quickBuyCost) {
      idleGuidePlaying = true;
      if (engine::GameObject* hint = idleQuickBuyGuide.get()) hint->SetActive(true);
    }
  }
  // The purchase hint is withdrawn as soon as the board fills up, since nothing could be bought
  // then.
  if (engine::GameObject* hint = idleQuickBuyGuide.get())
    if (hint->activeSelf() && !HasEmptySlot()) ResetIdleTimeCount();
}

}  // namespace game
