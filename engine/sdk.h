#pragma once
// The publisher SDK's bridge class, as the game reaches it: outgoing calls
// with text arguments, and callbacks that come back as engine messages (a
// method name and one text argument) to named objects, on later frames.
//
//   engine::SdkBridge::SetReceiver("ABConfigFetched", gameObject()->name);
//   if (auto* sdk = engine::SdkBridge::GetInstance()) sdk->FetchABConfig();
//
// On this machine a stand-in answers as the settings "sdk.*" say and appends
// every outgoing call to the data folder's sdk.jsonl.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SdkBridge {
 public:
  virtual ~SdkBridge() = default;

  // The bridge instance; null when the SDK is absent ("sdk.available" false).
  static SdkBridge* GetInstance();

  // Asks for the A/B configuration: answered once with "ABConfigFetched".
  virtual void FetchABConfig() = 0;
  virtual void CheckPermissions() = 0;
  // Plays a rewarded video for a placement code ("101"); answered with the
  // "PlayState..." callbacks.
  virtual void ShowRewardAd(const std::string& placement) = 0;
  // An analytics event: its name and a JSON object as text.
  virtual void SendEvent(const std::string& eventName, const std::string& paramsJson) = 0;

  // Where the SDK addresses a callback: the active object called `objectName`
  // receives the message `method` (the callback's own name when empty). A
  // callback with no receiver is dropped with a warning.
  static void SetReceiver(const std::string& callback, const std::string& objectName,
                          const std::string& method = {});
};

// The callbacks the SDK sends.
namespace sdk_callback {
inline constexpr const char* ABConfigFetched = "ABConfigFetched";
inline constexpr const char* PlayStateSuccess = "PlayStateSuccess";          // the video is shown
inline constexpr const char* PlayStateRewardVerify = "PlayStateRewardVerify";  // the reward is earned
inline constexpr const char* PlayStateEnd = "PlayStateEnd";                  // played to its end
inline constexpr const char* PlayStateClose = "PlayStateClose";              // closed (always last)
inline constexpr const char* PlayStateFailed = "PlayStateFailed";            // could not be shown
}  // namespace sdk_callback

// The desktop stand-in of the running world.
//  - FetchABConfig: "ABConfigFetched" with "sdk.ab_config" after "sdk.ab_delay"
//    seconds of game time (never when ab_config is null).
//  - ShowRewardAd, by "sdk.video", one callback a frame from the next frame on:
//    reward: Success, RewardVerify, End, Close; close: Success, Close;
//    fail: Failed; ask: Success, then the window's video overlay decides
//    (watched: RewardVerify, End, Close; closed: Close); headless, with no
//    overlay, "ask" is "reward". The first callback after Success waits until
//    "sdk.video_delay" seconds of game time have passed since the show (0: the
//    next frame), so a script can act while a video is pending. Each
//    callback's argument is the placement code.
class SdkStandIn final : public SdkBridge {
 public:
  struct Call {
    int64_t frame = 0;
    double time = 0;
    std::string call;
    std::vector<std::string> args;
  };
  // The window's video overlay: shows the video of a placement and calls
  // `finish(true)` when it was watched to the end, `finish(false)` when closed.
  using VideoOverlay = std::function<void(const std::string& placement, std::function<void(bool watched)> finish)>;

  // The running world's stand-in (there even when the SDK is set as absent).
  static SdkStandIn& Current();
  static void SetVideoOverlay(VideoOverlay overlay);

  void FetchABConfig() override;
  void CheckPermissions() override;
  void ShowRewardAd(const std::string& placement) override;
  void SendEvent(const std::string& eventName, const std::string& paramsJson) override;

  // Every outgoing call of this world, oldest first (also when no data folder is open).
  const std::vector<Call>& calls() const { return calls_; }
  // Records a call (appends its sdk.jsonl line).
  void Record(const std::string& call, std::vector<std::string> args);

 private:
  std::vector<Call> calls_;
};

}  // namespace engine
