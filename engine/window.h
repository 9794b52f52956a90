#pragma once
// The desktop window (SDL2 + OpenGL, built where those libraries exist; the
// macro RUNNER_HAVE_WINDOW is then defined). It draws the 3D scene through
// the main camera (meshes lit with their material colour, fog, the camera's
// background) and the canvases on top, maps the mouse and touches to the
// input layer and the keyboard to the focused input field, and steps the
// world a fixed frame time per frame paced to the display: a machine that
// falls behind slows the game rather than skipping frames.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class World;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Runner";
  std::string screenshot;   // PNG of the last frame drawn, written when the window closes
  int64_t maxFrames = -1;   // close after this many frames (-1: when the player closes it)
  bool vsync = true;        // pace to the display; false: as fast as possible (benchmarks)
  // Called before every frame's step; returning false closes the window.
  // The app runs its script or replay from here.
  std::function<bool()> beforeFrame;
  // Called after every frame is drawn (benchmarks measure from here).
  std::function<void()> afterFrame;
};

// Runs the world in a window until it is closed, the game quits or
// maxFrames ran. False (with a log line saying why) when no window can be
// opened; the world is then untouched. A screenshot that cannot be written
// is logged as an error.
bool RunWindow(World& world, const WindowOptions& options);

// Whether this build has the window.
bool WindowAvailable();

}  // namespace engine
