/*
 * Shows and hides the flying airdrop button. A touch opens the pop-up found on ufoObj and ends the
 * flight; without that pop-up the touch just hides the button.
 */
#include "game/merge/MergeUFO.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUFODrop.h"

namespace game {

ENGINE_REGISTER(MergeUFO)

void MergeUFO::ShowUFO(bool isShow) {
  if (!isShow) {
    HideUFO();
    return;
  }
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::MergePrsentEgg);
  gameObject()->SetActive(true);
  if (auto* animator = GetComponent<engine::Animator>()) {
    // HideUFO switches the animator off, so it has to be enabled again before the trigger restarts
    // the flight.
    animator->SetEnabled(true);
    animator->SetTrigger("AnimTrigger");
    animator->SetInteger("AnimState", 0);
  }
}

void MergeUFO::OnBtnUFO() {
  if (engine::GameObject* popup = ufoObj.get())
    if (auto* drop = popup->GetComponent<MergeUFODrop>()) drop->ShowUFODrop();
  HideUFO();
}

void MergeUFO::HideUFO() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  gameObject()->SetActive(false);
}

}  // namespace game
