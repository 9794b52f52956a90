/*
 * Defines the shared component pointer and the update of the daily task counters. AddDailyTaskTime
 * picks a data store member and its key by task type, then changes both, so memory and the stored
 * value agree.
 */
#include "game/core/UtilsCtrl.h"

#include <string>

#include "engine/prefs.h"
#include "engine/registry.h"
#include "game/core/DataCtrl.h"
#include "game/core/DataObject.h"

namespace game {

engine::Instance<UtilsCtrl> UtilsCtrl::Instance;

ENGINE_REGISTER(UtilsCtrl)

void UtilsCtrl::AddDailyTaskTime(DailyTaskType type, int nums) {
  DataCtrl& data = DataCtrl::Instance();
  int DataCtrl::*member = nullptr;
  const std::string* key = nullptr;
  switch (type) {
    case DailyTaskType::shootObs: member = &DataCtrl::DayShootFallObsNums; key = &DataObject::DAYSHOOTOBS; break;
    case DailyTaskType::ThroughLevel: member = &DataCtrl::DayThroughLevelNums; key = &DataObject::DAYTHROUGHLEVEL; break;
    case DailyTaskType::LookAd: member = &DataCtrl::DayLookADNums; key = &DataObject::DAYLOOKAD; break;
    case DailyTaskType::CostStone: member = &DataCtrl::DayCostStoneNums; key = &DataObject::DAYCOSTSTONE; break;
    case DailyTaskType::SpecialModePlayTime:
      member = &DataCtrl::DayPlaySuperAndEndlessNums;
      key = &DataObject::DAYSPECIALMODEPLAYTIME;
      break;
    case DailyTaskType::Relive: member = &DataCtrl::DayReliveNums; key = &DataObject::DAYRELIVE; break;
  }
  // A type outside the six cases leaves both pointers null, and they are dereferenced below.
  if (!member) return;  // not a counter
  // With DayLookADNums at 2, LookAd with nums 1 stores 3 under DAYLOOKAD.
  data.*member += nums;
  engine::Prefs::SetInt(*key, data.*member);
}

}  // namespace game
