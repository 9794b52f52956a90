#pragma once
// The weapon stats panel: four bars with their values and a combat-power
// number for one weapon level, in the weapon list and in the merge pop-ups.
//   rate   shots per second, 1 / Bullet_generation rounded down (0 for an
//          interval of 0 or below)
//   range  bullet_throwforce x Bullet_fadetime rounded down
//   power  rate x range x character_hp x ATK / 1000, in 64 bits
// Bars (set at once): hp / 600, ATK / 120, rate / 20, range / 150; a value
// past its scale shows a full bar.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

struct AmmoList;

class AmmoAttr : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Text>> attrDescs;   // the bars' labels: hp, power, speed, distance
  std::vector<engine::Ref<engine::Image>> attrBars;
  std::vector<engine::Ref<engine::Text>> attrValues;
  engine::Ref<engine::Text> attrText;   // heading of the combat power
  engine::Ref<engine::Text> attrValue;  // the combat power
  int shownLevel = 0;  // the 1-based weapon level shown last

  template <class V> void Fields(V& v) {
    v("attrDescs", attrDescs); v("attrBars", attrBars); v("attrValues", attrValues);
    v("attrText", attrText); v("attrValue", attrValue);
  }

  void Start() override;

  // Fills the panel for a 1-based weapon level; a level outside the weapon
  // table is logged and changes nothing.
  void ShowAmmoAttr(int level);

  static int Rate(const AmmoList& r);
  static int Range(const AmmoList& r);
  static int64_t CombatPower(const AmmoList& r);
};

}  // namespace game
