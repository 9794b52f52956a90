#include "game/core/sdk/QuarlyADManager.h"

#include <utility>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/sdk.h"
#include "game/core/rules/DailyTaskType.h"
#include "game/core/services/UtilsCtrl.h"

namespace game {

engine::Instance<QuarlyADManager> QuarlyADManager::Instance;

ENGINE_REGISTER(QuarlyADManager)

namespace {

// The callbacks the SDK addresses to the bridge component's object.
const char* const kCallbacks[] = {
    "LoadStateLoading", "LoadStateFailed", "LoadStateCached", "LoadStatePlaying",
    engine::sdk_callback::PlayStateSuccess, engine::sdk_callback::PlayStateRewardVerify,
    engine::sdk_callback::PlayStateEnd, engine::sdk_callback::PlayStateClose,
    engine::sdk_callback::PlayStateFailed,
};

// Runs a one-shot callback: it is taken out of its slot first, so it cannot
// run twice and may itself store a new one (a new request).
void RunOnce(std::function<void()>& slot) {
  std::function<void()> fn = std::move(slot);
  slot = nullptr;
  if (fn) fn();
}

void RunLoadState(const std::function<void(const std::string&)>& fn, const std::string& msg) {
  if (fn) fn(msg);
}

}  // namespace

void QuarlyADManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(this);  // only the component; its object stays
    return;
  }
  Instance = this;
  _ajc = engine::SdkBridge::GetInstance();
  for (const char* cb : kCallbacks) engine::SdkBridge::SetReceiver(cb, gameObject()->name);
}

void QuarlyADManager::Start() {
  if (Instance.get() != this) return;  // a later copy on its way out
  engine::DontDestroyOnLoad(gameObject());
}

void QuarlyADManager::ShowAD(int code) {
  if (!_ajc) return;
  _ajc->ShowRewardAd(std::to_string(code));
}

void QuarlyADManager::SendEvent(const std::string& eventName, const std::string& json) {
  if (!_ajc) return;
  _ajc->SendEvent(eventName, json);
}

void QuarlyADManager::FetchABConfig() {
  if (!_ajc) return;
  _ajc->FetchABConfig();
}

void QuarlyADManager::LoadStateLoading(const std::string& msg) { RunLoadState(LoadStateLoadingEvent, msg); }
void QuarlyADManager::LoadStateFailed(const std::string& msg) { RunLoadState(LoadStateFailedEvent, msg); }
void QuarlyADManager::LoadStateCached(const std::string& msg) { RunLoadState(LoadStateCachedEvent, msg); }
void QuarlyADManager::LoadStatePlaying(const std::string& msg) { RunLoadState(LoadStatePlayingEvent, msg); }

void QuarlyADManager::PlayStateSuccess(const std::string& /*msg*/) { RunOnce(PlayStateSuccessEvent); }

void QuarlyADManager::PlayStateRewardVerify(const std::string& msg) {
  engine::log::Info("广告奖励发放 " + msg);
  RunOnce(PlayStateRewardVerifyEvent);
}

void QuarlyADManager::PlayStateClose(const std::string& msg) {
  engine::log::Info("广告关闭 " + msg);
  // The video is over: the set is cleared before the close callback runs, so
  // a request made from inside it stays pending.
  std::function<void()> close = std::move(PlayStateCloseEvent);
  ClearPlayState();
  if (close) close();
  UtilsCtrl::AddDailyTaskTime(DailyTaskType::LookAd, 1);
}

void QuarlyADManager::PlayStateEnd(const std::string& msg) {
  engine::log::Info("广告播放结束 " + msg);
  RunOnce(PlayStateEndEvent);
}

void QuarlyADManager::PlayStateFailed(const std::string& msg) {
  engine::log::Info("广告播放失败 " + msg);
  std::function<void()> failed = std::move(PlayStateFailedEvent);
  ClearPlayState();
  if (failed) failed();
}

void QuarlyADManager::ClearPlayState() {
  PlayStateSuccessEvent = nullptr;
  PlayStateFailedEvent = nullptr;
  PlayStateEndEvent = nullptr;
  PlayStateCloseEvent = nullptr;
  PlayStateRewardVerifyEvent = nullptr;
}

}  // namespace game
