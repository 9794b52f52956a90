#pragma once
// The bridge component: the game's end of the publisher SDK's bridge class.
// It holds the bridge instance, makes every outgoing call (A/B configuration,
// rewarded video, analytics event) and receives the SDK's callbacks, which
// arrive as messages addressed to this component's object.
//
// The first bridge component created is the one the game uses and it survives
// scene loads; a later one removes itself. Without a bridge instance (no SDK on
// this device) every outgoing call is skipped.
//
// One rewarded video is pending at a time: a request (ADManager::ShowRewardAd)
// writes its five callbacks here, replacing any earlier set. Each callback runs
// at most once, and once the video has closed or failed the whole set is
// cleared, so a repeated or late message from the SDK grants nothing again.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/instance.h"

namespace engine {
class SdkBridge;
}

namespace game {

class QuarlyADManager : public engine::Behaviour {
 public:
  // The first bridge component created (empty once it is destroyed).
  static engine::Instance<QuarlyADManager> Instance;

  // Load-state callbacks; nothing in the game sets them.
  std::function<void(const std::string&)> LoadStateFailedEvent;
  std::function<void(const std::string&)> LoadStateLoadingEvent;
  std::function<void(const std::string&)> LoadStateCachedEvent;
  std::function<void(const std::string&)> LoadStatePlayingEvent;

  // The bridge instance, obtained when the component is created; null when
  // the SDK is unavailable.
  engine::SdkBridge* _ajc = nullptr;

  // The pending rewarded video's callbacks.
  std::function<void()> PlayStateSuccessEvent;       // shown
  std::function<void()> PlayStateFailedEvent;        // could not be shown
  std::function<void()> PlayStateEndEvent;           // played to its end
  std::function<void()> PlayStateCloseEvent;         // closed
  std::function<void()> PlayStateRewardVerifyEvent;  // reward earned

  void Awake() override;
  void Start() override;

  // Outgoing calls (each skipped while there is no bridge instance).
  void ShowAD(int code);  // "ShowRewardAd" with the code as decimal text
  void SendEvent(const std::string& eventName, const std::string& json);
  void FetchABConfig();

  // Callbacks of the SDK (one text argument, only logged).
  void LoadStateLoading(const std::string& msg);
  void LoadStateFailed(const std::string& msg);
  void LoadStateCached(const std::string& msg);
  void LoadStatePlaying(const std::string& msg);
  void PlayStateSuccess(const std::string& msg);
  void PlayStateRewardVerify(const std::string& msg);
  void PlayStateClose(const std::string& msg);
  void PlayStateEnd(const std::string& msg);
  void PlayStateFailed(const std::string& msg);

  template <class V> static void Methods(V& v) {
    v("LoadStateLoading", &QuarlyADManager::LoadStateLoading);
    v("LoadStateFailed", &QuarlyADManager::LoadStateFailed);
    v("LoadStateCached", &QuarlyADManager::LoadStateCached);
    v("LoadStatePlaying", &QuarlyADManager::LoadStatePlaying);
    v("PlayStateSuccess", &QuarlyADManager::PlayStateSuccess);
    v("PlayStateRewardVerify", &QuarlyADManager::PlayStateRewardVerify);
    v("PlayStateClose", &QuarlyADManager::PlayStateClose);
    v("PlayStateEnd", &QuarlyADManager::PlayStateEnd);
    v("PlayStateFailed", &QuarlyADManager::PlayStateFailed);
  }

 private:
  // Drops the pending set (the video is over).
  void ClearPlayState();
};

}  // namespace game
