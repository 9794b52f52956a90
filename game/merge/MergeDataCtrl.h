#pragma once
// The merge board's clocks: their tuning values (the scene may set others)
// and the state of the temporary boosts while the process runs. Nothing of
// it is stored; every load of the game scene starts afresh.
//
// The offer in force is the normal speed-up offer, or the limited one while
// it shows. The boost factors read by the prices and incomes
// (DataCtrl::GetBuffIncome, GetBuffSpeedUp, GetBuffDiscount) are 1 while no
// boost runs. The board's boost switches (MergeBase_boosts.cpp) turn the
// boosts on after a pop-up set a factor and added its time; only the
// one-second tick of MergeIdle turns them off.
#include <chrono>

#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class MergeDataCtrl : public engine::Behaviour {
 public:
  static engine::Instance<MergeDataCtrl> Instance;

  // Tuning values.
  float dropDuration = 30;         // seconds of game time between gift-box attempts
  float ufoDropDuration = 60;      // seconds between airdrops
  int speedUpRateNormal = 2;
  int speedUpTimeAddNormal = 120;
  int speedUpCostStonesNormal = 30;
  int speedUpRateExtra = 5;        // the limited offer
  int speedUpTimeAddExtra = 120;
  int speedUpCostStonesExtra = 50;
  int speepUpExtraDuration = 120;  // seconds without a speed-up before the limited offer shows
  int speepUpExtraContinued = 120; // seconds the limited offer stays
  float autoMergeTimeDuration = 2; // seconds between automatic-merge steps
  float autoMergeTime = 300;       // seconds of automatic merging per purchase

  // Run-time state.
  bool MergeItemActive = false;    // the board is shown
  int speedUpRate = 2;             // the speed-up offer in force
  int speedUpTimeAdd = 120;
  int speedUpCostStones = 30;
  bool isSpeedUp = false;
  float speedUpTimeCount = 0;
  int speedUpBuff = 1;             // the running speed-up's rate, 1 when none
  float timeSpeedUpExtraPassed = 0;
  bool isSpeedUpExtraShow = false;
  float timeSpeedExtraBegin = 0;
  bool isIncomeSpeedUp = false;
  int incomeSpeedUpBuff = 1;
  float incomeSpeedUpTimeCount = 0;
  bool isDiscountSpeedUp = false;
  float discountSpeedUpBuff = 1;
  float discountSpeedUpTimeCount = 0;
  bool isAutoMerge = false;
  float autoMergeTimeCount = 0;
  float autoMergeTimePassed = 0;
  float timeBegin = 0;             // game time of the last gift-box attempt
  float timeBeginUFO = 0;          // game time of the last airdrop
  int dropTimes = 1;               // one more than the gift boxes placed so far
  // Seconds the tick has run since offline income was last collected.
  float gamePassedSeconds = 0;
  // Device clock time of the last pause (the creation time until one).
  std::chrono::system_clock::time_point pausedTime;

  template <class V> void Fields(V& v) {
    v("dropDuration", dropDuration);
    v("ufoDropDuration", ufoDropDuration);
    v("speedUpRateNormal", speedUpRateNormal);
    v("speedUpTimeAddNormal", speedUpTimeAddNormal);
    v("speedUpCostStonesNormal", speedUpCostStonesNormal);
    v("speedUpRateExtra", speedUpRateExtra);
    v("speedUpTimeAddExtra", speedUpTimeAddExtra);
    v("speedUpCostStonesExtra", speedUpCostStonesExtra);
    v("speepUpExtraDuration", speepUpExtraDuration);
    v("speepUpExtraContinued", speepUpExtraContinued);
    v("autoMergeTimeDuration", autoMergeTimeDuration);
    v("autoMergeTime", autoMergeTime);
    v("gamePassedSeconds", gamePassedSeconds);
  }

  void Awake() override;
  // Clocks from now: the first airdrop 15 s early; the normal offer in force.
  void Start() override;

  // The offer in force becomes the normal or the limited one.
  void SetNormalOffer();
  void SetExtraOffer();
};

}  // namespace game
