#pragma once
// The dark-mode controller (on "EndLessManager", tagged "EndLessLevelControl").
// So far the flag its run start raises, the calls of the run controller (run
// start, lights, landscapes) and the two calls of a recycled dark segment,
// all of which do nothing yet; the dark mode completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/routine.h"

namespace game {

class EndLessLevel : public engine::Behaviour {
 public:
  static engine::Instance<EndLessLevel> Instance;

  bool isStartEndLessGame = false;

  template <class V> void Fields(V& v) { v("isStartEndLessGame", isStartEndLessGame); }

  void Awake() override { Instance = this; }

  // A passed dark segment back into the dark builder's own pool.
  void RebackLib(engine::GameObject* lib) { (void)lib; }
  // Places the next dark segment.
  void dynamicCreateLib() {}

  // The run start: the dark display, the dark road (once per scene load), and play.
  void ShowUI() {}
  void PreInit() {}
  void GameStart() {}
  // The car's dark-mode lights: up to their run intensities, or down and off.
  void LightOpen() {}
  void LightClose() {}
  // The dark landscapes: destroyed, or destroyed and built for the current stage.
  void DestoryLandScape() {}
  void ChangeLandScape() {}

  // --- game/ui (the run screen's failure opens the dark result) ---
  // So far the result is not filled and its collect button not timed; the
  // dark mode's settlement completes them.
  void GameEndUpdateUI() {}
  engine::Routine ShowBtnGet() { co_return; }
  // --- end game/ui ---
};

}  // namespace game
