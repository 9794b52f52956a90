/*
 * Drives one weapon tile from the code stored for its slot. ShowItemImage binds the tile to a
 * slot, and AddCoins then replays the payout label whenever the income clock pays that slot.
 * Touches are passed to the board with the slot index, and ResumeItem(1) empties the slot and
 * frees the tile. The slot's code lives in DataCtrl, so the tile reads it afresh each time it sets
 * its picture or label.
 */
#include "game/merge/MergeItem.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"

namespace game {

ENGINE_REGISTER(MergeItem)

namespace {

constexpr float kDimmed = 100.0f / 255.0f;

// A slot outside the list reads as 0, the same as an empty one.
int CodeOf(int slot) {
  const std::vector<int>& codes = DataCtrl::Instance().MergePosObjLists;
  return slot >= 0 && slot < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(slot)] : 0;
}

void SetImageAlpha(const engine::Ref<engine::Image>& image, float alpha) {
  if (engine::Image* i = image.get()) i->SetAlpha(alpha);
}

}  // namespace

void MergeItem::SetCoinsText(int level) {
  DataCtrl& data = DataCtrl::Instance();
  engine::Text* label = coins.get();
  const MergeBaseList* row = data.MergeBaseRow(level);
  // Without a table row, as for code 0, the label keeps its previous text.
  if (!label || !row) return;
  mpz_class payout = row->uiIncome * data.GetBuffIncome();
  mpz_fdiv_q_ui(payout.get_mpz_t(), payout.get_mpz_t(), 100);
  label->text = "+" + MergeUtils::ConvertBigIntToString(payout);
}

void MergeItem::ShowItemImage(int slot) {
  index = slot;
  if (engine::Image* picture = itemImage.get()) picture->sprite = MergeBase::WeaponSprite(CodeOf(slot));
  ResumeItem(0);
  SetCoinsText(CodeOf(slot));
}

void MergeItem::AddCoins() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::COINPICK);
  // Computed again at each payment, since the income buff may have changed since the last one.
  SetCoinsText(CodeOf(index));
  if (engine::Image* background = coinsImage.get()) background->color = engine::Color::white();
  if (engine::Text* label = coins.get()) label->color = engine::Color::white();
  if (auto* animator = GetComponent<engine::Animator>()) {
    // The pool switches the animator off when it hands out a reused weapon tile, so it has to be
    // enabled before the trigger.
    animator->SetEnabled(true);
    animator->SetTrigger("AnimTrigger");
    animator->SetInteger("AnimState", 1);
  }
}

void MergeItem::ResumeItem(int type) {
  if (type == 0) {
    SetImageAlpha(itemImage, 1);
    return;
  }
  if (type != 1) return;
  DataCtrl& data = DataCtrl::Instance();
  if (index >= 0 && index < static_cast<int>(data.MergePosObjLists.size())) {
    data.MergePosObjLists[static_cast<size_t>(index)] = 0;
    data.SetMergePosObj(index, 0);
  }
  if (MergeUtils* utils = MergeUtils::Instance.get()) {
    // The entry is cleared only while it still points at this tile, so another tile already
    // registered in the slot keeps its place.
    if (index >= 0 && index < MergeUtils::kSlots &&
        utils->mergeItemLists[static_cast<size_t>(index)].get() == gameObject())
      utils->mergeItemLists[static_cast<size_t>(index)] = nullptr;
    utils->ResetTimePass(index);
  }
  ResetCoinsColor();
  // Being inactive is what marks the tile as free for MergeItemPool::Take, so this comes last,
  // after the slot and label are cleared.
  gameObject()->SetActive(false);
}

void MergeItem::SetAsDiffrent() { SetImageAlpha(itemImage, kDimmed); }

void MergeItem::ResetCoinsColor() {
  if (engine::Image* background = coinsImage.get()) background->color = engine::Color(1, 1, 1, 0);
  if (engine::Text* label = coins.get()) label->color = engine::Color(1, 1, 1, 0);
}

void MergeItem::OnPointerDown(const engine::PointerEventData& e) {
  if (e.pointerId != 0) return;  // the board follows the primary finger only
  SetImageAlpha(itemImage, kDimmed);
  if (MergeBase* board = MergeBase::Board()) {
    board->SetDrag(true, index);
    board->ResetIdleTimeCount();
  }
}

void MergeItem::OnPointerUp(const engine::PointerEventData& e) {
  if (e.pointerId != 0) return;
  if (MergeBase* board = MergeBase::Board()) board->SetDrag(false, index);
}

// Ends the drag through the same finger check as a plain release.
void MergeItem::OnEndDrag(const engine::PointerEventData& e) { OnPointerUp(e); }

}  // namespace game
