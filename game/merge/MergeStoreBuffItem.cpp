/*
 * Draws one buff card and sells it for stones. KindOf maps the card's kind to its bought level,
 * storage key and total in DataCtrl, and both ShowItem and BtnBuy decide by comparing the card's
 * index with that bought level. A purchase raises the level, informs the board, and then takes the
 * card out of the list before the store lays out the rest.
 */
#include "game/merge/MergeStoreBuffItem.h"

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeStore.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(MergeStoreBuffItem)

namespace {

// The kind's bought level, its stored key and its total.
struct Kind {
  // Points into DataCtrl, so raising it changes the live level and not a copy.
  int* bought;
  const std::string* key;
  int total;
};

Kind KindOf(MergeBuffType type) {
  DataCtrl& d = DataCtrl::Instance();
  switch (type) {
    case MergeBuffType::DISCOUNT:
      return {&d.MergeBuffDiscountLevel, &DataObject::MERGEBUFFDISCOUNTLEVEL, d.MergeBuffDiscountTotalCount};
    case MergeBuffType::SPEED:
      return {&d.MergeBuffSpeedLevel, &DataObject::MERGEBUFFSPEEDLEVEL, d.MergeBuffSpeedTotalCount};
    case MergeBuffType::INCOME:
    default:
      return {&d.MergeBuffIncomeLevel, &DataObject::MERGEBUFFINCOMELEVEL, d.MergeBuffIncomeTotalCount};
  }
}

}  // namespace

const MergeBuffList* MergeStoreBuffItem::Row(int idx, MergeBuffType type) {
  const DataCtrl& d = DataCtrl::Instance();
  int r = idx;
  // With 5 income and 4 discount levels, discount card 2 reads row 5 + 2 = 7 and speed card 0
  // reads row 5 + 4 = 9.
  if (type == MergeBuffType::DISCOUNT) r += d.MergeBuffIncomeTotalCount;
  if (type == MergeBuffType::SPEED) r += d.MergeBuffIncomeTotalCount + d.MergeBuffDiscountTotalCount;
  // The index is checked against its own kind's total too, else income card 5 of 5 would read the
  // first discount row.
  if (idx < 0 || idx >= KindOf(type).total || r >= static_cast<int>(d.MergeBuffLists.size())) return nullptr;
  return &d.MergeBuffLists[static_cast<size_t>(r)];
}

std::string MergeStoreBuffItem::KindName(MergeBuffType type) {
  switch (type) {
    case MergeBuffType::DISCOUNT: return "Discount";
    case MergeBuffType::SPEED: return "Speed";
    case MergeBuffType::INCOME:
    default: return "Income";
  }
}

void MergeStoreBuffItem::ShowItem(int idx, MergeBuffType type) {
  // Cleared first, because a reused card that is not buyable sets no price below.
  cost = 0;
  index = idx;
  buffType = type;
  const Localization& texts = MergeUI::Texts();
  const std::string* name = &texts.incomeCard;
  const engine::Sprite* sprite = &buffIncomeSprite;
  if (type == MergeBuffType::DISCOUNT) {
    name = &texts.discountCard;
    sprite = &buffDiscountSprite;
  } else if (type == MergeBuffType::SPEED) {
    name = &texts.speedCard;
    sprite = &buffSpeedSprite;
  }
  MergeUI::SetText(lvText, "LV:" + std::to_string(idx + 1) + "  " + *name);
  MergeUI::SetSprite(buffImage, *sprite);
  const MergeBuffList* row = Row(idx, type);
  if (!row) engine::log::Warn("MergeStoreBuffItem: no buff row for card " + std::to_string(idx) + " of " + KindName(type));
  MergeUI::SetText(descText, row ? row->buffDesc + std::to_string(row->buffRate) + "%" : "");
  // The bought level equals the index of the next card: with 2 levels bought, card 2 (shown as
  // LV:3) is for sale. A card without a table row stays locked.
  const bool buyable = row && idx == *KindOf(type).bought;
  MergeUI::Show(btnCoins, buyable);
  MergeUI::Show(lockedImage, !buyable);
  if (buyable) cost = row->buffCost;
  if (cost > 0) MergeUI::SetLabel(btnCoins, std::to_string(cost));
}

void MergeStoreBuffItem::BtnBuy() {
  Kind kind = KindOf(buffType);
  // Also stops a second press on the same card, since the first purchase has moved the bought
  // level past its index.
  if (index != *kind.bought || !Row(index, buffType)) return;  // not the kind's next card
  if (!MergeUI::HasStones(cost)) return;
  DataCtrl& data = DataCtrl::Instance();
  {
    // The stones and the bought level: one flush.
    DataCtrl::OneFlush flush;
    MergeUI::SpendStones(cost);
    *kind.bought += 1;
    data.WriteUserLocalIntData(*kind.key, *kind.bought);
  }
  MergeBase* board = MergeBase::Board();
  if (board) board->ShowBuffText();
  // Of 5 levels, buying card 3 makes the level 4 and unlocks card 4; buying card 4 makes it 5 and
  // there is no next card.
  if (*kind.bought < kind.total) {
    if (board) board->UnlockNextBuff(index + 1, buffType);
  } else if (board) {
    board->ShowQuickBuyCost();  // the last discount card lowers the price at once too
  }
  // The card leaves the list now; the others close up.
  engine::Transform* list = transform()->parent();
  // Detached before the layout runs, so that the grid is placed without it. The parent had to be
  // read beforehand.
  transform()->SetParent(nullptr, false);
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
  // The store is searched from the old list, as the card itself no longer has a parent.
  if (list)
    if (auto* store = list->gameObject()->GetComponentInParent<MergeStore>()) store->LayOutBuffList();
}

}  // namespace game
