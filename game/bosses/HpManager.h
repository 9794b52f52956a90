#pragma once
// The boss fight's heads-up display and the keeper of the player's health in
// a fight: the boss's and the player's bars (each a background image, its
// child 0 the current fill, that child's child 0 the trailing fill), the
// portraits, the texts, the player's shield effect and the player's hit
// window: after a hit the player cannot be hurt again for 2 s of fight time.
// The bosses take their bar images from here, write their health through
// ShowBossHpText and close the display with BossDieUI.
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class HpManager : public engine::Behaviour {
 public:
  static engine::Instance<HpManager> _instance;

  engine::Ref<engine::GameObject> BossHpImage;    // the boss's bar, shown while the boss fights
  engine::Ref<engine::GameObject> PLayerHpImage;  // the player's bar
  engine::Ref<engine::GameObject> VStip;          // the versus mark
  engine::Ref<engine::GameObject> MoneyIcon;      // the run's coin icon, hidden when a boss arrives
  engine::Ref<engine::Image> BossSkillProgress;   // a boss's special move (the monkey's eating bar)
  engine::Ref<engine::Image> BossHead;            // the boss portrait
  float totalHP = 0;       // the player's health in the fight (may go below 0)
  float BloodsStage = 0;   // the player's full health
  engine::Ref<engine::Image> hpBg;
  engine::Ref<engine::Image> hpCurrent;
  engine::Ref<engine::Image> hpGradient;
  engine::Ref<engine::Image> Head;  // the player's portrait
  engine::Ref<engine::Text> PLayerHp;
  engine::Ref<engine::Text> BossHP;
  engine::Ref<engine::GameObject> PLayerHuDun;  // the shield effect of the hit window (with an animator)
  bool isPLayerBeHit = true;  // a harmful contact can hurt the player; false inside the window
  float BossHittimes = 0;     // seconds of the current window
  engine::Ref<engine::Text> BossRunAwayCountDownText;  // the gold pig's run-away countdown
  engine::Ref<engine::Text> BossRunAwayTipText;
  engine::Ref<engine::Text> BossRunAwayCountDownAnimationText;

  template <class V> void Fields(V& v) {
    v("BossHpImage", BossHpImage);
    v("PLayerHpImage", PLayerHpImage);
    v("VStip", VStip);
    v("MoneyIcon", MoneyIcon);
    v("BossSkillProgress", BossSkillProgress);
    v("BossHead", BossHead);
    v("totalHP", totalHP);
    v("BloodsStage", BloodsStage);
    v("hpBg", hpBg);
    v("hpCurrent", hpCurrent);
    v("hpGradient", hpGradient);
    v("Head", Head);
    v("PLayerHp", PLayerHp);
    v("BossHP", BossHP);
    v("PLayerHuDun", PLayerHuDun);
    v("isPLayerBeHit", isPLayerBeHit);
    v("BossHittimes", BossHittimes);
    v("BossRunAwayCountDownText", BossRunAwayCountDownText);
    v("BossRunAwayTipText", BossRunAwayTipText);
    v("BossRunAwayCountDownAnimationText", BossRunAwayCountDownAnimationText);
  }

  void Awake() override { _instance = this; }
  // The hit window while a fight is on, the player's bar, the health text.
  void Update() override;

  // Moves the player bar's two fills a step toward the health ratio; hides
  // the bar while no health is left.
  void UpdateUI();
  // The boss's health in the bar's text (general number format).
  void ShowBossHpText(float NowHp);
  // The first step of every boss death: the boss bar, the shield bars and
  // the versus mark hidden, the player invincible.
  void BossDieUI();

  static constexpr float kHitWindowSeconds = 2.0f;
  static constexpr float kCurrentRate = 10.0f;   // fractions of the gap per second
  static constexpr float kGradientRate = 5.0f;

 private:
  void SetShield(bool on);
  float shownHp_ = 0;      // the value PLayerHp shows (the text is written when it changes)
  bool hpShown_ = false;
};

}  // namespace game
