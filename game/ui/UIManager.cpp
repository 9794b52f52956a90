// The run screen and the run's blackboard: its creation, the per-frame
// display (goal distance, progress bar, countdown ring, the countdown's start
// and end), the run start and the small services other subsystems call.
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/UserDataManager.h"
#include "game/player/CarMove.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"

namespace game {

engine::Instance<UIManager> UIManager::_instance;

ENGINE_REGISTER(UIManager)

namespace {

constexpr const char* kPlayerName = "PLayerNow(Clone)";
constexpr const char* kGoalName = "End(Clone)";

// Gives 0 when either end is missing, so callers check the goal first.
float Distance(const engine::Ref<engine::GameObject>& from, const engine::GameObject* to) {
  if (!from || !to) return 0;
  return engine::Distance(from->transform()->position(), to->transform()->position());
}

}  // namespace

void UIManager::Awake() {
  _instance = this;
  if (engine::Camera* cam = engine::Camera::main()) MainCamera = cam;
  AllRoad = engine::Find("AllRoad");
  // The scene's level number: the stored one is read later, by Preinit.
  if (InitData::stageData && !InitData::stageData->StageList.empty()) {
    const auto& rows = InitData::stageData->StageList;
    // The empty-list test above is needed because the clamp's upper bound must not fall below 1. A
    // LevelNum of 0 or less picks row 0, one past the end picks the last row.
    const int i = std::clamp(LevelNum, 1, static_cast<int>(rows.size())) - 1;
    ReadLevelNum = GameDefaultDataManager::PresetIndex(rows[static_cast<size_t>(i)].combination_id);
  }
  if (engine::GameObject* rig = engine::Find(kPlayerName)) CarPos = rig;  // else the scene's own reference
  if (leveltype != LevelType::CommonLv) isCalculateDic = true;
  if (leveltype == LevelType::CommonLv) initStageGroup();
}

// Retries the player lookup that Awake may have missed, then measures the road template without
// placing a copy. Bumo_roadSize stays 0 when the template or its renderer is missing.
void UIManager::Start() {
  if (!CarPos) CarPos = engine::Find(kPlayerName);  // a rig that woke after the screen
  // The road piece's length along z, by which the builders scale each piece.
  if (engine::GameObject* road = Bumo_road.empty() ? nullptr : engine::Resources::Load(Bumo_road))
    if (auto* r = road->GetComponentInChildren<engine::Renderer>(true)) Bumo_roadSize = r->bounds().size().z;
}

void UIManager::OnEnable() { ZilManager::Instance().TimeStatisticalResume(); }

void UIManager::OnDestroy() { ZilManager::Instance().TimeStatisticalPause(); }

// Share of the road already covered: with 30 left of 120 the fill is 0.75. The clamp holds it at 0
// when more than the whole length is left, and the negated test also catches a NaN length.
float UIManager::ProgressFill(float left) const {
  if (!(distances > 0)) return 0;  // no road length yet
  return std::clamp(1 - left / distances, 0.0f, 1.0f);
}

void UIManager::Update() {
  // 1. The goal's distance (the goal looked up again only when it has gone).
  if (!Destination || !Destination->activeInHierarchy()) Destination = engine::Find(kGoalName);
  // An inactive goal counts as none, which selects the fallback distance further down.
  engine::GameObject* goal = Destination && Destination->activeInHierarchy() ? Destination.get() : nullptr;
  if (goal) {
    CurrentDistances = Distance(CarPos, goal);
    if (progress_bar) progress_bar->SetFillAmount(ProgressFill(CurrentDistances));
  }
  // 2. The countdown ring.
  if (Rotateimage) Rotateimage->SetFillAmount(ReadTime);
  // 3. The run.
  if (isStartGame) {
    if (leveltype == LevelType::CommonLv) {
      MoveRings();
      if (isGameOver) {
        // Called in each frame of a lost run; isReadSeconds is what keeps it to one countdown per
        // death.
        StartCountdown();
      } else if (isCalculateDic) {
        // Until the goal exists, what is left comes from the level length and the player's z: at z
        // 60 of 200, 140 remain.
        const float d = goal ? Distance(CarPos, goal) : distances - (CarPos ? CarPos->transform()->position().z : 0);
        CurrentDistances = d;
        if (progress_bar) progress_bar->SetFillAmount(ProgressFill(d));
      }
    } else if (isGameOver) {
      StartCountdown();
    }
  }
  // 4. The countdown's end, in every state.
  if (ReadSecondNum == 0) {
    // The count stays at 0 over several frames, so the give-up is guarded by its flag, while
    // stopping the countdown is simply repeated.
    StopCountdown();
    if (!isShowFHtoGameOver) {
      FHtoGameOver();
      isShowFHtoGameOver = true;
    }
  }
  // The count begins at 5, so the decline button appears once two seconds have been counted off.
  if (ReadSecondNum == 3 && BtnNoThank) BtnNoThank->SetActive(true);
}

// ---- the run start -----------------------------------------------------------------

void UIManager::Preinit() {
  InitLib();
  if (CommonUIManager) CommonUIManager->SetActive(true);
}

void UIManager::HideGameStartBtn() {
  if (MenuUI) MenuUI->SetActive(false);
}

void UIManager::GameStart() {
  // The guard sits here and not in SetGameStartState, so calling that one directly starts play and
  // reports the level start again.
  if (isGameStart) return;
  isGameStart = true;
  SetGameStartState();
}

void UIManager::SetGameStartState() {
  BtnStartGame();
  isStartGame = true;
  ZilManager::Instance().LevelStart(LevelNum);
}

void UIManager::BtnStartGame() {
  CanPLay = true;
  if (CarMove* player = CarMove::_instance) player->state = CarMove::NormalState();
  if (BtnStartEffect) BtnStartEffect->SetActive(false);
}

std::string UIManager::GetMode() {
  switch (DataCtrl::Instance().CurrentMode) {
    case 2: return "超级模式";
    case 1: return "黑夜模式";
    default: return "普通模式";
  }
}

// The kind comes from the running player's skill, the value from the selected character through
// two lookups: character to skill row, then row to parm. A missing run or an index out of range
// leaves that part at its default.
DoubleType UIManager::IsSpecialModle() const {
  DoubleType out;
  if (GameManager* run = GameManager::_instance; run && run->playerskill) out.type = run->playerskill->CurrentSkill;
  DataCtrl& data = DataCtrl::Instance();
  const int c = data.SelectedCharacter;
  if (c < 0 || c >= static_cast<int>(data.CharacterLists.size())) return out;
  const int skillRow = data.CharacterLists[static_cast<size_t>(c)].skillId;
  if (skillRow >= 0 && skillRow < static_cast<int>(data.CharacterSkillLists.size()))
    out.num = data.CharacterSkillLists[static_cast<size_t>(skillRow)].parm;
  return out;
}

const StageModle* UIManager::LevelRow() const { return GameManager::ClampedStageRow(LevelNum); }

const StageModle* UIManager::NextLevelRow() const { return GameManager::ClampedStageRow(LevelNum + 1); }

// ---- small services ----------------------------------------------------------------

void UIManager::CloseInv() {
  // The pending recovery is stopped first, so it cannot act later on a state that has already been
  // ended here.
  StopRoutine("RecoverNormal");
  isFireBullet = false;
  if (ParentObj && ParentObj->transform()->childCount() > 0) {
    engine::Transform* body = ParentObj->transform()->GetChild(0);
    // Child 3 of the player body is switched off; a body with fewer children is left alone.
    if (body->childCount() > 3) body->GetChild(3)->gameObject()->SetActive(false);
  }
}

engine::Routine UIManager::ShowCollisonVoice_0() {
  co_await engine::WaitSeconds(0.05f);
  // The handle is cleared once the wait is over, which marks the feedback as finished so that the
  // next hit can start another.
  Cor_0 = {};
  UtilsCtrl::Vibrate(0);
}

// Colours the shared barrier material, so the change shows on whatever wears it, not on one block.
engine::Routine UIManager::ShowGreen() {
  co_await engine::WaitSeconds(0.1f);
  if (PBox_02_A) PBox_02_A->SetColor({0, 1, 0, 1});
}

engine::Routine UIManager::HaveHpEnemy(engine::Ref<engine::GameObject> obj) {
  co_await engine::WaitSeconds(0.03f);
  // The block may be destroyed during the wait, so the reference is tested again before its hit
  // flag is cleared.
  if (obj)
    if (auto* anim = obj->GetComponent<engine::Animator>()) anim->SetBool("isHit", false);
}

void UIManager::ShowSceneAni(const std::string& name) {
  if (SceneNameParent) SceneNameParent->SetActive(true);
  if (MenuUI) MenuUI->SetActive(false);
  // The caption's parent is shown and the menu hidden even when no template loads; only the
  // caption is then left out.
  engine::GameObject* tpl = CutSceneText.empty() ? nullptr : engine::Resources::Load(CutSceneText);
  if (!tpl) return;
  engine::GameObject* copy = engine::Instantiate(tpl);
  if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) label->text = name;
  if (engine::GameObject* parent = engine::Find("SceneNameParent")) copy->transform()->SetParent(parent->transform(), false);
  // Set after the parenting, so the copy is centred on its parent and not on the scene's origin.
  copy->transform()->SetLocalPosition({0, 0, 0});
}

void UIManager::CanvasToCameraSpace(bool nearPlane) {
  if (!CanvasPLaneDistance) return;
  CanvasPLaneDistance->renderMode = engine::RenderMode::ScreenSpaceCamera;
  // Without `nearPlane` the canvas keeps the plane distance it had.
  if (nearPlane) CanvasPLaneDistance->planeDistance = 0.5f;
}

void UIManager::DestroyResidueBoom() {
  if (!ResidueBoom) return;
  engine::Transform* t = ResidueBoom.get();
  // Runs from the last child to the first, so the remaining indices stay valid even if a destroyed
  // child leaves the list at once.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}

void UIManager::ReloadGameScene() {
  // Several buttons and endings can ask for the reload; the first wins. The flag is not cleared
  // here, since the loaded scene brings a new component.
  if (reloading_) return;
  reloading_ = true;
  engine::SceneManager::Load(kGameScene);
}

void UIManager::BtnAgainGame() {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->StopBgm();
  UserDataManager::Instance().DebugLevel = 0;
  DestroyResidueBoom();
  ReloadGameScene();
}

// Unlike BtnAgainGame it plays the click sound and leaves the music running; the debug level is
// reset and the debris removed before the reload in both.
void UIManager::DirectToLastLevel() {
  CanvasToCameraSpace(false);
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::SELECT);
  UserDataManager::Instance().DebugLevel = 0;
  DestroyResidueBoom();
  ReloadGameScene();
}

}  // namespace game
