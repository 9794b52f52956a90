#pragma once
// The dark mode's look: a night background, black fog and a faint ambient light.
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace game {

struct DarkModeSceneEnvironment {
  engine::Color BackGroundColor;
  float FogStart = 0;
  float FogEnd = 0;
  engine::Color FogColor;
  engine::MaterialRef SkyBoxMat;  // none
  engine::Ref<engine::Light> Sun;  // none
  engine::Color AmbientColor;
};

}  // namespace game
