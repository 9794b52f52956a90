#pragma once
// The feature gates of the main view: which features a new player has met.
// So far the refresh that the merge board asks for after a new highest level
// (nothing to refresh yet) and the gates the run start and the gold box ask,
// which read the run's level number and change nothing; the gates complete
// the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class OpenNewUserContent : public engine::Behaviour {
 public:
  static engine::Instance<OpenNewUserContent> Instance;

  template <class V> void Fields(V&) {}

  void Awake() override { Instance = this; }

  void CheckUnlockContent() {}

  // The skill bar and skills: from level 2 on.
  static bool CanUseSkill();
  // The clean-screen ultimate: from level 3 on.
  static bool CanShowCleanScreen();
  // Gold boxes may drop the super-mode ticket: from level 11 on.
  static bool CanGetSupertModeTicket();
  // Gold boxes may drop the dark-mode ticket: from level 21 on.
  static bool CanGetDrakModeTicket();

 private:
  // LevelNum of the run blackboard; 1 without one.
  static int LevelNum();
};

}  // namespace game
