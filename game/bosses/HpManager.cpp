/*
 * Each frame times the player's protection after a hit, then steps the health bar and updates its
 * text. The flag isPLayerBeHit drives the window: while it is false the shield shows and the timer
 * runs, and the timer's end sets it true again. The boss's text and the closing of the display
 * wait for calls from the boss.
 */
#include "game/bosses/HpManager.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/player/CarMove.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<HpManager> HpManager::_instance;

ENGINE_REGISTER(HpManager)

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void HpManager::SetShield(bool on) {
  if (!PLayerHuDun) return;
  PLayerHuDun->SetActive(on);
  if (auto* anim = PLayerHuDun->GetComponent<engine::Animator>()) anim->SetEnabled(on);
}

void HpManager::Update() {
  // 1. The hit window runs only while a fight is on.
  CarMove* player = CarMove::_instance;
  // Outside a fight the timer and the shield stay as they are, and the window resumes with the
  // next fight.
  if (player && player->isBossBired && !isPLayerBeHit) {
    SetShield(true);
    BossHittimes += engine::Time::deltaTime();
    if (BossHittimes >= kHitWindowSeconds) {
      SetShield(false);
      isPLayerBeHit = true;
      BossHittimes = 0;
    }
  }
  // 2. The player's bar, 3. its text.
  UpdateUI();
  // hpShown_ forces the first write, since a starting health of 0 would equal the initial
  // shownHp_.
  if (PLayerHp && (!hpShown_ || shownHp_ != totalHP)) {
    PLayerHp->text = bossfight::General(totalHP);
    shownHp_ = totalHP;
    hpShown_ = true;
  }
}

void HpManager::UpdateUI() {
  if (totalHP <= 0) {
    bossfight::BarStep(hpCurrent.get(), hpGradient.get(), 0);
    Show(PLayerHpImage, false);
  }
  // Health 30 of 120 gives 0.25; the zero check avoids a division by an unset full health.
  const float target = BloodsStage == 0 ? 0.0f : totalHP / BloodsStage;
  bossfight::BarStep(hpCurrent.get(), hpGradient.get(), target);
}

void HpManager::ShowBossHpText(float NowHp) {
  if (BossHP) BossHP->text = bossfight::General(NowHp);
}

void HpManager::BossDieUI() {
  Show(BossHpImage, false);
  if (CarMove* player = CarMove::_instance) player->state = CarState::Invincible;
  if (UIManager* board = UIManager::_instance) {
    Show(board->BossShield, false);
    Show(board->PlaneBossShield, false);
  }
  Show(VStip, false);
}

}  // namespace game
