#pragma once
// The airdrop's flying button over the merge board. The board's one-second
// tick sends it out every ufoDropDuration seconds once airdrops are allowed
// (a button in flight is simply restarted); it flies until touched or until
// the board is closed. Touching it opens the airdrop pop-up (ufoObj).
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace game {

class MergeUFO : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ufoObj;  // the airdrop pop-up (MergeUFODrop)

  template <class V> void Fields(V& v) { v("ufoObj", ufoObj); }
  template <class V> static void Methods(V& v) { v("OnBtnUFO", &MergeUFO::OnBtnUFO); }

  void ShowUFO(bool isShow);
  void HideUFO();
  void OnBtnUFO();
};

}  // namespace game
