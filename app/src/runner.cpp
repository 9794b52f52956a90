/*
 * Turns a run plan into a frame-by-frame schedule. Each BeforeFrame call walks the script through
 * Advance until a step asks for a frame, then checks the frame limit, then feeds replayed events
 * or autoplay input; Run alternates it with the world's Step. A step is a small state machine
 * driven by phase_, while nextStep_, nextReplay_ and framesRun_ hold the position between calls.
 * Pointer input goes through Deliver, which records it under the number of the frame about to run.
 */
#include "app/src/runner.h"

#include <algorithm>
#include <cmath>

#include "app/src/dump.h"
#include "app/src/text_util.h"
#include "engine/http.h"
#include "engine/objects.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace app {

int64_t FramesFor(double seconds, float frameTime) {
  // Rounding matters because frameTime is a float: 1 s at 1/60 comes to about 59.999997, which a
  // plain cast would cut to 59 instead of 60.
  const double frames = std::round(seconds / frameTime);
  // The upper bound keeps a huge quotient within the range of int64_t before the cast.
  return static_cast<int64_t>(std::clamp(frames, 0.0, 1e15));
}

Runner::Runner(engine::World& world, RunPlan plan) : world_(world), plan_(std::move(plan)) {}

// The app:: is required, as this member hides the free function of the same name.
int64_t Runner::FramesFor(double seconds) const { return app::FramesFor(seconds, world_.options().frameTime); }

bool Runner::BeforeFrame() {
  if (over_ || world_.quitRequested()) {
    over_ = true;
    return false;
  }
  // Steps that need no frame (dump, pause...) run even when the limit has
  // been reached: "frames 10, dump" with --frames 10 writes its dump.
  if (plan_.script) {
    const auto& steps = plan_.script->steps;
    for (;;) {
      if (nextStep_ == steps.size()) {
        // A script with a limit runs on to the limit; without one the run ends with it.
        if (plan_.frameLimit) break;
        over_ = true;
        return false;
      }
      // Advance sees phase 0 on a step's first call and one more on each later call. For `frames
      // 2`, phases 0 and 1 each give a frame; phase 2 gives Done, and the next step starts within
      // the same BeforeFrame call, so no frame is lost between steps.
      const Tick t = Advance(steps[nextStep_], phase_++);
      if (t == Tick::Frame) break;
      // Fail and Stop both end the run; the exit status differs because Fail has filled failure_.
      if (t != Tick::Done) {
        over_ = true;
        return false;
      }
      ++nextStep_;
      phase_ = 0;
    }
  }
  if (plan_.frameLimit && framesRun_ >= *plan_.frameLimit) {
    over_ = true;
    return false;
  }
  if (plan_.replay) {
    const auto& events = *plan_.replay;
    // The loop stops at the first event of a later frame, so events must be in ascending frame
    // order. framesRun_ is incremented further down, so here it is still the zero-based number of
    // the coming frame.
    for (; nextReplay_ < events.size() && events[nextReplay_].frame <= framesRun_; ++nextReplay_)
      Deliver(events[nextReplay_].event);
  } else if (plan_.autoplay && !plan_.script) {
    prompts_.BeforeFrame([this](const engine::PointerEvent& e) { Deliver(e); }, /*pressStart=*/true);
  }
  ++framesRun_;
  return true;
}

int Runner::Run() {
  // --realtime paces every frame; otherwise only frames while a request is in flight.
  engine::FramePacer pacer(plan_.realtime);
  while (BeforeFrame()) {
    pacer.BeforeFrame(world_.options().frameTime);
    world_.Step();
  }
  return status();
}

void Runner::Deliver(const engine::PointerEvent& e) {
  if (plan_.recorder) plan_.recorder->Write(framesRun_, e);
  engine::Input::Feed(e);
}

Runner::Tick Runner::Pointer(engine::PointerEventKind kind, engine::Vector2 at) {
  // Updated even when a replay suppresses the event, so the script's steps take the same number of
  // frames either way.
  pointer_ = at;
  if (!plan_.replay) Deliver({kind, 0, at});
  return Tick::Frame;
}

Runner::Tick Runner::Fail(const ScriptStep& step, const std::string& why) {
  failure_ = plan_.script->file + ":" + std::to_string(step.line) + ": " + Shortened(step.text) + ": " + why;
  return Tick::Fail;
}

Runner::Tick Runner::Advance(const ScriptStep& step, int64_t phase) {
  using K = engine::PointerEventKind;
  switch (step.kind) {
    case StepKind::Wait:
      return phase < FramesFor(step.seconds) ? Tick::Frame : Tick::Done;
    case StepKind::Frames:
      return phase < step.count ? Tick::Frame : Tick::Done;
    case StepKind::Tap: {
      // down, a frame, up, a frame
      if (phase == 1) return Pointer(K::Up, pointer_);
      if (phase > 1) return Tick::Done;
      engine::GameObject* go = engine::Find(step.name);
      if (!go) return Fail(step, "no active object called " + Quoted(step.name));
      engine::Vector2 at;
      if (!engine::UI::ScreenCenter(go, at)) return Fail(step, Quoted(step.name) + " has no rectangle on the screen");
      return Pointer(K::Down, at);
    }
    case StepKind::Down:
      return phase == 0 ? Pointer(K::Down, step.from) : Tick::Done;
    case StepKind::Move:
      return phase == 0 ? Pointer(K::Move, step.from) : Tick::Done;
    case StepKind::Up:
      return phase == 0 ? Pointer(K::Up, pointer_) : Tick::Done;
    case StepKind::Drag: {
      // down, `moves` evenly spaced moves ending on the end point, up: a frame each
      const int64_t moves = std::max<int64_t>(1, FramesFor(step.seconds));
      if (phase == 0) return Pointer(K::Down, step.from);
      if (phase <= moves) {
        const float t = static_cast<float>(static_cast<double>(phase) / static_cast<double>(moves));
        return Pointer(K::Move, phase == moves ? step.to : step.from + (step.to - step.from) * t);
      }
      return phase == moves + 1 ? Pointer(K::Up, step.to) : Tick::Done;
    }
    case StepKind::Pause:
    case StepKind::Resume:
      world_.SetPaused(step.kind == StepKind::Pause);
      return Tick::Done;
    case StepKind::WaitScene: {
      const int count = engine::SceneManager::sceneCountInBuildSettings();
      if (step.count >= count)
        return Fail(step, "no scene with build index " + std::to_string(step.count) + " (the build order has " +
                              std::to_string(count) + ")");
      const engine::SceneInfo active = engine::SceneManager::ActiveScene();
      // Tested before the timeout, so 0 seconds means a single check without a frame.
      if (active.index == step.count) return Tick::Done;
      if (phase < FramesFor(step.seconds)) return Tick::Frame;
      return Fail(step, "scene " + std::to_string(step.count) + " was not active within " +
                            FormatDouble(step.seconds) + " s (active: " + std::to_string(active.index) + " \"" +
                            active.name + "\")");
    }
    case StepKind::WaitObject:
      if (engine::Find(step.name)) return Tick::Done;
      if (phase < FramesFor(step.seconds)) return Tick::Frame;
      return Fail(step, "no active object called " + Quoted(step.name) + " within " + FormatDouble(step.seconds) + " s");
    case StepKind::Dump: {
      std::string error;
      return WriteDump(step.name, error) ? Tick::Done : Fail(step, error);
    }
    case StepKind::Quit:
      return Tick::Stop;
  }
  return Tick::Done;
}

}  // namespace app
