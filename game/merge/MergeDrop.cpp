/*
 * Shows the weapon inside a big gift box and has the board open the box into one or five weapons.
 * Both buttons end in Open, which passes the payout to Pay with the ticket of the showing it
 * belongs to. The board decodes the slot again at payout, so the box code must stay in place until
 * then.
 */
#include "game/merge/MergeDrop.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(MergeDrop)

void MergeDrop::Awake() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(titleText, texts.congratulations);
  MergeUI::SetText(getText, texts.collect);
  MergeUI::SetText(doubleText, texts.collect);
  MergeUI::SetText(dropDesc, texts.bigDropDesc);
}

void MergeDrop::ShowBigDrop(int idx) {
  const std::vector<int>& codes = DataCtrl::Instance().MergePosObjLists;
  const int code = idx >= 0 && idx < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(idx)] : -1;
  const MergeSlotCode c = MergeSlotCode::Decode(code);
  if (c.kind != MergeSlotCode::Kind::BigBox) {
    engine::log::Warn("MergeDrop: slot " + std::to_string(idx) + " holds no big box; nothing to open");
    return;
  }
  index = idx;
  MergeUI::SetSprite(dropImage, MergeBase::WeaponSprite(c.level));
  ShowOffer();
  MergeUI::ShowAmmoAttr(ammoAttrObj, c.level);
}

void MergeDrop::GetCallback(int amount) { Open(offer_.Current(), index, amount); }

void MergeDrop::OnBtnDouble() {
  // The slot is copied before the video because `index` may belong to another box by the time the
  // callback runs.
  const int slot = index;
  AskVideo(ADID::MergeGifePackage, "翻倍领取", "合成超级空投",
           [this, slot](const MergeOffer::Ticket& showing) { Open(showing, slot, 5); });
}

void MergeDrop::Open(const MergeOffer::Ticket& showing, int slot, int amount) {
  Pay(showing, [slot, amount] {
    if (MergeBase* board = MergeBase::Board()) board->OpenDropItems(slot, amount);
  });
}

}  // namespace game
