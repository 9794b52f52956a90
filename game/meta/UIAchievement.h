#pragma once
// The achievement tab of the daily panel: one row per achievement chain (a
// run of tiers with rising targets on one statistic). The claim button pays
// the current tier's stones through the reward pop-up and moves the chain on
// to its next tier; the page's video button (placement Achievement, 104)
// claims every ready chain by one tier for twice their stones, in one drop.
// Rows are made once per scene from the row template, the first time the tab
// shows, and laid out from the top of the list; children of a row by index:
// 1 condition, 3 bar (child 0 its text), 4 mode icon, 5 reward box (child 0
// its text), 6 claim button, 7 finished mark, 8 "go" button (captions child 0).
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "game/core/tables/AchievementList.h"
#include "game/run/ResRefConfig.h"

namespace game {

class UIAchievement : public engine::Behaviour {
 public:
  std::string achievementItem = "Prefabs/Meta/AchievementItem";  // the row template
  engine::Ref<engine::Transform> scrollParent;                   // parent of the rows
  game::ResRefConfig ResRefConfig;                               // its Textures: the mode icons
  bool isRewarded = false;                                       // the video has paid out

  template <class V> void Fields(V& v) {
    v("achievementItem", achievementItem); v("scrollParent", scrollParent);
    v("Textures", ResRefConfig.Textures);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnAchievement", &UIAchievement::ShowAchievementList);
    v("OnBtnDouble", &UIAchievement::OnBtnDouble);
  }

  // Makes the rows once, then RefreshList.
  void ShowAchievementList();
  // Redraws every row, then the achievement dot.
  void RefreshList();
  // Claims the current tier of chain idx when it is ready.
  void OnBtnGet(int idx);
  void OnBtnDouble();     // asks for the video of the claim-all
  void DoubleCallback();  // the video paid out: every ready chain at twice its stones

  // The current tier of chain i: null when the chain is finished (or there is no such chain).
  static const AchievementList* CurrentTier(int i);
  // Whether a tier's target is reached (its progress text is empty).
  static bool Ready(const AchievementList& tier);

 private:
  void MakeRows();
  void DrawRow(int i, engine::GameObject* row);
};

}  // namespace game
