#pragma once
// The call pattern of a rewarded-video site, in one place:
//  1. the request event "gt_ad_request";
//  2. the video request with a show, a close and (on most sites) a reward
//     callback, at the site's placement code;
//  3. on show: "gt_ad_show", IsPlayingAD raised (most sites), and on some
//     sites the granted flag;
//  4. on reward: the granted flag, or on some sites the grant at once;
//  5. on close: "gt_ad_send", IsPlayingAD cleared, and the grant when the
//     flag is raised (or the site's not-granted path).
//
//   RewardedVideo::Show(this, {.code = ADID::Sign, .lev = lev, .adPositon = "签到",
//                              .adReason = "签到三倍", .adReasonID = lev},
//                       [this] { GrantTriple(); });
//
// Each request starts with its granted flag cleared and grants at most once.
// A callback that arrives after the site's object has been destroyed still
// sends its event and clears IsPlayingAD, but calls nothing of the site.
#include <functional>
#include <string>

#include "game/core/sdk/ADManager.h"

namespace engine {
class Object;
}

namespace game {

class RewardedVideo {
 public:
  // Where a site grants.
  enum class Grant {
    OnCloseIfRewarded,         // the reward callback raises the flag; the close grants if it is raised
    OnCloseIfShown,            // no reward callback; the show callback raises the flag
    OnCloseIfShownOrRewarded,  // both callbacks raise the flag
    OnReward,                  // the reward callback grants at once
    OnClose,                   // the close always grants (the reward callback does nothing)
  };

  struct Site {
    ADID code = ADID::Relive;
    // The analytics values of the site's request, show and close events.
    int lev = 0;
    std::string adType = "激励视频";
    std::string adPositon;
    std::string adReason;
    int adReasonID = 0;
    Grant grant = Grant::OnCloseIfRewarded;
    bool marksPlaying = true;           // raise IsPlayingAD on show and clear it on close
    bool closeEventOnlyOnGrant = false;  // "gt_ad_send" only when the video granted
  };

  // Runs the pattern for `site`. `owner` is the site's component or object
  // (null: the site outlives every video). `grant` is the site's reward;
  // `notGranted`, if given, runs when the video closes without granting.
  static void Show(engine::Object* owner, Site site, std::function<void()> grant,
                   std::function<void()> notGranted = {});
};

}  // namespace game
