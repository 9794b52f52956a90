#include "game/meta/RedDotTips.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/MetaUI.h"
#include "game/meta/UIAchievement.h"
#include "game/meta/UIDailyTask.h"

namespace game {

engine::Instance<RedDotTips> RedDotTips::Instance;

ENGINE_REGISTER(RedDotTips)

void RedDotTips::Start() {
  RefreshSelectionTips();
  RefreshSelectionAmmoTips();
}

void RedDotTips::RefreshAllDots() {
  RefreshSelectionTips();
  RefreshSelectionAmmoTips();
}

void RedDotTips::RefreshSelectionTips() { ++selectionRefreshCount; }

void RedDotTips::RefreshSelectionAmmoTips() {
  ++selectionAmmoRefreshCount;
  DataCtrl& data = DataCtrl::Instance();
  bool any = false;
  for (const AmmoList& row : data.AmmoLists)
    if (data.GetAmmoTips(row.secondId)) {
      any = true;
      break;
    }
  metaui::Show(selectionAmmoTips, any);
}

float RedDotTips::GetProgreesValue(const DailyTask& task) { return UIDailyTask::GetProgreesValue(task); }

bool RedDotTips::RefreshDailyTaskTips() {
  int n = 0;
  UIDailyTask::ForEachDailyTask([&n](int k, const DailyTask& task) {
    if (GetProgreesValue(task) == 1 && !UIDailyTask::GetIsCollected(k + 1)) ++n;
  });
  metaui::Show(taskViewdailyTaskTips, n > 0);
  return n > 0;
}

bool RedDotTips::RefreshAchievementTips() {
  int n = 0;
  const int chains = static_cast<int>(DataCtrl::Instance().AchievementLists.size());
  for (int i = 0; i < chains; ++i)
    if (const AchievementList* tier = UIAchievement::CurrentTier(i); tier && UIAchievement::Ready(*tier)) ++n;
  metaui::Show(taskViewachievementTips, n > 0);
  return n > 0;
}

void RedDotTips::RefreshDailyTips(bool /*needShowUI*/) {
  ++dailyRefreshCount;
  const bool a = RefreshDailyTaskTips();
  const bool b = RefreshAchievementTips();
  const bool c = DataCtrl::Instance().CanSignIn();
  metaui::Show(taskViewdailyTips, c);
  metaui::Show(dailyTips, a || b || c);
}

}  // namespace game
