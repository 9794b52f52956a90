/*
 * Opens and closes the daily panel and switches between its three pages. onBtnDAT sets the UI
 * type, hides the stage effect, activates the panel and then hands over to BtnClick, which the tab
 * buttons also use directly. BtnClick hides every page, has the chosen tab's component refresh
 * itself, and only then shows its page. BtnClose undoes what onBtnDAT set.
 */
#include "game/meta/UIDailyAchTaskControl.h"

#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/meta/MetaUI.h"
#include "game/meta/UIAchievement.h"
#include "game/meta/UIDaily.h"
#include "game/meta/UIDailyTask.h"

namespace game {

engine::Instance<UIDailyAchTaskControl> UIDailyAchTaskControl::Instance;

ENGINE_REGISTER(UIDailyAchTaskControl)

namespace {

enum Tab : int { kSign = 1, kTask = 2, kAchievement = 3 };

void ShowStageParticle(bool show) {
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(show);
}

void Caption(const engine::Ref<engine::GameObject>& button, const std::string& text) {
  metaui::SetText(metaui::ChildComponent<engine::Text>(button.get(), 1), text);
}

void Highlight(const engine::Ref<engine::GameObject>& button, bool on) {
  metaui::Show(metaui::Child(button.get(), 0), on);
}

}  // namespace

void UIDailyAchTaskControl::Awake() {
  Instance = this;
  // The members bear the names of their classes and hide them in here, so the type needs the
  // game:: prefix.
  UIDaily = gameObject()->GetComponent<game::UIDaily>();
  UIDailyTask = gameObject()->GetComponent<game::UIDailyTask>();
  UIAchievement = gameObject()->GetComponent<game::UIAchievement>();
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  Caption(achButton, texts.achievementReward);
  Caption(dailyTaskButton, texts.dailyTask);
  Caption(signButton, texts.dailyReward);
}

void UIDailyAchTaskControl::onBtnDAT(int tab) {
  DataCtrl::Instance().currUIType = UIType::DAILYTASK;
  ShowStageParticle(false);
  gameObject()->SetActive(true);
  BtnClick(tab);
}

void UIDailyAchTaskControl::BtnClick(int tab) {
  // All pages go off first, so no record of the previous tab is needed.
  if (engine::Transform* pages = content.get())
    for (int i = 0; i < pages->childCount(); ++i) pages->GetChild(i)->gameObject()->SetActive(false);
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  switch (tab) {
    case kSign:
      metaui::SetText(titleLocal, texts.daily);
      if (UIDaily) UIDaily->ShowRewardList();
      break;
    case kTask:
      metaui::SetText(titleLocal, texts.dailyTask);
      if (UIDailyTask) UIDailyTask->RefreshView();
      break;
    case kAchievement:
      metaui::SetText(titleLocal, texts.achievementReward);
      if (UIAchievement) UIAchievement->ShowAchievementList();
      break;
    default:
      // Leaves before the highlights are touched: the pages are hidden, but the title and the
      // highlighted button stay as they were.
      return;
  }
  // Tabs count from 1 and children from 0, so tab 3 shows child 2.
  metaui::Show(metaui::Child(content.get(), tab - 1), true);
  // Also reached when the panel is opened straight on tab 2 or 3, since onBtnDAT comes through
  // here.
  if (tab != kSign && DataCtrl::Instance().SignWeekUnlock == 0)
    ZilManager::Instance().ZilEventADShow("签到界面开启周卡", "关闭页面");
  Highlight(signButton, tab == kSign);
  Highlight(dailyTaskButton, tab == kTask);
  Highlight(achButton, tab == kAchievement);
}

void UIDailyAchTaskControl::BtnClose() {
  gameObject()->SetActive(false);
  DataCtrl::Instance().currUIType = UIType::MENU;
  ShowStageParticle(true);
}

}  // namespace game
