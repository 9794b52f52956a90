#pragma once
// The weapon list: a full-screen panel of the menu listing every weapon row
// ("Ammo<secondId>" items, three a frame the first time it opens, once per
// scene load). An unlocked weapon is chosen for the runs (stored as
// "selectedAmmoSecondId") and shown in the menu's showcase; a locked one is
// inspected: its level line, description and stats with the unlock hint, the
// selection unchanged. A build cut short by a close goes on at the next
// opening. Item: the root image is the weapon's icon (black while locked);
// children 0 lock cover, 1 selection marker, 2 new-weapon dot.
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class AmmoSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleText, unlockText, lvText, descText;
  std::string ammoItem;  // template of a list item
  engine::Ref<engine::Transform> ammoScrollParent;
  engine::Ref<engine::GameObject> ammoAttrObj;  // carries the AmmoAttr panel
  engine::Ref<engine::Button> btnGuideStep;     // the new-user guide's button over the second item
  int currAmmo = 0;                             // the row shown

  template <class V> void Fields(V& v) {
    v("titleText", titleText); v("unlockText", unlockText); v("lvText", lvText); v("descText", descText);
    v("ammoItem", ammoItem); v("ammoScrollParent", ammoScrollParent); v("ammoAttrObj", ammoAttrObj);
    v("btnGuideStep", btnGuideStep);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnList", &AmmoSelection::OnBtnList);
    v("OnBtnClose", &AmmoSelection::OnBtnClose);
  }

  void Start() override;

  void OnBtnList();
  // `item` null: nothing happens.
  void OnBtnAmmo(engine::GameObject* item, int id);
  void OnBtnClose();
  void RefreshList();
  void ShowSelectedItem(int id);
  // Every row has its item.
  bool ListBuilt() const;

 private:
  engine::Routine LoadList();
  engine::GameObject* MakeItem(int j);
  void ApplyItemState(engine::GameObject* item, int i);
  bool GuideOnSecondItem() const;
};

}  // namespace game
