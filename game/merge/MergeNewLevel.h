#pragma once
// The new-level pop-up: greets a weapon level reached for the first time
// (M, the highest level after the board raised it) with the merged weapon
// twice, the new one, its name and the level's stones (adStones of row
// M - 1). Collect pays them once, the double twice: free at M = 2 (the
// first merge, inside the new-user guide, which it advances), else after the
// video at MergeStoneDoubleNewLevelUnlock. While automatic merging runs the
// pop-up is not shown and the single reward is paid silently. No close
// button: it closes by paying. Each showing pays once (MergePopup).
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergePopup.h"

namespace game {

class MergeNewLevel : public MergePopup {
 public:
  engine::Ref<engine::Image> leftImage, rightImage;  // the merged weapon, level M - 1
  engine::Ref<engine::Image> newMaxImage;            // the new weapon, level M
  engine::Ref<engine::Text> titleText, getText;      // captions, set once
  engine::Ref<engine::Text> stoneText;               // "+" and the stones
  engine::Ref<engine::Text> descText;                // "LV:M  name"
  engine::Ref<engine::GameObject> ammoAttrObj;       // the weapon stats panel

  template <class V> void Fields(V& v) {
    v("leftImage", leftImage); v("rightImage", rightImage); v("newMaxImage", newMaxImage);
    v("titleText", titleText); v("getText", getText); v("stoneText", stoneText); v("descText", descText);
    v("ammoAttrObj", ammoAttrObj); v("isRewrad", isRewrad);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnGet", &MergeNewLevel::OnBtnGet);
    v("OnBtnDouble", &MergeNewLevel::OnBtnDouble);
    v("FuncCallback", &MergeNewLevel::FuncCallback);
  }

  // The captions, when the pop-up first shows.
  void Awake() override;

  void ShowNewMax();
  void OnBtnGet() { GetStones(1); }
  void OnBtnDouble();
  // Pays rate x adStones of the highest level for the showing and closes.
  void GetStones(int rate);
  // The pop-up's animation event: the GET sound outside runs.
  void FuncCallback();

 private:
  // False when the showing was paid already.
  bool PayStones(const MergeOffer::Ticket& showing, int rate);
};

}  // namespace game
