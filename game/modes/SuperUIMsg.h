#pragma once
// The super-mode controller (on the scene object "SuperManager").
// So far the flag its run start raises, the calls of the run controller (run
// start, landscapes) with the landscapes' resting places, the two calls of a
// passed super segment, all of which do nothing yet, and the props'
// counters, icons and banners the player uses, and the points of a block the
// drop zone takes; the super mode completes the class.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/routine.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class SuperUIMsg : public engine::Behaviour {
 public:
  static engine::Instance<SuperUIMsg> instance;

  bool isStartSuperGame = false;
  std::vector<engine::Ref<engine::GameObject>> landScapes;  // the super-mode landscape objects
  engine::Vector3 NoUpLandScapes1{0, 0, 0};  // resting positions of the first three
  engine::Vector3 NoUpLandScapes2{0, 0, 0};
  engine::Vector3 NoUpLandScapes3{0, 0, 0};

  // --- game/player (the props the player picks up, the rig's score) ---
  int PropCount = 0;           // props picked up
  float Score = 0;             // grows by PropNum per prop
  float PropNum = 0;
  float CurrentScore = 0;      // written by the rig every frame of a super run
  std::vector<engine::Ref<engine::GameObject>> AllSpcialImg;  // the five prop icons; child 1's image is the countdown fill
  std::string PropHintPrefabs;                                // the prop banner template
  engine::Ref<engine::Transform> SpecialUIHintParent;        // the banners' parent
  std::vector<engine::Sprite> PropBG;                        // banner backgrounds
  std::vector<engine::Sprite> PropNameImg;                   // banner names, Simplified Chinese
  std::vector<engine::Sprite> EnglishPropNameImg;            // banner names, other languages
  // --- end game/player ---

  // --- game/run (the road objects): a block pushed off the road adds BarrierNum to Score ---
  int BarrierNum = 0;  // the points of one block
  // --- end game/run (the road objects) ---

  template <class V> void Fields(V& v) {
    v("isStartSuperGame", isStartSuperGame);
    v("PropNum", PropNum);
    v("BarrierNum", BarrierNum);
    v("AllSpcialImg", AllSpcialImg);
    v("PropHintPrefabs", PropHintPrefabs);
    v("SpecialUIHintParent", SpecialUIHintParent);
    v("PropBG", PropBG);
    v("PropNameImg", PropNameImg);
    v("EnglishPropNameImg", EnglishPropNameImg);
    v("GameOver5", GameOver5);
    v("GameOverMoneyText", GameOverMoneyText);
    v("SuperMaxDicText", SuperMaxDicText);
    v("SuperCurrentDicText", SuperCurrentDicText);
  }

  void Awake() override { instance = this; }

  // Places the next super segment (at the moment one is passed).
  void dynamicCreateLib() {}
  // A passed super segment, 5 s after the pass; never reused.
  void SuperRebackLib(engine::GameObject* lib) { (void)lib; }

  // The super run's start, once per scene load.
  void GameStart() {}
  // The super landscapes: destroyed and built again, or destroyed.
  void ChoseLandScape() {}
  void DesotryLandScape() {}

  // --- game/ui (the run screen's failure fills the super result) ---
  // So far the panel and its labels, the best score read by the failure, a
  // collect button that is not timed and the least diamond reward; the super
  // mode's settlement completes them.
  engine::Ref<engine::GameObject> GameOver5;  // the result panel
  engine::Ref<engine::Text> GameOverMoneyText;
  engine::Ref<engine::Text> SuperMaxDicText;
  engine::Ref<engine::Text> SuperCurrentDicText;
  float MaxScore = 0;
  engine::Routine ShowBtnGet() { co_return; }
  int GetSuperBatteryCoins() const { return 5; }
  // --- end game/ui ---
};

}  // namespace game
