/*
 * Shows the dark mode's explanatory steps before a run and then passes control on. GameStart
 * stores the callback and calls ShowStep, OnBtnNext walks the steps, and GuideOver ends both the
 * finished and the skipped guide. With a level guide present, the callback is reached through its
 * WingmenOrStart, which reads startCallBack back from this object.
 */
#include "game/ui/UIGuideEndless.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/GameManager.h"
#include "game/ui/GuideSteps.h"
#include "game/ui/UIGuideLevel.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<UIGuideEndless> UIGuideEndless::_instance;

ENGINE_REGISTER(UIGuideEndless)

namespace {

// The guide is over: the wingman choice from level 6 on (the level guide's
// panel), else the run.
void GuideOver(UIGuideEndless& dark) {
  if (UIManager* board = UIManager::_instance) board->isGuideOver = true;
  UIGuideLevel* level = GameManager::_instance ? GameManager::_instance->GetComponent<UIGuideLevel>() : nullptr;
  if (level) {
    level->WingmenOrStart();
    return;
  }
  engine::log::Warn("UIGuideEndless: no level guide beside the run controller; the run starts without a wingman");
  if (dark.startCallBack) dark.startCallBack();
}

}  // namespace

void UIGuideEndless::GameStart(Callback callback) {
  if (UIManager* board = UIManager::_instance) board->isGuideOver = false;
  const Localization& l = DataCtrl::Instance().LocalizationData;
  if (step1Text) step1Text->text = l.endlessStep1;
  if (step2Text) step2Text->text = l.endlessStep2;
  if (step3Text) step3Text->text = l.endlessStep3;
  for (const auto& t : continueText)
    if (t) t->text = l.clickContinue;
  // Stored before ShowStep, which may find the guide already done and use the callback within the
  // same call.
  startCallBack = std::move(callback);
  ShowStep();
}

void UIGuideEndless::ShowStep() {
  engine::GameObject* step = GuideItem(steps, currStep);
  // A missing step also ends the guide, but leaves EndlessGuide at 0, so a later dark run tries
  // again.
  if (DataCtrl::Instance().EndlessGuide == 0 && step) {
    const int level = UIManager::_instance ? UIManager::_instance->LevelNum : 1;
    ZilManager::Instance().ZilEventGuiDe(level, currStep, "黑夜模式引导点击继续");
    stepOnShow_ = true;
    if (guide) guide->SetActive(true);
    step->SetActive(true);
    return;  // the continue button goes on
  }
  GuideOver(*this);
}

void UIGuideEndless::OnBtnNext() {
  if (!stepOnShow_) return;  // nothing on show (a stale press)
  if (NextGuideStep(steps, currStep)) {
    ShowStep();
    return;
  }
  // Cleared before GuideOver, so a second press of the button cannot start the run twice.
  stepOnShow_ = false;
  DataCtrl& data = DataCtrl::Instance();
  // Set in memory as well as in the store, since ShowStep tests the value in memory.
  data.EndlessGuide = 1;
  data.WriteUserLocalIntData(DataObject::ENDLESSGUIDE, 1);
  if (guide) guide->SetActive(false);
  GuideOver(*this);
}

}  // namespace game
