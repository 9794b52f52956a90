#pragma once
// The new-level pop-up: greets a weapon level reached for the first time
// and pays its stones (adStones of the level's row); while automatic merging
// runs it pays them silently instead of showing. So far the showing and the
// plain collect; the pop-ups of the merge board complete the class (its
// pictures and texts, the double and its video).
#include "engine/behaviour.h"

namespace game {

class MergeNewLevel : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) { v("OnBtnGet", &MergeNewLevel::OnBtnGet); }

  void ShowNewMax();
  void OnBtnGet() { GetStones(1); }
  // Pays rate x adStones of the highest level and closes.
  void GetStones(int rate);
};

}  // namespace game
