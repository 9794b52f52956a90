/*
 * Runs the wheel screen from opening to close. A button starts BtnRotateDial, which draws the
 * segment through GetRandomReward before the wheel moves, keeps what must be saved in draw_, and
 * turns the wheel; when it stops, StoreDraw writes the draw and ShowReward builds the drop.
 * isPause is the gate shared by the spin, video and skip paths: it is false from the draw until
 * the wheel stops. The spin counters and the ladder index live in the data store and change at the
 * draw, ahead of their saved copies.
 */
#include "game/meta/Dial.h"

#include <cmath>
#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<Dial> Dial::Instance;

ENGINE_REGISTER(Dial)

namespace {

using D = DataObject;

constexpr int kSegments = 6;
// Also the first row of the share ladder: row 5 + DialCharWeightIndex holds the character share in
// use, so the table may be longer than the six segments.
constexpr int kCharacterSegment = 5;
constexpr int kEmptySegment = 3;     // the mode tickets: no drop
constexpr int kMainViewSpins = 5;    // the main view's spins in any four hours
constexpr float kSkipDelay = 0.8f;
constexpr int kMinCoins = 2000;
constexpr int kGameScene = 2;    // the menu and the run
const char* const kPosition = "转盘页面";
const char* const kAdPosition = "转盘抽奖";

void PlaySfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(type);
}

const std::vector<PrizeWheelList>& Rows() { return DataCtrl::Instance().PrizeWheelLists; }

// Bounds-checked access to the table; callers must handle null. The pointer goes into the store's
// own vector, so use it at once and don't keep it.
const PrizeWheelList* Row(int i) {
  const std::vector<PrizeWheelList>& rows = Rows();
  if (i >= 0 && i < static_cast<int>(rows.size())) return &rows[static_cast<size_t>(i)];
  engine::log::Warn("Dial: the wheel table has no row " + std::to_string(i) + " (" + std::to_string(rows.size()) +
                    " rows)");
  return nullptr;
}

}  // namespace

// ---- creation and openings ----------------------------------------------------

void Dial::Awake() {
  Instance = this;
  const UIRewads* registry = UIRewads::Instance.get();
  // Written as i + 1 < size rather than i < size - 1, so that an empty list doesn't wrap around to
  // a huge unsigned bound.
  for (size_t i = 0; i + 1 < rewardImages.size(); ++i)
    if (engine::Image* image = rewardImages[i].get())
      if (const engine::Sprite* s =
              registry ? UIRewads::At(registry->PrizeWheelSprites, static_cast<int>(i), "PrizeWheelSprites") : nullptr)
        image->sprite = *s;
  initCharacter();
}

void Dial::OnEnable() {
  // A main-view opening: the limit as the main view counts the spins now,
  // and the tips for it.
  if (!DataCtrl::Instance().isMainViewOpenDial) return;
  UpdateUI();
  UpdateTip();
}

void Dial::Start() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(TitleLocal, texts.DialTitle);
  MergeUI::SetText(DoubleTextLocal, texts.DialADLottery);
  MergeUI::SetText(NormalTextLocal, texts.DialLottery);
  MergeUI::SetText(SkipTextLocal, texts.skip);
  StartRoutine("waitShowSkipedButton", waitShowSkipedButton());
}

// Puts the screen in its opening state: video button shown, free and skip buttons hidden, advert
// flags reset for the report made on closing. The skip button comes back after kSkipDelay.
void Dial::ShowDial() {
  DataCtrl& data = DataCtrl::Instance();
  if (data.CurrentMode == 1)
    if (GameManager* gm = GameManager::_instance.get()) gm->EndlessGameOverUILightChangeToDirecLight();
  // With 2 main-view spins in use the limit is 5 - 2 = 3. Any other opening keeps the limit it
  // already has. This must come before UpdateTip, which prints limit less count.
  if (data.isMainViewOpenDial) ADShowCountLimit = kMainViewSpins - data.mainViewOpenDialRotateAmount;
  PlaySfx(AudioSFXType::GET);
  PlaySfx(AudioSFXType::DROP);
  UpdateTip();
  const int lev = MergeBase::Lev();
  ZilManager::Instance().ZilEventAdButtonShow(lev, "激励视频", kAdPosition, kPosition, lev);
  isShowADButton = true;
  isClickADButton = false;
  if (engine::Button* b = Normal.get()) b->gameObject()->SetActive(false);
  HideSkipButton();
  if (engine::Button* b = Double.get()) b->gameObject()->SetActive(true);
  gameObject()->SetActive(true);
  // Start begins a routine of the same name, so it is stopped first: one showing stays pending,
  // timed from this opening.
  StopRoutine("waitShowSkipedButton");
  StartRoutine("waitShowSkipedButton", waitShowSkipedButton());
}

void Dial::UpdateUI() {
  DataCtrl& data = DataCtrl::Instance();
  if (data.isMainViewOpenDial) ADShowCountLimit = kMainViewSpins - data.mainViewOpenDialRotateAmount;
  // Spins left are the limit less those made in this opening: a limit of 3 after 1 spin shows 2.
  MergeUI::SetText(TipTwo, "剩余<color=#FF5B5B><size=20>" + std::to_string(ADShowCountLimit - ADShowCount) +
                               "</size></color>次抽奖机会");
}

// ---- the draw -------------------------------------------------------------------

void Dial::FillBag(const std::vector<PrizeWheelList>& rows, float b, bool characterToCoins, std::vector<int>& bag) {
  bag.clear();
  // The loop below reads rows 0 to 5 unchecked, so a shorter table has to leave here with an empty
  // bag, which GetRandomReward handles.
  if (rows.size() < static_cast<size_t>(kSegments)) {
    engine::log::Warn("Dial: the wheel table holds " + std::to_string(rows.size()) + " rows, fewer than " +
                      std::to_string(kSegments) + "; no bag");
    return;
  }
  for (int i = 0; i < kSegments; ++i) {
    // Single precision, each product rounded in turn: (0.9 x 0.3) x 100 is a
    // little above 27 and takes 28 copies.
    const float share = i < kCharacterSegment ? 1.0f - b : b;
    // The character's share is b itself, not b times its row's weight. With b = 0.25, a row of
    // weight 0.5 gets 0.75 x 0.5 x 100 = 37.5, so 38 copies, and the character gets 25. Rounding
    // up means the bag need not hold exactly 100 entries.
    const float part = i < kCharacterSegment ? share * rows[static_cast<size_t>(i)].weight : share;
    const float n = part * 100.0f;
    // Negated so that a NaN weight is skipped along with zero and negative ones.
    if (!(n > 0)) continue;
    const float m = std::ceil(n);
    // Stops an infinite or huge count before the cast to size_t and the insert; infinity fails the
    // comparison too.
    if (!(m < 1e6f)) {
      engine::log::Warn("Dial: segment " + std::to_string(i) + " asks for " + std::to_string(n) + " copies; left out");
      continue;
    }
    // Row ids count from 1 and segments from 0. Turned into coins, the character's copies stay in
    // the bag as segment 0, so the other segments keep their odds.
    const int copy = i == kCharacterSegment && characterToCoins ? 0 : rows[static_cast<size_t>(i)].id - 1;
    bag.insert(bag.end(), static_cast<size_t>(m), copy);
  }
}

// Moves to the next share row while one is left. With 8 rows the index goes 0, 1, 2 and stays
// there, since 2 + 5 is the last row. The store's value changes now; the write waits for
// StoreDraw.
void Dial::LadderStep() {
  DataCtrl& data = DataCtrl::Instance();
  if (data.DialCharWeightIndex + kCharacterSegment < static_cast<int>(Rows().size()) - 1) {
    data.DialCharWeightIndex += 1;
    draw_.ladder = true;
    draw_.weightIndex = data.DialCharWeightIndex;
  }
}

// Counts the spin, then tries the guarantee, then the bag. Call it once per spin: it advances the
// counters and replaces draw_, so an extra call would lose a draw not yet stored.
int Dial::GetRandomReward() {
  DataCtrl& data = DataCtrl::Instance();
  draw_ = Draw{};
  draw_.pending = true;
  data.DialNums += 1;
  draw_.dialNums = data.DialNums;
  const bool locked = data.CanUnlockCharacterMergeMode();
  if (data.DialNums == data.DialGetCharNums && locked) {
    // Refreshed before the counter is reset, so the tip shows 0 spins to go during the guaranteed
    // spin and not the next countdown.
    UpdateTip();
    data.DialNums = 0;
    draw_.dialNums = 0;
    // The threshold goes 1, 3, 5 and then stays at 5, because 5 is no longer <= 4.
    if (data.DialGetCharNums <= 4) {
      data.DialGetCharNums += 2;
      draw_.guarantee = true;
      draw_.getCharNums = data.DialGetCharNums;
    }
    isGetChar = true;
    LadderStep();
    return kCharacterSegment;
  }
  if (data.DialNums == 5) data.DialNums = 0;  // in memory only
  UpdateTip();
  float b = 0;
  // Ladder index 1 reads the weight of row 6. If the row is missing b stays 0: the character gets
  // no copies and the other segments keep their full weights.
  if (const PrizeWheelList* share = Row(kCharacterSegment + data.DialCharWeightIndex)) b = share->weight;
  // After a character has come from this screen, or when none is locked, a character entry pays
  // coins instead. The guarantee above doesn't look at isGetChar.
  FillBag(Rows(), b, isGetChar || !locked, bag_);
  if (bag_.empty()) {
    engine::log::Warn("Dial: the bag is empty (no segment has a share); the wheel stops on segment 0");
    return 0;
  }
  const int entry = bag_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bag_.size())))];
  if (entry == kCharacterSegment) {
    isGetChar = true;
    LadderStep();
  }
  return entry;
}

// Writes only what the draw changed. Clearing draw_ at the end drops the pending flag, so a second
// call writes nothing.
void Dial::StoreDraw() {
  if (!draw_.pending) return;
  DataCtrl& data = DataCtrl::Instance();
  data.WriteUserLocalIntData(D::DialNums, draw_.dialNums);
  if (draw_.guarantee) data.WriteUserLocalIntData(D::GetCharDialNum, draw_.getCharNums);
  if (draw_.ladder) data.WriteUserLocalIntData(D::DialCharWeightIndex, draw_.weightIndex);
  draw_ = Draw{};
}

// ---- the spin ---------------------------------------------------------------------

bool Dial::BtnRotateDial(std::function<void(int)> then) {
  // Refused before anything is drawn, so a second press during a turn costs no counter step.
  if (!isPause) return false;
  isPause = false;
  rotNum = GetRandomReward();
  cyclesNum = engine::Random::Range(10, 20);
  // 12 turns onto segment 5 give 12 x 360 + 5 x 60 = 4620 degrees; the whole turns don't change
  // where the wheel rests.
  targetAngle = cyclesNum * 360 + rotNum * 60;
  engine::log::Info("Dial: spin onto segment " + std::to_string(rotNum) + ", " + std::to_string(targetAngle) +
                    " degrees");
  // Both endings share this: the tween's completion and the case without a wheel. It owns `then`,
  // because BtnRotateDial has returned long before a real turn ends.
  auto stop = [this, then = std::move(then)] {
    // The wheel is at rest before its prize is paid: a prize that pays nothing
    // runs its continuation at once, which may close the wheel.
    isPause = true;
    DataCtrl::OneFlush flush;  // the draw and its prize together
    StoreDraw();
    if (then) then(rotNum);
  };
  engine::Transform* wheel = dial.get();
  if (!wheel) {
    engine::log::Warn("Dial: no wheel to turn; the spin stops at once");
    stop();
    return true;
  }
  engine::Tween::LocalRotate(wheel, engine::Vector3(0, 0, static_cast<float>(targetAngle)), duration,
                             engine::RotateMode::FastBeyond360)
      .Ease(engine::Ease::OutQuint)
      .Link(this)
      .OnComplete(std::move(stop));
  return true;
}

// ---- prizes ---------------------------------------------------------------------------

int Dial::Num(int row) {
  // A missing row counts as 0, so stones or hearts come out as 0 and Coins falls back to its
  // minimum.
  const PrizeWheelList* r = Row(row);
  return r ? r->num : 0;
}

mpz_class Dial::Coins(int row) {
  mpz_class coins = DataCtrl::Instance().GetMergeCoinIncome() * Num(row);
  // An income of 150 with a multiplier of 10 gives 1500 and is raised to 2000.
  if (coins < kMinCoins) coins = kMinCoins;
  return coins;
}

// Common base of the wheel's drops: `amount` is for counted prizes and `coins` for coin prizes,
// with the other left at 0.
DropData Dial::WheelDrop(DropType type, int amount, const mpz_class& coins, std::function<void()> then) {
  DropData d;
  d.dropType = type;
  d.id = 1;
  d.secondId = 1;
  d.amount = amount;
  d.Amount = coins;
  d.DropPosition = kPosition;
  // The callback is identified by this wheel and the name "ShowReward", so two made here compare
  // equal whatever `then` holds. An empty `then` leaves CallBack empty.
  if (then) d.CallBack = DropCallBack(this, "ShowReward", std::move(then));
  return d;
}

std::vector<DropData> Dial::GetCoinDropData(std::function<void()> then) {
  return {WheelDrop(DropType::COIN, 0, Coins(0), std::move(then))};
}
std::vector<DropData> Dial::GetStoneDropData(std::function<void()> then) {
  return {WheelDrop(DropType::STONE, Num(1), 0, std::move(then))};
}
std::vector<DropData> Dial::GetLifeDropData(std::function<void()> then) {
  return {WheelDrop(DropType::LIFE, Num(2), 0, std::move(then))};
}
std::vector<DropData> Dial::GetBigCoinsDropData(std::function<void()> then) {
  return {WheelDrop(DropType::BIGCOINS, 0, Coins(4), std::move(then))};
}
std::vector<DropData> Dial::GetCharaDropData(std::function<void()> then) {
  DropData d = WheelDrop(DropType::CHARACTER, Num(kCharacterSegment), 0, std::move(then));
  // WheelDrop's placeholder ids of 1 are replaced by the character on offer, so initCharacter must
  // have run before; Awake sees to that.
  d.id = CharacterFirstID;
  d.secondId = CharacterID == -1 ? 0 : CharacterID;
  d.DropPosition = "解锁新角色-转盘抽奖获得";
  return {d};
}

void Dial::ShowReward(int index, std::function<void()> then) {
  // `then` is moved into exactly one drop or run in the default case, so it must not be used after
  // the switch.
  std::vector<DropData> list;
  switch (index) {
    case 0: list = GetCoinDropData(std::move(then)); break;
    case 1: list = GetStoneDropData(std::move(then)); break;
    case 2: list = GetLifeDropData(std::move(then)); break;
    case 4: list = GetBigCoinsDropData(std::move(then)); break;
    case kCharacterSegment: list = GetCharaDropData(std::move(then)); break;
    default:  // segment 3 (and no other) pays nothing
      if (index != kEmptySegment) engine::log::Warn("Dial: no segment " + std::to_string(index));
      if (then) then();
      return;
  }
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop(list, false);
  if (index == kCharacterSegment) initCharacter();  // the offer moves on to the next locked one
}

// Picks the character the next character prize will give and looks up its row id. GetCharaDropData
// reads both, so ShowReward calls this only after its list is built.
void Dial::initCharacter() {
  DataCtrl& data = DataCtrl::Instance();
  CharacterID = data.GetRadomDialCharacterMergeMode();
  for (const CharacterList& row : data.CharacterLists)
    if (row.secondId == CharacterID) CharacterFirstID = row.id;
}

// ---- tips ------------------------------------------------------------------------------

void Dial::UpdateTip() {
  DataCtrl& data = DataCtrl::Instance();
  const bool locked = data.CanUnlockCharacterMergeMode();
  // -1 marks that no wheel character is left. The second test makes the write happen once and not
  // on each refresh.
  if (!locked && data.DialGetCharNums != -1) {
    data.DialGetCharNums = -1;
    data.WriteUserLocalIntData(D::GetCharDialNum, -1);
  }
  if (data.DialGetCharNums == -1) {
    MergeUI::Show(ProgressBG, false);
    MergeUI::SetText(TipOne, "<color=#FFFF00><size=12>已获得所有转盘专属角色</size></color>");
    if (engine::Text* tip = TipOne.get())
      if (auto* r = tip->gameObject()->GetComponent<engine::RectTransform>())
        r->SetAnchoredPosition({r->anchoredPosition().x, -265});
  } else {
    if (locked)
      MergeUI::SetText(TipOne, "<color=#FFFF00><size=20>" + std::to_string(data.DialGetCharNums - data.DialNums) +
                                   "</size></color>次后必定抽到英雄");
    UpdateProgressUI();
  }
  MergeUI::SetText(TipTwo, "剩余<color=#FF5B5B><size=20>" + std::to_string(ADShowCountLimit - ADShowCount) +
                               "</size></color>次抽奖机会");
}

void Dial::UpdateProgressUI() {
  const DataCtrl& data = DataCtrl::Instance();
  engine::Image* bar = Progress.get();
  if (bar && bar->gameObject()->activeInHierarchy())
    bar->SetFillAmount(static_cast<float>(data.DialGetCharNums - data.DialNums) / 5.0f);
}

void Dial::UpdateBoard() { UpdateTip(); }

// ---- buttons ----------------------------------------------------------------------------

void Dial::SetDoubleInteractable(bool on) {
  if (engine::Button* b = Double.get()) b->SetInteractable(on);
}

void Dial::HideSkipButton() {
  // A delayed showing still to come (the first showing's) would bring the
  // button back in the middle of a spin.
  StopRoutine("waitShowSkipedButton");
  if (engine::Button* b = Skiped.get()) b->gameObject()->SetActive(false);
}

void Dial::ShowSkipButton() {
  if (engine::Button* b = Skiped.get()) b->gameObject()->SetActive(true);
}

// Runs after a free spin: the free button goes, the video button takes its place, and kSkipDelay
// later the skip button returns and the video button can be pressed.
void Dial::UpdateButton() {
  if (engine::Button* b = Normal.get()) b->gameObject()->SetActive(false);
  if (engine::Button* b = Double.get()) b->gameObject()->SetActive(true);
  StartRoutine("delay", delay(
                            [this] {
                              ShowSkipButton();
                              SetDoubleInteractable(true);
                            },
                            kSkipDelay));
}

// The callback is taken by value so that the coroutine frame keeps it alive during the wait; a
// reference could dangle by then.
engine::Routine Dial::delay(std::function<void()> callback, float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (callback) callback();
}

engine::Routine Dial::waitShowSkipedButton() {
  co_await engine::WaitSeconds(kSkipDelay);
  ShowSkipButton();
}

void Dial::DoubleButtonClick() {
  if (!isPause) {
    engine::log::Info("Dial: the wheel is turning; no video is asked for");
    return;
  }
  PlaySfx(AudioSFXType::OnClickBtnVidio);
  isClickADButton = true;
  isRewarded = false;
  videoOffer_.Open();
  // The ticket is copied into the callback, which compares it with videoOffer_ later; a skip or a
  // newer request in between makes the video spin nothing.
  const MergeOffer::Ticket ticket = videoOffer_.Current();
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::Turntable, .lev = lev, .adPositon = kAdPosition, .adReason = "转盘界面",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded,
                       .closeEventOnlyOnGrant = true},
                      [this, ticket] {
                        isRewarded = true;
                        // Tested left to right: an outdated ticket is never claimed, and a current
                        // one is claimed before the wheel's state is looked at.
                        if (!videoOffer_.IsCurrent(ticket) || !MergeOffer::Claim(ticket) || !isPause ||
                            !gameObject()->activeInHierarchy()) {
                          engine::log::Info("Dial: the video closed after its opening ended; no spin");
                          return;
                        }
                        // Skip and video buttons are both shut off before the turn;
                        // AfterVideoPrize brings them back once the prize is done with.
                        HideSkipButton();
                        SetDoubleInteractable(false);
                        // Counted when the spin starts, so the tip already shows one spin fewer
                        // while the wheel turns.
                        ADShowCount += 1;
                        UpdateTip();
                        BtnRotateDial([this](int segment) {
                          // Runs from the stop handler, so the main-view count goes up only for a
                          // spin that has finished, while that handler's flush is still open.
                          if (DataCtrl::Instance().isMainViewOpenDial) {
                            UtilsCtrl::AddMainViewDialRotateAmount();
                            UtilsCtrl::SaveLastMainViewOpenDialTime();
                          }
                          ShowReward(segment, [this] { AfterVideoPrize(); });
                        });
                      });
}

void Dial::AfterVideoPrize() {
  UpdateTip();
  ShowSkipButton();
  SetDoubleInteractable(true);
  // With a limit of 3, the third prize closes the wheel. SkipButtonClick accepts this because
  // isPause was set back before the prize was paid.
  if (ADShowCount >= ADShowCountLimit) {
    ADShowCount = 0;
    SkipButtonClick();
  }
}

void Dial::NormalButtonClick() {
  BtnRotateDial([this](int segment) {
    // No continuation is passed, so UpdateButton follows at once and doesn't wait for the reward
    // to be collected.
    ShowReward(segment, nullptr);
    UpdateButton();
  });
}

// The one way the wheel closes, from the button or from AfterVideoPrize. Refused during a turn, so
// a drawn prize is paid before the screen goes.
void Dial::SkipButtonClick() {
  if (!isPause) {
    engine::log::Info("Dial: the wheel is turning; the skip does nothing");
    return;
  }
  videoOffer_.ClaimCurrent();  // a video still pending spins nothing now
  if (OpenNewUserContent* gate = OpenNewUserContent::Instance.get()) gate->HideDialButton();
  else DataCtrl::Instance().isMainViewOpenDial = false;
  ADShowCount = 0;
  SetDoubleInteractable(true);
  // Reports the video as asked for only if ShowDial had shown the button and it was pressed since;
  // otherwise it reports a plain close.
  ZilManager::Instance().ZilEventADShow(kAdPosition, isShowADButton && isClickADButton ? "拉起广告" : "关闭页面");
  isShowADButton = false;
  const CarMove* player = CarMove::_instance.get();
  if (player && player->isNoFHgameover) {
    // The player died in this run: a run won all the same goes on to its win
    // panel; otherwise the game scene starts afresh (the wheel stays shown
    // until the scene goes).
    UIManager* board = UIManager::_instance.get();
    if (board && board->isSuccessDrial) {
      if (engine::GameObject* win = board->GameSuccess.get()) win->SetActive(true);
      else engine::log::Warn("Dial: the run was won but there is no win panel to show");
      gameObject()->SetActive(false);
    } else {
      engine::SceneManager::Load(kGameScene);
    }
    return;
  }
  gameObject()->SetActive(false);
}

}  // namespace game
