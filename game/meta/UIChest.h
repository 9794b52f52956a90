#pragma once
// The chest pop-up that a score can earn. ShowChest(score) draws the contents
// (DataCtrl::GetChestDropData) and shows the pop-up (this component's parent
// object) when something dropped. The open button asks for a video (placement
// OpenChest, 111); once it paid out, the animator's "AnimState" 1 plays the
// opening, whose end event calls ChestOpen: the pop-up closes and the
// contents go to the reward pop-up. The skip button closes it and forfeits
// them. Nothing of the game calls ShowChest yet.
//
// A showing pays at most once and only the video asked from it: a video that
// closes after a skip or after a newer showing pays nothing, and when the end
// event has not come within the opening clip's length plus 1 s, ChestOpen
// runs then (once).
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui_widgets.h"
#include "game/meta/DropData.h"

namespace game {

class UIChest : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> openLocal, skipLocal;  // captions, set when the pop-up first starts
  engine::Ref<engine::GameObject> openBtn, skipBtn;
  std::vector<DropData> dropDatas;  // the chest's contents
  bool isRewarded = false;          // the video has paid out
  bool isShowADButton = false;      // the open button was offered...
  bool isClickADButton = false;     // ...and pressed (the close's analytics)

  template <class V> void Fields(V& v) {
    v("openLocal", openLocal); v("skipLocal", skipLocal); v("openBtn", openBtn); v("skipBtn", skipBtn);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnChestOpen", &UIChest::OnBtnChestOpen);
    v("OnBtnSkip", &UIChest::OnBtnSkip);
    v("ChestOpen", &UIChest::ChestOpen);
  }

  void Start() override;  // the captions

  void ShowChest(int score);
  void OnBtnChestOpen();  // asks for the video
  void ChestCallback();   // the video's close: the opening when it paid out
  void ChestOpen();       // the opening's end: the contents to the reward pop-up
  void OnBtnSkip();       // closes without a reward

  // Seconds the opening may take beyond its clip before ChestOpen runs anyway.
  static constexpr float kOpenGrace = 1.0f;

  // Whether a chest shows and waits for a button, and whether it is opening.
  bool chestShown() const { return shown_; }
  bool opening() const { return opening_; }

 private:
  engine::Routine OpenWithoutEvent();
  void Close();
  uint64_t showing_ = 0;       // counts the showings
  uint64_t videoShowing_ = 0;  // the showing the pending video was asked from
  bool shown_ = false;
  bool opening_ = false;
};

}  // namespace game
