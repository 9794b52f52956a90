// The revive offer as the run screen shows it: the panel a second after the
// death, the five-second countdown, the heart and the video revive, and the
// three steps that put the player back on the road.
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/bosses/HpManager.h"
#include "game/core/rules/ADType.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/Test.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameManager.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

AudioCtrl* Audio() { return AudioCtrl::Instance; }

void Sfx(AudioSFXType type) {
  if (AudioCtrl* a = Audio()) a->PlaySfx(type);
}

void ResumeMusic() {
  if (AudioCtrl* a = Audio()) a->ResumeBgm();
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The player body (child 0 of the rig) and its child `i`.
engine::Transform* Body(const UIManager& board) {
  // Null when the rig is missing or empty, so every caller has to test the result before using it.
  if (!board.ParentObj || board.ParentObj->transform()->childCount() == 0) return nullptr;
  return board.ParentObj->transform()->GetChild(0);
}

// Looks up one child by index and returns null if the body has too few. The code here uses index 0
// for the model holder and index 3 for the shield.
engine::GameObject* BodyChild(const UIManager& board, int i) {
  engine::Transform* body = Body(board);
  return body && body->childCount() > i ? body->GetChild(i)->gameObject() : nullptr;
}

// The active models named "QVR" under the body's model holder, each given `fn`.
template <class Fn> void ForActiveModels(const UIManager& board, Fn fn) {
  // The only filter applied here is activeSelf. The "QVR" name test sits in PlaceQVRPart, so `fn`
  // also runs for active models with other names, and InstancePlayer's anyModel counts those too.
  engine::GameObject* holder = BodyChild(board, 0);
  if (!holder) return;
  engine::Transform* t = holder->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* model = t->GetChild(i)->gameObject(); model->activeSelf()) fn(model);
}

void PlaceQVRPart(engine::GameObject* model, const engine::Vector3& at, float scale, bool animated) {
  // The part is child 3, so the model needs at least four children; with exactly three,
  // GetChild(3) would be out of range.
  if (model->name != "QVR" || model->transform()->childCount() <= 3) return;
  engine::Transform* part = model->transform()->GetChild(3);
  // The two revival steps call this as a pair: ShowPLayer stops the animator and enlarges the part
  // to 1.5, then InstancePlayer restarts it at scale 1.
  if (auto* anim = part->gameObject()->GetComponent<engine::Animator>()) anim->SetEnabled(animated);
  part->SetLocalPosition(at);
  part->SetLocalScale({scale, scale, scale});
}

const AmmoList* SelectedWeapon() { return GameManager::SelectedAmmo(); }

}  // namespace

// ---- the panel and the countdown ---------------------------------------------------

engine::Routine UIManager::OneDied() {
  co_await engine::WaitSeconds(1.0f);
  DataCtrl& data = DataCtrl::Instance();
  if (gameover) {
    gameover->SetActive(true);
    if (data.TrialCharId >= 0) Show(TryUseManText, true);
  }
  if (leveltype == LevelType::CommonLv && GameOver2TipsText) GameOver2TipsText->text = data.GetRandomTips();
  if (CommonEndManager* end = CommonEndManager::_instance) end->ShowDistanceSlider();
}

void UIManager::StartCountdown() {
  // A second call would stack another repeating timer and make the seconds drop twice as fast. The
  // flag stays set through StopCountdown and is cleared in InstancePlayer, once the player is
  // running again.
  if (isReadSeconds) return;
  // Only a death with a revive on offer counts down: after the last revive
  // (or with revives off) the final result has the run, and no give-up may
  // follow it.
  if (ResurgenceCount > 0 || NoNomrlModleFHnums >= 3) return;
  Sfx(AudioSFXType::COUNTDOWN);
  // An older tween left alive would keep writing ReadTime alongside the new one.
  DieReadSecond.Kill();
  engine::Ref<UIManager> self(this);
  // ReadTime slides from its current value down to 0, while TimeReduce separately steps the
  // whole-number text. Both callbacks test `self` because the tween can outlast the board.
  DieReadSecond = engine::Tween::To([self] { return self ? self->ReadTime : 0.0f; },
                                    [self](float v) { if (self) self->ReadTime = v; }, 0, kCountdownSeconds)
                      .SetTarget(this);
  // The first tick comes after one second, so a count starting at 5 shows 4 at one second and 0 at
  // five.
  InvokeRepeating("TimeReduce", [this] { TimeReduce(); }, 1, 1);
  isReadSeconds = true;
}

void UIManager::TimeReduce() {
  // The timer keeps firing until StopCountdown cancels it, so the count is held at 0 rather than
  // going negative.
  if (ReadSecondNum > 0) --ReadSecondNum;
  if (ReadSecondText) ReadSecondText->text = std::to_string(ReadSecondNum);
}

// Ends both halves of the countdown, the tween and the timer, but leaves ReadTime and
// ReadSecondNum where they stood. ReviveFirstSteps is what resets those.
void UIManager::StopCountdown() {
  DieReadSecond.Kill();
  DieReadSecond = {};
  CancelInvoke("TimeReduce");
}

// ---- the revives -------------------------------------------------------------------

namespace {

// A revive's shared first steps: the boss fight's health, the countdown
// ready for a later death, the body held still.
void ReviveFirstSteps(UIManager& board) {
  CarMove* player = CarMove::_instance;
  const bool bossFight = player && player->isBossBired;
  if (bossFight)
    if (HpManager* hp = HpManager::_instance) {
      // Health is refilled from the selected weapon's character_hp. With no weapon selected,
      // totalHP keeps its old value and only the display is refreshed.
      if (const AmmoList* weapon = SelectedWeapon()) hp->totalHP = static_cast<float>(weapon->character_hp);
      hp->UpdateUI();
      Show(hp->PLayerHpImage, true);
    }
  board.ReadSecondNum = 5;
  board.ReadTime = 1;
  // The text is set by hand because TimeReduce first writes it a full second into the next
  // countdown.
  if (board.ReadSecondText) board.ReadSecondText->text = "5";
  // 126 is 112 plus the bits 2, 4 and 8, so outside a boss fight the body gets three more
  // constraint bits than in one.
  if (engine::Transform* body = Body(board))
    if (auto* rb = body->gameObject()->GetComponent<engine::Rigidbody>())
      rb->SetConstraints(static_cast<engine::RigidbodyConstraints>(bossFight ? 112 : 126));
}

void CountRevive() {
  DataCtrl& data = DataCtrl::Instance();
  ++data.ReviveTimes;
  data.WriteUserLocalIntData(DataObject::REVIVETIMES, data.ReviveTimes);
}

}  // namespace

void UIManager::PLayerResurgence() {
  if (!isGameOver || isShowFHtoGameOver || reviving_) return;  // no death to revive, or given up
  // Held until InstancePlayer clears it about three seconds later, so a second tap or a late video
  // reward in that gap cannot start another revive.
  reviving_ = true;
  ReviveFirstSteps(*this);
  DataCtrl& data = DataCtrl::Instance();
  // Level 1's free revive spends a heart too when there is one.
  if (data.LifeAmount > 0) {
    // Saved straight after the change, so the stored count matches the one in memory. The
    // enclosing test keeps it from dropping below zero.
    --data.LifeAmount;
    data.WriteUserLocalIntData(DataObject::LIFEAMOUNT, data.LifeAmount);
  }
  ZilManager& zil = ZilManager::Instance();
  const char* mode = leveltype == LevelType::SuperLevel ? "超级模式"
                     : leveltype == LevelType::Endless  ? "黑夜模式"
                                                        : "普通模式";
  // Counts towards the limit of three that StartCountdown checks; revives in common levels do not
  // use it up.
  if (leveltype != LevelType::CommonLv) ++NoNomrlModleFHnums;
  zil.ZilEventRevive(LevelNum, mode, LevelNum, "用复活道具复活");
  zil.ZilEventCostItems(LevelNum, "复活道具", "小心心", mode, 1);
  if (leveltype == LevelType::SuperLevel)
    if (SuperUIMsg* super = SuperUIMsg::instance)
      for (const auto& img : super->AllSpcialImg) Show(img, false);
  ResumeMusic();
  if (AudioCtrl* a = Audio()) a->StopSfx(AudioSFXType::COUNTDOWN);
  Sfx(AudioSFXType::SELECT);
  CountRevive();
  // Runs in the same call that reset the count to 5, before a leftover tick could take it down to
  // 4.
  StopCountdown();
  if (PLayerInvincibleEff) {
    PLayerInvincibleEff->SetActive(true);
    const float z = ParentObj ? ParentObj->transform()->localPosition().z : 0;
    PLayerInvincibleEff->transform()->SetPosition({0, 0, z});
  }
  Show(gameover, false);
  // Both routines start now and their delays run side by side: ShowPLayer acts at 0.5 seconds and
  // InstancePlayer at 3, which leaves 2.5 seconds between them.
  StartRoutine("ShowPLayer", ShowPLayer());
  StartRoutine("InstancePlayer", InstancePlayer());
}

void UIManager::LookTVPLayerResurgence() {
  // Only tests reviving_ and does not set it, since the video may still fail. Rsurgnce sets it
  // when the revive really begins.
  if (!isGameOver || isShowFHtoGameOver || reviving_) return;
  Sfx(AudioSFXType::OnClickBtnVidio);
  const std::string mode = GetMode();
  isRewrad = false;
  engine::Ref<UIManager> self(this);
  // The last two callbacks decide the outcome: one leads to Rsurgnce and the revive, the other to
  // LookTVerror and the end of the run.
  RewardedVideo::Show(this,
                      {.code = ADID::Relive, .lev = LevelNum, .adPositon = "看视频复活", .adReason = mode,
                       .adReasonID = LevelNum, .grant = RewardedVideo::Grant::OnCloseIfShownOrRewarded,
                       .onShown =
                           [self] {
                             if (!self) return;
                             self->isRewrad = true;
                             self->StopCountdown();  // the countdown freezes while the video plays
                           }},
                      [self] { if (self) self->Rsurgnce(); }, [self] { if (self) self->LookTVerror(); });
}

void UIManager::Rsurgnce() {
  // Tested again because the state may have changed while the video played, for example through a
  // heart revive.
  if (!isGameOver || isShowFHtoGameOver || reviving_) return;
  reviving_ = true;
  isRewrad = true;
  ReviveFirstSteps(*this);
  // The ad event picks its label from CurrentMode, while the revive event and the revive limit
  // below go by leveltype.
  const int mode = DataCtrl::Instance().CurrentMode;
  ZilManager& zil = ZilManager::Instance();
  zil.ZilEventADShow(mode == 2 ? "超级模式玩家复活" : mode == 1 ? "黑夜模式玩家复活" : "普通模式玩家复活", "关闭页面");
  DataCtrl::Instance().AddVideoAdsAmount(ADType::REVIVE);
  if (leveltype == LevelType::SuperLevel) {
    ++NoNomrlModleFHnums;
    zil.ZilEventRevive(LevelNum, "超级模式", LevelNum, "观看激励视频复活");
  } else if (leveltype == LevelType::Endless) {
    // Endless counts towards the revive limit but sends no ZilEventRevive on this path, unlike the
    // heart revive.
    ++NoNomrlModleFHnums;
  } else {
    zil.ZilEventRevive(LevelNum, "普通模式", LevelNum, "观看激励视频复活");
  }
  ResumeMusic();
  if (AudioCtrl* a = Audio()) a->StopSfx(AudioSFXType::COUNTDOWN);
  Sfx(AudioSFXType::SELECT);
  CountRevive();
  StopCountdown();
  if (PLayerInvincibleEff) {
    PLayerInvincibleEff->SetActive(true);
    PLayerInvincibleEff->transform()->SetLocalPosition({0, 0, 10});
  }
  Show(gameover, false);
  StartRoutine("ShowPLayer", ShowPLayer());
  StartRoutine("InstancePlayer", InstancePlayer());
}

void UIManager::LookTVerror() {
  if (isShowFHtoGameOver || reviving_) return;  // the run has gone another way meanwhile
  Show(gameover, false);
  Gameover();
}

// ---- the revival -------------------------------------------------------------------

engine::Routine UIManager::ShowPLayer() {
  co_await engine::WaitSeconds(0.5f);
  ZilManager& zil = ZilManager::Instance();
  if (leveltype == LevelType::SuperLevel) zil.CrazyRevive(LevelNum);
  else if (leveltype == LevelType::CommonLv) zil.LevelRevive(LevelNum);
  CarMove* player = CarMove::_instance;
  // Lasts until RecoverNormal, which runs three seconds after InstancePlayer.
  if (player) player->state = CarState::Invincible;
  Show(ParentObj, true);
  engine::Transform* body = Body(*this);
  GameManager* run = GameManager::_instance;
  if (player && isDongDie) {
    // Past the hole the player fell into (a hole kills outside a boss fight
    // too, so the revive goes past it there as well).
    player->isDrop = false;
    if (player->isBossBired) player->isEndBoss = true;
    if (run && run->PLayerModle) {
      engine::Transform* model = run->PLayerModle->transform();
      // With DropPos.z at 100, the model lands at z 140 and the camera at z 115, 25 behind it.
      model->SetPosition({0, 0, player->DropPos.z + 40});
      if (MainCamera) MainCamera->transform()->SetPosition({model->position().x, 21.2f, model->position().z - 25});
    }
    // Cleared so that a later death elsewhere is not handled as another fall.
    isDongDie = false;
  }
  if (body) body->SetLocalPosition({0, 0, 10});
  // Marks this revive's own share of the invincibility; RecoverNormal removes it again.
  if (player) player->isSprintInvin_3 = true;
  ForActiveModels(*this, [](engine::GameObject* m) { PlaceQVRPart(m, {0.9f, 2.85f, 0.32f}, 1.5f, false); });
  if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = 0;  // standing until the next step
}

engine::Routine UIManager::InstancePlayer() {
  co_await engine::WaitSeconds(3.0f);
  GameManager* run = GameManager::_instance;
  CarMove* player = CarMove::_instance;
  engine::Transform* body = Body(*this);
  if (engine::GameObject* shield = BodyChild(*this, 3)) {
    shield->SetActive(true);
    if (run && run->playerskillMan && run->playerskillMan->name == "body_mod_39")
      shield->transform()->SetLocalPosition({0, 7.6f, -1.52f});
  }
  // Listeners run while isGameOver and reviving_ are still true and the move speed is not yet
  // restored.
  ReliveEvent.Invoke();
  if (engine::GameObject* tpl = FHboom.empty() ? nullptr : engine::Resources::Load(FHboom)) {
    engine::GameObject* blast = engine::Instantiate(tpl);
    const float x = body ? body->localPosition().x : 0;
    const float z = ParentObj ? ParentObj->transform()->localPosition().z : 0;
    // The added 10 matches the local z that ShowPLayer gave the body, so the blast appears where
    // the player stands.
    blast->transform()->SetPosition({x, 0, z + 10});
  }
  if (Test* tuning = Test::_instance; tuning && run) {
    // Undoes the zero speed set by ShowPLayer, taking the value from the run.
    tuning->PLayerMoveSpeed = run->speed;
    tuning->BulletSpeed = run->throwFoce;
    if (run->playerskillMan && run->playerskillMan->name == GameManager::kSpecialModel) {
      // Replaces the throwFoce value just assigned. Other models keep that speed and take only
      // their fade time from the selected weapon.
      tuning->BulletSpeed = 500;
      tuning->BulletDestroyTime = 0.05f;
    } else if (const AmmoList* weapon = SelectedWeapon()) {
      tuning->BulletDestroyTime = weapon->Bullet_fadetime;
    }
    tuning->BulletInstance = run->generation;
  }
  bool anyModel = false;
  ForActiveModels(*this, [&](engine::GameObject* m) {
    anyModel = true;
    PlaceQVRPart(m, {-0.89f, 2.34f, -0.38f}, 1, true);
  });
  if (anyModel && run) run->AllPLayerModleRun();
  isSuccess = false;
  isGameOver = false;
  // Allows StartCountdown to work again at the next death.
  isReadSeconds = false;
  reviving_ = false;
  CanPLay = true;
  // Must follow the reset of isGameOver, because RecoverNormal gives up if it finds that flag set
  // after its wait.
  StartRoutine("RecoverNormal", RecoverNormal());
  const DataCtrl& data = DataCtrl::Instance();
  const bool yuJingFight = player && player->isBossBired && data.BossTypeNum == player->YuJingBossNum;
  if ((data.CurrentMode == 0 || data.CurrentMode == 1) && OpenNewUserContent::CanUseSkill() && !yuJingFight) {
    if (SkillChargeBGBlick) SkillChargeBGBlick->gameObject()->SetActive(true);
    if (Skill_bar) Skill_bar->SetFillAmount(1);
    if (run && run->playerskill) {
      run->playerskill->AddEnergyNum = 400;
      run->playerskill->IsFull = false;
    }
  }
}

engine::Routine UIManager::RecoverNormal() {
  co_await engine::WaitSeconds(3.0f);
  // The player died again during the three seconds, so the invincible state and shield are left
  // alone for the next revive to deal with.
  if (isGameOver) co_return;
  isFireBullet = false;
  CarMove* player = CarMove::_instance;
  if (!player) co_return;
  player->isSprintInvin_3 = false;
  // Another source of invincibility may still be running, so the normal state returns only when
  // neither of the other two flags is set.
  if (!player->isSprintInvin_1 && !player->isSprintInvin_2) player->state = CarMove::NormalState();
  // Only isSprintInvin_2 keeps the shield up. With just isSprintInvin_1 set, the shield goes while
  // the state stays as it was.
  if (!player->isSprintInvin_2)
    if (engine::GameObject* shield = BodyChild(*this, 3)) shield->SetActive(false);
}

}  // namespace game
