#pragma once
// An entry of a selection list: it keeps the two numbers the list fills it
// with and answers its upgrade hint button with a toast.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UISelectItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> commingSoon, tring;  // "comingSoon" and "trying" captions
  int idx = 0;
  int childId = 0;

  template <class V> void Fields(V& v) {
    v("commingSoon", commingSoon); v("tring", tring); v("idx", idx); v("childId", childId);
  }
  template <class V> static void Methods(V& v) { v("UpgradeTip", &UISelectItem::UpgradeTip); }

  void Awake() override;
  void SetData(int idx, int childId);
  int GetIdx() const { return idx; }
  int GetChildId() const { return childId; }
  // The toast "点击界面下方按钮强化角色!".
  void UpgradeTip();
};

}  // namespace game
