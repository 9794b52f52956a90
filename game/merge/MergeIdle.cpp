#include "game/merge/MergeIdle.h"

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/startup/SdkCtrl.h"

namespace game {

ENGINE_REGISTER(MergeIdle)

void MergeIdle::Awake() { pausedTime = engine::DeviceClock::Now(); }

bool MergeIdle::IsLongPause(std::chrono::system_clock::time_point from, std::chrono::system_clock::time_point to) {
  auto span = to - from;
  if (span < decltype(span)::zero()) span = decltype(span)::zero();
  return span >= kOfflinePause;
}

void MergeIdle::OnApplicationPause(bool paused) {
  if (!DataCtrl::Instance().UserGuideDone) return;
  if (paused) {
    pausedTime = engine::DeviceClock::Now();
    return;
  }
  if (!IsLongPause(pausedTime, engine::DeviceClock::Now())) return;
  SdkCtrl* sdk = SdkCtrl::Instance.get();
  if (!sdk) {
    engine::log::Warn("MergeIdle: no start-up object to ask for the server time");
    return;
  }
  engine::Ref<MergeIdle> self(this);
  sdk->GetTimeFormNet([self] {
    if (MergeIdle* idle = self.get()) idle->OfflineCallback();
  });
}

void MergeIdle::OfflineCallback() {
  // The offline pop-up decides what is paid; until it exists the request is
  // only logged.
  engine::log::Info("MergeIdle: back after a long pause, offline reward offered");
}

}  // namespace game
