#pragma once
// The notification dots of the menu. So far the character shop's and the
// weapon list's refreshes, which the currency, character and merge
// operations call; the dots' own screen completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

class RedDotTips : public engine::Behaviour {
 public:
  static engine::Instance<RedDotTips> Instance;

  engine::Ref<engine::GameObject> selectionTips;  // the character shop's button dot

  template <class V> void Fields(V& v) { v("selectionTips", selectionTips); }

  void Awake() override { Instance = this; }

  // Recomputes the character shop's dots from the data store.
  void RefreshSelectionTips();
  // Times the shop's dots were recomputed (what callers can observe so far).
  int selectionRefreshCount = 0;
  // Recomputes the weapon list's dots (a new weapon unlocked on the board).
  void RefreshSelectionAmmoTips() { ++selectionAmmoRefreshCount; }
  int selectionAmmoRefreshCount = 0;
  // Both refreshes above, after the reward pop-up's last collect.
  void RefreshAllDots() {
    RefreshSelectionTips();
    RefreshSelectionAmmoTips();
  }

  // --- the menu's greeting chain (game/ui/UIMenu.cpp calls it) ---
  // So far only counted; the dots' screen completes it (the daily panel's
  // dots from the day's tasks, the achievements and the sign-in). Its bool
  // argument has no effect.
  void RefreshDailyTips(bool /*needShowUI*/) { ++dailyRefreshCount; }
  int dailyRefreshCount = 0;
  // --- end of the menu's greeting chain ---
};

}  // namespace game
