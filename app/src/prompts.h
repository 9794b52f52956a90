#pragma once
// The prompts a player answers on the way into a run, for `--autoplay`
// without a script: the reward pop-up's collect (the first-game gift, the
// characters unlocked), the offline income's plain collect, the level and
// dark guides' continue button, and the wingman choice's close (an offer
// declined). Each is a button of the game scene, named by its path; one on
// show is pressed through the real input path (down, a frame, up at its
// centre) once it has been up for a moment, and only when a finger there
// would hit it (nothing covers it).
//
// The new-user guide's target is answered too: the control it lifts above
// its mask (a child of the guide's object that a finger would press) is
// tapped, and its merge step (the two board slots lifted) is a drag from the
// first slot to the second, as a player would do.
//
// The scripted player calls BeforeFrame once a frame while no run is live;
// until it exists, the autoplay stub of the runner does, and also presses
// the menu's start button once per menu (StartButton).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/input.h"
#include "engine/ref.h"

namespace app {

class PromptAnswerer {
 public:
  using Feed = std::function<void(const engine::PointerEvent&)>;

  // The prompts, in the order they are looked at.
  static const std::vector<std::string>& Prompts();
  // The start button's variants (the one on show is pressed).
  static const std::vector<std::string>& StartButtons();

  // The first prompt on show that a finger would press, or null.
  static engine::GameObject* PromptOnShow();
  // The new-user guide's object (its lifted targets are its children).
  static const std::string& Guide();
  // The control the guide lifts that a finger would press, or null.
  static engine::GameObject* GuideTarget();
  // The guide's merge step: the two lifted slots' centres (false when the
  // guide shows no such step).
  static bool GuideDrag(engine::Vector2& from, engine::Vector2& to);
  // The start button on show that a finger would press, or null.
  static engine::GameObject* StartButton();

  // Feeds this frame's events (through `feed`): the next event of a tap or
  // drag begun on an earlier frame, or the down of a tap on the prompt that
  // has been on show for kWaitFrames (or of the guide's drag). True when it
  // fed something.
  bool BeforeFrame(const Feed& feed, bool pressStart);

  static constexpr int kWaitFrames = 30;  // half a second: a player reads before tapping
  static constexpr int kDragMoves = 12;   // a drag's moves, one a frame

 private:
  bool Tap(engine::GameObject* target, const Feed& feed);
  bool Drag(engine::Vector2 from, engine::Vector2 to, const Feed& feed);
  void Start(const Feed& feed);

  engine::Ref<engine::GameObject> seen_;  // the prompt on show
  int seenFrames_ = 0;
  std::vector<engine::PointerEvent> pending_;  // the gesture's later events, in order
  size_t next_ = 0;
};

}  // namespace app
