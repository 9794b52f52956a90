// A run that is not revived: the give-up when the countdown runs out, the
// final result after the last revive, the failure count and reload, and the
// skip-level offer.
#include <algorithm>
#include <string>

#include "engine/prefs.h"
#include "game/core/rules/ADType.h"
#include "game/core/sdk/NorvGameManager.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/modes/EndLessLevel.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

using D = DataObject;

// Does nothing when there is no AudioCtrl, so callers need no test of their own.
void Sfx(AudioSFXType type) {
  if (AudioCtrl* a = AudioCtrl::Instance) a->PlaySfx(type);
}

void ResumeMusic() {
  if (AudioCtrl* a = AudioCtrl::Instance) a->ResumeBgm();
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Adds `by` to a stored counter and stores it (the flush is the caller's scope's).
void Raise(int& value, const std::string& key, int by = 1) {
  value += by;
  DataCtrl::Instance().WriteUserLocalIntData(key, value);
}

// Chooses the report label by CurrentMode: 2 is the super mode, 1 the dark mode, and every other
// value counts as the normal mode. FHtoGameOver branches on leveltype instead, so the two values
// have to agree for the label to match the branch.
const char* RevivePosition() {
  switch (DataCtrl::Instance().CurrentMode) {
    case 2: return "超级模式玩家复活";
    case 1: return "黑夜模式玩家复活";
    default: return "普通模式玩家复活";
  }
}

// True only when a GameManager exists, which is why callers dereference GameManager::_instance
// after it without another test. One ticket of either kind is enough.
bool WonWheelTicket() {
  GameManager* run = GameManager::_instance;
  return run && (run->JinBiTicket > 0 || run->ZuanShiTicket > 0);
}

// A failed normal run that is not on trial counts as a play and a failure in a row.
void CountFailedPlay() {
  DataCtrl& data = DataCtrl::Instance();
  // A TrialCharId of 0 or more marks a trial run, so character 0 counts as a trial too. The
  // callers run this before TrialReset, while the id still describes the run that just ended.
  if (data.TrialCharId >= 0) return;
  Raise(data.PlayTimes, D::PLAYTIMES);
  Raise(data.ContinuousFailedTimes, D::CONTINUOUSFAILEDTIMES);
}

// Prefers the EndLessLevel component on the board's own object and falls back to the static
// instance. The result can still be null; OpenDarkResult then shows the panel without filling it
// or starting the button routine.
EndLessLevel* DarkController(const UIManager& board) {
  if (board.endlessLevelManager)
    if (auto* dark = board.endlessLevelManager->GetComponent<EndLessLevel>()) return dark;
  return EndLessLevel::Instance;
}

// The dark-mode result panel, filled, its collect button after its delay.
void OpenDarkResult(UIManager& board) {
  Show(board.EndLessGameOverUI, true);
  if (EndLessLevel* dark = DarkController(board)) {
    dark->GameEndUpdateUI();
    dark->StartRoutine("ShowBtnGet", dark->ShowBtnGet());
    dark->isStartEndLessGame = false;
  }
}

// The super-mode result panel: the end-play and reward events, its labels
// (the coin label with or without its sign), the best score stored and posted.
void OpenSuperResult(UIManager& board, bool signedCoins) {
  // Without a SuperUIMsg nothing here happens: no panel, no report and no stored score. The
  // callers still set their own end-of-run flags.
  SuperUIMsg* super = SuperUIMsg::instance;
  if (!super) return;
  DataCtrl& data = DataCtrl::Instance();
  ZilManager& zil = ZilManager::Instance();
  const int lev = board.LevelNum;
  const int duration = UtilsCtrl::Instance ? UtilsCtrl::Instance->RecordGameTimeEnd() : 0;
  zil.ZilEventEndPlay(lev, "超级模式", lev, "失败", static_cast<int>(super->MaxScore), duration, 0, "未通关");
  // Only the path from TwoDied passes false, so the coin-doubling button is reported there and not
  // after a give-up.
  if (!signedCoins)
    zil.ZilEventAdButtonShow(lev, "激励视频", "超级模式结算金币翻倍", "超级模式结算页面", lev);
  Show(super->GameOver5, true);
  super->StartRoutine("ShowBtnGet", super->ShowBtnGet());
  super->isStartSuperGame = false;
  const int score = static_cast<int>(super->CurrentScore);
  const int goldReward = data.GetSuperRewardCoins(score);
  zil.CrazyStart(board.MoveDicZ, goldReward, score);
  const std::string coins = std::to_string(super->GetSuperBatteryCoins());
  // For 120 coins the give-up shows "+120" and the result after the last revive shows "120".
  if (super->GameOverMoneyText) super->GameOverMoneyText->text = signedCoins ? "+" + coins : coins;
  if (super->SuperMaxDicText)
    super->SuperMaxDicText->text = std::to_string(std::max(static_cast<int>(super->MaxScore), score));
  if (super->SuperCurrentDicText) super->SuperCurrentDicText->text = std::to_string(score);
  data.BestDistanceSuper = static_cast<int>(super->MaxScore);
  data.WriteUserLocalIntData(D::BESTDISTANCESUPER, data.BestDistanceSuper);
  NorvGameManager::Instance().PostSuperScoreToLeaderboard(data.BestDistanceSuper);
}

}  // namespace

void UIManager::StepGoldBoxSequence() {
  DataCtrl& data = DataCtrl::Instance();
  // A table that is not loaded counts as zero rows. The test below then compares with -1, so a
  // stored index of 0 or more goes back to 0.
  const int rows = InitData::HypocrisyBoxData ? static_cast<int>(InitData::HypocrisyBoxData->HypocrisyBoxList.size()) : 0;
  // Steps through the box rows and wraps after the last one. With 5 rows, index 3 becomes 4 and
  // index 4 becomes 0.
  data.HypocrisyBoxNum = data.HypocrisyBoxNum < rows - 1 ? data.HypocrisyBoxNum + 1 : 0;
  data.WriteUserLocalIntData(D::HypocrisyBoxNum, data.HypocrisyBoxNum);
}

// Ends a run whose revive was declined, in one of three ways chosen by leveltype. A normal level
// settles its counters and then either opens the wheel reward view or reloads through Gameover.
// The dark and super modes open their result panels and do not call Gameover from here.
void UIManager::FHtoGameOver() {
  DataCtrl& data = DataCtrl::Instance();
  DataCtrl::OneFlush flush;  // the failure's stored values, together
  ZilManager& zil = ZilManager::Instance();
  zil.ZilEventADShow(RevivePosition(), "关闭页面");
  isShowFHtoGameOver = true;
  if (AudioCtrl* a = AudioCtrl::Instance) a->StopSfx(AudioSFXType::COUNTDOWN);
  // Only a normal level's failure counts against that level.
  if (!isAddPassLV && leveltype == LevelType::CommonLv) {
    // The flag makes one failure count once. With CurrentLvLoseTime at 2, the first call stores 3,
    // and another call while the flag is still set leaves it at 3.
    isAddPassLV = true;
    ++CurrentLvLoseTime;
    data.LevelLosePass = CurrentLvLoseTime;
    data.WriteUserLocalIntData(D::LEVELLOSEPASS, data.LevelLosePass);
  }
  Sfx(AudioSFXType::SELECT);
  if (leveltype == LevelType::CommonLv) CurrentLvLoseTime = data.LevelLosePass;

  if (leveltype == LevelType::CommonLv) {
    if (LevelNum > 4) StepGoldBoxSequence();
    zil.ZilEventRevive(LevelNum, "普通模式", LevelNum, "放弃复活");
    if (CarMove* player = CarMove::_instance) player->RecycleLibs();
    // Must run before the streak is zeroed below: it copies PassLVrecord into the best streak when
    // that is at least as high. After the reset the finished streak would be lost.
    ShowSumScore();
    data.PassLVrecord = 0;
    data.WriteUserLocalIntData(D::PassLVrecord, 0);
    data.ContinuousPassLV = 0;
    data.WriteUserLocalIntData(D::ContinuousPassLV, 0);
    // Looked up before LevelNum can change, so the tests on row further down still speak of the
    // level that was failed.
    const StageModle* row = LevelRow();
    if (data.CurrentMode == 0 && LevelNum > 5) {
      Raise(data.PLayerDiedCount, D::PLayerDiedCount);
      Raise(data.CurrentLVPLayerDiedCount, D::CurrentLVPLayerDiedCount);
      CarMove* player = CarMove::_instance;
      // Counts a boss death only at exact totals, after both counters were raised above: the third
      // death overall or the second on the current level. A fourth death overall does not match
      // again by the first total. It also needs a boss row (type 4) and a boss that had already
      // appeared.
      if (row && row->type == 4 && player && player->isBossBired &&
          (data.PLayerDiedCount == 3 || data.CurrentLVPLayerDiedCount == 2))
        Raise(data.IsBossLvPLayDie, D::IsBossLvPLayDie);
    }
    const int duration = UtilsCtrl::Instance ? UtilsCtrl::Instance->RecordGameTimeEnd() : 0;
    zil.ZilEventEndPlay(LevelNum, "普通模式", LevelNum, "失败", 0, duration, 0, "未通关");
    if (row && row->type == 2) {  // a coin stage is a one-time chance: failing it moves on too
      ++LevelNum;
      engine::Prefs::SetInt(D::LevelNum_Key, LevelNum);
      // LevelNum has already been raised, so LevelRow now gives the following level. Past the last
      // row it gives null, and CurrentLevel keeps its old value.
      if (const StageModle* next = LevelRow()) {
        data.CurrentLevel = next->stage_id;
        data.WriteUserLocalIntData(D::CURRENTLEVEL, data.CurrentLevel);
      }
      ResumeMusic();
    }
    ResumeMusic();
    isSuccess = true;
    isGameOver = true;
    CanPLay = false;
    // Has to come before TrialReset, because it reads TrialCharId to leave trial runs out of the
    // counts.
    CountFailedPlay();
    data.TrialReset();
    // With a wheel ticket the reward view opens in place of Gameover, so the failure count and the
    // scene reload in Gameover are not reached from this line.
    if (WonWheelTicket()) GameManager::_instance->ShowPrizeWheelRewardView();
    else Gameover();
  } else if (leveltype == LevelType::Endless) {
    zil.ZilEventRevive(LevelNum, "黑夜模式", LevelNum, "放弃复活");
    OpenDarkResult(*this);
    isGameOver = true;
    CanPLay = false;
    ResumeMusic();
    data.TrialReset();
  } else {
    zil.ZilEventRevive(LevelNum, "超级模式", LevelNum, "放弃复活");
    data.TrialReset();
    ResumeMusic();
    OpenSuperResult(*this, /*signedCoins=*/true);
    isGameOver = true;
    CanPLay = false;
  }
  Show(gameover, false);
  CanvasToCameraSpace(true);
}

engine::Routine UIManager::TwoDied() {
  co_await engine::WaitSeconds(1.0f);
  DataCtrl& data = DataCtrl::Instance();
  // Opened after the wait, so the write batch does not stay open while the routine is suspended.
  DataCtrl::OneFlush flush;
  if (leveltype == LevelType::Endless) {
    data.TrialReset();
    ResumeMusic();
    if (EndLessGameOverUI) OpenDarkResult(*this);
    Show(GameSuccess, false);
  } else if (leveltype == LevelType::SuperLevel) {
    data.TrialReset();
    OpenSuperResult(*this, /*signedCoins=*/false);
    Show(GameSuccess, false);
    isGameOver = true;
    CanPLay = false;
  } else {
    // The normal branch repeats only part of the give-up: the box step, the play count and the
    // trial reset. The win streak and the death counters are not touched here.
    if (LevelNum > 4) StepGoldBoxSequence();
    isGameOver = true;
    CanPLay = false;
    CountFailedPlay();
    data.TrialReset();
    if (WonWheelTicket()) GameManager::_instance->ShowPrizeWheelRewardView();
    else Gameover();
  }
}

// The last step of a failed normal run, reached from the give-up, from TwoDied and from declining
// the skip offer. The countdown is stopped before the reload, and levelFailedTimes rises only for
// a normal level.
void UIManager::Gameover() {
  CanvasToCameraSpace(false);
  Sfx(AudioSFXType::SELECT);
  StopCountdown();
  if (leveltype == LevelType::CommonLv) {
    DataCtrl& data = DataCtrl::Instance();
    Raise(data.levelFailedTimes, D::LEVELFAILEDTIMES);
  }
  ReloadGameScene();
}

// ---- the skip-level offer ----------------------------------------------------------

void UIManager::BtnOnclickLookMVPassLevel() {
  // The reward arrives later through a callback, so it holds a Ref and tests it before use. If the
  // manager is gone by then, the reward does nothing.
  engine::Ref<UIManager> self(this);
  RewardedVideo::Show(this,
                      {.code = ADID::Sign, .lev = LevelNum, .adPositon = "跳过场景", .adReason = "普通模式",
                       .adReasonID = LevelNum, .grant = RewardedVideo::Grant::OnReward},
                      [self] { if (self) self->BtnToLastLevel(); });
}

// Skips forward one level as the reward of the video. The loss counters go back to 0, in memory
// and in the store, so the next level starts with none of the failures of the skipped one.
void UIManager::BtnToLastLevel() {
  DataCtrl& data = DataCtrl::Instance();
  DataCtrl::OneFlush flush;
  PassLVnum = 0;
  data.First_LevelLosePass = 0;
  data.WriteUserLocalIntData(D::FIRST_LEVELLOSEPASS, 0);
  CurrentLvLoseTime = 0;
  data.LevelLosePass = 0;
  data.WriteUserLocalIntData(D::LEVELLOSEPASS, 0);
  data.AddVideoAdsAmount(ADType::VIDEO);
  Show(GameSuccess, true);
  Show(GameOverLosePassBG, false);
  const StageModle* row = LevelRow();
  if (row && row->type == 2)
    if (CommonEndManager* end = CommonEndManager::_instance; end && end->Money) end->Money->text = "0";
  // Asked while LevelNum still names the skipped level, so the raise of LevelNum has to stay
  // below. The coin-stage branch of FHtoGameOver works the other way round: it raises LevelNum
  // first and then asks LevelRow.
  if (const StageModle* next = NextLevelRow()) {
    data.CurrentLevel = next->stage_id;
    data.WriteUserLocalIntData(D::CURRENTLEVEL, data.CurrentLevel);
  }
  ++LevelNum;
  engine::Prefs::SetInt(D::LevelNum_Key, LevelNum);
}

void UIManager::BtnOnClick_No_LookMvPassLevel() {
  Show(GameOverLosePassBG, false);
  Gameover();
}

}  // namespace game
