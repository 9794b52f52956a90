#pragma once
// Private parts of the desktop window: drawing, texts, pictures, sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

class World;

namespace window {

// Writes an RGB picture (rows top to bottom, 3 bytes a pixel) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);

// Draws the current world's frame into the current OpenGL context.
class FrameDrawer {
 public:
  FrameDrawer();
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;
  // False (with a log line) when no font could be opened; texts are then not drawn.
  bool Init();
  void Draw(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// SDL2_mixer output for the engine's audio sources; null (with a log line)
// when no audio device opens. CloseSound after the output is gone.
std::unique_ptr<AudioBackend> OpenSound();
void CloseSound();

}  // namespace window
}  // namespace engine
