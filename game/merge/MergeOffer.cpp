/*
 * Gives each showing its own shared flag, which the first claim sets.
 */
#include "game/merge/MergeOffer.h"

namespace game {

void MergeOffer::Open() { ticket_ = std::make_shared<bool>(false); }

bool MergeOffer::Claim(const Ticket& t) {
  if (!t || *t) return false;
  *t = true;
  return true;
}

}  // namespace game
