/*
 * Joins two halves through plain number fields: tweens move the counters and distances, and the
 * per-frame Update turns whatever they hold into text, slider position and visibility. Awake takes
 * the stored streak score as the base for the whole scene, and Update adds the current level's
 * multiplied score to it. ShowScore, called on a win, runs the counts as a chain of completion
 * callbacks and also allows Update to store a new best.
 */
#include "game/player/CommonEndManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/tween.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/player/CarMove.h"
#include "game/run/InitData.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<CommonEndManager> CommonEndManager::_instance;

ENGINE_REGISTER(CommonEndManager)

namespace {

constexpr int kGradeTop = 999999998;
// Exclusive upper bounds in ascending order, which the first-match loop in GradeOf depends on.
// Five bounds and the open band above them give the six indices of AllPingJia.
constexpr int kGradeBands[] = {800, 1500, 2500, 4000, 6000};

// Update calls this every frame, so SetActive runs only when the state really changes.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Writes `value` into `label` when it differs from what it shows.
void SetNumber(const engine::Ref<engine::Text>& label, int value, int& shown, const char* prefix = "",
               const char* suffix = "") {
  // Without a label the cached number stays as it was, so the value is still written once a label
  // is there. The comparison is with the cache, not the text, so a label changed elsewhere keeps
  // that text until its number changes.
  if (!label || shown == value) return;
  shown = value;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%d%s", prefix, value, suffix);
  label->text = buf;
}

}  // namespace

void CommonEndManager::Awake() {
  _instance = this;
  buduanfenshu = DataCtrl::Instance().PassLVrecord;
  // The last count of the results starts here, so the total climbs from the old streak score and
  // not from zero.
  LastMaxScore = static_cast<float>(buduanfenshu);
}

float CommonEndManager::StreakPower(int c) { return std::pow(1.2f, static_cast<float>(c)); }

// The fraction is dropped, not rounded: a level score of 101 with a streak of 1 gives 121.2 and so
// 121.
int CommonEndManager::StreakScore(float levelScore, int c) {
  const float scaled = levelScore * StreakPower(c);
  return static_cast<int>(std::trunc(scaled));
}

// A score equal to a bound belongs to the next band: 799 gives 0, 800 gives 1 and 6000 gives 5.
int CommonEndManager::GradeOf(int streakScore) {
  for (int i = 0; i < static_cast<int>(std::size(kGradeBands)); ++i)
    if (streakScore < kGradeBands[i]) return i;
  return streakScore <= kGradeTop ? 5 : -1;
}

double CommonEndManager::Round2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

void CommonEndManager::Update() {
  DataCtrl& data = DataCtrl::Instance();
  UIManager* board = UIManager::_instance;
  const CarMove* player = CarMove::_instance;
  const bool normal = data.CurrentMode == 0;
  // 1. The progress bar.
  Show(JinDuTiao, normal);
  if (JianTou) JianTou->SetNativeSize();
  const float distances = board ? board->distances : 0;
  // The bar shows the part already covered: with 50 of 200 still to go it stands at 0.75. A track
  // length of zero leaves it untouched.
  if (LevelSlider && distances != 0) LevelSlider->SetValue(1 - QianJinDistance / distances);
  // 2. The remaining-distance line, once more than half of the track is behind.
  if (normal && CurrentPercent && board) {
    const bool bossFight = player && player->isBossBired;
    // This live fraction only decides whether the line is visible; the number in it comes from
    // Distance, which showEndAnimator counts. With 80 of 200 to go, r is 0.4 and 60 > 50 shows the
    // line; exactly half hides it, and so does a zero track length through r = 1.
    const double r = distances != 0 ? Round2(static_cast<double>(board->CurrentDistances) / distances) : 1;
    if (!bossFight && 100 - r * 100 > 50) {
      CurrentPercent->gameObject()->SetActive(true);
      // Rounding again after the multiplication matters: 0.29 * 100 falls just below 29 in double
      // precision, and a plain cast would show 28.
      SetNumber(CurrentPercent, static_cast<int>(std::llround(Round2(Distance) * 100)), shown_.percent, "还差",
                "%就到终点！");
    } else if (CurrentPercent->gameObject()->activeSelf()) {
      CurrentPercent->gameObject()->SetActive(false);
    }
  }
  // 3. The grade by the stored streak score.
  const int grade = GradeOf(data.PassLVrecord);
  // A grade of -1 keeps the current sprite. The grade is remembered only when the sprite is set,
  // so a missing image or sprite is tried again next frame.
  if (grade >= 0 && grade != shown_.grade && Evaluate && grade < static_cast<int>(AllPingJia.size())) {
    shown_.grade = grade;
    Evaluate->sprite = AllPingJia[static_cast<size_t>(grade)];
  }
  // 4. The streak total on the run display's score line.
  const int c = data.ContinuousPassLV;
  // The base is the score from scene start, not PassLVrecord: ShowStar stores the sum including
  // this level there, and adding to it would count the level twice. A base of 500 with a level
  // score of 100 and a streak of 2 gives 644.
  ShowBuDuan = buduanfenshu + StreakScore(player ? player->CurrentLvScore : 0, c);
  if (board) SetNumber(board->PassLVrecord, ShowBuDuan, shown_.total, "得分：");
  // 5. The result lines.
  ShowTexts();
  // 6. The best: shown live, stored once the run is won and beats it.
  if (ShowBuDuan >= data.SumPassLVrecord) {
    // A tie keeps the new-best mark but writes nothing. After a write the two are equal, so the
    // following frames do not write again unless the total rises.
    if (bestDue_ && ShowBuDuan > data.SumPassLVrecord) {
      data.SumPassLVrecord = ShowBuDuan;
      data.WriteUserLocalIntData(DataObject::SumPassLVrecord, ShowBuDuan);
    }
    SetNumber(SumLVText, data.PassLVrecord, shown_.sum);
    Show(NewScore, true);
  } else {
    SetNumber(SumLVText, data.SumPassLVrecord, shown_.sum);
    Show(NewScore, false);
  }
}

void CommonEndManager::ShowTexts() {
  const int c = DataCtrl::Instance().ContinuousPassLV;
  SetNumber(ContinuousLVText, c, shown_.streak, "", "关");
  SetNumber(UseSkillText, static_cast<int>(UseSkillBlowUpCount), shown_.skill);
  SetNumber(GetMoneyText, static_cast<int>(GetMoney), shown_.money);
  SetNumber(BlowUpCubeText, static_cast<int>(BlowUpCubeCount), shown_.blowUp);
  SetNumber(CurrentLVText, static_cast<int>(CurrentLvCount), shown_.level);
  SetNumber(BuDuanLVText, static_cast<int>(LastMaxScore), shown_.buDuan);
  SetNumber(BoxAddText, static_cast<int>(GetBoxCount), shown_.box, "+");
  if (ScorePower) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "×%.2f", static_cast<double>(StreakPower(c)));
    // The cache holds only integers, so the formatted multiplier is compared with the label's own
    // text.
    if (ScorePower->text != buf) ScorePower->text = buf;
  }
}

void CommonEndManager::ShowScore() {
  // Set ahead of the board check, so the best can be stored even when no count-up runs.
  bestDue_ = true;
  UIManager* board = UIManager::_instance;
  if (!board) return;
  const StageModle* row = InitData::StageRow(board->LevelNum);
  const float box = row ? static_cast<float>(row->score_box) : 0;
  // Each count sets its value; the frame's display shows it.
  auto count = [this](float* value, float to) {
    return engine::Tween::To([value] { return *value; }, [value](float x) { *value = x; }, to, AniTime).SetTarget(this);
  };
  count(&BlowUpCubeCount, board->DropEnemyCount);
  count(&GetBoxCount, box);
  count(&GetMoney, board->DropCubeNum);
  // The four counts run side by side for the same time, so the chain hangs on the last one alone.
  // The callbacks copy count because they run after ShowScore has returned.
  count(&UseSkillBlowUpCount, board->UseSkillDropEnemyCount).OnComplete([this, count] {
    Show(LXPasslv, true);
    Show(NowLvScore, true);
    const CarMove* player = CarMove::_instance;
    // Read when the first counts end, by which time GameWin has raised the streak by one, so the
    // multiplier includes the level just won.
    const int level = StreakScore(player ? player->CurrentLvScore : 0, DataCtrl::Instance().ContinuousPassLV);
    count(&CurrentLvCount, static_cast<float>(level)).OnComplete([this, count] {
      Show(LjScoreUI, true);
      if (ShowEvaluate)
        if (auto* anim = ShowEvaluate->GetComponent<engine::Animator>()) anim->SetEnabled(true);
      count(&LastMaxScore, static_cast<float>(ShowBuDuan)).OnComplete([this] { StartRoutine("ShowBtn", ShowBtn()); });
    });
  });
}

engine::Routine CommonEndManager::ShowBtn() {
  co_await engine::WaitSeconds(0.7f);
  if (!AllBtn.empty()) Show(AllBtn[0], true);
}

void CommonEndManager::showEndAnimator() {
  const UIManager* board = UIManager::_instance;
  if (!board || board->distances == 0) return;
  // With 80 of 200 to go the target is 0.4, which Update shows as 40.
  const float to = static_cast<float>(Round2(static_cast<double>(board->CurrentDistances) / board->distances));
  engine::Tween::To([this] { return Distance; }, [this](float x) { Distance = x; }, to, 3).SetTarget(this);
}

void CommonEndManager::ShowDistanceSlider() {
  if (JianTou) JianTou->SetNativeSize();
  const UIManager* board = UIManager::_instance;
  if (!board) return;
  // Update derives the bar from this field, so counting from 0 to 80 on a track of 200 moves it
  // from 1 down to 0.6.
  engine::Tween::To([this] { return QianJinDistance; }, [this](float x) { QianJinDistance = x; },
                    board->CurrentDistances, 1)
      .SetTarget(this);
}

}  // namespace game
