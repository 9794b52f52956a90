#pragma once
// The headless script: one step a line (see HEADLESS.md "Script").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace app {

enum class StepKind {
  Wait,        // wait S
  Frames,      // frames N
  Tap,         // tap NAME
  Down,        // down X Y
  Move,        // move X Y
  Up,          // up
  Drag,        // drag X1 Y1 X2 Y2 S
  Pause,       // pause
  Resume,      // resume
  WaitScene,   // wait-scene INDEX S
  WaitObject,  // wait-object NAME S
  Dump,        // dump FILE
  Quit,        // quit
};

struct ScriptStep {
  StepKind kind = StepKind::Wait;
  int line = 0;              // 1-based line in the script file
  std::string text;          // the step as written (for messages)
  std::string name;          // tap / wait-object: object name or path; dump: file
  double seconds = 0;        // wait, drag, wait-scene, wait-object
  int64_t count = 0;         // frames: N; wait-scene: INDEX
  engine::Vector2 from{0, 0};  // down, move, drag start
  engine::Vector2 to{0, 0};    // drag end
};

struct Script {
  std::string file;
  std::vector<ScriptStep> steps;
};

// Parses a script's text. False with "FILE:LINE: why" in `error` for the first
// malformed line (unknown step, wrong argument count or type).
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error);

}  // namespace app
