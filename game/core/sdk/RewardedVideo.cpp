#include "game/core/sdk/RewardedVideo.h"

#include <memory>
#include <utility>

#include "engine/instance.h"
#include "engine/ref.h"
#include "game/core/sdk/ZilManager.h"

namespace game {

using G = RewardedVideo::Grant;
using O = RewardedVideo::Outcome;

// One offer's state, shared by its callbacks and the site's handle.
struct RewardedVideo::Offer::State {
  Site site;
  bool hasOwner = false;
  engine::Ref<engine::Object> owner;
  std::function<void()> grant;
  std::function<void()> notGranted;
  bool shown = false;     // the show callback ran (and raised IsPlayingAD)
  bool flag = false;      // the granted flag
  bool rewarded = false;  // the SDK verified the reward
  bool over = false;      // the video is over: nothing the SDK sends counts any more
  Outcome outcome = O::Pending;

  bool OwnerAlive() const { return !hasOwner || owner; }

  // The offer's one decision; later ones do nothing.
  void Decide(Outcome o) {
    if (outcome != O::Pending) return;
    outcome = o;
    std::function<void()> fn = std::move(o == O::Granted ? grant : notGranted);
    grant = notGranted = nullptr;
    if (OwnerAlive() && fn) fn();
  }

  void End();

  // Ends the offer without a decision of the site's (keeps one already made).
  void EndWithout(Outcome o) {
    if (over) return;
    End();
    if (outcome == O::Pending) outcome = o;
  }

  void OnShow() {
    if (over || shown) return;
    shown = true;
    ZilManager::Instance().ZilEventADShow(site.lev, site.adType, site.adPositon, site.adReason, site.adReasonID);
    if (site.marksPlaying) ADManager::Instance().IsPlayingAD = true;
    if (site.grant == G::OnCloseIfShown || site.grant == G::OnCloseIfShownOrRewarded) flag = true;
    if (OwnerAlive() && site.onShown) site.onShown();
  }

  void OnReward() {
    if (over) return;
    rewarded = true;
    if (site.grant == G::OnReward) Decide(O::Granted);
    else if (site.grant == G::OnCloseIfRewarded || site.grant == G::OnCloseIfShownOrRewarded) flag = true;
  }

  void OnClose() {
    if (over) return;
    const bool grants = site.grant == G::OnClose || (site.grant != G::OnReward && flag);
    const bool paid = outcome == O::Granted || (outcome == O::Pending && grants);
    if (!site.closeEventOnlyOnGrant || paid)
      ZilManager::Instance().ZilEventAdSend(site.lev, site.adType, site.adPositon, site.adReason, site.adReasonID);
    End();
    Decide(grants ? O::Granted : O::NotGranted);
  }

  // A failed video pays only a reward the SDK has already verified.
  void OnFail() {
    if (over) return;
    End();
    Decide(rewarded ? O::Granted : O::NotGranted);
  }
};

namespace {

// The offer whose callbacks the bridge holds, in the running world.
struct CurrentOffer {
  std::weak_ptr<RewardedVideo::Offer::State> state;
};

CurrentOffer& Current() { return engine::Singleton<CurrentOffer>(); }

}  // namespace

void RewardedVideo::Offer::State::End() {
  over = true;
  if (site.marksPlaying && shown) ADManager::Instance().IsPlayingAD = false;
  std::weak_ptr<State>& current = Current().state;
  if (current.lock().get() == this) current.reset();
}

RewardedVideo::Outcome RewardedVideo::Offer::outcome() const { return state_ ? state_->outcome : O::NotAsked; }

RewardedVideo::Offer RewardedVideo::Show(engine::Object* owner, Site site, std::function<void()> grant,
                                         std::function<void()> notGranted) {
  auto r = std::make_shared<Offer::State>();
  r->site = std::move(site);
  r->hasOwner = owner != nullptr;
  r->owner = owner;
  r->grant = std::move(grant);
  r->notGranted = std::move(notGranted);
  const Site& s = r->site;

  ZilManager::Instance().ZilEventAdRequest(s.lev, s.adType, s.adPositon, s.adReason, s.adReasonID);

  // Held across the request: the bridge drops the earlier offer's callbacks.
  std::shared_ptr<Offer::State> before = Current().state.lock();
  ADManager::Action reward;
  if (s.grant != Grant::OnCloseIfShown) reward = [r] { r->OnReward(); };
  const bool asked = ADManager::Instance().ShowRewardAd(std::move(reward), nullptr, [r] { r->OnClose(); },
                                                        [r] { r->OnFail(); }, [r] { r->OnShow(); }, nullptr, 0,
                                                        {}, {}, s.code);
  if (!asked) {
    r->EndWithout(O::NotAsked);
    return Offer(r);
  }
  if (before) before->EndWithout(O::Replaced);
  Current().state = r;
  return Offer(r);
}

}  // namespace game
