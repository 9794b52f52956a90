#pragma once
// The big gift-box pop-up: opens when a big box on the board is touched and
// turns it into one weapon of its level (collect), or five after the video
// at MergeGifePackage (the box's slot, then empty slots while there are
// any). No close button: it closes by paying. Each showing pays once
// (MergePopup), and the board opens the box only while its slot still holds
// one.
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergePopup.h"

namespace game {

class MergeDrop : public MergePopup {
 public:
  engine::Ref<engine::Text> titleText, getText, doubleText, dropDesc;  // captions, set once
  engine::Ref<engine::Image> dropImage;                               // the box's weapon
  engine::Ref<engine::GameObject> ammoAttrObj;                        // the weapon stats panel
  int index = 0;  // the slot of the box being opened

  template <class V> void Fields(V& v) {
    v("titleText", titleText); v("getText", getText); v("doubleText", doubleText); v("dropDesc", dropDesc);
    v("dropImage", dropImage); v("ammoAttrObj", ammoAttrObj); v("index", index); v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnGet", &MergeDrop::OnBtnGet);
    v("OnBtnDouble", &MergeDrop::OnBtnDouble);
  }

  void Awake() override;

  // The box in slot `idx` (its tile already hidden, its code still there).
  void ShowBigDrop(int idx);
  void OnBtnGet() { GetCallback(1); }
  void OnBtnDouble();
  // Opens the box into `amount` weapons and closes.
  void GetCallback(int amount);

 private:
  void Open(const MergeOffer::Ticket& showing, int slot, int amount);
};

}  // namespace game
