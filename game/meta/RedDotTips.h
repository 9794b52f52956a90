#pragma once
// The notification dots of the menu, all owned here: the daily panel's
// (its button, and the sign-in, daily-task and achievement tabs), the
// character shop's (its button, its four tabs, the random buy and its
// discount) and the weapon list's. Each refresh recomputes its group from
// the data store and switches the dots on or off; nothing is kept between
// refreshes. The screens that change what a dot shows call its refresh.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "game/core/tables/DailyTask.h"

namespace game {

class RedDotTips : public engine::Behaviour {
 public:
  static engine::Instance<RedDotTips> Instance;

  engine::Ref<engine::GameObject> dailyTips;                // the daily panel's button: any of the next three
  engine::Ref<engine::GameObject> taskViewdailyTips;        // sign-in tab: a claim is possible
  engine::Ref<engine::GameObject> taskViewdailyTaskTips;    // daily-task tab: a task complete, not claimed
  engine::Ref<engine::GameObject> taskViewachievementTips;  // achievement tab: a tier ready
  engine::Ref<engine::GameObject> selectionTips;            // the character shop's button
  engine::Ref<engine::GameObject> selectionStoneTips;       // its stone tab
  engine::Ref<engine::GameObject> selectionAchiTips;        // its achievement tab
  engine::Ref<engine::GameObject> selectionWheelTips;       // its wheel tab
  engine::Ref<engine::GameObject> selectionDailyTips;       // its sign-in tab
  engine::Ref<engine::GameObject> selectionBuyTips;         // its random-buy button
  engine::Ref<engine::GameObject> selectionDiscountTips;    // the random buy's discount
  engine::Ref<engine::GameObject> selectionAmmoTips;        // the weapon list's button

  template <class V> void Fields(V& v) {
    v("dailyTips", dailyTips); v("taskViewdailyTips", taskViewdailyTips);
    v("taskViewdailyTaskTips", taskViewdailyTaskTips); v("taskViewachievementTips", taskViewachievementTips);
    v("selectionTips", selectionTips); v("selectionStoneTips", selectionStoneTips);
    v("selectionAchiTips", selectionAchiTips); v("selectionWheelTips", selectionWheelTips);
    v("selectionDailyTips", selectionDailyTips); v("selectionBuyTips", selectionBuyTips);
    v("selectionDiscountTips", selectionDiscountTips); v("selectionAmmoTips", selectionAmmoTips);
  }

  void Awake() override { Instance = this; }
  // The shop's and the weapon list's dots (not the daily panel's).
  void Start() override;

  // The character shop's seven dots: by the shop's tab of each character's
  // unlock kind (GetMergeUnlockType), the random buy, and the new local day.
  void RefreshSelectionTips();
  // The weapon list's dot: some weapon is unlocked and not looked at yet.
  void RefreshSelectionAmmoTips();
  // The two refreshes above (after the reward pop-up's last collect).
  void RefreshAllDots();
  // The daily panel's four dots. Its bool argument has no effect.
  void RefreshDailyTips(bool needShowUI);

  // How many times each group was recomputed (what a caller's test observes
  // where the dots' objects are not in its scene).
  int selectionRefreshCount = 0;
  int selectionAmmoRefreshCount = 0;
  int dailyRefreshCount = 0;
  // The daily-task tab's dot; whether it is lit.
  bool RefreshDailyTaskTips();
  // The achievement tab's dot; whether it is lit.
  bool RefreshAchievementTips();
  // A daily task's progress, 0 to 1, by the daily-task tab's rule.
  static float GetProgreesValue(const DailyTask& task);
};

}  // namespace game
