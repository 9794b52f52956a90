/*
 * Writes the localized captions onto the panels' text labels once, in Awake, from a table that
 * pairs each label with its string. Nothing here rewrites them later, so a change of the
 * localization record shows only when the component wakes again.
 */
#include "game/ui/UILanguage.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"

namespace game {

engine::Instance<UILanguage> UILanguage::_instance;

ENGINE_REGISTER(UILanguage)

void UILanguage::Awake() {
  _instance = this;
  const Localization& t = DataCtrl::Instance().LocalizationData;
  // Both members are references into this component and the record, so nothing is copied.
  // againGame and nothanks each feed two labels.
  const struct {
    engine::Ref<engine::Text>& label;
    const std::string& text;
  } fills[] = {{revive, t.revive},
               {nothanks, t.nothanks},
               {levelFailed, t.levelFailed},
               {AgainGame, t.againGame},
               {challengeReward, t.challengeReward},
               {YouGetMoney, t.youGetMoney},
               {MoneyYouGetMoney, t.collect},
               {DieAgainGame, t.againGame},
               {NoThanks, t.nothanks},
               {challengeAward, t.challengeAward},
               {rewardLevel, t.rewardLevel},
               {IsGoOn, t.ISGoOn},
               {MoneyLVLosetext, t.MoneyLVLosetext},
               {NomalVLosetext, t.NomalLVLosetext},
               {PerfectPASSLV, t.PerfectPASSLV},
               {MaxScore, t.bestScore},
               {currentScore, t.score}};
  for (const auto& f : fills)
    if (f.label) f.label->text = f.text;
}

}  // namespace game
