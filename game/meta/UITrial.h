#pragma once
// The trial offer: a pop-up of the menu that lends a locked character for
// play in exchange for one rewarded video (placement Trail). It is the last
// step of the menu's pop-up chain and shows only while a trial box picked up
// on the road waits (BoxDropShiYong), a prize-wheel character is still locked
// and a candidate exists: a locked character with a parm above 0 that is not
// on the trial list yet.
//
// Accepting (the video rewarded) puts the character on the trial list,
// stores it as TrialCharId, selects it for the next run (in memory only) and
// resets the availability; a video-unlock character also counts a trial
// video, and one that reaches its count arrives owned through the reward
// pop-up. Refusing resets the availability. A video grants only while its
// showing is still offered: refusing gives a pending video up, and a handler
// run again pays nothing.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergeOffer.h"

namespace game {

class UITrial : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleLocal, trialLocal, noLocal;
  engine::Ref<engine::Transform> rewardObject;  // holder of the character model shown
  engine::Ref<engine::Transform> weapons;       // its first child holds one weapon model per weapon row
  bool isRewarded = false;
  engine::Vector3 weaponPos{-2, -0.9f, 0};
  bool isShowADButton = false;
  bool isClickADButton = false;
  int TempTrialID = -1;  // secondId of the character offered
  engine::Ref<engine::Text> CName;
  engine::Ref<engine::Text> throwFoce, fadeTime, generation, speed;
  engine::Ref<engine::Text> throwFoceNum, skillNum, generationNum, speedNum;
  engine::Ref<engine::Image> throwFoceImage, skillImage, generationImage, speedNumImage;
  engine::Ref<engine::Text> skillNameText;
  int showWeaponID = 0;
  int showTrailCount = 0;  // times the chain asked for the offer

  template <class V> void Fields(V& v) {
    v("titleLocal", titleLocal); v("trialLocal", trialLocal); v("noLocal", noLocal);
    v("rewardObject", rewardObject); v("weapons", weapons); v("weaponPos", weaponPos);
    v("CName", CName);
    v("throwFoce", throwFoce); v("fadeTime", fadeTime); v("generation", generation); v("speed", speed);
    v("throwFoceNum", throwFoceNum); v("skillNum", skillNum); v("generationNum", generationNum);
    v("speedNum", speedNum);
    v("throwFoceImage", throwFoceImage); v("skillImage", skillImage); v("generationImage", generationImage);
    v("speedNumImage", speedNumImage);
    v("skillNameText", skillNameText);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnTrial", &UITrial::OnBtnTrial);
    v("OnBtnClose", &UITrial::OnBtnClose);
  }

  void Start() override;

  // Decides whether to offer a trial and shows the pop-up.
  void ShowTrail();
  void OnBtnTrial();
  // The trial video's close: grants the trial once, while its showing is offered.
  void AdsCallback();
  void ShowTrying();
  void OnBtnClose();
  void UpdateDesc(int id);
  std::string GetName(int id);
  void ShowWeapons(int id);
  void HideWeapons();

 private:
  MergeOffer offer_;               // the showing on screen; refusing gives it up
  MergeOffer::Ticket videoTicket_;  // the showing the pending video was asked from
};

}  // namespace game
