#pragma once
// The fixed labels of the revive, failure and settlement panels, filled from
// the localization record when the component is created, and the free-revive
// marker that the death shows on level 1. MoneyDoubleGetMoney is the video
// claim's caption (the settlement writes it); the three blinking labels keep
// their scene texts.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UILanguage : public engine::Behaviour {
 public:
  static engine::Instance<UILanguage> _instance;

  engine::Ref<engine::Text> revive;
  engine::Ref<engine::Text> nothanks;
  engine::Ref<engine::Text> levelFailed;
  engine::Ref<engine::Text> AgainGame;
  engine::Ref<engine::Text> challengeReward;
  engine::Ref<engine::Text> YouGetMoney;
  engine::Ref<engine::Text> MoneyYouGetMoney;
  engine::Ref<engine::Text> DieAgainGame;
  engine::Ref<engine::Text> NoThanks;
  engine::Ref<engine::Text> challengeAward;
  engine::Ref<engine::Text> rewardLevel;
  engine::Ref<engine::Text> IsGoOn;
  engine::Ref<engine::Text> MoneyLVLosetext;
  engine::Ref<engine::Text> NomalVLosetext;
  engine::Ref<engine::Text> PerfectPASSLV;
  engine::Ref<engine::Text> MaxScore;
  engine::Ref<engine::Text> currentScore;
  engine::Ref<engine::Text> MoneyDoubleGetMoney;
  engine::Ref<engine::Text> BlickchallengeReward;
  engine::Ref<engine::Text> BlickDoubleGet;
  engine::Ref<engine::Text> BlickGet;
  engine::Ref<engine::GameObject> MFrevive;  // the free-revive marker (level 1)

  template <class V> void Fields(V& v) {
    v("revive", revive); v("nothanks", nothanks); v("levelFailed", levelFailed); v("AgainGame", AgainGame);
    v("challengeReward", challengeReward); v("YouGetMoney", YouGetMoney); v("MoneyYouGetMoney", MoneyYouGetMoney);
    v("DieAgainGame", DieAgainGame); v("NoThanks", NoThanks); v("challengeAward", challengeAward);
    v("rewardLevel", rewardLevel); v("IsGoOn", IsGoOn); v("MoneyLVLosetext", MoneyLVLosetext);
    v("NomalVLosetext", NomalVLosetext); v("PerfectPASSLV", PerfectPASSLV); v("MaxScore", MaxScore);
    v("currentScore", currentScore); v("MoneyDoubleGetMoney", MoneyDoubleGetMoney);
    v("BlickchallengeReward", BlickchallengeReward); v("BlickDoubleGet", BlickDoubleGet); v("BlickGet", BlickGet);
    v("MFrevive", MFrevive);
  }

  void Awake() override;
};

}  // namespace game
