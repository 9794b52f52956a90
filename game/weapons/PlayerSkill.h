#pragma once
// The skill component on each character model: which skill the character
// carries and the energy of its bar. So far the fields the run's services
// read; the skill code completes the class.
#include "engine/behaviour.h"
#include "game/weapons/SkillType.h"

namespace game {

class PlayerSkill : public engine::Behaviour {
 public:
  SkillType CurrentSkill = SkillType::None;
  float AddEnergyNum = 0;     // energy collected
  float SumEnergyNum = 50;    // energy of a full bar
  bool IsFull = false;        // a skill runs and no energy is added
  bool isshifangjineng = false;  // a released skill runs

  template <class V> void Fields(V& v) {
    v("CurrentSkill", CurrentSkill);
    v("AddEnergyNum", AddEnergyNum);
    v("SumEnergyNum", SumEnergyNum);
    v("IsFull", IsFull);
    v("isshifangjineng", isshifangjineng);
  }
};

}  // namespace game
