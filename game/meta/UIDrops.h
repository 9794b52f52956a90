#pragma once
// The reward pop-up: every reward of the meta screens passes here. A list of
// drops becomes its queue; the head is on show with its picture and text and
// is credited the moment it is shown, so a reward its producer has already
// marked as claimed is never lost to a kill while the pop-up is open. The
// collect button takes the head and shows the next one; the video button
// (stones, coins, mode plays) pays two more shares of the drop on show, and
// the use button (characters) puts the character into use. After the last
// collect the pop-up hides and the menu's chain goes on (CheckDropList).
//
// What one drop pays in all:   without the video   with the video
//   COIN, BIGCOINS              1 x Amount          3 x Amount
//   FREECOIN                    1 x Amount          (no video)
//   STONE                       1 x amount          3 x amount
//   MODE                        k to each mode      3k to each mode
//   LIFE                        amount hearts       (no video)
//   CHARACTER                   unlocked            (no video)
// (k: half the `num` of the prize wheel's row 3, rounded down.)
//
// A list that arrives while drops are queued joins the queue behind them.
// A video pays for the drop it was asked for, once: a close that comes after
// that drop was collected pays and collects nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/meta/DropData.h"

namespace game {

class UIDrops : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleLocal, getLocal, doubleLocal;  // captions, set when the pop-up first starts
  engine::Ref<engine::GameObject> btnDouble;  // the video button
  engine::Ref<engine::GameObject> UseButton;  // the use button; its first child carries the caption
  engine::Ref<engine::Transform> rewardObject;  // holder of the drop's picture
  engine::Ref<engine::Text> rewardAmount;     // the drop's text

  std::vector<DropData> drops;  // the queue; its head is on show
  float speed = 0;              // degrees per frame of the coin picture's spin
  bool canRotate = false;
  bool isRewarded = false;      // the video of the current double has paid out
  bool isShowADButton = false;  // the drop on show offered the video...
  bool isClickADButton = false;  // ...and the player pressed it (the collect's analytics)

  template <class V> void Fields(V& v) {
    v("titleLocal", titleLocal); v("getLocal", getLocal); v("doubleLocal", doubleLocal);
    v("btnDouble", btnDouble); v("UseButton", UseButton);
    v("rewardObject", rewardObject); v("rewardAmount", rewardAmount);
  }
  template <class V> static void Methods(V& v) {
    v("BtnGet", &UIDrops::BtnGet);
    v("UseGet", &UIDrops::UseGet);
    v("BtnDouble", &UIDrops::BtnDouble);
  }

  void Start() override;   // captions and the spin speed
  void Update() override;  // the spin

  // Shows the head of `list`; with isBegin the list becomes the queue (or,
  // while drops are queued, joins it behind them without a new show).
  void ShowDrop(const std::vector<DropData>& list, bool isBegin);
  void BtnGet();      // collects the head, shows the next or closes
  void UseGet();      // the character of the head into use, then collects
  void BtnDouble();   // asks for the video of the drop on show
  // After the video paid out: the two extra shares of the drop it was asked
  // for, then the collect. Nothing once that drop has been collected.
  void DoubleCallback();

  // The prize wheel's row whose `num` the mode plays are counted from.
  static constexpr size_t kModeWheelRow = 3;
  // What a MODE drop adds to each mode's plays: the row's num div 2.
  static int ModePlays();

 private:
  void ShowHead();
  void ClearPicture();
  void PlacePicture(engine::GameObject* picture, const engine::Vector3& position, float scale);
  engine::GameObject* ImagePicture(const engine::Sprite& sprite);
  void SetText(const std::string& text);
  void Credit(const DropData& d);
  uint64_t HeadSerial() const { return serials_.empty() ? 0 : serials_.front(); }
  void Enqueue(const std::vector<DropData>& list);

  std::vector<uint64_t> serials_;  // one per queued drop: which drop is which
  uint64_t nextSerial_ = 1;
  uint64_t shownSerial_ = 0;       // the drop whose show (and credit) has run
  uint64_t doubleSerial_ = 0;      // the drop the pending video was asked for
  std::vector<engine::GameObject*> children_;  // scratch of ClearPicture
};

}  // namespace game
