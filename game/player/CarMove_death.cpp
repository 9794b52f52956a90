// The player's death and the revive offer (members of the player object),
// and the reset that death and the finish share.
#include <string>

#include "engine/animator.h"
#include "engine/instance.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/core/services/Test.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UILanguage.h"
#include "game/weapons/WingMan.h"
#include "game/weapons/WingWanManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Acts for model number 16 alone. Index 3 is the fourth child, so with fewer than four children
// nothing is hidden.
void HideModelChild3(GameManager* run) {
  if (!run || run->ModelNumber() != 16 || !run->playerskillMan) return;
  engine::Transform* t = run->playerskillMan->transform();
  if (t->childCount() > 3) t->GetChild(3)->gameObject()->SetActive(false);
}

// The level whose missing next stage row has been reported (in this world).
struct NoNextRowReported {
  // The start value 0 reads as already reported, so a missing row after level 0 logs nothing.
  int level = 0;
};

// The plane distance changes only when nearPlane is set: PLayerDied passes false before the
// outcome is known and true once the run ends for good.
void SetCameraSpace(UIManager* board, bool nearPlane) {
  if (!board || !board->CanvasPLaneDistance) return;
  board->CanvasPLaneDistance->renderMode = engine::RenderMode::ScreenSpaceCamera;
  if (nearPlane) board->CanvasPLaneDistance->planeDistance = 0.5f;
}

}  // namespace

// Falls back to the row of levelNum itself. That second lookup is passed on unchecked, so callers
// still have to handle null.
const StageModle* CarMove::NextStageRow(int levelNum) {
  if (const StageModle* next = InitData::StageRow(levelNum + 1)) return next;
  // The road's blocks ask once per block pushed off: one line per level.
  int& reported = engine::Singleton<NoNextRowReported>().level;
  // One level is remembered, not a set: asking for 7, 7, 8 logs two lines, and asking for 7 after
  // that logs again.
  if (reported != levelNum) {
    reported = levelNum;
    engine::log::Warn("CarMove: no stage row after level " + std::to_string(levelNum) + "; the current row is used");
  }
  return InitData::StageRow(levelNum);
}

// Puts the rig out of play first, then either offers the revive or ends the run. Both outcomes
// call DiedAndSuccessPlayerSkill once the rig is hidden, and the routines that follow are started
// on the board.
void CarMove::PLayerDied() {
  if (died_) return;  // once per life: the rig is out of play until a revive
  died_ = true;
  UIManager* board = UIManager::_instance;
  GameManager* run = GameManager::_instance;
  DataCtrl& data = DataCtrl::Instance();
  const bool normalMode = data.CurrentMode == 0;
  if (normalMode)
    if (CommonEndManager* end = CommonEndManager::_instance) {
      end->showEndAnimator();
      end->QianJinDistance = board ? board->distances : 0;
    }
  WingWanManager* wing = WingWanManager::_instance;
  if (wing && wing->WingManHudun)
    if (auto* anim = wing->WingManHudun->GetComponent<engine::Animator>()) anim->SetEnabled(true);
  if (run)
    for (const auto* w : {&run->LJman_One, &run->LJman_Two})
      if (*w)
        if (auto* man = (*w)->GetComponent<WingMan>(); man && !man->deadeff.empty()) {
          // Reached only for a companion with a non-empty deadeff; this loop leaves one without it
          // untouched.
          man->isArriveMove = false;
          (*w)->SetActive(false);
        }
  isNoFHgameover = true;
  if (run) run->AllModMan(false);
  HideModelChild3(run);
  SetCameraSpace(board, false);

  // Out of play: the rig hides (its routines stop with it), a break-apart copy stays.
  const engine::Vector3 at = transform()->position();
  hidden_ = true;
  // The board's ParentObj is preferred, then the player's own parent, then the player alone, so
  // there is always an object to hide.
  engine::GameObject* rig = board && board->ParentObj ? board->ParentObj.get()
                            : transform()->parent()  ? transform()->parent()->gameObject()
                                                     : gameObject();
  // With the player under this object, ClearTimedEffects later finds it inactive and drops the hop
  // and pad state as well, although it is called with rigWasHidden false.
  rig->SetActive(false);
  if (engine::GameObject* tpl = boom.empty() ? nullptr : engine::Resources::Load(boom)) {
    engine::GameObject* copy = engine::Instantiate(tpl);
    // The copy takes the material of the model's first child. If that child has no renderer, a
    // BulletMaterilas set earlier stays in use.
    if (run && run->playerskillMan && run->playerskillMan->transform()->childCount() > 0)
      if (auto* r = run->playerskillMan->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
        BulletMaterilas = r->sharedMaterialPtr();
    if (BulletMaterilas) {
      engine::Transform* t = copy->transform();
      for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<engine::Renderer>()) r->SetSharedMaterial(BulletMaterilas);
    }
    copy->transform()->SetPosition(at);
    if (board && board->ResidueBoom) copy->transform()->SetParent(board->ResidueBoom.get(), true);
  }

  // Revive offer or the end: 0 offers the revive, 1 ends the run; any other
  // count is taken as the nearer of the two.
  int count = board ? board->ResurgenceCount : 1;
  // For example, -2 is taken as 0 and may offer the revive, while 5 is taken as 1 and ends the
  // run. A missing board already counts as 1.
  if (count != 0 && count != 1) {
    const int taken = count < 0 ? 0 : 1;
    engine::log::Warn("CarMove: ResurgenceCount " + std::to_string(count) + " is neither 0 nor 1; taken as " +
                      std::to_string(taken));
    count = taken;
  }
  AudioCtrl* audio = AudioCtrl::Instance;
  // A count of 0 is not enough: NoNomrlModleFHnums must also be below 3, so at 3 the run ends
  // whatever the count says.
  if (board && count == 0 && board->NoNomrlModleFHnums < 3) {
    if (board->BtnResurgence) {
      engine::Event<>& click = board->BtnResurgence->onClick;
      // Each death adds a handler to the same button. Without this, a click after the second death
      // would run the handlers of both.
      click.RemoveAllListeners();
      UILanguage* texts = UILanguage::_instance;
      // Level 1 is tested before LifeAmount, so its revive looks the same with or without lives
      // left.
      if (board->LevelNum == 1) {  // the free revive
        // The handler keeps a plain pointer, so the board has to outlive this listener.
        click.AddListener([board] { board->PLayerResurgence(); });
        Show(board->LittleHeart, false);
        Show(board->LookTvUI, false);
        if (texts) {
          Show(texts->MFrevive, true);
          if (texts->revive) texts->revive->gameObject()->SetActive(false);
        }
      } else if (data.LifeAmount > 0) {
        click.AddListener([board] { board->PLayerResurgence(); });
        Show(board->LittleHeart, true);
        Show(board->LookTvUI, false);
      } else {
        // LifeAmount is zero or below here, so the button leads to LookTVPLayerResurgence instead
        // of the direct revive.
        Show(board->LookTvUI, true);
        Show(board->LittleHeart, false);
        click.AddListener([board] { board->LookTVPLayerResurgence(); });
      }
    }
    DiedAndSuccessPlayerSkill();
    if (normalMode) {
      const StageModle* row = InitData::StageRow(board->LevelNum);
      if (row && row->stage_type == 4)
        if (CommonEndManager* end = CommonEndManager::_instance) Show(end->ValueLoseText, true);
      Show(board->NoMalLVLOST, true);
    }
    if (audio) audio->PauseBgm();
    // Both flags are set before OneDied starts, so the routine finds the game already stopped.
    board->isGameOver = true;
    board->CanPLay = false;
    // Runs on the board because the player's own routines stop when the rig is hidden.
    board->StartRoutine("OneDied", board->OneDied());
    const std::string mode = UIManager::GetMode();
    ZilManager::Instance().ZilEventAdButtonShow(board->LevelNum, "激励视频", mode + "复活", mode, board->LevelNum);
  } else {
    if (audio) audio->ResumeBgm();
    DiedAndSuccessPlayerSkill();
    RecycleLibs();
    // The board can be null in this branch, since a missing board is what turns the count into 1.
    if (board) {
      board->isGameOver = true;
      board->CanPLay = false;
      board->StartRoutine("TwoDied", board->TwoDied());
    }
    SetCameraSpace(board, true);
  }
  if (audio) audio->PlaySfx(AudioSFXType::GAMEOVER);
  UtilsCtrl::Vibrate(1);
}

// Empties the skill bar first, then restores the tuning values, and stops the props' routines
// last. Each manager may be missing; the steps that need it are then skipped.
void CarMove::DiedAndSuccessPlayerSkill() {
  UIManager* board = UIManager::_instance;
  GameManager* run = GameManager::_instance;
  PlayerSkill* skill = run ? run->playerskill.get() : nullptr;
  if (run) run->AllModMan(false);
  HideModelChild3(run);
  // A ShowShake call still pending would otherwise arrive after the reset.
  if (skill) skill->CancelInvoke("ShowShake");
  // The skill bar, empty.
  if (board) {
    if (board->SkillChargeBGBlick) board->SkillChargeBGBlick->gameObject()->SetActive(false);
    Show(board->SkillIcone, false);
  }
  if (skill) {
    skill->IsFull = false;
    skill->AddEnergyNum = 0;
  }
  if (board && board->Skill_bar) board->Skill_bar->SetFillAmount(0);
  for (const auto* go : {&SkillFullEff, &SkillHintAni, &SkillUIthunder, &GestureSkillEff}) Show(*go, false);
  if (board) {
    Show(board->SkillShanShuo, false);
    Show(board->SkillFlicker, false);
    // AddEnergyNum was zeroed above, so this gives 0 again; the test for a zero SumEnergyNum keeps
    // the division valid.
    if (board->Skill_bar && skill && skill->SumEnergyNum != 0)
      board->Skill_bar->SetFillAmount(skill->AddEnergyNum / skill->SumEnergyNum);
  }
  Show(SprintEffect, false);
  Show(ShieldEffect, false);
  // The run values back to the run's start values.
  DataCtrl& data = DataCtrl::Instance();
  if (Test* tuning = Test::_instance; tuning && run) {
    tuning->BulletSpeed = run->throwFoce;
    const int a = data.SelectedAmmo;
    // An index outside AmmoLists leaves the bullet lifetime as it was; the other tuning values are
    // still reset.
    if (a >= 0 && a < static_cast<int>(data.AmmoLists.size()))
      tuning->BulletDestroyTime = data.AmmoLists[static_cast<size_t>(a)].Bullet_fadetime;
    tuning->BulletInstance = run->generation;
    tuning->PLayerMoveSpeed = run->speed;
  }
  BulletisBig = false;
  // Pattern 1 is the single shot in FireBullet.
  BulletFirePosType = 1;
  isBoomBullet = false;
  for (int i : {18, 19, 20, 24, 25, 26}) HideChild(i);
  if (board)
    for (size_t i = 0; i < 2 && i < board->SkillSkillFlicker.size(); ++i) Show(board->SkillSkillFlicker[i], false);
  transform()->SetLocalScale(LastLocalSocal);
  if (skill) skill->ResetSkill();  // the skill ends for good: nothing of this life reaches the next
  if (board) {
    if (board->SkillChargeBGBlick) board->SkillChargeBGBlick->gameObject()->SetActive(false);
    Show(board->UISkillIcon, false);
    Show(board->SkillFlicker, false);
  }
  CloseInv();
  Show(SkillFullEff, false);
  // The props' icons.
  if (data.CurrentMode == 2)
    if (SuperUIMsg* super = SuperUIMsg::instance)
      for (const auto& icon : super->AllSpcialImg) {
        if (!icon) continue;
        icon->SetActive(false);
        // Child 1 is the image that IconCountdown drains, so an icon needs at least two children
        // to have its fill reset.
        if (icon->transform()->childCount() > 1)
          if (auto* fill = icon->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>())
            fill->SetFillAmount(1);
      }
  // Every prop's effect and icon countdown stops, and is forgotten.
  ClearTimedEffects(/*rigWasHidden=*/false);
  // ClearTimedEffects stops the shrink routine without touching the scale, so the size is put back
  // here, after the last step.
  transform()->SetLocalScale(LastLocalSocal);
}

}  // namespace game
