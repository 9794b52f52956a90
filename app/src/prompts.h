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
  // The start button on show that a finger would press, or null.
  static engine::GameObject* StartButton();

  // Feeds this frame's events (through `feed`): the up of a tap begun last
  // frame, or the down of a tap on the prompt that has been on show for
  // kWaitFrames. True when it fed something.
  bool BeforeFrame(const Feed& feed, bool pressStart);

  static constexpr int kWaitFrames = 30;  // half a second: a player reads before tapping

 private:
  bool Tap(engine::GameObject* target, const Feed& feed);

  engine::Ref<engine::GameObject> seen_;  // the prompt on show
  int seenFrames_ = 0;
  bool down_ = false;
  engine::Vector2 at_{0, 0};
};

}  // namespace app
