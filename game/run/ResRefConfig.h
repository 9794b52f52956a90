#pragma once
// The run's configuration asset of pictures. So far the mode icons of the
// achievement list (Textures, indexed by DataCtrl::GetModeIconIndex), which a
// screen holding it reads from its own "Textures" field; the run controller's
// resources complete the class.
#include <vector>

#include "engine/ui_widgets.h"

namespace game {

struct ResRefConfig {
  std::vector<engine::Sprite> Textures;
};

}  // namespace game
