#pragma once
// The main menu of the game scene (on "Canvas/UIMenu"). The scene is loaded
// once after start-up and again after every run, so the menu is made anew
// each time the player comes back. At its first frame it puts the data store
// into the menu state, starts a background track, runs the greeting chain
// (offline income on the first menu of a launch, then the reward pop-up for
// characters whose unlock came due, then the trial offer; nothing while the
// new-user guide runs), shows the start button in the variant that fits the
// current mode or the next level's kind, hands out the first-game gift once
// per installation and writes the A/B label; then the logo and the scores.
//
// It also offers the mode switch (the mode buttons and the run controller's
// mode-ticket pop-up), the ticket check and the debug level input that the
// run start reads. The menu has no per-frame work.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/meta/DropData.h"

namespace game {

struct StageModle;

class UIMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> levelInfoObj;  // score block of the normal mode
  engine::Ref<engine::GameObject> bestObj;       // best-result block of the dark and super modes
  engine::Ref<engine::Text> bestScoreText;       // best normal-mode score
  engine::Ref<engine::Text> currScoreText;       // score of the current normal-mode streak
  engine::Ref<engine::Text> bestDisText;         // best result of the dark or super mode
  // [0] logo for a Simplified Chinese system, [1] for any other language.
  std::vector<engine::Ref<engine::GameObject>> logos;
  // Variants of the start button: [0] normal level, [1] coin level, [2] boss
  // level, [3] super mode, [4] dark mode. Child 1 of each carries its caption.
  std::vector<engine::Ref<engine::GameObject>> modeBtns;
  engine::Ref<engine::InputField> DebugLevel;  // a tester's level number; empty for players
  engine::Ref<engine::Text> ABVersionText;     // the A/B label
  int currMode = 0;                            // the last value passed to BtnMode

  enum ModeButton : int { kLevel = 0, kReward = 1, kBoss = 2, kSuper = 3, kEndless = 4, kModeButtons = 5 };

  template <class V> void Fields(V& v) {
    v("levelInfoObj", levelInfoObj);
    v("bestObj", bestObj);
    v("bestScoreText", bestScoreText);
    v("currScoreText", currScoreText);
    v("bestDisText", bestDisText);
    v("logos", logos);
    v("modeBtns", modeBtns);
    v("DebugLevel", DebugLevel);
    v("ABVersionText", ABVersionText);
  }
  template <class V> static void Methods(V& v) {
    v("BtnMode", &UIMenu::BtnMode);
    v("ShowModeAndScore", &UIMenu::ShowModeAndScore);
    v("ShowLogo", &UIMenu::ShowLogo);
  }

  void OnEnable() override;
  void OnDestroy() override;
  // The creation steps: menu state, music, greeting chain, start button,
  // first-game gift, A/B label; then the logo and the scores.
  void Start() override;

  // The greeting chain (after the notification dots' refresh; only once the
  // new-user guide is done).
  void RefreshOffline();
  // Switches on the one start-button variant for the current mode (in normal
  // mode by the kind of the level CurrentLevel) with its caption, and every
  // other variant off. A normal-mode menu always has a start button: a level
  // outside the stage list, or a row of another kind, shows the normal one.
  void ShowModeButton();
  // Once per installation: the gift (a revive heart through the reward pop-up)
  // and a clean-screen charge; on CurrentLevel 2 the character 49 unlocked.
  void FirstGameSendGift();
  // "A/B <stage list version> <endless list version> <ad config>".
  void ShowABTestVersion();
  // The mode buttons: 0, 1 and 2 switch and store the mode (then the start
  // button and the scores follow); any other value is only remembered.
  void BtnMode(int mode);
  // Whether an extra-mode run may start: always.
  bool CheckTickets() const { return true; }
  // The debug level override from DebugLevel: its integer when it names a
  // stage row (1..the rows), else 0 as for an empty text.
  void GetDebugLevel();
  // The score panel of the current mode.
  void ShowModeAndScore();
  // The logo for the system language.
  void ShowLogo();
  // The first-game gift: one revive heart.
  static std::vector<DropData> GetLifeDropData();

  static constexpr int kGiftCharacter = 49;  // the character the menu unlocks at CurrentLevel 2
  static constexpr int kGiftCharacterLevel = 2;

 private:
  // The start-button variant for the normal mode's next level.
  int NormalVariant() const;
};

}  // namespace game
