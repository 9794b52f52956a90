// The merge board: its display, the one routine that writes a slot,
// dragging and dropping, merging and the new highest level.
#include "game/merge/MergeBase.h"

#include <algorithm>
#include <cstdio>

#include "engine/animator.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeDropItem.h"
#include "game/merge/MergeItem.h"
#include "game/merge/MergeItemPool.h"
#include "game/merge/MergeNewLevel.h"
#include "game/merge/MergeUFO.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/AmmoMod.h"
#include "game/meta/RedDotTips.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UIManager.h"
#include "game/ui/UserGuideCtrl.h"

namespace game {

ENGINE_REGISTER(MergeBase)

namespace {

using D = DataObject;
// Opacities of a slot's background: about 0.39 for slots the dragged weapon cannot merge into,
// about 0.04 for locked ones.
constexpr float kDimmed = 100.0f / 255.0f;
constexpr float kLocked = 10.0f / 255.0f;

// An index outside the list reads as -1, the code of a locked slot, so callers can skip it without
// a range check of their own.
int CodeOf(int slot) {
  const std::vector<int>& codes = DataCtrl::Instance().MergePosObjLists;
  return slot >= 0 && slot < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(slot)] : -1;
}

// A float percentage in general form: at most seven significant digits, no
// trailing zeros (100, 66.5).
std::string Percent(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// Null for a slot without a tile and for a tile that carries no MergeItem, so callers can run it
// over the whole board and act on weapons alone.
MergeItem* WeaponTile(int slot) {
  MergeUtils* utils = MergeUtils::Instance.get();
  if (!utils || slot < 0 || slot >= MergeUtils::kSlots) return nullptr;
  engine::GameObject* tile = utils->mergeItemLists[static_cast<size_t>(slot)].get();
  return tile ? tile->GetComponent<MergeItem>() : nullptr;
}

void RestartParticles(engine::GameObject* go) {
  if (!go) return;
  if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
    ps->Stop();
    ps->Play();
  }
}

}  // namespace

// Looked up again on each call and null while MergeUtils, its root object or the component is
// absent, so callers have to test the result.
MergeBase* MergeBase::Board() {
  MergeUtils* utils = MergeUtils::Instance.get();
  engine::GameObject* root = utils ? utils->GetMergeBaseObj() : nullptr;
  return root ? root->GetComponent<MergeBase>() : nullptr;
}

int MergeBase::Lev() {
  const UIManager* run = UIManager::_instance.get();
  return run ? run->LevelNum : 1;
}

bool MergeBase::OutsideRun() { return DataCtrl::Instance().GameState != GameStatus::GAMING; }

void MergeBase::PlaySfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(type);
}

engine::Sprite MergeBase::WeaponSprite(int level) {
  const DataCtrl& data = DataCtrl::Instance();
  const UIRewads* registry = UIRewads::Instance.get();
  if (!registry || level < 1 || level > static_cast<int>(data.AmmoLists.size())) return {};
  // Levels and secondIds both count from 1, the tables from 0. Level 3 reads AmmoLists[2], and a
  // secondId of 5 there picks ammoSprites[4].
  const engine::Sprite* s =
      UIRewads::At(registry->ammoSprites, data.AmmoLists[static_cast<size_t>(level - 1)].secondId - 1, "ammoSprites");
  return s ? *s : engine::Sprite{};
}

// A reference that is not set in the scene is passed over, so a missing text costs only its own
// display.
void MergeBase::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

// ---- the opening sequence ----

void MergeBase::Start() {
  DataCtrl& data = DataCtrl::Instance();
  const Localization& texts = data.LocalizationData;
  ResetIdleTimeCount();
  SetText(speedUpTextLocal, texts.speedup);
  SetText(incomeSpeedUpText, texts.ufoIncome);
  SetText(discountSpeedUpText, texts.ufoDiscount);
  SetText(quickBuyTextLocal, texts.quickBuy);
  SetText(storeTextLocal, texts.store);
  SetText(autoMergeText, texts.autoMerge);
  SetDropable();
  ShowBuffText();
  ShowIncomeText();
  {
    // Placing the stored board writes every slot's code again: one flush.
    DataCtrl::OneFlush flush;
    for (int slot = 0; slot < MergeUtils::kSlots; ++slot) {
      const int code = CodeOf(slot);
      // Locked and empty slots already have the right code and need only their look. Everything
      // else goes through ShowOneItem, which builds the tile anew from the stored code.
      if (code == -1) {
        SetSlotAlpha(slot, kLocked);
        ShowBadge(slot, 0);
      } else if (code == 0) {
        ShowBadge(slot, 0);
      } else {
        ShowOneItem(slot, code);
      }
    }
  }
  ShowQuickBuy();
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  if (engine::GameObject* badge = speedUpExtra.get()) badge->SetActive(boosts && boosts->isSpeedUpExtraShow);
  if (engine::Image* drag = imageDrag.get()) drag->gameObject()->SetActive(false);
  OnBtnIdle();
  ShowCoinsParticle();
  if (engine::GameObject* p = autoMergeParticle.get()) p->SetActive(boosts && boosts->isAutoMerge);
  if (AmmoMod* showcase = AmmoMod::Instance.get()) showcase->ShowAmmo(data.SelectedAmmo);
  if (UserGuideCtrl* guide = UserGuideCtrl::Instance.get()) guide->StartUserGuide();
  // The first check comes without delay and then one follows each second.
  InvokeRepeating("CheckIdleGuide", [this] { CheckIdleGuide(); }, 0, 1);
}

void MergeBase::OnBtnIdle() {
  if (engine::GameObject* pool = itemPoolObj.get()) pool->SetActive(true);
  gameObject()->SetActive(true);
  if (MergeDataCtrl* boosts = MergeDataCtrl::Instance.get()) boosts->MergeItemActive = true;
}

void MergeBase::OnBtnClose() {
  ShowUFO(false);
  if (engine::GameObject* pool = itemPoolObj.get()) pool->SetActive(false);
  gameObject()->SetActive(false);
  if (MergeDataCtrl* boosts = MergeDataCtrl::Instance.get()) boosts->MergeItemActive = false;
}

void MergeBase::ShowStageParticle(bool show) {
  if (engine::GameObject* p = particleStage.get()) p->SetActive(show);
}

// ---- slots ----

void MergeBase::ShowOneItem(int slot, int code) {
  DataCtrl& data = DataCtrl::Instance();
  MergeUtils* utils = MergeUtils::Instance.get();
  if (slot < 0 || slot >= static_cast<int>(data.MergePosObjLists.size())) return;
  // List and key are written before MergeUtils is looked at, so the code is kept even when no tile
  // can be shown.
  data.MergePosObjLists[static_cast<size_t>(slot)] = code;
  data.SetMergePosObj(slot, code);
  if (!utils) return;
  engine::Ref<engine::GameObject>& standing = utils->mergeItemLists[static_cast<size_t>(slot)];
  if (engine::GameObject* old = standing.get()) {  // a slot written over: its tile goes back
    old->SetActive(false);
    // Cleared before a new tile is asked for: the returns below, taken when the pool has none,
    // would otherwise leave the slot pointing at the hidden old tile.
    standing = nullptr;
  }
  MergeItemPool* pool = MergeItemPool::Instance.get();
  // A slot without a position in the scene places its tile at the origin of the parent space.
  const engine::Transform* at = slot < static_cast<int>(mergePositions.size()) ? mergePositions[slot].get() : nullptr;
  const engine::Vector3 position = at ? at->localPosition() : engine::Vector3(0, 0, 0);
  const MergeSlotCode c = MergeSlotCode::Decode(code);
  if (c.kind == MergeSlotCode::Kind::SmallBox || c.kind == MergeSlotCode::Kind::BigBox) {
    ShowBadge(slot, 0);
    const bool big = c.kind == MergeSlotCode::Kind::BigBox;
    engine::GameObject* tile =
        !pool ? nullptr : big ? pool->GetPooledBigObject(position) : pool->GetPooledSmallObject(position);
    if (!tile) return;
    if (auto* drop = tile->GetComponent<MergeDropItem>()) drop->ShowDropItem(slot);
    tile->SetActive(true);
    standing = tile;
    // Counted only once the tile stands. Big boxes that Start places from the stored board pass
    // here too, so the count is built up again from 0.
    if (big) ++bigDropCount;
    return;
  }
  ShowBadge(slot, code);
  // An empty slot ends here: its code of 0 has just hidden the badge, and it needs no tile.
  if (c.kind != MergeSlotCode::Kind::Weapon) return;
  engine::GameObject* tile = pool ? pool->GetPooledObject(position) : nullptr;
  if (!tile) return;
  if (auto* animator = tile->GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->SetTrigger("CreateTrigger");
    animator->SetInteger("AnimState", 0);
  }
  if (auto* item = tile->GetComponent<MergeItem>()) item->ShowItemImage(slot);
  tile->SetActive(true);
  standing = tile;
}

void MergeBase::ReleaseSlot(int slot) {
  // A weapon's tile does its own release through ResumeItem(1), whereas ResumeItem(0) is used
  // where a weapon stays in its slot. The clearing further down serves boxes and slots without a
  // weapon tile.
  if (MergeItem* item = WeaponTile(slot)) {
    item->ResumeItem(1);
    return;
  }
  DataCtrl& data = DataCtrl::Instance();
  if (slot < 0 || slot >= static_cast<int>(data.MergePosObjLists.size())) return;
  if (MergeUtils* utils = MergeUtils::Instance.get()) {
    if (engine::GameObject* tile = utils->mergeItemLists[static_cast<size_t>(slot)].get()) tile->SetActive(false);
    // The reference has to go together with the code, or WeaponTile and ShowOneItem would still
    // find a tile in a slot that counts as empty.
    utils->mergeItemLists[static_cast<size_t>(slot)] = nullptr;
    utils->ResetTimePass(slot);
  }
  data.MergePosObjLists[static_cast<size_t>(slot)] = 0;
  data.SetMergePosObj(slot, 0);
}

// Relies on the scene's hierarchy: the badge is the first child of the slot object and its label
// the first child of the badge. Codes of 0 and below hide the badge and leave the old number in
// the hidden label.
void MergeBase::ShowBadge(int slot, int code) {
  engine::GameObject* pos = slot < static_cast<int>(mergePosObjs.size()) ? mergePosObjs[slot].get() : nullptr;
  if (!pos || pos->transform()->childCount() == 0) return;
  engine::GameObject* badge = pos->transform()->GetChild(0)->gameObject();
  badge->SetActive(code > 0);
  if (code > 0 && badge->transform()->childCount() > 0)
    if (auto* label = badge->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
      label->text = std::to_string(code);
}

void MergeBase::RefreshLevel() {
  for (int slot = 0; slot < MergeUtils::kSlots; ++slot) ShowBadge(slot, CodeOf(slot));
}

void MergeBase::SetSlotAlpha(int slot, float alpha) {
  engine::GameObject* pos = slot < static_cast<int>(mergePosObjs.size()) ? mergePosObjs[slot].get() : nullptr;
  if (!pos) return;
  if (auto* image = pos->GetComponent<engine::Image>()) image->SetAlpha(alpha);
}

// ---- texts ----

void MergeBase::SetDropable() {
  DataCtrl& data = DataCtrl::Instance();
  const int M = data.MergeMaxLevel;
  isDropable = false;
  if (M > 0 && !data.MergeDropLists.empty()) {
    // The row counts from 1 and is capped at the table's length before it becomes an index. With
    // 20 rows, row 7 reads index 6 and row 30 reads index 19, the last one.
    const size_t row = std::min(static_cast<size_t>(data.MergeMaxLevelRow()), data.MergeDropLists.size()) - 1;
    isDropable = data.MergeDropLists[row].randLevel1 > 0;
  }
  isUFODropable = M > 4;
}

void MergeBase::ShowBuffText() {
  DataCtrl& data = DataCtrl::Instance();
  const Localization& texts = data.LocalizationData;
  SetText(buffIncomeText, texts.income + std::to_string(data.GetBuffIncome()) + "%");
  SetText(buffSpeedUpText, texts.speedup + Percent(data.GetBuffSpeedUp()) + "%");
  SetText(buffDiscountText, texts.discount + Percent(data.GetBuffDiscount()) + "%");
}

void MergeBase::ShowIncomeText() {
  DataCtrl& data = DataCtrl::Instance();
  SetText(incomeText, MergeUtils::ConvertBigIntToString(data.GetIncomePerSecond()) + "/" + data.LocalizationData.second);
}

void MergeBase::AddCoinsAnim(int slot) {
  if (MergeItem* item = WeaponTile(slot)) item->AddCoins();
}

void MergeBase::ShowUFO(bool show) {
  if (engine::GameObject* go = ufoObj.get())
    if (auto* ufo = go->GetComponent<MergeUFO>()) ufo->ShowUFO(show);
}

void MergeBase::ShowMergeParticle(int slot) {
  if (slot >= 0 && slot < static_cast<int>(mergerParticleObjs.size())) RestartParticles(mergerParticleObjs[slot].get());
}

// ---- dragging ----

void MergeBase::SetDrag(bool drag, int slot) {
  // Written when a drag ends as well, and Drop reads it after that, so the ending call has to name
  // the dragged slot too.
  dragIdx = slot;
  if (drag) {
    isDraging = true;
    isDragReset = false;
    // Drops a release that is still waiting from an earlier drag, so that it cannot be carried out
    // on the new slot.
    isRelease = false;
    const int L = CodeOf(slot);
    if (engine::Image* picture = imageDrag.get()) picture->sprite = WeaponSprite(L);
    for (int t = 0; t < MergeUtils::kSlots; ++t) {
      const int code = CodeOf(t);
      // What keeps its look is the dragged slot, the locked ones and those with the same level,
      // where a merge is possible. Dragging a level 3 dims a slot with level 5 and also an empty
      // one, although a weapon can be moved there.
      if (t == slot || code == -1 || code == L) continue;
      SetSlotAlpha(t, kDimmed);
      if (MergeItem* item = WeaponTile(t)) item->SetAsDiffrent();
    }
    if (engine::Image* picture = imageDrag.get()) picture->gameObject()->SetActive(true);
    return;
  }
  isDraging = false;
  // Ending a drag decides nothing about the weapon. It only leaves this mark, and Update calls
  // Drop once the lifted button is seen.
  isRelease = true;
  for (int t = 0; t < MergeUtils::kSlots; ++t) {
    // Locked slots are left out, because an opacity of 1 would make them look open.
    if (CodeOf(t) == -1) continue;
    SetSlotAlpha(t, 1);
    if (MergeItem* item = WeaponTile(t)) item->ResumeItem(0);
  }
  if (engine::Image* picture = imageDrag.get()) picture->gameObject()->SetActive(false);
}

void MergeBase::Update() {
  if (isDraging && engine::Input::GetMouseButton(0)) {
    engine::Image* picture = imageDrag.get();
    const engine::RectTransform* board = RectOf(gameObject());
    engine::Vector2 local;
    const engine::Vector3 p = engine::Input::mousePosition();
    // The pointer is in screen coordinates while the picture is placed within the board's
    // rectangle, so the point is converted first. When the conversion fails, the picture stays
    // where it was.
    if (picture && board && engine::UI::ScreenPointToLocalPointInRectangle(board, {p.x, p.y}, local))
      if (engine::RectTransform* r = picture->rectTransform()) r->SetAnchoredPosition(local);
  }
  // All conditions are needed: the button goes up in this frame, SetDrag has ended the drag, and
  // no automatic merge has cancelled it. A cancelled drag therefore drops nothing.
  if (engine::Input::GetMouseButtonUp(0) && !isDraging && isRelease && !isDragReset) Drop();
}

const engine::RectTransform* MergeBase::RectOf(const engine::GameObject* go) const {
  return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

void MergeBase::RestoreDragged() {
  if (MergeItem* item = WeaponTile(dragIdx)) item->ResumeItem(0);
}

void MergeBase::Drop() {
  // Cleared first, so each ended drag is dropped at most once, whichever branch returns.
  isRelease = false;
  DataCtrl& data = DataCtrl::Instance();
  // Taken before any slot is released, since a release sets the code to 0 and the branches below
  // still need the level.
  const int L = CodeOf(dragIdx);
  const int M = data.MergeMaxLevel;
  const engine::Vector3 p3 = engine::Input::mousePosition();
  const engine::Vector2 p(p3.x, p3.y);
  auto inside = [this, &p](const engine::GameObject* go) {
    const engine::RectTransform* r = RectOf(go);
    // A hidden area catches no drop, even when the pointer lies within its rectangle.
    return r && go->activeInHierarchy() && engine::UI::RectangleContainsScreenPoint(r, p);
  };
  if (L < 1) {  // the slot lost its weapon meanwhile: nothing to drop
    RefreshLevel();
    return;
  }
  // The areas are tried in a fixed order: character, recycling, then slots. Where they overlap,
  // the earlier one wins, and a drop on the character only puts the weapon back.
  if (inside(roleObj.get())) {
    engine::log::Debug("更换角色");
    RestoreDragged();
  } else if (inside(recycleImage.get())) {
    engine::log::Debug("回收");
    // Recycling, swapping and moving wait until a weapon of level 2 has been made. With M at 1,
    // merging is the one drop that changes the board, and the others restore the weapon.
    if (M >= 2) {
      DataCtrl::OneFlush flush;
      if (OutsideRun()) PlaySfx(AudioSFXType::MergeAddCoin);
      if (const MergeBaseList* row = data.MergeBaseRow(L))
        if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->AddCoins(row->recycleCoins, true, true);
      RestartParticles(particleRecycle.get());
      ReleaseSlot(dragIdx);
      ShowIncomeText();
    } else {
      RestoreDragged();
    }
  } else {
    int target = -1;
    for (int t = 0; t < MergeUtils::kSlots && target < 0; ++t) {
      // The dragged slot is no target for itself, so letting go over its own place finds none and
      // restores the weapon. Negative codes, such as a locked slot's, are passed over too.
      if (t == dragIdx || CodeOf(t) < 0 || t >= static_cast<int>(mergePositions.size())) continue;
      const engine::Transform* pos = mergePositions[t].get();
      if (pos && inside(pos->gameObject())) target = t;
    }
    const int T = target >= 0 ? CodeOf(target) : -1;
    if (target < 0) {
      RestoreDragged();
    } else if (T == L) {
      engine::log::Debug("合成");
      bool merged = false;
      const int next = MergeUtils::GetNextLevel(L);
      {
        DataCtrl::OneFlush flush;
        // GetNextLevel returns the same level at the top of the table. Testing it here keeps the
        // user guide from moving on for a merge that does not take place.
        if (next != L) {
          if (UserGuideCtrl* guide = UserGuideCtrl::Instance.get()) guide->SetUserGuideStep();
          merged = MergeSlots(dragIdx, target, L);
        }
      }
      // The flush scope has closed by here, so the event is reported after the board change is
      // complete.
      if (merged) {
        ZilManager::Instance().ZilEventMergeCharacter(L, next);
      } else {
        engine::log::Info("merge: two weapons of the top level stay as they are");
        RestoreDragged();
      }
    } else if (T > 0) {
      engine::log::Debug("交换");
      if (M >= 2) {
        DataCtrl::OneFlush flush;
        // Both slots are emptied before either is filled, and the levels come from L and T. With
        // level 3 dragged from slot 2 onto level 5 in slot 7, both slots read 0 for a moment, then
        // slot 7 gets 3 and slot 2 gets 5.
        ReleaseSlot(dragIdx);
        ReleaseSlot(target);
        ShowOneItem(target, L);
        ShowOneItem(dragIdx, T);
      } else {
        RestoreDragged();
      }
    } else {
      engine::log::Debug("移动");
      if (M >= 2) {
        DataCtrl::OneFlush flush;
        ReleaseSlot(dragIdx);
        ShowOneItem(target, L);
      } else {
        RestoreDragged();
      }
    }
  }
  // Brings all badges in line with the codes, whichever branch ran. The early return above does
  // the same for itself.
  RefreshLevel();
}

bool MergeBase::MergeSlots(int from, int target, int level) {
  const int next = MergeUtils::GetNextLevel(level);
  if (next == level) return false;  // two weapons of the top level never become one
  // Both tiles go before the result is written, which leaves `from` empty and lets `target` take
  // the merged weapon.
  ReleaseSlot(from);
  ReleaseSlot(target);
  ShowOneItem(target, next);
  ShowIncomeText();
  // Comes after the result is placed, because a new highest level may open a further slot and
  // refresh what depends on the level.
  SetMergeMaxLevel(target, next);
  return true;
}

// ---- the highest level ----

void MergeBase::SetMergeMaxLevel(int slot, int level) {
  DataCtrl& data = DataCtrl::Instance();
  // A level reached before, or one equal to the highest, gets only the sound and the effect.
  // Nothing is unlocked or stored here.
  if (data.MergeMaxLevel >= level) {
    if (OutsideRun()) PlaySfx(AudioSFXType::Merge);
    ShowMergeParticle(slot);
    return;
  }
  // MergeSlots already runs inside its caller's scope. This one keeps the writes together when the
  // method is called from elsewhere.
  DataCtrl::OneFlush flush;
  data.MergeMaxLevel = level;
  data.WriteUserLocalIntData(D::MERGEMAXLEVEL, level);
  if (level >= 1 && level <= static_cast<int>(data.AmmoLists.size())) {
    const int secondId = data.AmmoLists[static_cast<size_t>(level - 1)].secondId;
    data.SetAmmoUnlocked(secondId);
    data.SetAmmoSelectDone(secondId);
    // SelectedAmmo is an index from 0: level 6 selects 5. A level beyond the table is still
    // recorded as the highest but leaves the selection as it was.
    data.SelectedAmmo = level - 1;
  }
  if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshSelectionAmmoTips();
  // Has to follow the new selection, since the showcase is handed SelectedAmmo.
  if (AmmoMod* showcase = AmmoMod::Instance.get()) showcase->ShowAmmo(data.SelectedAmmo);
  if (engine::GameObject* popup = newMaxLevelObj.get())
    if (auto* newLevel = popup->GetComponent<MergeNewLevel>()) newLevel->ShowNewMax();
  for (int t = 0; t < static_cast<int>(data.MergePosObjLists.size()); ++t) {
    if (data.MergePosObjLists[static_cast<size_t>(t)] != -1) continue;
    SetSlotAlpha(t, 1);
    data.MergePosObjLists[static_cast<size_t>(t)] = 0;
    data.SetMergePosObj(t, 0);
    // One call opens one slot at most, even if the level jumps: going from 3 to 5 still opens a
    // single slot. With no locked slot left, the loop changes nothing.
    break;
  }
  // Reads MergeMaxLevel, so it has to run after the new value is set. Reaching level 5 is what
  // turns isUFODropable on.
  SetDropable();
  if (OpenNewUserContent* gates = OpenNewUserContent::Instance.get()) gates->CheckUnlockContent();
}

}  // namespace game
