#pragma once
// The merge shop: a window over the board with two tabs. The weapon tab
// lists one row per weapon level (MergeStoreItem: coins, a video, stones or
// locked, by the highest merged level and the table's unlock columns); the
// buff tab sells the board's three permanent buffs for stones, one card per
// level still to buy (MergeStoreBuffItem). Both lists are built from their
// templates over several frames the first time they show (weapon rows two a
// frame, buff cards with a frame's wait whenever the cards placed reach a
// multiple of 3) and live as long as the scene: a reopening refreshes every
// weapon row in one frame, and a list whose building was cut short by a
// close goes on from where it stopped. Rows are named "Item<level>", cards
// "Income<n>", "Discount<n>", "Speed<n>" (n the card's level, 1-based).
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class MergeStore : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleText, charText, discountText;  // captions, set once
  std::string storeItem;      // template of a weapon row
  std::string storeBuffItem;  // template of a buff card
  engine::Ref<engine::Transform> scrollCharParent, scrollBuffParent;  // the two lists
  engine::Ref<engine::GameObject> btnItemSelected, btnBuffSelected;   // the tabs' highlights
  int currTab = 0;  // 0 the weapon tab, 1 the buff tab; kept while closed

  template <class V> void Fields(V& v) {
    v("titleText", titleText); v("charText", charText); v("discountText", discountText);
    v("storeItem", storeItem); v("storeBuffItem", storeBuffItem);
    v("scrollCharParent", scrollCharParent); v("scrollBuffParent", scrollBuffParent);
    v("btnItemSelected", btnItemSelected); v("btnBuffSelected", btnBuffSelected); v("currTab", currTab);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnStore", &MergeStore::OnBtnStore);
    v("OnBtnChar", &MergeStore::OnBtnChar);
    v("OnBtnDiscount", &MergeStore::OnBtnDiscount);
    v("OnBtnClose", &MergeStore::OnBtnClose);
  }

  void Start() override;

  void OnBtnStore();
  void OnBtnChar();
  void OnBtnDiscount();
  void OnBtnClose();
  void ShowTab();
  // The card of that kind and index shows itself again (buyable now).
  void UnlockBuff(int buffIdx, int buffType);
  // The buff cards placed again after one left the list.
  void LayOutBuffList();

 private:
  engine::Routine BuildItemList();
  engine::Routine BuildBuffList();
  void ShowLists(bool items);
};

}  // namespace game
