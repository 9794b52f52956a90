// What the player sets and calls of the run screens (members of the run
// blackboard). So far the least of each call: the run screens complete them.
#include <string>

#include "engine/log.h"
#include "engine/transform.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/services/Test.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/player/Car.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

// Combines the run's current skill type with the parameter of the selected character's skill row.
// Whatever cannot be looked up keeps the DoubleType default.
DoubleType UIManager::IsSpecialModle() const {
  DoubleType out;
  if (GameManager* run = GameManager::_instance; run && run->playerskill) out.type = run->playerskill->CurrentSkill;
  DataCtrl& data = DataCtrl::Instance();
  const int c = data.SelectedCharacter;
  // Both the character index and its skillId are range-checked before use, so an unset selection
  // or row returns early or skips num.
  if (c < 0 || c >= static_cast<int>(data.CharacterLists.size())) return out;
  const int skillRow = data.CharacterLists[static_cast<size_t>(c)].skillId;
  if (skillRow >= 0 && skillRow < static_cast<int>(data.CharacterSkillLists.size()))
    out.num = data.CharacterSkillLists[static_cast<size_t>(skillRow)].parm;
  return out;
}

// Any mode other than 1 or 2 counts as the normal one. LookTVPLayerResurgence builds its ad
// placement text from this string.
std::string UIManager::GetMode() {
  switch (DataCtrl::Instance().CurrentMode) {
    case 2: return "超级模式";
    case 1: return "黑夜模式";
    default: return "普通模式";
  }
}

void UIManager::GameWinCameraAnimationShow(std::function<void()> done) {
  // Only the first call gets past this flag; a later call returns without running its callback.
  if (winCameraShown_) return;
  winCameraShown_ = true;
  if (Car* rig = Car::_instance) rig->LightIdleAnimation();
  // The win camera is not built yet: its completion runs at once.
  if (done) done();
}

// The game over panel appears one second after the call, and is skipped if it is gone by then.
engine::Routine UIManager::OneDied() {
  co_await engine::WaitSeconds(1.0f);
  if (gameover) gameover->SetActive(true);
}

engine::Routine UIManager::TwoDied() {
  engine::log::Info("UIManager: the run is over (no failure screen yet)");
  co_return;
}

// Opens the run to play and puts the player into the normal state.
void UIManager::BtnStartGame() {
  CanPLay = true;
  if (CarMove* player = CarMove::_instance) player->state = CarMove::NormalState();
}

// Revives at the cost of a life. Level 1 takes none; on other levels 3 lives become 2, and a count
// of 0 is not written lower.
void UIManager::PLayerResurgence() {
  DataCtrl& data = DataCtrl::Instance();
  if (LevelNum != 1 && data.LifeAmount > 0) data.WriteUserLocalIntData(DataObject::LIFEAMOUNT, data.LifeAmount - 1);
  Revive();
}

// Revives through a rewarded video: Revive runs from the grant callback, and no life is deducted
// on this path.
void UIManager::LookTVPLayerResurgence() {
  RewardedVideo::Show(this,
                      {.code = ADID::Relive, .lev = LevelNum, .adPositon = GetMode() + "复活", .adReason = GetMode(),
                       .adReasonID = LevelNum, .grant = RewardedVideo::Grant::OnCloseIfShownOrRewarded},
                      [this] { Revive(); });
}

// Shared by both ways of reviving. It reopens play with firing on and the player invincible, moves
// the player past a hole if one caused the death, and leaves RecoverNormal to end the protection.
void UIManager::Revive() {
  if (gameover) gameover->SetActive(false);
  isGameOver = false;
  CanPLay = true;
  isFireBullet = true;
  if (ParentObj) ParentObj->SetActive(true);
  CarMove* player = CarMove::_instance;
  GameManager* run = GameManager::_instance;
  if (player) {
    player->state = CarState::Invincible;
    player->isSprintInvin_3 = true;
    if (isDongDie && run && run->PLayerModle) {
      // Past the hole that killed the player.
      player->isDrop = false;
      if (player->isBossBired) player->isEndBoss = true;
      engine::Transform* rig = run->PLayerModle->transform();
      // With DropPos.z at 200 the rig lands at z 240. The camera line reads the rig's new
      // position, so it must come after and puts the camera at z 215.
      rig->SetPosition({0, 0, player->DropPos.z + 40});
      if (MainCamera) MainCamera->transform()->SetPosition({rig->position().x, 21.2f, rig->position().z - 25});
      isDongDie = false;
    }
    player->transform()->SetLocalPosition({0, 0, 10});
  }
  if (Test* tuning = Test::_instance; tuning && run) {
    // The tuning object is brought back in line with the run's current speed, throw force and
    // generation values.
    tuning->PLayerMoveSpeed = run->speed;
    tuning->BulletSpeed = run->throwFoce;
    tuning->BulletInstance = run->generation;
  }
  ReliveEvent.Invoke();
  // A timer left from an earlier revive is stopped first; otherwise it could end the new three
  // seconds early.
  StopRoutine("RecoverNormal");
  StartRoutine("RecoverNormal", RecoverNormal());
}

engine::Routine UIManager::RecoverNormal() {
  co_await engine::WaitSeconds(3.0f);
  // A run that was lost or won during the wait is left as it is.
  if (isGameOver || isSuccess) co_return;
  isFireBullet = false;
  if (CarMove* player = CarMove::_instance) {
    player->isSprintInvin_3 = false;
    // The other two sprint flags can still hold the player invincible, so the normal state returns
    // only when both are off.
    if (!player->isSprintInvin_1 && !player->isSprintInvin_2) player->state = CarMove::NormalState();
  }
}

// Cancels the pending RecoverNormal and turns firing off at once, then hides child 3 of the first
// child of ParentObj.
void UIManager::CloseInv() {
  StopRoutine("RecoverNormal");
  isFireBullet = false;
  if (ParentObj && ParentObj->transform()->childCount() > 0) {
    engine::Transform* body = ParentObj->transform()->GetChild(0);
    if (body->childCount() > 3) body->GetChild(3)->gameObject()->SetActive(false);
  }
}

}  // namespace game
