/*
 * Shows a level's tip before the run, then either offers a wingman or starts the run. GameStart
 * leads through ShowStep and OnBtnNext to WingmenOrStart, which the dark guide also calls
 * directly. An open choice ends by closing the panel or through a video offer, and EndChoice lets
 * just one of these go on to RunStartCallBack. LevelGuideCount selects the tip and moves on once
 * that tip is finished.
 */
#include "game/ui/UIGuideLevel.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/GameManager.h"
#include "game/ui/GuideSteps.h"
#include "game/ui/UIGuideEndless.h"
#include "game/ui/UIManager.h"
#include "game/weapons/WingWanManager.h"

namespace game {

ENGINE_REGISTER(UIGuideLevel)

namespace {

// Without a run blackboard the level counts as 1.
int LevelNum() { return UIManager::_instance ? UIManager::_instance->LevelNum : 1; }

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void UIGuideLevel::SetCaptions() {
  const Localization& l = DataCtrl::Instance().LocalizationData;
  if (step1Text) step1Text->text = l.levelStep1;
  if (step2Text) step2Text->text = l.levelStep2;
  if (step3Text) step3Text->text = l.levelStep3;
  for (const auto& t : continueText)
    if (t) t->text = l.clickContinue;
}

void UIGuideLevel::GameStart(Callback callback) {
  if (UIManager* board = UIManager::_instance) board->isCommonLvGuideOver = false;
  SetCaptions();
  // Must be in place before ShowStep, which starts the run at once when there is no tip and no
  // wingman choice.
  startCallBack = std::move(callback);
  ShowStep();
}

void UIGuideLevel::ShowStep() {
  DataCtrl& data = DataCtrl::Instance();
  const int level = LevelNum();
  const int count = data.LevelGuideCount;
  // Guards the reads of TipsSprites[count] below; once the count has passed the last entry, no tip
  // is shown.
  const bool counted = count >= 0 && count < static_cast<int>(TipsSprites.size());
  engine::GameObject* step = GuideItem(steps, currStep);
  // The entry's index is one less than its level: with a count of 2, the tip appears at level 3
  // and uses TipsSprites[2]. At other levels a filled entry stays unused and the count does not
  // change.
  if (data.CurrentMode == 0 && counted && level == count + 1 && TipsSprites[count] && step) {
    ZilManager::Instance().ZilEventGuiDe(level, currStep, "关卡模式引导点击继续 提示" + std::to_string(count));
    tipOnShow_ = true;
    SetActive(guide.get(), true);
    step->SetActive(true);
    // The two holder lists share the step's index: the androidObj entry gets the tip's picture and
    // the iosObj entry is hidden.
    if (engine::GameObject* holder = GuideItem(androidObj, currStep)) {
      holder->SetActive(true);
      if (auto* picture = holder->GetComponent<engine::Image>()) picture->sprite = TipsSprites[count];
    }
    SetActive(GuideItem(iosObj, currStep), false);
    return;  // the continue button goes on
  }
  if (data.CurrentMode == 0) {
    if (UIManager* board = UIManager::_instance) board->isCommonLvGuideOver = true;
    // A level without a tip of its own uses up the entry, so that the next
    // tip can come at its level.
    if (counted && !TipsSprites[count]) {
      data.LevelGuideCount = count + 1;
      data.WriteUserLocalIntData(DataObject::LEVELGUIDECOUNT, data.LevelGuideCount);
    }
  }
  WingmenOrStart();
}

void UIGuideLevel::OnBtnNext() {
  if (!tipOnShow_) return;  // nothing on show (a stale press)
  if (NextGuideStep(steps, currStep)) {
    ShowStep();
    return;
  }
  tipOnShow_ = false;
  DataCtrl& data = DataCtrl::Instance();
  // Uses up the entry just shown, so replaying this level does not bring the tip back and the next
  // entry is matched against the following level.
  data.LevelGuideCount += 1;
  data.WriteUserLocalIntData(DataObject::LEVELGUIDECOUNT, data.LevelGuideCount);
  SetActive(guide.get(), false);
  if (UIManager* board = UIManager::_instance) board->isCommonLvGuideOver = true;
  // Comes before the skill guide, which is started whether this call has opened the wingman choice
  // or started the run.
  WingmenOrStart();
  if (data.PassSkillGuide == 0)
    if (GameManager* gm = GameManager::_instance) gm->StartRoutine("ShowSkillGuide", gm->ShowSkillGuide());
}

// ---- the start or the wingman choice ---------------------------------------------

void UIGuideLevel::WingmenOrStart() {
  if (LevelNum() > kWingmenAfterLevel) ShowWingManUI();
  else RunStartCallBack();
}

void UIGuideLevel::RunStartCallBack() {
  // A dark run's callback is held by the dark guide. The one stored here is set by GameStart alone
  // and may belong to an earlier level run, so this branch returns without falling back on it.
  if (DataCtrl::Instance().CurrentMode == 1) {
    UIGuideEndless* dark = UIGuideEndless::_instance;
    if (dark && dark->startCallBack) dark->startCallBack();
    return;
  }
  if (startCallBack) startCallBack();
}

void UIGuideLevel::ShowWingManUI() {
  WingWanManager* roster = WingWanManager::_instance;
  if (!roster || !roster->WingManUI) {
    engine::log::Warn("UIGuideLevel: the scene has no wingman choice; the run starts without a wingman");
    RunStartCallBack();
    return;
  }
  choiceOpen_ = true;
  // Numbers the choice so that late video callbacks can be told apart: an offer made in choice 3
  // is ignored once choice 4 is open.
  ++choice_;
  roster->WingManUI->SetActive(true);
}

// Works as a latch: the first caller gets true and hides the panel, later callers get false.
// Whoever goes on to start the run must pass through it first, which keeps it to one start per
// choice.
bool UIGuideLevel::EndChoice() {
  if (!choiceOpen_) return false;
  choiceOpen_ = false;
  if (WingWanManager* roster = WingWanManager::_instance) SetActive(roster->WingManUI.get(), false);
  return true;
}

void UIGuideLevel::Offer(ADID code, const char* position, void (UIGuideLevel::*take)()) {
  if (!choiceOpen_) return;
  const int lev = LevelNum();
  // Copied into both callbacks, because choice_ may have moved on by the time the video ends.
  const int choice = choice_;
  // The reward callback raises the offer's flag; the close takes the wingman
  // when it is raised and otherwise starts the run without one. Both end
  // only the choice they belong to, and only while it is still open.
  RewardedVideo::Show(
      this,
      {.code = code, .lev = lev, .adPositon = position, .adReason = "游戏中界面", .adReasonID = lev,
       .grant = RewardedVideo::Grant::OnCloseIfRewarded},
      [this, choice, take] {
        if (!choiceOpen_ || choice != choice_) return;
        // Raised before the wingman is taken. The take function ends the choice itself, so the
        // other callback, should it still come, finds nothing open.
        isRewrad = true;
        (this->*take)();
      },
      [this, choice] {
        // The number is compared first; calling EndChoice first would let an outdated offer close
        // a newer choice.
        if (choice != choice_ || !EndChoice()) return;
        RunStartCallBack();
      });
}

void UIGuideLevel::BtnUse_left() { Offer(ADID::UseFirstWinmon, "使用第一种僚机", &UIGuideLevel::LeftOnclick); }

void UIGuideLevel::BtnUse_Right() { Offer(ADID::UseSecondWinmon, "使用第二种僚机", &UIGuideLevel::RightOnclick); }

void UIGuideLevel::Close() {
  // Also settles an offer still running: its callbacks then find the choice closed and do nothing.
  if (!EndChoice()) return;
  RunStartCallBack();
}

void UIGuideLevel::LeftOnclick() {
  if (!EndChoice()) return;
  if (WingWanManager* roster = WingWanManager::_instance) SetActive(roster->WingManHudun.get(), true);
  // The wingman is requested before RunStartCallBack, so this call precedes the start of the run.
  if (GameManager* gm = GameManager::_instance) gm->InstanceWanMan_Lieft();
  RunStartCallBack();
}

void UIGuideLevel::RightOnclick() {
  // Follows the same order as LeftOnclick: end the choice, show WingManHudun, request the wingman,
  // start the run. Without a roster or run controller its step is skipped and the run still
  // starts.
  if (!EndChoice()) return;
  if (WingWanManager* roster = WingWanManager::_instance) SetActive(roster->WingManHudun.get(), true);
  if (GameManager* gm = GameManager::_instance) gm->InstanceWanMan_Right();
  RunStartCallBack();
}

}  // namespace game
