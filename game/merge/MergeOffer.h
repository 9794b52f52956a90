#pragma once
// One showing of a merge pop-up's offer, paid at most once. The first grant
// (a button of the pop-up, or the close of a video asked from it) claims the
// showing; a later grant of the same showing finds it claimed and pays
// nothing. A video keeps the ticket of the showing it was asked from, so it
// can never pay a later showing, and buttons stay usable while it is
// pending (the SDK may never answer). Giving an offer up (the airdrop's
// close) claims it without paying.
#include <memory>

namespace game {

class MergeOffer {
 public:
  // A showing's claim: true once claimed. Copies share it.
  using Ticket = std::shared_ptr<bool>;

  // A new showing, unclaimed.
  void Open();
  const Ticket& Current() const { return ticket_; }
  bool IsCurrent(const Ticket& t) const { return t && t == ticket_; }
  // True the first time only (never for no showing at all).
  static bool Claim(const Ticket& t);
  bool ClaimCurrent() { return Claim(ticket_); }

 private:
  Ticket ticket_;
};

}  // namespace game
