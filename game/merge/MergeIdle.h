#pragma once
// The merge board's clocks, running as long as the game scene is loaded,
// whether the board shows or not and during runs (quietly then, without
// refreshing the coin label):
// - the income clock, every frame: each weapon pays its tile's income at the
//   end of its cycle (the frame's credits stored with one flush);
// - the one-second tick: automatic merging, gift boxes, airdrops, the limited
//   speed-up offer and the countdowns of the boosts;
// - the offline trigger: once the new-user guide is done, a return from the
//   background after ten minutes or more asks for the server time again and,
//   when the reply has been processed, offers the offline reward.
// The tuning values and the boost state are MergeDataCtrl's; the board
// (MergeBase) does what the clocks ask.
#include <chrono>

#include "engine/behaviour.h"

namespace game {

class MergeIdle : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  // Starts the one-second tick, first at once.
  void Start() override;
  // The income clock.
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void Tick();
  // Runs after the server time asked for on resume has been processed.
  void OfflineCallback();

  // The length of one income cycle of a weapon whose level takes
  // `uiIncomeDuration` ms, with the boosts and buffs in force now.
  static float IncomeCycle(int uiIncomeDuration);

  // The pause rule: whether an absence from `from` to `to` asks for the
  // offline reward. The whole span counts, days included; a span below zero
  // (the clock was set back) counts as zero.
  static bool IsLongPause(std::chrono::system_clock::time_point from, std::chrono::system_clock::time_point to);
  static constexpr std::chrono::minutes kOfflinePause{10};
};

}  // namespace game
