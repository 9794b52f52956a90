#pragma once
// The pre-run overlay of normal and super runs, beside the run controller:
// the run start hands it the run's start callback instead of starting the
// run itself. In normal mode it shows one tip picture per early level, in
// order and each once (tip k at level k + 1, only after tips 0..k-1 were
// consumed; an empty entry is consumed without a picture by the first normal
// run whose count points at it). With nothing (more) to show it runs the
// callback, or from level 6 on opens the wingman choice first.
//
// The wingman choice serves the dark guide too: its start callback is the
// dark guide's in the dark mode, the level guide's otherwise. Each offer
// (placement 126 for the pair, 127 for the circling wingman) spawns its
// wingman when the video was watched (the reward arrived) and starts the
// run; a video closed early starts the run without one. One choice at a
// time: the buttons stay usable while a video is pending, and the first
// grant or way out (a video's end, the close button) ends the choice, hides
// the panel and starts the run once; a later callback does nothing.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/core/sdk/ADManager.h"

namespace game {

class UIGuideLevel : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::GameObject> guide;               // the overlay
  std::vector<engine::Ref<engine::GameObject>> steps;  // its steps, shown one at a time
  std::vector<engine::Ref<engine::GameObject>> androidObj;  // the tip picture holder of each step (an image)
  std::vector<engine::Ref<engine::GameObject>> iosObj;      // a second holder per step, always hidden
  engine::Ref<engine::Text> step1Text, step2Text, step3Text;  // step captions
  std::vector<engine::Ref<engine::Text>> continueText;       // the tap-to-continue captions
  std::vector<engine::Sprite> TipsSprites;  // tip k at level k + 1; an empty entry: that level has no tip
  int currStep = 0;                         // step on show
  Callback startCallBack;                   // the run start handed in by the run controller
  bool isRewrad = false;                    // a wingman video of this scene load paid out

  template <class V> void Fields(V& v) {
    v("guide", guide);
    v("steps", steps);
    v("androidObj", androidObj);
    v("iosObj", iosObj);
    v("step1Text", step1Text);
    v("step2Text", step2Text);
    v("step3Text", step3Text);
    v("continueText", continueText);
    v("TipsSprites", TipsSprites);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnNext", &UIGuideLevel::OnBtnNext);
    v("BtnUse_left", &UIGuideLevel::BtnUse_left);
    v("BtnUse_Right", &UIGuideLevel::BtnUse_Right);
    v("Close", &UIGuideLevel::Close);
  }

  // Opens the overlay for a normal or super run start.
  void GameStart(Callback callback);
  // The tip of this level, or the end of the guide.
  void ShowStep();
  // The continue button: the next step, or the end of the tip.
  void OnBtnNext();
  // The wingman panel's offers (rewarded videos) and its close button.
  void BtnUse_left();
  void BtnUse_Right();
  void Close();
  // A watched offer: the shield shown, the wingman spawned, the run started,
  // the panel hidden.
  void LeftOnclick();
  void RightOnclick();

  // What both guides do when they have nothing (more) to show: from level 6
  // on the wingman choice, else the run starts.
  void WingmenOrStart();
  // Whether the wingman choice waits for the player.
  bool choiceOpen() const { return choiceOpen_; }

  static constexpr int kWingmenAfterLevel = 5;  // levels above this offer the wingman choice

 private:
  void SetCaptions();
  // The start callback of the mode: the dark guide's in the dark mode.
  void RunStartCallBack();
  void ShowWingManUI();
  // Ends the choice (the panel hidden); false when it had ended already.
  bool EndChoice();
  void Offer(ADID code, const char* position, void (UIGuideLevel::*take)());

  bool tipOnShow_ = false;   // a tip waits for its continue button
  bool choiceOpen_ = false;  // the wingman panel waits for a choice
  int choice_ = 0;           // which opening of the panel the offers belong to
};

}  // namespace game
