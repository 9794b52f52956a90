/*
 * Runs a character's ultimate from charging to the emptied bar. AddEnergy fills the bar; Update
 * watches it and, on a finger lift with a full bar, sets the release flags and hands over to the
 * kind's own release step. The banner made by PropUI leads to OnBannerSkill, which starts the
 * drain and, for the timed kinds, the end routine. A release finishes in AllSkillevent, which
 * clears the effects and after a short wait lets SkillCDevent accept energy again. IsFull blocks
 * charging and a second release in between, and commonEndDue_ lets the common end run once per
 * release.
 */
#include "game/weapons/PlayerSkill.h"

#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/Test.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/SystemLanguage.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/run/SuperMode.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<PlayerSkill> PlayerSkill::_instance;

ENGINE_REGISTER(PlayerSkill)

namespace {

// The Show overloads skip null targets, so callers can pass optional rig and board parts
// unchecked.
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
  if (r) r->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& r, bool on) {
  if (r) r->SetActive(on);
}

void SetFill(float v) {
  if (UIManager* board = UIManager::_instance; board && board->Skill_bar) board->Skill_bar->SetFillAmount(v);
}

// A missing board or bar reads as empty, so Update can't reach the release without one.
float Fill() {
  UIManager* board = UIManager::_instance;
  return board && board->Skill_bar ? board->Skill_bar->fillAmount() : 0;
}

void Sfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(type);
}

// True only on the guide level while the skill guide has not been passed; Update uses it to open
// and close the second guide step.
bool TutorialPending() {
  const UIManager* board = UIManager::_instance;
  return DataCtrl::Instance().PassSkillGuide == 0 && board && board->LevelNum == GameManager::kSkillGuideLevel;
}

bool ModelNamed(const char* name) {
  const GameManager* run = GameManager::_instance;
  return run && run->playerskillMan && run->playerskillMan->name == name;
}

void ShowModelChild3(bool on) {
  if (!ModelNamed("body_mod_16")) return;
  // ModelNamed has already proved that the run controller and the model exist, so they are not
  // checked again.
  engine::Transform* t = GameManager::_instance->playerskillMan->transform();
  if (t->childCount() > 3) t->GetChild(3)->gameObject()->SetActive(on);
}

// Banner and icon indices and the description text of kinds 1 to 9.
struct KindLook {
  int bg, name, icon;
  std::string Localization::*text;
};
// Rows follow the numeric order of SkillType, shifted by one: kind 5 reads kLooks[4], whose banner
// 2, name 4 and icon 7 are the values ReleaseJumpAssault passes itself. Reordering the enum or the
// table breaks the match.
const KindLook* LookOf(SkillType kind) {
  static const KindLook kLooks[9] = {
      {1, 0, 1, &Localization::bullettext},     {0, 1, 2, &Localization::Morebullets},
      {0, 2, 3, &Localization::RapidFire},      {1, 3, 4, &Localization::Scatteringbullets},
      {2, 4, 7, &Localization::flashBeforeOne}, {0, 5, 0, &Localization::pressanattack},
      {1, 6, 5, &Localization::Psyesis},        {1, 7, 6, &Localization::Annihilate},
      {2, 8, 8, &Localization::Implosion}};
  const int k = static_cast<int>(kind);
  return k >= 1 && k <= 9 ? &kLooks[k - 1] : nullptr;
}

}  // namespace

void PlayerSkill::Start() {
  // Overwrites whatever value was loaded for the field, so a sprint starts from 30 whatever the
  // scene holds.
  LastCarMoveSpeed = 30;
  SetFill(0);
}

void PlayerSkill::Update() {
  DataCtrl& data = DataCtrl::Instance();
  CarMove* car = CarMove::_instance;
  GameManager* run = GameManager::_instance;
  // In this fight nothing below runs: no camera follow, no hints and no release.
  if (data.BossTypeNum == 7 && car && car->isBossBired) return;
  if (isBossLvSprint && run && run->PLayerModle)
    if (engine::Camera* cam = engine::Camera::main()) {
      const float z = run->PLayerModle->transform()->position().z;
      // The zero-length tween puts the camera 25.5 behind the model on every frame of the boss
      // dash; a model at z 100 gives a camera z of 74.5.
      engine::Tween::Move(cam->transform(), {0, 21.2f, z - 25.5f}, 0);
    }
  if (!OpenNewUserContent::CanUseSkill()) return;
  UIManager* board = UIManager::_instance;
  const bool full = Fill() >= 1;
  if (full) {
    if (TutorialPending() && run) run->ShowGuideTwo();
    if (car) {
      Show(car->SkillHintAni, true);
      Show(car->SkillUIthunder, true);
      if (isReleaseBQs) Show(car->SkillFullEff, true);
      if (gameObject()->name == "body_mod_39" && car->SkillFullEff)
        car->SkillFullEff->transform()->SetLocalPosition({0, 7.6f, -1.52f});
    }
    if (board) {
      Show(board->UISkillIcon, true);
      Show(board->SkillFlicker, true);
      Show(board->SkillShanShuo, true);
    }
    // Update sees a full bar on many frames; the flag limits the sound to one per fill and is
    // cleared by the common end and the reset.
    if (!isXuLiFull) {
      Sfx(AudioSFXType::XuLiFull);
      isXuLiFull = true;
    }
  } else {
    if (car) {
      Show(car->SkillHintAni, false);
      Show(car->SkillUIthunder, false);
    }
    if (board) Show(board->SkillShanShuo, false);
  }
  // IsFull does not mean a full bar here but a released skill that has not ended, so a lift during
  // the drain does nothing.
  if (!full || IsFull || !engine::Input::GetMouseButtonUp(0)) return;
  // A lift dropped here costs nothing: the bar stays full and a later lift can still release.
  if ((car && car->NoCanRelease) || (run && run->isGuide)) return;
  // A kind without a release step (None and the passive kinds) is never
  // released: its kills stay normal kills.
  if (CurrentSkill == SkillType::None || static_cast<int>(CurrentSkill) > static_cast<int>(SkillType::SiBaDa)) return;

  // The release.
  if (TutorialPending() && run) run->CloseGuideTwoEnd();
  isshifangjineng = true;
  // Set before the kind's own step runs, so that the first AllSkillevent of this release finds it
  // and later ones do not.
  commonEndDue_ = true;
  if (car && car->GestureSkillEff) {
    car->GestureSkillEff->SetActive(true);
    if (auto* fx = car->GestureSkillEff->GetComponent<engine::ParticleSystem>()) fx->Play();
  }
  StartRoutine("showUIeff", showUIeff());
  ShowModelChild3(true);
  Sfx(AudioSFXType::BigAttack);
  // From here AddEnergy ignores hits until SkillCDevent clears the flag.
  IsFull = true;
  if (board) Show(board->SkillPassiveEff, true);
  switch (CurrentSkill) {
    case SkillType::flashBeforeOne: ReleaseJumpAssault(); break;
    case SkillType::Sprint: ReleaseSprint(); break;
    case SkillType::BulletLargen:
    case SkillType::ScatBullet:
    case SkillType::RapidFire:
    case SkillType::ScatteringFire:
    case SkillType::Psyesis:
    case SkillType::Annihilate:
    case SkillType::SiBaDa: {
      // The result is used without a null check, so the kinds listed above must keep values from 1
      // to 9.
      const KindLook* look = LookOf(CurrentSkill);
      PropUI(look->bg, look->name);
      ShowAllUIsprites(look->icon);
      if (board && board->SkillDes) board->SkillDes->text = data.LocalizationData.*(look->text);
      ReleaseShotKind();
      break;
    }
    default: break;
  }
}

void PlayerSkill::AddEnergy() {
  if (IsFull) return;
  AddEnergyNum += 1;
  // With the default 50 for a full bar, 10 hits give 10 / 50 = 0.2. A total of 0 leaves the bar
  // untouched instead of dividing by it.
  if (SumEnergyNum != 0) SetFill(AddEnergyNum / SumEnergyNum);
}

engine::Routine PlayerSkill::showUIeff() {
  co_await engine::WaitSeconds(0.2f);
  UIManager* board = UIManager::_instance;
  // Both possible picks need an entry; AllSkillevent hides the first two whichever was shown.
  if (!board || board->SkillSkillFlicker.size() < 2) co_return;
  const int pick = engine::Random::Range(0, 2);
  Show(board->SkillSkillFlicker[static_cast<size_t>(pick)], true);
}

void PlayerSkill::ShowShake() { UtilsCtrl::Vibrate(0); }

void PlayerSkill::ShowAllUIsprites(int SkillNum) {
  UIManager* board = UIManager::_instance;
  if (!board) return;
  Show(board->SkillIcone, true);
  auto dress = [SkillNum](engine::Image* img, const std::vector<engine::Sprite>& sprites) {
    if (!img) return;
    // An index outside the list keeps the sprite already there, but the size is still reset to
    // that sprite's own.
    if (SkillNum >= 0 && SkillNum < static_cast<int>(sprites.size())) img->sprite = sprites[static_cast<size_t>(SkillNum)];
    img->SetNativeSize();
    if (SkillNum == 7 || SkillNum == 8) img->transform()->SetLocalPosition({0, 5.5f, 0});
  };
  dress(board->SkillCharge.get(), board->AllSkillSprite);
  dress(board->SkillChargeBlick.get(), board->AllSkilSpriteBlick);
  Show(board->SkillFlicker, true);
}

void PlayerSkill::PropUI(int BG, int Name) {
  // Starts before the early returns below, so the vibration repeats even when no banner can be
  // made. AllSkillevent or ResetSkill must cancel it.
  InvokeRepeating("ShowShake", [this] { ShowShake(); }, 0.2f, 0.2f);
  UIManager* board = UIManager::_instance;
  if (!board || board->PropHintPrefabs.empty()) return;
  engine::GameObject* tpl = engine::Resources::Load(board->PropHintPrefabs);
  if (!tpl) {
    engine::log::Warn("PlayerSkill: no banner template " + board->PropHintPrefabs);
    return;
  }
  engine::GameObject* banner = engine::Instantiate(tpl, board->SkillPropParent.get());
  // Kept so that ResetSkill can destroy a banner that is still on screen.
  banner_ = banner;
  engine::Transform* t = banner->transform();
  const int mode = DataCtrl::Instance().CurrentMode;
  if (mode == 0 || mode == 1) {
    t->SetLocalScale({1, 1, 1});
    engine::Vector3 p = t->localPosition();
    p.z = 0;
    t->SetLocalPosition(p);
  }
  if (auto* bg = banner->GetComponent<engine::Image>(); bg && BG >= 0 && BG < static_cast<int>(board->PropBG.size()))
    bg->sprite = board->PropBG[static_cast<size_t>(BG)];
  if (t->childCount() > 0)
    if (auto* name = t->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
      const auto& names =
          IsChineseSimplified(engine::Platform::systemLanguage()) ? board->PropNameImg : board->EnglishPropNameImg;
      if (Name >= 0 && Name < static_cast<int>(names.size())) name->sprite = names[static_cast<size_t>(Name)];
      name->SetNativeSize();
    }
}

void PlayerSkill::OnBannerSkill() {
  if (UIManager* board = UIManager::_instance) Show(board->SkillPassiveEff, false);
  // Each timed kind starts its drain first and then the routine that ends it, and endRoutine_
  // holds the latter's handle.
  auto end = [this](const char* name, engine::Routine r) { endRoutine_ = StartRoutine(name, std::move(r)); };
  switch (CurrentSkill) {
    case SkillType::BulletLargen: BulletCD(); end("BulletChange", BulletChange()); break;
    case SkillType::ScatBullet: ThreeBulletCD(); end("ThreeBulletToCommonBullt", ThreeBulletToCommonBullt()); break;
    case SkillType::RapidFire: ReturnRapidFireCD(); end("ReturnRapidFire", ReturnRapidFire()); break;
    case SkillType::ScatteringFire: ScatteringFireCD(); end("ScatteringFire", ScatteringFire()); break;
    // Only the drain starts here, because the jump-assault ends through its own landing chain or
    // through flyBoss.
    case SkillType::flashBeforeOne: FlashBeforeOneCD(); break;
    case SkillType::Sprint:
      SprintCD();
      end("RecoverMoveSpeed", RecoverMoveSpeed());
      // Firing comes back on its own timer, separate from the end of the sprint.
      StartRoutine("huifuzidan", huifuzidan());
      break;
    case SkillType::Psyesis: PsyesisCD(); end("PsyesisNomorl", PsyesisNomorl()); break;
    case SkillType::Annihilate: AnnihilateCD(); end("Annihilate", Annihilate()); break;
    case SkillType::SiBaDa: SiBaDaCD(); end("SiBaDaBulletChange", SiBaDaBulletChange()); break;
    default: break;
  }
}

void PlayerSkill::StartDrain(float seconds) {
  // The previous drain must go first, or two tweens would write different values to the same bar.
  DieReadSecond.Kill();
  DieReadSecond = engine::Tween::Value(ReadTime, 0, seconds, [](float v) { SetFill(v); });
}

// Each generated method reads its duration from Test when called, so changed timings apply to the
// next release. Without Test no drain starts and the bar keeps its fill until the common end.
#define GAME_SKILL_DRAIN(fn, field) \
  void PlayerSkill::fn() {            \
    if (Test* t = Test::_instance) StartDrain(t->field); \
  }
GAME_SKILL_DRAIN(BulletCD, BulletlargenTime)
GAME_SKILL_DRAIN(ThreeBulletCD, ThreeBulletTime)
GAME_SKILL_DRAIN(ReturnRapidFireCD, ReturnRapidFireTime)
GAME_SKILL_DRAIN(ScatteringFireCD, ScatteringFireTime)
GAME_SKILL_DRAIN(FlashBeforeOneCD, FlashBeforeOneTime)
GAME_SKILL_DRAIN(SprintCD, SprintSpeedTime)
GAME_SKILL_DRAIN(PsyesisCD, PsyesisTime)
GAME_SKILL_DRAIN(AnnihilateCD, AnnihilateTime)
#undef GAME_SKILL_DRAIN
void PlayerSkill::SiBaDaCD() { StartDrain(3); }

engine::Routine PlayerSkill::AllSkillevent() {
  // One release, one common end: a second end of the same release (the boss
  // dash has two) changes nothing.
  if (!commonEndDue_) co_return;
  // Cleared before the wait below, so a second call during that wait returns at once.
  commonEndDue_ = false;
  isshifangjineng = false;
  ShowModelChild3(false);
  isXuLiFull = false;
  if (UIManager* board = UIManager::_instance) {
    Show(board->UISkillIcon, false);
    // Either of the two flickers may have been picked by showUIeff, so both are hidden.
    for (size_t i = 0; i < 2 && i < board->SkillSkillFlicker.size(); ++i) Show(board->SkillSkillFlicker[i], false);
    Show(board->SkillFlicker, false);
    Show(board->SkillShanShuo, false);
  }
  if (CarMove* car = CarMove::_instance) {
    Show(car->GestureSkillEff, false);
    Show(car->SkillFullEff, false);
  }
  CancelInvoke("ShowShake");
  // IsFull stays true during this wait, so neither a hit nor a lift can start anything until
  // SkillCDevent has emptied the bar.
  co_await engine::WaitSeconds(0.1f);
  SkillCDevent();
}

void PlayerSkill::SkillCDevent() {
  UIManager* board = UIManager::_instance;
  if (board && board->CoolingCD) {
    board->CoolingCD->gameObject()->SetActive(false);
    board->CoolingCD->SetFillAmount(1);
  }
  IsFull = false;
  // In infinite mode the energy restarts at 300, so the next hit gives 301 / 50 = 6.02 with the
  // default total, more than a full bar. The bar itself still shows 0 until that hit.
  AddEnergyNum = SuperMode::Instance && SuperMode::Instance->Infinite == 1 ? 300.0f : 0.0f;
  SetFill(0);
  if (board) Show(board->SkillIcone, false);
}

void PlayerSkill::ResetSkill() {
  // Routines are stopped by the names they were started under, so a new skill routine must be
  // added here or it can carry on into the next life.
  for (const char* r : {"showUIeff", "AllSkillevent", "BulletChange", "ThreeBulletToCommonBullt", "ReturnRapidFire",
                        "ScatteringFire", "PsyesisNomorl", "Annihilate", "SiBaDaBulletChange", "DestroyObj",
                        "Startdecline", "CloseShanXian", "HuiFuPLayerSpeed", "flyBoss", "CloseBossHiteff",
                        "SprintBoss", "RecoverMoveSpeed", "huifuzidan", "recoverInv"})
    StopRoutine(r);
  CancelInvoke("ShowShake");
  // Stopped before the bar is set to 0 below; a live drain would write its own value over it.
  DieReadSecond.Kill();
  if (banner_) engine::Destroy(banner_.get());
  banner_ = engine::Ref<engine::GameObject>();
  IsFull = false;
  isRapidBulletEff = false;
  isshifangjineng = false;
  isXuLiFull = false;
  isBossLvSprint = false;
  jumpPending_ = false;
  // Disarmed as well, so a late AllSkillevent finds nothing to end.
  commonEndDue_ = false;
  AddEnergyNum = 0;
  SetFill(0);
  if (CarMove* car = CarMove::_instance) car->isAddHeavy = false;  // the stopped ends would have cleared it
  if (UIManager* board = UIManager::_instance) Show(board->SkillPassiveEff, false);
}

engine::GameObject* PlayerSkill::RigChild(int index) const {
  // The component sits two levels below the player object, so the index counts the children of its
  // grandparent. A shorter hierarchy or an index out of range gives null.
  engine::Transform* holder = transform()->parent();
  engine::Transform* player = holder ? holder->parent() : nullptr;
  if (!player || index < 0 || index >= player->childCount()) return nullptr;
  return player->GetChild(index)->gameObject();
}

int PlayerSkill::EffectVariant() {
  DataCtrl& data = DataCtrl::Instance();
  const int c = data.SelectedCharacter;
  // The saved selection may not match the loaded list, so it is range-checked before use.
  if (c < 0 || c >= static_cast<int>(data.CharacterLists.size())) return 0;
  return data.CharacterLists[static_cast<size_t>(c)].skill_se;
}

// The run's start values: the run controller's, and body_mod_21's own shot.
void PlayerSkill::RestoreBulletSpeed() const {
  const GameManager* run = GameManager::_instance;
  // Writes nothing unless both Test and the run controller exist, which leaves the current speed
  // in place.
  if (Test* t = Test::_instance; t && run) t->BulletSpeed = ModelNamed(GameManager::kSpecialModel) ? 500.0f : run->throwFoce;
}

void PlayerSkill::RestoreBulletInstance() const {
  const GameManager* run = GameManager::_instance;
  if (Test* t = Test::_instance; t && run) t->BulletInstance = run->generation;
}

void PlayerSkill::RestoreBulletDestroyTime() const {
  Test* t = Test::_instance;
  if (!t) return;
  // The special model has its own fixed lifetime and ignores the selected ammo.
  if (ModelNamed(GameManager::kSpecialModel)) {
    t->BulletDestroyTime = 0.05f;
    return;
  }
  DataCtrl& data = DataCtrl::Instance();
  const int a = data.SelectedAmmo;
  // An ammo index outside the list leaves the current lifetime unchanged.
  if (a >= 0 && a < static_cast<int>(data.AmmoLists.size()))
    t->BulletDestroyTime = data.AmmoLists[static_cast<size_t>(a)].Bullet_fadetime;
}

}  // namespace game
