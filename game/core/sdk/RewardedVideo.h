#pragma once
// The call pattern of a rewarded-video site, in one place:
//  1. the request event "gt_ad_request";
//  2. the video request with a show, a close, an error and (on most sites) a
//     reward callback, at the site's placement code;
//  3. on show: "gt_ad_show", IsPlayingAD raised (most sites), the site's own
//     show work, and on some sites the granted flag;
//  4. on reward: the granted flag, or on some sites the grant at once;
//  5. on close: "gt_ad_send", IsPlayingAD cleared, and the grant when the
//     flag is raised, otherwise the site's not-granted path.
//
//   RewardedVideo::Show(this, {.code = ADID::Sign, .lev = lev, .adPositon = "签到",
//                              .adReason = "签到三倍", .adReasonID = lev},
//                       [this] { GrantTriple(); });
//
// Each call makes one offer, and an offer pays at most once: its first
// decision (the grant, or the not-granted path) ends it, and whatever the SDK
// sends afterwards (a repeated, late or out-of-order callback) does nothing.
// Every video that is asked for ends its offer exactly once:
//  - closed: by the site's grant rule (Grant below);
//  - failed (PlayStateFailed, before or after the show): the not-granted
//    path, unless the SDK had already verified the reward, which is paid;
//    IsPlayingAD is lowered, no "gt_ad_send" is sent.
// Sites keep their buttons usable while a video is pending: pressing again
// asks for a new video, whose offer replaces the pending one (the SDK's
// callbacks now go to the new offer). A replaced offer ends as Replaced and
// calls nothing of its site; the new offer ends the site. An offer whose
// video could not be asked for (before the facade's Init, no bridge, no SDK)
// ends at once as NotAsked: the button simply does nothing.
// A callback that arrives after the site's object has been destroyed still
// sends its event and clears IsPlayingAD, but calls nothing of the site.
#include <functional>
#include <memory>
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

  // How an offer ended.
  enum class Outcome {
    Pending,     // no decision yet
    Granted,     // the grant ran (or would have: the site was gone)
    NotGranted,  // the not-granted path ran (idem)
    Replaced,    // a newer request took the SDK's callbacks; nothing of the site ran
    NotAsked,    // no video was asked for; nothing of the site ran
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
    bool marksPlaying = true;           // raise IsPlayingAD on show and clear it at the end
    bool closeEventOnlyOnGrant = false;  // "gt_ad_send" only when the video granted
    std::function<void()> onShown;      // the site's own work when the video shows (e.g. a countdown stops)
  };

  // A site's handle on its offer (copies share it; a default one is ended).
  class Offer {
   public:
    Offer() = default;
    Outcome outcome() const;
    bool Ended() const { return outcome() != Outcome::Pending; }

    struct State;  // the offer's callbacks and flags (RewardedVideo.cpp)
    explicit Offer(std::shared_ptr<const State> s) : state_(std::move(s)) {}

   private:
    std::shared_ptr<const State> state_;
  };

  // Runs the pattern for `site`. `owner` is the site's component or object
  // (null: the site outlives every video). `grant` is the site's reward;
  // `notGranted`, if given, runs when the video ends without granting.
  static Offer Show(engine::Object* owner, Site site, std::function<void()> grant,
                    std::function<void()> notGranted = {});
};

}  // namespace game
