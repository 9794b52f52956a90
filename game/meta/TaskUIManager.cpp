/*
 * Runs a nine-row task board in which a counter opens tier after tier of money rewards. kRowSpecs
 * ties a row to its keys, fields and labels, so the methods loop over row numbers instead of
 * repeating themselves per task. Start binds the buttons and sorts the loaded tiers into lists;
 * ShowTaskBG then reads the claimed-tier counts that Claimable rests on, so it has to run before a
 * claim. A claim goes through Claimable, Pay and ClaimStep in that order, after which
 * RefreshButton and RefreshUI redraw the board. A row's progress is kept twice, as a tier index
 * and as the last claimed target.
 */
#include "game/meta/TaskUIManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/meta/MetaUI.h"
#include "game/run/InitData.h"
#include "game/ui/GameMessage.h"
#include "game/ui/UserUIManager.h"

namespace game {

engine::Instance<TaskUIManager> TaskUIManager::_instance;

ENGINE_REGISTER(TaskUIManager)

namespace {

using K = AllKeyCtrl;
using T = TaskUIManager;

enum RowChild : int { kLabel = 1, kProgress = 2, kReward = 4, kClaim = 5 };

// A row of the board: its task kind, how many tiers it uses, its keys and
// fields, and its two labels (before and after the target N).
struct Row {
  // Equals the row's index plus 1. Start files tiers by type - 1, so reordering the table without
  // its types would put tiers under the wrong row.
  int type;
  int tiers;
  // The keys are held by address, so building the table does not read the strings themselves; they
  // are dereferenced when a row is loaded or claimed.
  const std::string* counterKey;
  const std::string* classKey;
  const std::string* targetKey;
  // Pointers to members: the table names the field, and the accessors below apply it to the live
  // object with ->*.
  int GameMessage::*counter;
  std::vector<TaskModle> T::*list;
  int T::*classNow;
  int T::*claimedTarget;
  const char* board[2];
  const char* claim[2];
};

const Row kRowSpecs[T::kRows] = {
    {1, 6, &K::Finish_LevelNum_Key, &K::Finish_Level_ClassNow_Key, &K::TaskType_0_Key,
     &GameMessage::Finish_LevelNum, &T::Finish_Level, &T::Finish_LevelClassNow, &T::TaskType_0,
     {"通关 ", " 次"}, {"通关 ", " 次"}},
    {2, 7, &K::NoFinish_LevelNum_Key, &K::NoFinish_Level_ClassNow_Key, &K::TaskType_1_Key,
     &GameMessage::NoFinish_LevelNum, &T::NoFinish_Level, &T::NoFinish_LevelClassNow, &T::TaskType_1,
     {"通关失败 ", " 次"}, {"通关失败 ", " 次"}},
    {3, 7, &K::Break_HP_BarrierNum_Key, &K::Break_HP_Barrier_ClassNow_Key, &K::TaskType_2_Key,
     &GameMessage::Break_HP_BarrierNum, &T::Break_HP_Barrier, &T::Break_HP_BarrierClassNow, &T::TaskType_2,
     {"击碎障碍物 ", " 个"}, {"击碎 ", " 个"}},
    {4, 7, &K::Break_BarrierNum_Key, &K::Break_Barrier_ClassNow_Key, &K::TaskType_3_Key,
     &GameMessage::Break_BarrierNum, &T::Break_Barrier, &T::Break_BarrierClassNow, &T::TaskType_3,
     {"击落障碍物 ", " 个"}, {"击落 ", " 个"}},
    {5, 8, &K::Break_BoomNum_Key, &K::Break_Boom_ClassNow_Key, &K::TaskType_4_Key,
     &GameMessage::Break_BoomNum, &T::Break_Boom, &T::Break_BoomClassNow, &T::TaskType_4,
     {"引爆炸弹 ", " 个"}, {"引爆 ", " 个炸弹"}},
    {6, 5, &K::Unlock_GunNum_Key, &K::Unlock_Gun_ClassNow_Key, &K::TaskType_5_Key,
     &GameMessage::Unlock_GunNum, &T::Unlock_Gun, &T::Unlock_GunClassNow, &T::TaskType_5,
     {"解锁火炮 ", " 个"}, {"解锁 ", " 个火炮数量"}},
    {7, 5, &K::Unlock_ManNum_Key, &K::Unlock_Man_ClassNow_Key, &K::TaskType_6_Key,
     &GameMessage::Unlock_ManNum, &T::Unlock_Man, &T::Unlock_ManClassNow, &T::TaskType_6,
     {"解锁人物 ", " 个"}, {"解锁 ", " 个人物数量"}},
    {8, 5, &K::Unlock_ActionNum_Key, &K::Unlock_Action_ClassNow_Key, &K::TaskType_7_Key,
     &GameMessage::Unlock_ActionNum, &T::Unlock_Action, &T::Unlock_ActionClassNow, &T::TaskType_7,
     {"解锁动作 ", " 个"}, {"解锁 ", " 个动作数量"}},
    {9, 6, &K::All_LoginNum_Key, &K::All_Login_ClassNow_Key, &K::TaskType_8_Key,
     &GameMessage::All_LoginNum, &T::All_Login, &T::All_LoginClassNow, &T::TaskType_8,
     {"累计签到  ", " 天"}, {"累计签到 ", " 天"}},
};

// Puts the number between the two parts: "通关 " and " 次" with 10 give "通关 10 次". The spaces belong
// to the parts.
std::string Label(const char* const parts[2], int n) { return parts[0] + std::to_string(n) + parts[1]; }

engine::Text* RowText(engine::GameObject* row, int child) {
  return metaui::ChildComponent<engine::Text>(row, child);
}

void ShowChild(engine::GameObject* row, int child, bool on) { metaui::Show(metaui::Child(row, child), on); }

void Bind(const engine::Ref<engine::GameObject>& go, std::function<void()> fn) {
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(std::move(fn));
}

}  // namespace

const std::vector<TaskModle>& TaskUIManager::Tiers(int r) const { return this->*kRowSpecs[r].list; }
int& TaskUIManager::ClassNow(int r) { return this->*kRowSpecs[r].classNow; }
int TaskUIManager::ClassNow(int r) const { return this->*kRowSpecs[r].classNow; }
int& TaskUIManager::ClaimedTarget(int r) { return this->*kRowSpecs[r].claimedTarget; }

// The smaller of the row's planned tiers and those loaded: a row planned for 6 with 4 in its list
// uses 4, and one planned for 5 with 8 loaded stops at 5. An out-of-range row gives 0, which makes
// loops over its tiers empty.
int TaskUIManager::UsedTiers(int r) const {
  if (r < 0 || r >= kRows) return 0;
  return std::min(kRowSpecs[r].tiers, static_cast<int>(Tiers(r).size()));
}

// The tier index is the number of tiers claimed so far. A bad row becomes -1, and the range tests
// come before the list access, so a finished ladder or a negative stored count gives false instead
// of reading outside the list.
bool TaskUIManager::Claimable(int r) const {
  const int k = r >= 0 && r < kRows ? ClassNow(r) : -1;
  return k >= 0 && k < UsedTiers(r) && Counter(r) >= Tiers(r)[static_cast<size_t>(k)].parm1;
}

void TaskUIManager::Start() {
  Bind(BtnDoubleGetTask, [this] { DoubleGetTask(); });
  for (const auto& row : TaskItems) {
    engine::GameObject* claim = metaui::Child(row.get(), kClaim);
    // The listener hands over its own button, and AllBtnGet finds the row from it by comparing
    // objects, so no row number is fixed here.
    if (auto* button = claim ? claim->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([this, pressed = engine::Ref<engine::GameObject>(claim)] { AllBtnGet(pressed.get()); });
  }
  Bind(ToTask, [this] { ShowTaskBG(); });
  Bind(BtnCloseTask, [this] { CloseTask(); });

  // Emptied first so that the tiers appended below are not added to earlier contents. The append
  // keeps the table's order, which Claimable and RefreshUI both take as the order of the ladder.
  for (int r = 0; r < kRows; ++r) (this->*kRowSpecs[r].list).clear();
  if (InitData::taskData) {
    for (const TaskModle& tier : InitData::taskData->AchievementList)
      if (tier.type >= 1 && tier.type <= kRows) (this->*kRowSpecs[tier.type - 1].list).push_back(tier);
  } else {
    engine::log::Warn("TaskUIManager: no legacy task table; the board shows no tiers");
  }
  for (int r = 0; r < kRows; ++r)
    if (UsedTiers(r) < kRowSpecs[r].tiers)
      engine::log::Warn("TaskUIManager: task type " + std::to_string(kRowSpecs[r].type) + " has " +
                        std::to_string(Tiers(r).size()) + " tiers of the " + std::to_string(kRowSpecs[r].tiers) +
                        " its row uses; the row stops after them");
  RefreshUI();
}

// Re-reads the stored counters, taking a missing key as 0. The copy in counters_ is what Counter
// returns; GameMessage gets the same values when it exists, but the board does not depend on it.
void TaskUIManager::LoadCounters() {
  GameMessage* message = GameMessage::_instance.get();
  for (int r = 0; r < kRows; ++r) {
    const int value = engine::Prefs::GetInt(*kRowSpecs[r].counterKey, 0);
    counters_[static_cast<size_t>(r)] = value;
    if (message) message->*kRowSpecs[r].counter = value;
  }
}

void TaskUIManager::RefreshUI() {
  LoadCounters();
  for (int r = 0; r < kRows; ++r) ClaimedTarget(r) = engine::Prefs::GetInt(*kRowSpecs[r].targetKey, 0);
  for (int r = 0; r < kRows; ++r) {
    engine::GameObject* row = metaui::At(TaskItems, static_cast<size_t>(r));
    if (!row) continue;
    const std::vector<TaskModle>& tiers = Tiers(r);
    for (int t = 0; t < UsedTiers(r); ++t) {
      const TaskModle& tier = tiers[static_cast<size_t>(t)];
      // Skips tiers at or below the last claimed target, so the first one above it is drawn. With
      // targets 10, 20 and 50 and 20 claimed, the row shows 50. This needs ascending targets; once
      // all are claimed nothing matches and the row keeps its last texts.
      if (ClaimedTarget(r) >= tier.parm1) continue;
      metaui::SetText(RowText(row, kLabel), Label(kRowSpecs[r].board, tier.parm1));
      metaui::SetText(RowText(row, kReward), std::to_string(tier.parm2));
      metaui::SetText(RowText(row, kProgress), std::to_string(Counter(r)) + "/" + std::to_string(tier.parm1));
      break;
    }
  }
}

void TaskUIManager::RefreshButton() {
  for (int r = 0; r < kRows; ++r) {
    if (!Claimable(r)) continue;  // claim buttons are hidden only by claiming
    engine::GameObject* row = metaui::At(TaskItems, static_cast<size_t>(r));
    // The claim button takes the place of the progress text; ClaimStep brings the text back, and
    // this loop hides it again if the next tier is already reached.
    ShowChild(row, kClaim, true);
    ShowChild(row, kProgress, false);
  }
}

// Moves the rows' container back to its local origin, so the board opens at its starting scroll
// position; no button is touched.
void TaskUIManager::IsShowDoubleBtn() {
  if (engine::Transform* content = TaskContent.get()) content->SetLocalPosition(engine::Vector3(0, 0, 0));
}

void TaskUIManager::ShowTaskBG() {
  LoadCounters();
  // Must come before RefreshButton, which tests the tier at this index; with the initial zeros it
  // would judge tiers that were claimed in an earlier session.
  for (int r = 0; r < kRows; ++r) ClassNow(r) = engine::Prefs::GetInt(*kRowSpecs[r].classKey, 0);
  IsShowDoubleBtn();
  RefreshButton();
  RefreshUI();
  metaui::Show(TaskBG, true);
}

void TaskUIManager::CloseTask() { metaui::Show(TaskBG, false); }

// Adds to the stored balance and writes the sum to both the key and the live panel, so the two
// agree after a claim. The 64-bit amount leaves room for a doubled reward until SaturatingAdd
// brings it back to int.
void TaskUIManager::Pay(int64_t amount) {
  // The stored money is the base: the money panel writes its key with every
  // change, and it reads the key only when it starts.
  const int money = UtilsCtrl::SaturatingAdd(engine::Prefs::GetInt(K::User_MoneyNum_Key, 0), amount, "TaskUIManager");
  if (UserUIManager* panel = UserUIManager::_instance.get()) panel->UserMoneyNum = money;
  engine::Prefs::SetInt(K::User_MoneyNum_Key, money);
}

// Requires Claimable(r), because the tier is read without a range check. The reference k changes
// the row's own field, while tier stays bound to the claimed entry after k moves on.
void TaskUIManager::ClaimStep(int r) {
  engine::GameObject* row = metaui::At(TaskItems, static_cast<size_t>(r));
  int& k = ClassNow(r);
  const TaskModle& tier = Tiers(r)[static_cast<size_t>(k)];
  metaui::SetText(RowText(row, kLabel), Label(kRowSpecs[r].claim, tier.parm1));
  metaui::SetText(RowText(row, kReward), std::to_string(tier.parm2));
  metaui::SetText(RowText(row, kProgress), std::to_string(Counter(r)) + "/" + std::to_string(tier.parm1));
  ClaimedTarget(r) = tier.parm1;
  engine::Prefs::SetInt(*kRowSpecs[r].targetKey, tier.parm1);
  ShowChild(row, kProgress, true);
  // From here ClassNow names the next tier, which is why callers read the reward and pay before
  // this step: after claiming tier 0 the index is 1.
  ++k;
  engine::Prefs::SetInt(*kRowSpecs[r].classKey, k);
}

void TaskUIManager::AllBtnGet(engine::GameObject* pressed) {
  LoadCounters();
  int r = 0;
  while (r < kRows && (!pressed || metaui::Child(metaui::At(TaskItems, static_cast<size_t>(r)), kClaim) != pressed)) ++r;
  if (r == kRows) {
    engine::log::Info("TaskUIManager: the pressed button is no row's claim button; nothing is paid");
    return;
  }
  if (!Claimable(r)) {
    engine::log::Info("TaskUIManager: row " + std::to_string(r) + " has no tier to claim; nothing is paid");
    return;
  }
  // Hidden before the refresh, which shows the button again only if the following tier is
  // claimable too.
  pressed->SetActive(false);
  Pay(Tiers(r)[static_cast<size_t>(ClassNow(r))].parm2);
  ClaimStep(r);
  RefreshButton();
  RefreshUI();
}

void TaskUIManager::DoubleGetTask() {
  LoadCounters();
  // The rows on offer when the button is pressed: a row that becomes
  // claimable again during the pass waits for the next press.
  std::array<bool, kRows> offered{};
  for (int r = 0; r < kRows; ++r) {
    engine::GameObject* claim = metaui::Child(metaui::At(TaskItems, static_cast<size_t>(r)), kClaim);
    offered[static_cast<size_t>(r)] = claim && claim->activeSelf();
  }
  for (int r = 0; r < kRows; ++r) {
    // A visible button alone is not enough, so the tier is tested again. Each row is visited once,
    // hence a press claims at most one tier per row.
    if (!offered[static_cast<size_t>(r)] || !Claimable(r)) continue;
    ShowChild(metaui::At(TaskItems, static_cast<size_t>(r)), kClaim, false);
    // Widened before multiplying, so doubling a large reward cannot overflow int.
    Pay(int64_t{2} * Tiers(r)[static_cast<size_t>(ClassNow(r))].parm2);
    ClaimStep(r);
    RefreshButton();
    RefreshUI();
  }
}

}  // namespace game
