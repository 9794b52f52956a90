/*
 * Runs the shop window: opening it, switching tabs and filling the weapon and buff lists a few
 * entries per frame. Both builders first look at the children already in their list and continue
 * after them, so they can be stopped and restarted at any wait without listing an entry twice. The
 * list content is thus the only record of progress. The entries draw themselves through ShowItem;
 * this class decides which ones exist and where they are placed.
 */
#include "game/merge/MergeStore.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeStoreBuffItem.h"
#include "game/merge/MergeStoreItem.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(MergeStore)

namespace {

constexpr int kBuffColumns = 3;

}  // namespace

void MergeStore::Start() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(titleText, texts.store);
  MergeUI::SetText(charText, texts.storeItem);
  MergeUI::SetText(discountText, texts.storeBuff);
}

void MergeStore::OnBtnStore() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(false);
  gameObject()->SetActive(true);
  // Stopped by the name it is started under: two builders running at once would each go on from
  // their own count and place the same rows.
  StopRoutine("BuildItemList");
  StartRoutine("BuildItemList", BuildItemList());
  // A buff list whose building a close cut short goes on too.
  if (currTab == 1) {
    StopRoutine("BuildBuffList");
    StartRoutine("BuildBuffList", BuildBuffList());
  }
  // This sets the highlights only. Which list is visible stays as the last tab button left it,
  // since ShowLists is not called here.
  ShowTab();
}

void MergeStore::ShowTab() {
  // Any other tab value leaves both highlights untouched.
  if (currTab != 0 && currTab != 1) return;
  MergeUI::Show(btnItemSelected, currTab == 0);
  MergeUI::Show(btnBuffSelected, currTab == 1);
}

void MergeStore::ShowLists(bool items) {
  // A list is its scroll view (the content's when it has none).
  auto view = [](const engine::Ref<engine::Transform>& content) -> engine::GameObject* {
    engine::Transform* t = content.get();
    if (!t) return nullptr;
    // Hiding the whole scroll view rather than its content also takes away what else belongs to
    // the view, and it no longer catches touches.
    auto* scroll = t->gameObject()->GetComponentInParent<engine::ScrollRect>();
    return scroll ? scroll->gameObject() : t->gameObject();
  };
  if (engine::GameObject* go = view(scrollCharParent)) go->SetActive(items);
  if (engine::GameObject* go = view(scrollBuffParent)) go->SetActive(!items);
}

void MergeStore::OnBtnChar() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  currTab = 0;
  ShowTab();
  ShowLists(true);
}

void MergeStore::OnBtnDiscount() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  currTab = 1;
  ShowTab();
  ShowLists(false);
  // Pressing the tab again is harmless to the list: the new run counts the cards that are there
  // and adds just the missing ones.
  StopRoutine("BuildBuffList");
  StartRoutine("BuildBuffList", BuildBuffList());
}

void MergeStore::OnBtnClose() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  gameObject()->SetActive(false);
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(true);
}

engine::Routine MergeStore::BuildItemList() {
  engine::Transform* parent = scrollCharParent.get();
  if (!parent) co_return;
  // The rows there are show the board as it is now, in this frame.
  int built = 0;
  // Every listed row is refreshed before the first wait, and the highest level found tells where
  // building goes on. This relies on rows being added in level order without gaps.
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* row = parent->GetChild(i)->gameObject()->GetComponent<MergeStoreItem>()) {
      row->RefreshItem();
      built = std::max(built, row->level);
    }
  const int total = DataCtrl::Instance().MergeLevelTotalCount;
  // If a close stopped building after level 4 of 7, `built` is 4 and this run adds 5 and 6, waits
  // a frame, then adds 7.
  for (int L = built + 1; L <= total; ++L) {
    engine::GameObject* go = MergeUI::MakeFrom(storeItem, parent, "MergeStore");
    if (!go) co_return;
    go->name = "Item" + std::to_string(L);
    if (auto* row = go->GetComponent<MergeStoreItem>()) row->ShowItem(L);
    MergeUI::LayOutGrid(parent, 1);
    // The last row needs no wait after it, as nothing follows.
    if (L % 2 == 0 && L < total) co_await engine::WaitFrame();
  }
}

engine::Routine MergeStore::BuildBuffList() {
  engine::Transform* parent = scrollBuffParent.get();
  if (!parent) co_return;
  const DataCtrl& data = DataCtrl::Instance();
  const int bought[3] = {data.MergeBuffIncomeLevel, data.MergeBuffDiscountLevel, data.MergeBuffSpeedLevel};
  const int totals[3] = {data.MergeBuffIncomeTotalCount, data.MergeBuffDiscountTotalCount,
                         data.MergeBuffSpeedTotalCount};
  // Each kind goes on after its bought level and the cards already listed
  // (a built list has them all: nothing more is placed).
  int next[3] = {bought[0], bought[1], bought[2]};
  // With 2 income levels bought and cards of index 2 and 3 listed, next[0] becomes 4. A bought
  // card has left the list, but the bought level already counts it.
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* card = parent->GetChild(i)->gameObject()->GetComponent<MergeStoreBuffItem>()) {
      const int kind = static_cast<int>(card->buffType);
      // Keeps a card with an unknown kind from indexing outside the array.
      if (kind >= 0 && kind < 3) next[kind] = std::max(next[kind], card->index + 1);
    }
  int placed = 0;
  auto left = [&] { return next[0] < totals[0] || next[1] < totals[1] || next[2] < totals[2]; };
  while (left()) {
    for (int kind = 0; kind < 3; ++kind) {
      // A finished kind is skipped while the others go on, so later passes may place fewer than
      // three cards.
      if (next[kind] >= totals[kind]) continue;
      engine::GameObject* go = MergeUI::MakeFrom(storeBuffItem, parent, "MergeStore");
      if (!go) co_return;
      auto type = static_cast<MergeBuffType>(kind);
      go->name = MergeStoreBuffItem::KindName(type) + std::to_string(next[kind] + 1);
      if (auto* card = go->GetComponent<MergeStoreBuffItem>()) card->ShowItem(next[kind], type);
      ++next[kind];
      ++placed;
    }
    MergeUI::LayOutGrid(parent, kBuffColumns);
    // Checked after a whole pass. With 1, 3 and 3 cards missing, the passes bring `placed` to 3, 5
    // and 7: one wait after the first, then the other two passes share a frame.
    if (placed % 3 == 0 && left()) co_await engine::WaitFrame();
  }
}

void MergeStore::UnlockBuff(int buffIdx, int buffType) {
  engine::Transform* parent = scrollBuffParent.get();
  if (!parent) return;
  // A card that is not built yet is simply not found. It needs no unlocking, because ShowItem
  // compares it with the bought level when BuildBuffList places it.
  for (int i = 0; i < parent->childCount(); ++i) {
    auto* card = parent->GetChild(i)->gameObject()->GetComponent<MergeStoreBuffItem>();
    if (card && static_cast<int>(card->buffType) == buffType && card->index == buffIdx) {
      card->ShowItem(buffIdx, card->buffType);
      return;
    }
  }
}

void MergeStore::LayOutBuffList() { MergeUI::LayOutGrid(scrollBuffParent.get(), kBuffColumns); }

}  // namespace game
