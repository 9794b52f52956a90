#pragma once
// Runs the script, the replay and the frame limit one frame at a time.
//
// BeforeFrame() is called before every frame: it carries out the script's
// steps up to the next one that needs a frame, feeds that frame's scripted or
// replayed input and says whether the frame may run. The headless loop
// (Run) and the window's loop both drive it, so a script means the same in
// both.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/src/input_record.h"
#include "app/src/prompts.h"
#include "app/src/script.h"

namespace engine {
class World;
}

namespace app {

// Frames in `seconds` of game time at `frameTime` seconds a frame (rounded).
int64_t FramesFor(double seconds, float frameTime);

struct RunPlan {
  std::optional<int64_t> frameLimit;  // --frames, or --seconds in frames
  // Headless: pace every frame to the wall clock (frames are paced anyway
  // while an HTTP request is in flight).
  bool realtime = false;
  const Script* script = nullptr;
  // --replay: these events replace the scripted ones.
  std::optional<std::vector<RecordedEvent>> replay;
  InputRecorder* recorder = nullptr;  // --record
  // --autoplay without a script or a replay: the prompts on the way into a
  // run are answered and the menu's start button is pressed (the least of
  // the scripted player, which takes this over).
  bool autoplay = false;
};

class Runner {
 public:
  Runner(engine::World& world, RunPlan plan);

  // True when one more frame is to run (its input has been fed); false once
  // the run is over: the limit, the script's end or `quit`, the game quitting,
  // or a failed step.
  bool BeforeFrame();
  // The headless loop: BeforeFrame, Step, until the run is over. Returns status().
  int Run();

  // 0 the run ended normally; 3 a script step failed (failure() says which line and why).
  int status() const { return failure_.empty() ? 0 : 3; }
  const std::string& failure() const { return failure_; }
  int64_t framesRun() const { return framesRun_; }

 private:
  enum class Tick { Frame, Done, Fail, Stop };
  // The `phase`-th call for a step: what it needs now.
  Tick Advance(const ScriptStep& step, int64_t phase);
  Tick Fail(const ScriptStep& step, const std::string& why);
  // Feeds a scripted pointer event (unless a replay replaces them); a frame follows.
  Tick Pointer(engine::PointerEventKind kind, engine::Vector2 at);
  void Deliver(const engine::PointerEvent& e);
  int64_t FramesFor(double seconds) const;

  engine::World& world_;
  RunPlan plan_;
  int64_t framesRun_ = 0;
  size_t nextStep_ = 0;
  int64_t phase_ = 0;
  size_t nextReplay_ = 0;
  bool over_ = false;
  engine::Vector2 pointer_{0, 0};
  std::string failure_;
  PromptAnswerer prompts_;
};

}  // namespace app
