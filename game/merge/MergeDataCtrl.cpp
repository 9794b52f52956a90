/*
 * Starts the merge board's clocks and switches the rate, duration and cost of the speed-up offer
 * together between the normal and the limited values.
 */
#include "game/merge/MergeDataCtrl.h"

#include "engine/platform.h"
#include "engine/registry.h"
#include "engine/time.h"

namespace game {

engine::Instance<MergeDataCtrl> MergeDataCtrl::Instance;

ENGINE_REGISTER(MergeDataCtrl)

void MergeDataCtrl::Awake() {
  Instance = this;
  pausedTime = engine::DeviceClock::Now();
}

void MergeDataCtrl::Start() {
  timeBegin = engine::Time::time();
  // With the default ufoDropDuration of 60, the first airdrop is due after 45 seconds.
  timeBeginUFO = timeBegin - 15;
  SetNormalOffer();
}

void MergeDataCtrl::SetNormalOffer() {
  speedUpRate = speedUpRateNormal;
  speedUpTimeAdd = speedUpTimeAddNormal;
  speedUpCostStones = speedUpCostStonesNormal;
}

void MergeDataCtrl::SetExtraOffer() {
  speedUpRate = speedUpRateExtra;
  speedUpTimeAdd = speedUpTimeAddExtra;
  speedUpCostStones = speedUpCostStonesExtra;
}

}  // namespace game
