#pragma once
// The big gift-box pop-up: opens when a big box is touched and turns it into
// one weapon of its level. So far the showing and the plain collect; the
// pop-ups of the merge board complete the class (picture, texts, the five
// weapons of its video).
#include "engine/behaviour.h"

namespace game {

class MergeDrop : public engine::Behaviour {
 public:
  int index = 0;  // the slot of the box being opened

  template <class V> void Fields(V& v) { v("index", index); }
  template <class V> static void Methods(V& v) { v("OnBtnGet", &MergeDrop::OnBtnGet); }

  void ShowBigDrop(int idx);
  void OnBtnGet() { GetCallback(1); }
  // Opens the box into `amount` weapons and closes.
  void GetCallback(int amount);
};

}  // namespace game
