#include "game/core/sdk/RewardedVideo.h"

#include <memory>
#include <utility>

#include "engine/ref.h"
#include "game/core/sdk/ZilManager.h"

namespace game {

namespace {

// One request's state, shared by its callbacks.
struct Request {
  RewardedVideo::Site site;
  bool hasOwner = false;
  engine::Ref<engine::Object> owner;
  std::function<void()> grant;
  std::function<void()> notGranted;
  bool flag = false;     // the granted flag
  bool granted = false;  // the grant has run
  bool done = false;     // the grant or the not-granted path has run

  bool OwnerAlive() const { return !hasOwner || owner; }

  void Grant() {
    if (done) return;
    done = granted = true;
    if (OwnerAlive() && grant) grant();
  }

  void OnShow() {
    ZilManager::Instance().ZilEventADShow(site.lev, site.adType, site.adPositon, site.adReason, site.adReasonID);
    if (site.marksPlaying) ADManager::Instance().IsPlayingAD = true;
    using G = RewardedVideo::Grant;
    if (site.grant == G::OnCloseIfShown || site.grant == G::OnCloseIfShownOrRewarded) flag = true;
  }

  void OnReward() {
    using G = RewardedVideo::Grant;
    if (site.grant == G::OnReward) Grant();
    else if (site.grant == G::OnCloseIfRewarded || site.grant == G::OnCloseIfShownOrRewarded) flag = true;
  }

  void OnClose() {
    using G = RewardedVideo::Grant;
    const bool grantsNow = site.grant == G::OnClose || (site.grant != G::OnReward && flag);
    if (!site.closeEventOnlyOnGrant || grantsNow || granted)
      ZilManager::Instance().ZilEventAdSend(site.lev, site.adType, site.adPositon, site.adReason, site.adReasonID);
    if (site.marksPlaying) ADManager::Instance().IsPlayingAD = false;
    if (grantsNow) {
      Grant();
    } else if (!done) {
      done = true;
      if (OwnerAlive() && notGranted) notGranted();
    }
  }
};

}  // namespace

void RewardedVideo::Show(engine::Object* owner, Site site, std::function<void()> grant,
                         std::function<void()> notGranted) {
  auto r = std::make_shared<Request>();
  r->site = std::move(site);
  r->hasOwner = owner != nullptr;
  r->owner = owner;
  r->grant = std::move(grant);
  r->notGranted = std::move(notGranted);
  const Site& s = r->site;

  ZilManager::Instance().ZilEventAdRequest(s.lev, s.adType, s.adPositon, s.adReason, s.adReasonID);

  ADManager::Action reward;
  if (s.grant == Grant::OnClose) reward = [] {};
  else if (s.grant != Grant::OnCloseIfShown) reward = [r] { r->OnReward(); };
  ADManager::Instance().ShowRewardAd(std::move(reward), nullptr, [r] { r->OnClose(); }, nullptr,
                                     [r] { r->OnShow(); }, nullptr, 0, {}, {}, s.code);
}

}  // namespace game
