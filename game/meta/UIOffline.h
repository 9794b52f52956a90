#pragma once
// The offline-income pop-up: pays what the merge board earned while the
// player was away (GetOfflineCoins of the offline minutes). Two ways in: the
// first menu of a launch (ShowOffline, which goes on with the menu's pop-up
// chain at once when there is nothing to offer) and a return from a long
// pause (OnBackGameOffline). Ten offline minutes or more show the offer.
// Collecting credits the coins and moves the start of the next absence to
// the server time now, with one flush; after a verified video (placement
// Offline, 105) it pays three times the shown amount. Each offer pays once:
// a video that closes after its offer was collected pays nothing.
#include <cstdint>
#include <vector>

#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UIOffline : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleLocal, doubleLocal, getLocal;  // captions, set once
  engine::Ref<engine::Text> offlineTimeText;
  engine::Ref<engine::Text> coinsText;
  mpz_class coinsAmount = 0;  // the single payout
  bool isRewarded = false;
  bool isShowADButton = false;
  bool isClickADButton = false;

  template <class V> void Fields(V& v) {
    v("titleLocal", titleLocal); v("doubleLocal", doubleLocal); v("getLocal", getLocal);
    v("offlineTimeText", offlineTimeText); v("coinsText", coinsText);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnGet", &UIOffline::OnBtnGet);
    v("OnBtnDouble", &UIOffline::OnBtnDouble);
  }

  // The captions, when the pop-up first shows.
  void Start() override;

  void ShowOffline(const std::vector<int>& offlineTime);
  void OnBackGameOffline(const std::vector<int>& offlineTime);
  void OnBtnGet();
  void OnBtnDouble();     // asks for the video of the offer on show
  void DoubleCallback();  // the video verified: three times the offer
  // Pays `coins` once per offer (a second collect of the same offer pays nothing).
  void Close(const mpz_class& coins);

  // Whether an offer shows and waits for its collect.
  bool offerOpen() const { return offerOpen_; }

 private:
  void ShowOffer(const std::vector<int>& offlineTime);
  bool offerOpen_ = false;
  uint64_t offer_ = 0;        // the offer on show (counts the offers shown)
  uint64_t videoOffer_ = 0;   // the offer the pending video was asked for
};

}  // namespace game
