#pragma once
// The numbers of the end-of-run screens of the normal mode: the count-up of
// the results panel after a win (blocks destroyed, box score, coins, skill
// kills, the level score with its streak multiplier and the streak total,
// then the buttons), the streak grade and best score, and the distance
// display of the revive and failure panels (the progress bar and the
// remaining-distance line). It also holds a few objects other code uses: the
// plane-boss finale's road, the boss-fight material of body_mod_21's shot,
// the win panels' coin and diamond texts and the stars.
//
// Every frame it shows the live streak total on the run display's score line,
// the grade, the result lines and the new-best mark. The best score itself is
// written once the run is won (the count-up has started) and the streak total
// beats it, not in the frames of a run that may still be lost.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui_widgets.h"

namespace game {

class CommonEndManager : public engine::Behaviour {
 public:
  static engine::Instance<CommonEndManager> _instance;

  // The result lines: blocks destroyed, coins, skill kills, box score,
  // streak length, level score, streak total, best total.
  engine::Ref<engine::Text> BlowUpCubeText, GetMoneyText, UseSkillText, BoxAddText, ContinuousLVText, CurrentLVText,
      BuDuanLVText, SumLVText;
  engine::Ref<engine::Image> Evaluate;                   // the streak grade
  std::vector<engine::Ref<engine::GameObject>> AllStar;  // the three stars
  engine::Ref<engine::Text> Money;                       // the win panels' coin and diamond amounts
  engine::Ref<engine::Text> ZuanShi;
  std::vector<engine::Sprite> AllPingJia;                // six grade sprites, lowest first
  engine::Ref<engine::GameObject> NewScore;              // the new-best mark
  int buduanfenshu = 0;                                  // the stored streak score when the scene started
  int ShowBuDuan = 0;                                    // the streak total shown
  float BlowUpCubeCount = 0, GetBoxCount = 0, GetMoney = 0, UseSkillBlowUpCount = 0, CurrentLvCount = 0;
  float LastMaxScore = 0;                                // counts from the stored streak score
  engine::Ref<engine::GameObject> ShowEvaluate;          // the grade display, animated at the grade step
  float AniTime = 0.5f;                                  // seconds of each count
  std::vector<engine::Ref<engine::GameObject>> AllBtn;   // the panel's buttons; 0 is shown at the end
  engine::Ref<engine::GameObject> LXPasslv, LjScoreUI, NowLvScore;
  engine::Ref<engine::Text> ScorePower;                  // the streak multiplier
  engine::Ref<engine::Text> CurrentPercent;              // the remaining-distance line
  engine::Ref<engine::Slider> LevelSlider;               // distance progress of the revive and failure panels
  engine::Ref<engine::GameObject> ValueLoseText;         // shown when a boss stage is lost
  float Distance = 0;                                    // fraction of the track still to go, counted
  engine::Ref<engine::GameObject> JinDuTiao;             // the progress-bar group
  engine::Ref<engine::GameObject> BossdiejiaRoad;        // the plane-boss finale's road, inactive until laid
  engine::MaterialRef BulletmATERIAL;                    // body_mod_21's shot in boss fights
  engine::Ref<engine::Image> JianTou;                    // the progress arrow
  float QianJinDistance = 0;                             // the distance the slider counts

  template <class V> void Fields(V& v) {
    v("BlowUpCubeText", BlowUpCubeText);
    v("GetMoneyText", GetMoneyText);
    v("UseSkillText", UseSkillText);
    v("BoxAddText", BoxAddText);
    v("ContinuousLVText", ContinuousLVText);
    v("CurrentLVText", CurrentLVText);
    v("BuDuanLVText", BuDuanLVText);
    v("SumLVText", SumLVText);
    v("Evaluate", Evaluate);
    v("AllStar", AllStar);
    v("Money", Money);
    v("ZuanShi", ZuanShi);
    v("AllPingJia", AllPingJia);
    v("NewScore", NewScore);
    v("ShowEvaluate", ShowEvaluate);
    v("AniTime", AniTime);
    v("AllBtn", AllBtn);
    v("LXPasslv", LXPasslv);
    v("LjScoreUI", LjScoreUI);
    v("NowLvScore", NowLvScore);
    v("ScorePower", ScorePower);
    v("CurrentPercent", CurrentPercent);
    v("LevelSlider", LevelSlider);
    v("ValueLoseText", ValueLoseText);
    v("JinDuTiao", JinDuTiao);
    v("BossdiejiaRoad", BossdiejiaRoad);
    v("BulletmATERIAL", BulletmATERIAL);
    v("JianTou", JianTou);
    v("QianJinDistance", QianJinDistance);
  }

  void Awake() override;
  void Update() override;

  // The results count-up of a won level.
  void ShowScore();
  // Distance counts toward the fraction of the track still to go (3 s).
  void showEndAnimator();
  // QianJinDistance counts toward the distance still to go (1 s).
  void ShowDistanceSlider();
  // 0.7 s later the panel's first button shows.
  engine::Routine ShowBtn();

  // The streak multiplier 1.2^c in single precision, and a level score with it.
  static float StreakPower(int c);
  static int StreakScore(float levelScore, int c);
  // The grade sprite's index of a stored streak score, or -1 above 999999998.
  static int GradeOf(int streakScore);
  // A fraction rounded to two decimals, halves to even, in double precision.
  static double Round2(double v);

 private:
  void ShowTexts();
  bool bestDue_ = false;  // the run is won: a streak total above the best is stored
  // What the texts show, so that a text is written only when it changes.
  struct Shown {
    int blowUp = -1, money = -1, skill = -1, box = -1, streak = -1, level = -1, buDuan = -1, sum = -1, total = -1;
    int percent = -2, grade = -2;
  } shown_;
};

}  // namespace game
