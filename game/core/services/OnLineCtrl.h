#pragma once
// Legacy online earnings: a routine that nothing starts. Run once, it raises
// the legacy panel's earnings by 10 while they are below 1000, shows and
// writes them (plain set), then waits 5 s.
#include "engine/instance.h"
#include "engine/routine.h"

namespace game {

class OnLineCtrl {
 public:
  // The world's one (a plain object, made on first use).
  static OnLineCtrl& _instance() { return engine::Singleton<OnLineCtrl>(); }

  engine::Routine AddMony();
  static constexpr int kCap = 1000;
  static constexpr int kStep = 10;
  static constexpr float kWait = 5.0f;
};

}  // namespace game
