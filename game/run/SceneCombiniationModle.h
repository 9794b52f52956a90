#pragma once
// A scene combination of "StageJson/SceneCombiniationListJson" (loaded, not read).
#include <string>

namespace game {

struct SceneCombiniationModle {
  int combination_id = 0;
  int color_combiniation = 0;
  std::string background;
  std::string fog;

  // The JSON keys.
  template <class V> void Fields(V& v) {
    v("combination_id", combination_id); v("color_combiniation", color_combiniation);
    v("background", background); v("fog", fog);
  }
};

}  // namespace game
