#pragma once
// A character skill: a row of "data/CharacterSkillList", found by the
// character's `skillId` as a list index. `quality` 1 normal, 2 legend, 3 epic.

namespace game {

struct CharacterSkillList {
  int id = 0;
  int quality = 0;
  int type = 0;
  float parm = 0.0f;
  int perEnergy = 0;
  int fullEnergy = 0;
  float skillTime = 0.0f;
  int skillRange = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("quality", quality); v("type", type); v("parm", parm); v("perEnergy", perEnergy);
    v("fullEnergy", fullEnergy); v("skillTime", skillTime); v("skillRange", skillRange);
  }
};

}  // namespace game
