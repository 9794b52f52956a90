/*
 * Turns a request for a rewarded video into a call on the bridge component. checkInit gates the
 * request first, then the callbacks move into the bridge's event slots and ShowAD gets the
 * placement code. The slots hold one set of callbacks, so the latest request owns them.
 */
#include "game/core/sdk/ADManager.h"

#include <utility>

#include "engine/instance.h"
#include "engine/log.h"
#include "engine/sdk.h"
#include "game/core/sdk/QuarlyADManager.h"

namespace game {

ADManager& ADManager::Instance() { return engine::Singleton<ADManager>(); }

ADManager::ADManager()
    : RewardCodeIDIOS("945210337"),
      RewardCodeIDAndroid("945210338"),
      FullScreenCodeIDIOS("945210341"),
      FullScreenCodeIDAndroid("945210342") {}

void ADManager::Init() { isInit = true; }

bool ADManager::checkInit() {
  if (!isInit) {
    // A fresh bridge instance each time: the bridge component may not exist yet.
    if (engine::SdkBridge* sdk = engine::SdkBridge::GetInstance()) sdk->CheckPermissions();
  }
  isCheckPlayVideo = true;
  return isInit;
}

bool ADManager::ShowRewardAd(Action reward, Action compelte, Action close, Action error, Action show,
                             Action /*barClick*/, int /*rewardAmount*/, const std::string& /*userName*/,
                             const std::string& /*rewardName*/, ADID gameSlotId) {
  if (!checkInit()) return false;
  // Looked up for each request. With no bridge the request ends before the slots are touched, so
  // the callbacks of an earlier one stay in place.
  QuarlyADManager* bridge = QuarlyADManager::Instance;
  if (!bridge) {
    engine::log::Warn("rewarded video " + std::to_string(static_cast<int>(gameSlotId)) +
                      ": no bridge component in the scene; nothing is shown");
    return false;
  }
  // The slots are filled before ShowAD, so an answer that arrives during that call already finds
  // this request's callbacks. An empty action clears its slot.
  bridge->PlayStateSuccessEvent = std::move(show);
  bridge->PlayStateRewardVerifyEvent = std::move(reward);
  bridge->PlayStateCloseEvent = std::move(close);
  bridge->PlayStateEndEvent = std::move(compelte);
  bridge->PlayStateFailedEvent = std::move(error);
  bridge->ShowAD(static_cast<int>(gameSlotId));
  return bridge->_ajc != nullptr;
}

void ADManager::ShowFullScreenVideoAd(Action compelte, Action, Action, Action, Action, Action) {
  // Kept only while checkInit answers false; once initialised, an action kept earlier stays as it
  // is.
  if (!checkInit()) lastCheckPlaySuccessAction = std::move(compelte);
}

void ADManager::LoadFullScreenVideoAd(Action, std::function<void(int)>, Action) {}

void ADManager::ShowNativeNannerAd() { checkInit(); }

void ADManager::ShowNativeIntersititialAd(Action) {}

void ADManager::ResetCheckPlayAction() { lastCheckPlaySuccessAction = nullptr; }

}  // namespace game
