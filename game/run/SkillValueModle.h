#pragma once
// A skill-value row ("SkillValue/SkillValueJson"), addressed by position:
// the damage factors against blocks with hit points and against bosses.
#include <string>

namespace game {

struct SkillValueModle {
  int id = 0;
  std::string skillname;
  float attackcoefficient = 0.0f;
  float BossAttack = 0.0f;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("skillname", skillname); v("attackcoefficient", attackcoefficient);
    v("BossAttack", BossAttack);
  }
};

}  // namespace game
