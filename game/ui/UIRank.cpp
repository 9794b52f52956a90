/*
 * Sets the button's caption on waking and answers a click with the select sound, then the toast;
 * an absent sound player or toast skips only its own part.
 */
#include "game/ui/UIRank.h"

#include "engine/registry.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/ui/Msg.h"

namespace game {

ENGINE_REGISTER(UIRank)

void UIRank::Awake() {
  if (engine::Text* t = rankText.get()) t->text = DataCtrl::Instance().LocalizationData.leaderboard;
}

void UIRank::OnBtnRank() {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(AudioSFXType::SELECT);
  if (Msg* msg = Msg::Instance()) msg->ShowMsg(DataCtrl::Instance().LocalizationData.comingSoon, false);
}

}  // namespace game
