#pragma once
// The skill component on each character model: which skill the character
// carries and the energy of its bar. So far the fields the run's services
// read; the skill code completes the class.
#include "engine/behaviour.h"
#include "engine/tween.h"
#include "game/weapons/SkillType.h"

namespace game {

class PlayerSkill : public engine::Behaviour {
 public:
  SkillType CurrentSkill = SkillType::None;
  float AddEnergyNum = 0;     // energy collected
  float SumEnergyNum = 50;    // energy of a full bar
  bool IsFull = false;        // a skill runs and no energy is added
  bool isshifangjineng = false;  // a released skill runs

  // --- game/player (the player's death, finish and jump stage) ---
  // So far what the player's reset and invincible phases touch; the skill
  // code completes these.
  bool isRapidBulletEff = false;  // a skill's shot effect is active
  engine::TweenHandle DieReadSecond;  // the running drain of the bar

  // Cancel the sprint skill's and the jump-assault's invincibility timers
  // (nothing runs them yet).
  void CloseSpriteInv() {}
  void CloseShanXianInv() {}
  // --- end game/player ---

  template <class V> void Fields(V& v) {
    v("CurrentSkill", CurrentSkill);
    v("AddEnergyNum", AddEnergyNum);
    v("SumEnergyNum", SumEnergyNum);
    v("IsFull", IsFull);
    v("isshifangjineng", isshifangjineng);
  }
};

}  // namespace game
