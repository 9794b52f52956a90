#pragma once
// The sign-in tab of the daily panel: a board of L day slots (L = the count
// of rewardImages) that pays one reward per server calendar day. Claim d
// (DailyReward, from 0) pays row d of the sign-in table while rows remain and
// the stones of row n - 2 after that; the board shows cycle DailyReward div L
// with today's slot DailyReward mod L. The video (placement Sign, 102) claims
// today's reward tripled.
//
// Each day pays once: a claim is made only while CanSignIn holds and today's
// drop is on the board; the video pays only if it is still the claim it was
// asked for (a plain claim while it was pending leaves its close nothing to
// pay). A claim's drop, the new DailyReward and LastSignInTime reach the disk
// in one flush. A table shorter than the board, or than 2 rows, is logged
// and offers no claim.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/meta/DropData.h"

namespace game {

class UIDaily : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> btnGet;  // the claim button; it moves onto today's slot
  engine::Ref<engine::Text> getLocal, getDoubleLocal;  // captions of the claim and video buttons
  std::vector<engine::Ref<engine::Image>> rewardImages;  // one per slot: the board's length
  std::vector<engine::Ref<engine::Text>> daysLocal;      // per slot: the day caption
  std::vector<engine::Ref<engine::GameObject>> selected;  // per slot: the today marker
  std::vector<engine::Ref<engine::GameObject>> signed_;   // per slot: the claimed marker ("signed")
  std::vector<engine::Ref<engine::GameObject>> days;      // per slot: the background (an image)
  std::vector<engine::Ref<engine::Text>> rewardAmounts;   // per slot: the amount label
  std::vector<engine::Sprite> bgSprites;  // [0] plain slot, [1] today's slot, [2] a future character day
  std::vector<DropData> dropList;         // today's claim: empty or one drop
  DropData info;                          // the drop being built for today
  bool isRewrad = false;                  // the current video has paid out

  template <class V> void Fields(V& v) {
    v("btnGet", btnGet); v("getLocal", getLocal); v("getDoubleLocal", getDoubleLocal);
    v("rewardImages", rewardImages); v("daysLocal", daysLocal); v("selected", selected);
    v("signed", signed_); v("days", days); v("rewardAmounts", rewardAmounts); v("bgSprites", bgSprites);
  }
  template <class V> static void Methods(V& v) {
    v("BtnDaily", &UIDaily::BtnDaily);
    v("BtnGet", &UIDaily::BtnGet);
    v("DoubleBtnGet", &UIDaily::DoubleBtnGet);
  }

  void Start() override;  // the button captions

  // Lays the board out and prepares today's claim (dropList).
  void ShowRewardList();
  void BtnDaily() { ShowRewardList(); }
  void BtnGet();        // claims today's reward
  void DoubleBtnGet();  // asks for the video of today's claim
  // The video's close: today's reward tripled, if the video paid out and
  // its claim is still open.
  void DoubleCallback();

  // Today's reward (written into `info`): a STONE drop of row d's stones, or
  // row d's item; the stones of row n - 2 once every row has been claimed.
  DropData GetDailyRewardInfo();
  // The `id` of the first row with `secondId` in the list of a row type
  // (2 tanks, 3 characters, 4 motions, 5 scenes); 0 when none or another type.
  static int GetDailyRewardId(int type, int secondId);

  // Whether the board can be laid out from the table: at least as many rows
  // as slots and at least 2, and every per-slot list as long as the board.
  bool BoardFits() const;

 private:
  bool ClaimOpen();
  void Claim(const std::vector<DropData>& list);
  void LayOutSlot(int i, int day, int today, bool canSign);
  int videoClaim_ = -1;  // DailyReward when the pending video was asked for
};

}  // namespace game
