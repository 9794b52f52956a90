/*
 * Fills the two captions on waking and holds the pair of numbers given to SetData, which are
 * stored unchecked and stay 0 until then; the hint toast uses neither number.
 */
#include "game/ui/UISelectItem.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/ui/Msg.h"

namespace game {

ENGINE_REGISTER(UISelectItem)

void UISelectItem::Awake() {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  if (engine::Text* t = commingSoon.get()) t->text = texts.comingSoon;
  if (engine::Text* t = tring.get()) t->text = texts.trying;
}

void UISelectItem::SetData(int newIdx, int newChildId) {
  idx = newIdx;
  childId = newChildId;
}

void UISelectItem::UpgradeTip() {
  if (Msg* msg = Msg::Instance()) msg->ShowMsg("点击界面下方按钮强化角色!", false);
}

}  // namespace game
