// The day's counters and claim flags of the daily tasks. They are stored with a
// plain set (no flush of their own) and reach the disk with the next flush of
// any value, or when the application pauses or quits.
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/StoredValue.h"

namespace game {

namespace {

using D = DataObject;

struct DailyValue {
  const std::string* key;
  int DataCtrl::*member;
};

// All twelve default to 0: the six counters, then the claim flags of tasks 1 to 6.
const DailyValue kDailyValues[] = {
    {&D::DAYSHOOTOBS, &DataCtrl::DayShootFallObsNums},
    {&D::DAYTHROUGHLEVEL, &DataCtrl::DayThroughLevelNums},
    {&D::DAYLOOKAD, &DataCtrl::DayLookADNums},
    {&D::DAYCOSTSTONE, &DataCtrl::DayCostStoneNums},
    {&D::DAYSPECIALMODEPLAYTIME, &DataCtrl::DayPlaySuperAndEndlessNums},
    {&D::DAYRELIVE, &DataCtrl::DayReliveNums},
    {&D::DAYONEGET, &DataCtrl::DayOneGet},
    {&D::DAYTWOGET, &DataCtrl::DayTwoGet},
    {&D::DAYTHREEGET, &DataCtrl::DayThreeGet},
    {&D::DAYFOURGET, &DataCtrl::DayFourGet},
    {&D::DAYFIVEGET, &DataCtrl::DayFiveGet},
    {&D::DAYSIXGET, &DataCtrl::DaySixGet},
};

}  // namespace

void DataCtrl::GetDailyTaskData() {
  for (const DailyValue& v : kDailyValues) this->*v.member = StoredValue::Int(*v.key, 0);
}

void DataCtrl::ResetDailyTaskData() {
  for (const DailyValue& v : kDailyValues) {
    this->*v.member = 0;
    engine::Prefs::SetInt(*v.key, 0);
  }
}

void DataCtrl::SetDailyTaskClear(int taskID) {
  if (taskID < 1 || taskID > 6) return;
  const DailyValue& flag = kDailyValues[6 + taskID - 1];
  this->*flag.member = 1;
  engine::Prefs::SetInt(*flag.key, 1);
}

}  // namespace game
