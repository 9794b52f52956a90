#pragma once
// A block with visible hit points on a boss or reward segment: its colour
// shows its hit-point band, its label shows the hit points, and when it is
// destroyed it pays reward_gold coins into the run's counter. ReduceHp is
// the delayed second hit of a telekinesis shot.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui_widgets.h"

namespace game {

class HaveHpEnemy : public engine::Behaviour {
 public:
  float HP = 0;                            // remaining hit points (set by the boss and reward builder)
  engine::Ref<engine::Text> TitleHptext_2;  // shows HP
  float reward_gold = 1;                   // coins paid when destroyed
  float colorOneMin = 1, colorOneMax = 100;  // the four hit-point bands
  float colorTwoMin = 1, colorTwoMax = 100;
  float colorThreeMin = 1, colorThreeMax = 100;
  float colorFourMin = 1, colorFourMax = 100;

  template <class V> void Fields(V& v) {
    v("HP", HP);
    v("TitleHptext_2", TitleHptext_2);
    v("reward_gold", reward_gold);
    v("colorOneMin", colorOneMin);
    v("colorOneMax", colorOneMax);
    v("colorTwoMin", colorTwoMin);
    v("colorTwoMax", colorTwoMax);
    v("colorThreeMin", colorThreeMin);
    v("colorThreeMax", colorThreeMax);
    v("colorFourMin", colorFourMin);
    v("colorFourMax", colorFourMax);
  }

  void Start() override;
  void Update() override;

  // The block's material by its band: entry 3 of the palette for the lowest
  // band (strictly between colorOneMin and colorOneMax), then 2, 1 and 0
  // below colorTwoMax, colorThreeMax and colorFourMax; else unchanged.
  void QuJianColor(const std::vector<engine::MaterialRef>& levelcolors);
  // QuJianColor with the palette that the reward table's first row names
  // (levelcolor 1 to 6); other values leave the material alone.
  void ColorByRewardPalette();
  // 1 s later: HP falls by the run's bullet attack times skill value 5's
  // coefficient, truncated; at 0 or below the block pays and goes.
  engine::Routine ReduceHp();

  // Pays reward_gold into the run's counter, hides child 1, puts a gold
  // brick where the block is and takes the block out of play.
  void Destroyed();

  static constexpr float kReduceDelay = 1;
  static constexpr int kTelekinesisSkillRow = 5;

 private:
  float shownHp_ = -1;  // the value the label shows
  bool labelled_ = false;
};

}  // namespace game
