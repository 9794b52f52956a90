/*
 * Opens, pays and closes the offers of the merge pop-ups, each tied to the ticket of its showing.
 */
#include "game/merge/MergePopup.h"

#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"

namespace game {

void MergePopup::ShowOffer() {
  offer_.Open();
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(false);
  gameObject()->SetActive(true);
}

bool MergePopup::Pay(const MergeOffer::Ticket& t, const std::function<void()>& pay) {
  // Claimed before paying, so a second grant arriving while pay runs is refused.
  if (!MergeOffer::Claim(t)) return false;
  pay();
  // A late payment for an earlier showing leaves the newer one open.
  if (offer_.IsCurrent(t)) HideOffer();
  return true;
}

void MergePopup::HideOffer() {
  gameObject()->SetActive(false);
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(true);
}

void MergePopup::AskVideo(ADID code, const std::string& position, const std::string& reason,
                          std::function<void(const MergeOffer::Ticket&)> grant) {
  // The ticket is captured when the video is asked for, not when it ends.
  MergeUI::AskVideo(this, &isRewrad, code, position, reason,
                    [ticket = offer_.Current(), grant = std::move(grant)] { grant(ticket); });
}

}  // namespace game
