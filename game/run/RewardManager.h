#pragma once
// The boss and reward level builder of the game scene: it reads the level's
// file of segment rows and lays the whole road at once, library segments and,
// in rows without a segment id, its own block set whose blocks take their hit
// points, coins and colour bands from the row; the gold box, the road pieces
// and the goal. It also holds the six palettes the blocks with hit points
// colour themselves from.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/render.h"
#include "game/run/RewardModle.h"

namespace game {

class RewardManager : public engine::Behaviour {
 public:
  static engine::Instance<RewardManager> _instance;

  std::string ValueObj;  // the block set of a row whose `number` is 0
  std::vector<engine::MaterialRef> levelcolor1, levelcolor2, levelcolor3, levelcolor4, levelcolor5, levelcolor6;

  template <class V> void Fields(V& v) {
    v("ValueObj", ValueObj);
    v("levelcolor1", levelcolor1);
    v("levelcolor2", levelcolor2);
    v("levelcolor3", levelcolor3);
    v("levelcolor4", levelcolor4);
    v("levelcolor5", levelcolor5);
    v("levelcolor6", levelcolor6);
  }

  void Awake() override { _instance = this; }

  // Builds the boss or reward level of the current stage row.
  void RewardLevel();
  // Places the rows the build left (all of them at once).
  void dynamicCreateLib();
  void CreatGoldBox(engine::GameObject* lib, int i);
  void Roadjoint(engine::GameObject* lib, int nums);

  // Palette `k` (1 to 6), or null for any other number.
  const std::vector<engine::MaterialRef>* Palette(int k) const;

 private:
  engine::GameObject* PlaceRow(int i);
  engine::GameObject* MakeBlockSet(const RewardModle& row, int i);
};

}  // namespace game
