/*
 * Fills the pause texts once on waking; then, while the flag is up, each frame either steps the
 * mask's alpha or shows the panel and stops time.
 */
#include "game/ui/UIPause.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "game/core/store/DataCtrl.h"

namespace game {

engine::Instance<UIPause> UIPause::Instance;

ENGINE_REGISTER(UIPause)

void UIPause::Awake() {
  Instance = this;
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  if (engine::Text* t = pauseLocal.get()) t->text = texts.gamePause;
  if (engine::Text* t = continueLocal.get()) t->text = texts.clickContinue;
}

void UIPause::Update() {
  if (!isPause) return;
  // Both calls repeat each frame while the flag stays up.
  if (engine::Time::time() - pauseTime >= kFreezeAfter) {
    if (engine::GameObject* panel = pauseObj.get()) panel->SetActive(true);
    engine::Time::SetTimeScale(0);
  } else if (engine::Image* mask = pauseMask.get(); mask && mask->color.a <= kMaskDark) {
    mask->SetAlpha(mask->color.a + kMaskStep);
  }
}

}  // namespace game
