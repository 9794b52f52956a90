/*
 * Turns a press on a gift-box tile into the opening of its box. The slot's code, read at each
 * press, decides whether the board places the weapon at once or opens the pop-up. Either way the
 * tile leaves its slot before the board is called.
 */
#include "game/merge/MergeDropItem.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"

namespace game {

ENGINE_REGISTER(MergeDropItem)

void MergeDropItem::OnPointerDown(const engine::PointerEventData& e) {
  // Only pointer 0 counts, so a second finger cannot open a box.
  if (e.pointerId != 0) return;
  const std::vector<int>& codes = DataCtrl::Instance().MergePosObjLists;
  if (index < 0 || index >= static_cast<int>(codes.size())) return;
  const MergeSlotCode c = MergeSlotCode::Decode(codes[static_cast<size_t>(index)]);
  if (c.kind == MergeSlotCode::Kind::SmallBox) {
    OpenOneDrop();
  } else if (c.kind == MergeSlotCode::Kind::BigBox) {
    DeleteDropItem(false);
    if (MergeBase* board = MergeBase::Board()) board->ShowBigDrop(index);
  }
}

void MergeDropItem::OpenOneDrop() {
  DeleteDropItem(false);
  if (MergeBase* board = MergeBase::Board()) board->OpendOneDropItem(index);
}

void MergeDropItem::DeleteDropItem(bool clear) {
  DataCtrl& data = DataCtrl::Instance();
  if (clear && index >= 0 && index < static_cast<int>(data.MergePosObjLists.size())) {
    data.MergePosObjLists[static_cast<size_t>(index)] = 0;
    data.SetMergePosObj(index, 0);
  }
  // The entry is cleared only while it still points to this tile; otherwise a newer tile in the
  // same slot would be lost from the list.
  if (MergeUtils* utils = MergeUtils::Instance.get())
    if (index >= 0 && index < MergeUtils::kSlots && utils->mergeItemLists[static_cast<size_t>(index)].get() == gameObject())
      utils->mergeItemLists[static_cast<size_t>(index)] = nullptr;
  gameObject()->SetActive(false);
}

}  // namespace game
