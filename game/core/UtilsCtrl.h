#pragma once
// The game scene's shared operations (coins, stones, hearts, the daily task
// counters, the menu's character, texts and formatting).
//
// So far only what the SDK bridge and the analytics need: the daily task
// counters. The utilities' own work completes the rest of this class.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "game/core/DailyTaskType.h"

namespace game {

class UtilsCtrl : public engine::Behaviour {
 public:
  // The live component; the last one created wins.
  static engine::Instance<UtilsCtrl> Instance;

  void Awake() override { Instance = this; }

  // Adds `nums` to one of the day's counters of the data store and writes it
  // with a plain set (no flush). Needs no component: it only touches the data
  // store, so it also works before the game scene is loaded.
  static void AddDailyTaskTime(DailyTaskType type, int nums);
};

}  // namespace game
