// The window of a build without SDL2: there is none; the game runs headless.
#include "engine/log.h"
#include "engine/window.h"

namespace engine {

bool RunWindow(World&, const WindowOptions&) {
  log::Error("this build has no window (it was built without SDL2, SDL2_ttf, SDL2_mixer or OpenGL)");
  return false;
}

bool WindowAvailable() { return false; }

}  // namespace engine
