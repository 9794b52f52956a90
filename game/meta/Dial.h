#pragma once
// The prize wheel: six segments (0 coins, 1 stones, 2 hearts, 3 mode tickets,
// which pays nothing, 4 big coins, 5 a character of the wheel's own set),
// opened after a run that picked up a wheel ticket (ShowDial) or from the
// main view's wheel button. Spins are paid by videos (placement Turntable),
// at most ADShowCountLimit per opening: 3 after a run, 5 less the main-view
// spins in use from the main view.
//
// Each spin first draws its segment: a pity counter guarantees a wheel
// character after 1, then 3, then every 5 spins while one is locked;
// otherwise a bag of segment numbers, built in single precision from the
// table's weights less the character share b of the ladder step, is drawn
// from uniformly. The wheel then turns `cyclesNum` full turns onto the
// segment (the absolute angle cycles x 360 + segment x 60, never reduced)
// and, when it stops, stores the draw (DialNums, the guarantee step, the
// ladder) and pays through the reward pop-up in one flush: a kill mid-spin
// consumes no guaranteed character.
//
// A video spins the wheel only while the opening it was asked from is on
// show: the skip button gives a pending video up. An empty bag (no segment
// with a share) spins to segment 0, logged. Closing after a run in which the
// player died shows the run's win panel (a won run) or loads the game scene
// again; every other close hides the wheel.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/tables/PrizeWheelList.h"
#include "game/merge/MergeOffer.h"
#include "game/meta/DropData.h"

namespace game {

class Dial : public engine::Behaviour {
 public:
  static engine::Instance<Dial> Instance;

  engine::Ref<engine::Button> Double;  // the video spin
  engine::Ref<engine::Button> Normal;  // the free spin
  engine::Ref<engine::Button> Skiped;  // closes the wheel
  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::GameObject> ProgressBG;
  std::vector<engine::Ref<engine::Image>> rewardImages;  // one per segment; the last keeps its scene picture
  engine::Ref<engine::Transform> dial;                   // the turning wheel
  engine::Ref<engine::Text> TitleLocal, DoubleTextLocal, NormalTextLocal, SkipTextLocal;
  engine::Ref<engine::Text> TipOne, TipTwo;
  bool isPause = true;       // no spin is running
  int cyclesNum = 10;
  float duration = 6;
  int rotNum = 0;            // the segment of the current spin
  int CharacterID = -1;      // secondId of the wheel character on offer
  int CharacterFirstID = 0;  // its row
  bool isShowADButton = false;
  bool isClickADButton = false;
  bool isGetChar = false;    // a character prize came from this screen (for the scene's life)
  bool isRewarded = false;
  int ADShowCount = 0;
  int ADShowCountLimit = 3;
  int targetAngle = 0;       // the last spin's angle, in degrees

  template <class V> void Fields(V& v) {
    v("Double", Double); v("Normal", Normal); v("Skiped", Skiped);
    v("Progress", Progress); v("ProgressBG", ProgressBG); v("rewardImages", rewardImages); v("dial", dial);
    v("TitleLocal", TitleLocal); v("DoubleTextLocal", DoubleTextLocal); v("NormalTextLocal", NormalTextLocal);
    v("SkipTextLocal", SkipTextLocal); v("TipOne", TipOne); v("TipTwo", TipTwo); v("duration", duration);
  }
  template <class V> static void Methods(V& v) {
    v("DoubleButtonClick", &Dial::DoubleButtonClick);
    v("NormalButtonClick", &Dial::NormalButtonClick);
    v("SkipButtonClick", &Dial::SkipButtonClick);
  }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Opens the wheel at the end of a run.
  void ShowDial();
  // The main view's refresh: a main-view opening's limit, then the spins-left text.
  void UpdateUI();
  void DoubleButtonClick();
  void NormalButtonClick();
  void SkipButtonClick();

  // The segment of the next spin (the draw is stored when the wheel stops).
  int GetRandomReward();
  // Turns the wheel onto a drawn segment; `then` runs with it when the wheel
  // stops. False (nothing happens) while a spin runs.
  bool BtnRotateDial(std::function<void(int)> then);
  // Pays segment `index` through the reward pop-up; `then` becomes the drop's
  // callback (segment 3 pays nothing and runs it at once).
  void ShowReward(int index, std::function<void()> then);
  void UpdateTip();
  void UpdateProgressUI();
  void UpdateBoard();
  void initCharacter();
  std::vector<DropData> GetCoinDropData(std::function<void()> then);
  std::vector<DropData> GetStoneDropData(std::function<void()> then);
  std::vector<DropData> GetLifeDropData(std::function<void()> then);
  std::vector<DropData> GetBigCoinsDropData(std::function<void()> then);
  std::vector<DropData> GetCharaDropData(std::function<void()> then);
  void UpdateButton();
  void HideSkipButton();
  void ShowSkipButton();

  // The bag of segment numbers for a character share `b`: for segment i < 5
  // ceil(((1 - b) x weight_i) x 100) copies, for segment 5 ceil(b x 100), each
  // product in single precision; copies of row i stand for its id - 1, and the
  // character's are 0 (coins) when `characterToCoins`. Empty (logged) for a
  // table of fewer than six rows.
  static void FillBag(const std::vector<PrizeWheelList>& rows, float b, bool characterToCoins, std::vector<int>& bag);

 private:
  engine::Routine delay(std::function<void()> callback, float seconds);
  engine::Routine waitShowSkipedButton();
  void LadderStep();
  void StoreDraw();
  void SetDoubleInteractable(bool on);
  // The continuation of a video spin's prize (the pop-up has finished with it).
  void AfterVideoPrize();
  DropData WheelDrop(DropType type, int amount, const mpz_class& coins, std::function<void()> then);
  mpz_class Coins(int row);
  int Num(int row);

  // What the current spin's draw stores when the wheel stops.
  struct Draw {
    bool pending = false;
    int dialNums = 0;
    bool guarantee = false;  // GetCharDialNum changed
    int getCharNums = 0;
    bool ladder = false;     // DialCharWeightIndex changed
    int weightIndex = 0;
  };
  Draw draw_;
  std::vector<int> bag_;
  MergeOffer videoOffer_;  // the pending video's opening; the skip gives it up
};

}  // namespace game
