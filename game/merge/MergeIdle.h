#pragma once
// The merge board's idle clocks. So far its pause rule: once the new-user
// guide is done, a return from the background after ten minutes or more asks
// for the server time again and, when the reply has been processed, offers
// the offline reward (OfflineCallback). The merge code completes the class.
#include <chrono>

#include "engine/behaviour.h"

namespace game {

class MergeIdle : public engine::Behaviour {
 public:
  // Device clock time of the last pause (set when the component is created).
  std::chrono::system_clock::time_point pausedTime;

  template <class V> void Fields(V&) {}

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  // Runs after the server time asked for on resume has been processed.
  void OfflineCallback();

  // The pause rule: whether an absence from `from` to `to` asks for the
  // offline reward. The whole span counts, days included; a span below zero
  // (the clock was set back) counts as zero.
  static bool IsLongPause(std::chrono::system_clock::time_point from, std::chrono::system_clock::time_point to);
  static constexpr std::chrono::minutes kOfflinePause{10};
};

}  // namespace game
