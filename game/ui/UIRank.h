#pragma once
// The leaderboard button of the main view: it only answers with a
// coming-soon toast.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UIRank : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> rankText;  // the button's caption

  template <class V> void Fields(V& v) { v("rankText", rankText); }
  template <class V> static void Methods(V& v) { v("OnBtnRank", &UIRank::OnBtnRank); }

  void Awake() override;
  // Click; the toast "comingSoon".
  void OnBtnRank();
};

}  // namespace game
