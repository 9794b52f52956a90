/*
 * Pops the object to full scale once at Start, then activates one of two optional objects.
 * CurrentType is read again when the tween completes, so a change made during the pop decides
 * which one appears.
 */
#include "game/ui/WinTitleAni.h"

#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace game {

ENGINE_REGISTER(WinTitleAni)

void WinTitleAni::Start() {
  // Any other type value leaves the title at the scale it was loaded with and reveals nothing.
  if (CurrentType != WinTitleType::Nomrol && CurrentType != WinTitleType::Boss) return;
  engine::Tween::Scale(transform(), engine::Vector3{1, 1, 0}, kPopSeconds)
      .Ease(engine::Ease::OutBack)
      .Link(this)
      .OnComplete([this] {
        if (CurrentType == WinTitleType::Nomrol) ShowNomailDiamondAniamtor();
        else ShowBossDiamondAniamtor();
      });
}

void WinTitleAni::ShowNomailDiamondAniamtor() {
  if (NomailLv) NomailLv->SetActive(true);
}

void WinTitleAni::ShowBossDiamondAniamtor() {
  if (BossLv) BossLv->SetActive(true);
}

}  // namespace game
