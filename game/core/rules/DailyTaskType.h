#pragma once
// The day's counters of the daily tasks.

namespace game {

enum class DailyTaskType {
  shootObs = 0,
  ThroughLevel = 1,
  LookAd = 2,
  CostStone = 3,
  SpecialModePlayTime = 4,
  Relive = 5,
};

}  // namespace game
