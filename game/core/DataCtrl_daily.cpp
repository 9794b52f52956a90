// The day's counters and claim flags of the daily tasks. They are stored with a
// plain set (no flush of their own) and reach the disk with the next flush of
// any value, or when the application pauses or quits.
#include "game/core/DataCtrl.h"
#include "game/core/DataObject.h"
#include "game/core/StoredValue.h"

namespace game {

namespace {

using D = DataObject;

struct DailyValue {
  const std::string* key;
  int DataCtrl::*member;
};

// All twelve default to 0.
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

}  // namespace game
