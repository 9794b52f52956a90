#pragma once
// The legacy task board: nine task rows, each a ladder of tiers of one kind
// (type 1..9) of the legacy task table ("TaskDataJson/AchievementJson",
// InitData::taskData). A row shows its next tier's target, reward and
// progress; once its counter reaches the target the row's claim button pays
// the tier's reward into the legacy money (UserUIManager::UserMoneyNum, no
// reward pop-up, no video); the double button claims every claimable row at
// twice its reward, without a video. Its counters are raw keys that nothing
// writes, so only a tier with a target of 0 or less can be claimed.
//
// Everything is kept under the older raw keys (AllKeyCtrl) with the store's
// plain set (no flush). A claim pays the tier of its own row (its parm2) and
// only once that row's step has been taken: a press that matches no row or a
// row that is not claimable pays nothing. A type with fewer tiers than its
// row uses is read only as far as it goes. The screen is not reachable from
// the menu (its open button stays hidden).
//
// Children of a row by index: 1 label, 2 progress, 4 reward, 5 claim button.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "game/core/tables/TaskModle.h"

namespace game {

class TaskUIManager : public engine::Behaviour {
 public:
  static engine::Instance<TaskUIManager> _instance;
  static constexpr int kRows = 9;

  engine::Ref<engine::GameObject> TaskBG;            // the board panel
  engine::Ref<engine::GameObject> ToTask;            // opens it
  engine::Ref<engine::GameObject> BtnCloseTask;      // closes it
  engine::Ref<engine::GameObject> BtnDoubleGetTask;  // the double claim
  std::vector<engine::Ref<engine::GameObject>> TaskItems;  // the nine rows, in row order
  engine::Ref<engine::Transform> TaskContent;              // the rows' container

  // The tiers by task, in file order (row r reads list r).
  std::vector<TaskModle> Finish_Level, NoFinish_Level, Break_HP_Barrier, Break_Barrier, Break_Boom, Unlock_Gun,
      Unlock_Man, Unlock_Action, All_Login;
  // Tiers claimed per row ("..._ClassNow_Key").
  int Finish_LevelClassNow = 0, NoFinish_LevelClassNow = 0, Break_HP_BarrierClassNow = 0,
      Break_BarrierClassNow = 0, Break_BoomClassNow = 0, Unlock_GunClassNow = 0, Unlock_ManClassNow = 0,
      Unlock_ActionClassNow = 0, All_LoginClassNow = 0;
  // The target of each row's last claimed tier ("TaskType_<r>_Key").
  int TaskType_0 = 0, TaskType_1 = 0, TaskType_2 = 0, TaskType_3 = 0, TaskType_4 = 0, TaskType_5 = 0,
      TaskType_6 = 0, TaskType_7 = 0, TaskType_8 = 0;

  template <class V> void Fields(V& v) {
    v("TaskBG", TaskBG); v("ToTask", ToTask); v("BtnCloseTask", BtnCloseTask);
    v("BtnDoubleGetTask", BtnDoubleGetTask); v("TaskItems", TaskItems); v("TaskContent", TaskContent);
  }
  template <class V> static void Methods(V& v) {
    v("ShowTaskBG", &TaskUIManager::ShowTaskBG);
    v("CloseTask", &TaskUIManager::CloseTask);
    v("DoubleGetTask", &TaskUIManager::DoubleGetTask);
  }

  void Awake() override { _instance = this; }
  // Binds the buttons, sorts the tiers into the nine lists, RefreshUI.
  void Start() override;

  void ShowTaskBG();
  void CloseTask();
  // The claim of the row whose claim button `pressed` is (each row's button
  // passes itself).
  void AllBtnGet(engine::GameObject* pressed);
  void DoubleGetTask();
  void RefreshUI();
  void RefreshButton();
  void IsShowDoubleBtn();

  // The tiers row r uses: its list, as far as the row's count of tiers goes.
  int UsedTiers(int r) const;
  // Whether row r's next unclaimed tier is reached by its counter.
  bool Claimable(int r) const;
  // The counter of row r as last loaded.
  int Counter(int r) const { return r >= 0 && r < kRows ? counters_[static_cast<size_t>(r)] : 0; }

 private:
  const std::vector<TaskModle>& Tiers(int r) const;
  int& ClassNow(int r);
  int ClassNow(int r) const;
  int& ClaimedTarget(int r);
  void LoadCounters();
  void Pay(int64_t amount);
  void ClaimStep(int r);
  std::array<int, kRows> counters_{};
};

}  // namespace game
