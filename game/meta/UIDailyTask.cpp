/*
 * Shows the daily tasks with their progress and pays stones for each completed one. BuildTasks
 * copies the tasks from the table once; after that a task's position in tasksData ties together
 * its widgets, its description, its claim flag and its storage key. Progress is not stored here:
 * it is worked out on demand from a DataCtrl counter, chosen by a keyword in the task's name, and
 * the target text of the table. OnBtnGet checks the claim again, stores the flag together with the
 * payment and then refreshes the page.
 */
#include "game/meta/UIDailyTask.h"

#include <algorithm>
#include <string_view>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/tables/CsvReader.h"
#include "game/merge/MergeBase.h"
#include "game/meta/MetaUI.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UIDailyAchTaskControl.h"

namespace game {

ENGINE_REGISTER(UIDailyTask)

namespace {

// The name keywords in the order they are tested: a later match replaces an earlier one.
struct Keyword {
  std::string_view word;
  // A pointer to member, so the table names a counter without holding its value.
  int DataCtrl::*counter;
};
const Keyword kKeywords[] = {
    {"击飞", &DataCtrl::DayShootFallObsNums},     {"过关", &DataCtrl::DayThroughLevelNums},
    {"广告", &DataCtrl::DayLookADNums},           {"钻石", &DataCtrl::DayCostStoneNums},
    {"特殊", &DataCtrl::DayPlaySuperAndEndlessNums}, {"复活", &DataCtrl::DayReliveNums},
};

// Indexed by the task's position from 0. The keys below must keep the same order, or a claim would
// be stored under another task's key.
int DataCtrl::*const kClaimFlags[UIDailyTask::kMaxTasks] = {
    &DataCtrl::DayOneGet, &DataCtrl::DayTwoGet,  &DataCtrl::DayThreeGet,
    &DataCtrl::DayFourGet, &DataCtrl::DayFiveGet, &DataCtrl::DaySixGet,
};
const std::string* const kClaimKeys[UIDailyTask::kMaxTasks] = {
    &DataObject::DAYONEGET,  &DataObject::DAYTWOGET,  &DataObject::DAYTHREEGET,
    &DataObject::DAYFOURGET, &DataObject::DAYFIVEGET, &DataObject::DAYSIXGET,
};

void ShowButton(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool on) {
  metaui::Show(metaui::At(list, i), on);
}

void Bind(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, std::function<void()> fn) {
  engine::GameObject* go = metaui::At(list, i);
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(std::move(fn));
}

}  // namespace

bool UIDailyTask::IsDailyTask(const DailyTask& task) { return task.questType.find("日常") != std::string::npos; }

// The pointer leads to the live counter in DataCtrl, so reading through it gives the current
// value. It is null when the name holds no keyword; a name with both 过关 and 广告 counts ads, the
// later entry.
const int* UIDailyTask::Counter(const DailyTask& task) {
  const DataCtrl& data = DataCtrl::Instance();
  const int* counter = nullptr;
  for (const Keyword& k : kKeywords)
    if (task.taskName.find(k.word) != std::string::npos) counter = &(data.*k.counter);
  return counter;
}

bool UIDailyTask::Target(const DailyTask& task, float& target) {
  float t = 0;
  // Written as !(t > 0) so that NaN is refused along with zero and negatives. `target` is
  // untouched on failure, and the division in GetProgreesValue never sees a zero.
  if (!CsvReader::ParseFloat(task.questTarget, t) || !(t > 0)) return false;
  target = t;
  return true;
}

float UIDailyTask::GetProgreesValue(const DailyTask& task) {
  const int* counter = Counter(task);
  float target = 0;
  if (!counter || !Target(task, target)) return 0;
  // 3 of 5 gives 0.6, and 7 of 5 is cut from 1.4 to 1. Reaching the target gives exactly 1, which
  // the tests for a finished task rely on.
  return std::min(static_cast<float>(*counter) / target, 1.0f);
}

std::string UIDailyTask::GetProgreesText(const DailyTask& task) {
  const int* counter = Counter(task);
  if (!counter) return {};
  // The count is not capped and the target is the table's own text, so 7 of 5 reads "7/5" beside a
  // full bar.
  return std::to_string(*counter) + "/" + task.questTarget;
}

// `n` counts from 1, unlike the indexes elsewhere, so callers pass index + 1. A number out of
// range counts as not collected.
bool UIDailyTask::GetIsCollected(int n) {
  if (n < 1 || n > kMaxTasks) return false;
  return DataCtrl::Instance().*kClaimFlags[n - 1] == 1;
}

std::string UIDailyTask::GetLocaLizeStringDesc(int i) {
  const Localization& t = DataCtrl::Instance().LocalizationData;
  const std::string* texts[kMaxTasks] = {&t.Task1, &t.Task2, &t.Task3, &t.Task4, &t.Task5, &t.Task6};
  return i >= 0 && i < kMaxTasks ? *texts[i] : std::string();
}

void UIDailyTask::BuildTasks() {
  // Start, RefreshView and OnBtnGet all call this, so whichever runs first builds the list and the
  // others find it ready.
  if (built_) return;
  built_ = true;
  tasksData.clear();
  const int all = ForEachDailyTask([this](int, const DailyTask& task) { tasksData.push_back(task); });
  if (all > kMaxTasks)
    engine::log::Warn("UIDailyTask: the table has " + std::to_string(all) + " daily tasks; the page shows the first " +
                      std::to_string(kMaxTasks));
  for (const DailyTask& task : tasksData) {
    float target = 0;
    int stones = 0;
    if (Counter(task) && !Target(task, target))
      engine::log::Warn("UIDailyTask: task " + std::to_string(task.id) + " has the target \"" + task.questTarget +
                        "\", not a number above 0: it is never complete");
    if (!CsvReader::ParseInt(task.questRewardAmount, stones))
      engine::log::Warn("UIDailyTask: task " + std::to_string(task.id) + " has the reward \"" +
                        task.questRewardAmount + "\", not a whole number: it pays no stones");
  }
}

void UIDailyTask::Start() {
  BuildTasks();
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  for (const auto& t : goButtonTextLocal) metaui::SetText(t, texts.go);
  for (const auto& t : getButtonTextLocal) metaui::SetText(t, texts.collect);
  RefreshView();
  // Bound here and not in RefreshView: AddListener adds to what is there, so binding at each
  // refresh would run a claim several times per press. The index is captured by value because the
  // loop variable is gone when the button is pressed.
  for (size_t i = 0; i < getButtonLocal.size(); ++i)
    Bind(getButtonLocal, i, [this, i] { OnBtnGet(static_cast<int>(i)); });
  for (size_t i = 0; i < goButtonLocal.size(); ++i)
    Bind(goButtonLocal, i, [] {
      if (UIDailyAchTaskControl* panel = UIDailyAchTaskControl::Instance.get()) panel->BtnClose();
    });
}

void UIDailyTask::RefreshView() {
  BuildTasks();
  for (size_t i = 0; i < tasksData.size(); ++i) {
    const DailyTask& task = tasksData[i];
    metaui::SetText(metaui::At(taskLocal, i),
                    UtilsCtrl::GetLocalizeData(GetLocaLizeStringDesc(static_cast<int>(i)), task.questTarget));
    const float p = GetProgreesValue(task);
    if (engine::Image* bar = metaui::At(progressLocal, i)) bar->SetFillAmount(p);
    metaui::SetText(metaui::At(progressTextLocal, i), GetProgreesText(task));
    metaui::SetText(metaui::At(taskRewardTextLocal, i), task.questRewardAmount);
    // Exactly one of the three objects shows per task: the icon once claimed, otherwise the go
    // button below full progress or the get button at full progress.
    if (GetIsCollected(static_cast<int>(i) + 1)) {
      ShowButton(goButtonLocal, i, false);
      ShowButton(getButtonLocal, i, false);
      ShowButton(getIconLocal, i, true);
    } else {
      ShowButton(getIconLocal, i, false);
      ShowButton(goButtonLocal, i, p < 1);
      ShowButton(getButtonLocal, i, p >= 1);
    }
  }
}

void UIDailyTask::OnBtnGet(int idx) {
  BuildTasks();
  // The range test comes first because the progress test indexes tasksData. Progress and flag are
  // read afresh, so a second press after a claim ends here.
  if (idx < 0 || idx >= static_cast<int>(tasksData.size()) || GetIsCollected(idx + 1) ||
      GetProgreesValue(tasksData[static_cast<size_t>(idx)]) < 1) {
    engine::log::Info("UIDailyTask: task " + std::to_string(idx) + " is not ready or already claimed today");
    return;
  }
  MergeBase::PlaySfx(AudioSFXType::NOTIFY);
  int stones = 0;
  CsvReader::ParseInt(tasksData[static_cast<size_t>(idx)].questRewardAmount, stones);
  DropData drop;
  drop.dropType = DropType::STONE;
  drop.id = 1;
  drop.secondId = 1;
  drop.amount = stones;
  drop.DropPosition = "每日任务";
  {
    // The claim flag goes to the disk with the stones' credit: a kill never
    // leaves stones paid for a task that could be claimed again.
    // (The flag's own set does not flush; its write here does, also when the
    // pop-up is busy and credits the stones later.)
    DataCtrl& data = DataCtrl::Instance();
    DataCtrl::OneFlush flush;
    // The setter numbers tasks from 1 and the key table from 0: index 0 sets task 1 and writes
    // DAYONEGET.
    data.SetDailyTaskClear(idx + 1);
    data.WriteUserLocalIntData(*kClaimKeys[idx], 1);
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop({drop});
  }
  // Runs after the flag is set, so the claimed task swaps its get button for the icon.
  RefreshView();
  if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshDailyTips(true);
}

}  // namespace game
