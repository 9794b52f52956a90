#pragma once
// The main menu of the game scene (on "Canvas/UIMenu"). So far the start
// button in the variant that fits the current mode or the kind of the next
// level, the ticket check and the debug level that the run start asks for;
// the menu completes the class (greeting pop-ups, first-game gift, A/B
// label, mode switch, scores and logos).
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UIMenu : public engine::Behaviour {
 public:
  // Variants of the start button: [0] normal level, [1] coin level, [2] boss
  // level, [3] super mode, [4] dark mode. Child 1 of each carries its caption.
  std::vector<engine::Ref<engine::GameObject>> modeBtns;
  engine::Ref<engine::InputField> DebugLevel;  // a tester's level number; empty for players
  int currMode = 0;

  enum ModeButton : int { kLevel = 0, kReward = 1, kBoss = 2, kSuper = 3, kEndless = 4, kModeButtons = 5 };

  template <class V> void Fields(V& v) {
    v("modeBtns", modeBtns);
    v("DebugLevel", DebugLevel);
  }

  // The menu state, then the start button's variant.
  void Start() override;

  // Switches on the start button's variant for the current mode (and, in
  // normal mode, the kind of the level CurrentLevel) and writes its caption.
  // Switches no variant off: each load of the scene starts with all off.
  void ShowModeButton();
  // Whether an extra-mode run may start: always.
  bool CheckTickets() const { return true; }
  // The debug level override from DebugLevel: its integer, or 0 when the
  // text is empty or not an integer.
  void GetDebugLevel();
};

}  // namespace game
