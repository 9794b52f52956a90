/*
 * Works out which menu notification dots are lit and switches their objects to match. A refresh
 * gathers flags in locals from DataCtrl, or through the static rules of the daily-task and
 * achievement screens, then hands them to metaui::Show, which skips a dot missing from the scene.
 * Start and RefreshAllDots cover the character shop and the weapon list; the daily group waits for
 * a call to RefreshDailyTips.
 */
#include "game/meta/RedDotTips.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/MergeUnlockType.h"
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

namespace {

// Whether a character can still be bought at random: some character of the
// random stone purchase is locked. (GetCharacterRandomId answers the same
// question by drawing one of them; a refresh draws nothing.)
bool RandomBuyLeft(DataCtrl& data) {
  for (const CharacterList& row : data.CharacterLists)
    if (row.unlockedType == static_cast<int>(MergeUnlockType::RANDOMSTONES) && row.secondId >= 1 &&
        data.GetCharacterNewLocked(row.secondId))
      return true;
  return false;
}

}  // namespace

void RedDotTips::RefreshSelectionTips() {
  ++selectionRefreshCount;
  DataCtrl& data = DataCtrl::Instance();
  const bool newDay = data.IsNewDay();
  // The flags start false and are only ever or-ed, so one matching character is enough to light a
  // tab, whatever rows follow it.
  bool buy = false, stone = false, ach = false, wheel = false, daily = false;
  for (const CharacterList& row : data.CharacterLists) {
    switch (data.GetMergeUnlockType(row.unlockedType)) {
      case MergeUnlockType::STONE:
        stone |= data.GetCharacterTips(row.secondId);
        // Two conditions must hold: a character is left to draw and the stones cover the price.
        // With a cost of 100, a balance of 100 lights the dot and 99 does not.
        if (RandomBuyLeft(data)) buy |= data.StonesAmount >= data.CharacterRandCost;
        break;
      case MergeUnlockType::ACHIEVEMENT: ach |= data.GetCharacterTips(row.secondId); break;
      case MergeUnlockType::WHEEL: wheel |= data.GetCharacterTips(row.secondId); break;
      case MergeUnlockType::DAILY: daily |= data.GetCharacterTips(row.secondId); break;
      default: break;
    }
  }
  metaui::Show(selectionBuyTips, buy);
  metaui::Show(selectionDiscountTips, buy && data.CharacterDiscountBuyTimes < 1);
  metaui::Show(selectionStoneTips, buy || stone);
  metaui::Show(selectionAchiTips, newDay || ach);
  metaui::Show(selectionWheelTips, wheel);
  metaui::Show(selectionDailyTips, daily);
  metaui::Show(selectionTips, newDay || buy || stone || ach || wheel || daily);
}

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
    // The callback's k counts from 0 while GetIsCollected is asked with k + 1, so the first task
    // is checked as number 1.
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
  // Both refreshes run into locals before the or below; called inside it, a lit first tab would
  // short-circuit the second and leave its dot stale.
  const bool a = RefreshDailyTaskTips();
  const bool b = RefreshAchievementTips();
  const bool c = DataCtrl::Instance().CanSignIn();
  metaui::Show(taskViewdailyTips, c);
  metaui::Show(dailyTips, a || b || c);
}

}  // namespace game
