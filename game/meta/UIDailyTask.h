#pragma once
// The daily-task tab of the daily panel: up to six tasks of the day (the rows
// of the daily-task table whose questType holds "日常"), each measured by one
// of the day's six counters, chosen by the last keyword of its name that
// matches ("击飞", "过关", "广告", "钻石", "特殊", "复活"). A task whose counter
// has reached its target pays its stones once a day through the reward
// pop-up (the claim flag is flushed with the stones' credit). The day's
// counters and flags go back to 0 on a new device day (the data store's day
// change). The notification dots use the same progress rule.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/tables/DailyTask.h"

namespace game {

class UIDailyTask : public engine::Behaviour {
 public:
  // One entry per task row of the page (six).
  std::vector<engine::Ref<engine::Text>> taskLocal;             // descriptions
  std::vector<engine::Ref<engine::Image>> progressLocal;        // bars (fill amount)
  std::vector<engine::Ref<engine::Text>> progressTextLocal;
  std::vector<engine::Ref<engine::Text>> taskRewardTextLocal;
  std::vector<engine::Ref<engine::GameObject>> getButtonLocal;  // claim buttons
  std::vector<engine::Ref<engine::GameObject>> goButtonLocal;   // "go" buttons (they close the panel)
  std::vector<engine::Ref<engine::GameObject>> getIconLocal;    // claimed marks
  std::vector<engine::Ref<engine::Text>> getButtonTextLocal, goButtonTextLocal;
  std::vector<DailyTask> tasksData;  // the day's tasks, in table order

  template <class V> void Fields(V& v) {
    v("taskLocal", taskLocal); v("progressLocal", progressLocal); v("progressTextLocal", progressTextLocal);
    v("taskRewardTextLocal", taskRewardTextLocal); v("getButtonLocal", getButtonLocal);
    v("goButtonLocal", goButtonLocal); v("getIconLocal", getIconLocal);
    v("getButtonTextLocal", getButtonTextLocal); v("goButtonTextLocal", goButtonTextLocal);
  }
  template <class V> static void Methods(V& v) { v("onBtnDailyTask", &UIDailyTask::RefreshView); }

  // The task list, the captions, the first drawing and the buttons' calls.
  void Start() override;

  void RefreshView();
  // Claims task idx (0-based) when it is complete and not claimed today.
  void OnBtnGet(int idx);

  // The most tasks the page shows (its rows, the texts Task1..Task6, the six claim flags).
  static constexpr int kMaxTasks = 6;
  // Whether a row of the daily-task table is a task of this tab.
  static bool IsDailyTask(const DailyTask& task);
  // The day's counter that the task's name selects; null without a keyword.
  static const int* Counter(const DailyTask& task);
  // questTarget read as a number above zero; false for any other text.
  static bool Target(const DailyTask& task, float& target);
  // The counter over the target, capped at 1; 0 without a keyword or target.
  static float GetProgreesValue(const DailyTask& task);
  // The counter, "/" and questTarget as written; "" without a keyword.
  static std::string GetProgreesText(const DailyTask& task);
  // Claim flag n (1..6) of the day is set.
  static bool GetIsCollected(int n);
  // The localized Task1..Task6 for i 0..5, else "".
  static std::string GetLocaLizeStringDesc(int i);

  // Calls f(k, task) for the day's tasks, k from 0, at most kMaxTasks of them,
  // without allocating; returns how many rows of the table are daily tasks.
  template <class F>
  static int ForEachDailyTask(F&& f);

 private:
  void BuildTasks();
  bool built_ = false;
};

template <class F>
int UIDailyTask::ForEachDailyTask(F&& f) {
  int k = 0;
  for (const DailyTask& task : DataCtrl::Instance().DailyTasks) {
    if (!IsDailyTask(task)) continue;
    if (k < kMaxTasks) f(k, task);
    ++k;
  }
  return k;
}

}  // namespace game
