#pragma once
// What the merge board's pop-ups share: each showing is one offer
// (MergeOffer) shown over the board with the board's stage effect hidden,
// and every way out (a payment, a video's grant, a close) shows the effect
// again. Their videos follow one pattern: the request event, `isRewrad`
// lowered, the video at the site's placement with a show and a close
// callback; the show raises `isRewrad`, the close grants once the video has
// shown (RewardedVideo::Grant::OnCloseIfShown), and the grant pays the
// showing the video was asked from, unless that showing was paid already.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "game/core/sdk/ADManager.h"
#include "game/merge/MergeOffer.h"

namespace game {

class MergePopup : public engine::Behaviour {
 public:
  bool isRewrad = false;  // the pending video reported showing

 protected:
  // A new showing: the stage effect hidden, the pop-up shown.
  void ShowOffer();
  // Pays showing `t` once: claims it, runs `pay`, then closes the pop-up if
  // it still shows `t`. False, with nothing run, when `t` was paid or given
  // up already.
  bool Pay(const MergeOffer::Ticket& t, const std::function<void()>& pay);
  // The pop-up hidden and the stage effect shown again.
  void HideOffer();
  // The video pattern for the current showing; `grant` gets that showing's
  // ticket, to Pay.
  void AskVideo(ADID code, const std::string& position, const std::string& reason,
                std::function<void(const MergeOffer::Ticket&)> grant);

  MergeOffer offer_;
};

}  // namespace game
