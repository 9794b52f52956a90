/*
 * Controls a run from scene load to its start and offers helpers for its end. Each frame the
 * stored mode is compared with the applied one, and a change swaps the scene look and the mode's
 * manager objects. Starting a run copies the selected character and ammo rows into the live tuning
 * values, prepares the chosen mode, then passes a start callback to a guide or calls it directly.
 * That callback marks the run as started and ends in a common tail that sets the player moving.
 * The order matters, because later steps read the tuning values, the model and the skill component
 * found by earlier ones.
 */
#include "game/run/GameManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/bosses/HpManager.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/sdk/NorvGameManager.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/StoredValue.h"
#include "game/meta/AmmoMod.h"
#include "game/meta/Dial.h"
#include "game/modes/EndLessLevel.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/Car.h"
#include "game/player/CarMove.h"
#include "game/player/EffectPool.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/InitData.h"
#include "game/run/SuperMode.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UIGuideEndless.h"
#include "game/ui/UIGuideLevel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UserGuideCtrl.h"
#include "game/weapons/WingMan.h"
#include "game/weapons/WingWanManager.h"

namespace game {

engine::Instance<GameManager> GameManager::_instance;

ENGINE_REGISTER(GameManager)

namespace {

using D = DataObject;

// Accepts an unset reference, so callers can pass optional scene objects without checking them
// first.
void Hide(const engine::Ref<engine::GameObject>& go) {
  if (go) go->SetActive(false);
}

engine::Image* ImageOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr; }

// Passes null through and returns null for a childless transform, so calls can be nested. ImageOf
// accepts that null as well.
engine::Transform* FirstChild(engine::Transform* t) { return t && t->childCount() > 0 ? t->GetChild(0) : nullptr; }

void PlayStart() {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::START);
}

void RecordRunTimer() {
  if (UtilsCtrl* utils = UtilsCtrl::Instance) utils->RecordGameTimeStart();
}

}  // namespace

// ---- rows ---------------------------------------------------------------------

const CharacterList* GameManager::SelectedCharacter() {
  DataCtrl& data = DataCtrl::Instance();
  return UIRewads::At(data.CharacterLists, data.SelectedCharacter, "CharacterLists");
}

const AmmoList* GameManager::SelectedAmmo() {
  DataCtrl& data = DataCtrl::Instance();
  return UIRewads::At(data.AmmoLists, data.SelectedAmmo, "AmmoLists");
}

const StageModle* GameManager::ClampedStageRow(int levelNum) {
  StageData* stages = InitData::stageData.get();
  const int count = stages ? static_cast<int>(stages->StageList.size()) : 0;
  // An empty list must leave before the clamp: std::clamp needs its lower bound not to exceed the
  // upper one, and 1..0 would break that.
  if (count == 0) {
    engine::log::Warn("stage list: no rows; level " + std::to_string(levelNum) + " reads none");
    return nullptr;
  }
  // Levels count from 1 and the vector from 0. With 50 rows, level 60 reads index 49 and level 0
  // reads index 0, each with a warning.
  const int level = std::clamp(levelNum, 1, count);
  if (level != levelNum)
    engine::log::Warn("stage list: level " + std::to_string(levelNum) + " is outside 1.." + std::to_string(count) +
                      "; reading level " + std::to_string(level));
  return &stages->StageList[level - 1];
}

// Without a UIManager the level counts as 1. The result is still null when the stage list is
// empty, so callers must check it.
const StageModle* GameManager::CurrentStageRow() {
  return ClampedStageRow(UIManager::_instance ? UIManager::_instance->LevelNum : 1);
}

// ---- creation, first update, every frame ---------------------------------------

void GameManager::Awake() {
  DataCtrl& data = DataCtrl::Instance();
  data.BoxDropChaoJi = StoredValue::Int(D::BoxDropChaoJi, 0);
  data.BoxDropHeiYe = StoredValue::Int(D::BoxDropHeiYe, 0);
  if ((data.BoxDropChaoJi > 0 || data.BoxDropHeiYe > 0) && DropBoxTicket) DropBoxTicket->SetActive(true);
  // Every load of the game scene starts in normal mode; only the menu changes it.
  data.CurrentMode = 0;
  engine::Tween::Init();
  // Published as the last step of Awake, after the stored mode has been reset, so code that finds
  // the manager through _instance sees normal mode selected.
  _instance = this;
}

void GameManager::Start() {
  // A reference assigned beforehand wins; the lookup by path is a fallback, and CostHPUpdateUI
  // repeats it if this one finds nothing.
  if (!SpownText) SpownText = engine::Find("Canvas/AllUIspecial/SpownText");
  NorvGameManager::Instance().PostEndlessDistanceToLeaderboard(DataCtrl::Instance().BestDistance);
  LevelType(::game::LevelType::CommonLv);
  // LevelType returns early when the mode is already CommonLv, so the look is applied here
  // explicitly. Without this call a scene that starts in normal mode would not get its environment
  // set up.
  ApplyModeLook();
}

void GameManager::Update() {
  // Runs each frame while the boss flag is set, and so overrides the values GameStart chose for
  // the special model. Its 110 speed over 1 second matches the fixed 110 that GetShootLen reports
  // for that model.
  if (CarMove* car = CarMove::_instance; car && car->isBossBired && playerskillMan &&
                                          playerskillMan->name == kSpecialModel)
    if (Test* test = Test::_instance) {
      test->BulletSpeed = 110;
      test->BulletDestroyTime = 1;
    }
  // Repeated each frame so that a changed character selection updates playerskillMan and
  // playerskill without a notification.
  FindSelectedModel();
  // CurrentMode is the source and leveltype follows it. A mode set through LevelType alone lasts
  // until the next Update, which copies the stored value back.
  const int mode = DataCtrl::Instance().CurrentMode;
  if (mode >= 0 && mode <= 2) {
    LevelType(static_cast<::game::LevelType>(mode));
  } else if (mode != warnedMode_) {
    // Remembers the rejected value so the warning is logged once instead of every frame; a
    // different bad value warns again.
    warnedMode_ = mode;
    engine::log::Warn("GameManager: stored mode " + std::to_string(mode) + " is not 0, 1 or 2; the mode stays " +
                      std::to_string(static_cast<int>(leveltype)));
  }
}

void GameManager::FindSelectedModel() {
  const CharacterList* row = SelectedCharacter();
  if (!row || !AllMan) return;
  engine::Transform* all = AllMan->transform();
  // secondId counts from 1 while the children count from 0: with 5 models, secondId 3 picks child
  // 2, and 0 or 6 fall outside and keep the previous model.
  const int index = row->secondId - 1;
  if (index < 0 || index >= all->childCount()) {
    // Keep the last good model and skill component.
    if (warnedModelId_ != row->secondId) {
      // Update calls this every frame, so the missing id is remembered to log it once rather than
      // continuously.
      warnedModelId_ = row->secondId;
      engine::log::Warn("GameManager: no character model for secondId " + std::to_string(row->secondId) +
                        " under AllMan (" + std::to_string(all->childCount()) + " models); keeping " +
                        (playerskillMan ? playerskillMan->name : std::string("none")));
    }
    return;
  }
  engine::GameObject* model = all->GetChild(index)->gameObject();
  playerskillMan = model;
  // Replaced together with the model, so the two stay a pair. It can be null when the model
  // carries no PlayerSkill, which is why its users check it.
  playerskill = model->GetComponent<PlayerSkill>();
}

// ---- the mode --------------------------------------------------------------

void GameManager::LevelType(::game::LevelType value) {
  // Update calls this every frame; the early return keeps the environment from being rebuilt when
  // nothing has changed.
  if (value == leveltype) return;
  // Must be stored before ApplyModeLook runs, because both the environment choice and
  // SwitchGameMode read leveltype rather than a parameter.
  leveltype = value;
  if (UIManager* board = UIManager::_instance) board->leveltype = value;
  ApplyModeLook();
}

void GameManager::ApplyModeLook() {
  switch (leveltype) {
    case ::game::LevelType::SuperLevel: UpdateSuperLevelSceneEnvironment(); break;
    case ::game::LevelType::Endless: UpdateNightLevelSceneEnvironment(); break;
    default: UpdateNormalLevelSceneEnvironment(); break;
  }
  SwitchGameMode();
}

void GameManager::SwitchGameMode() {
  // Dereferences EndLessManager without a check, so both callers test it first. LightClose runs
  // while the dark mode object is still active, then the object is switched off.
  auto closeDark = [this] {
    if (EndLessLevel* dark = On<EndLessLevel>(EndLessManager)) dark->LightClose();
    EndLessManager->SetActive(false);
  };
  switch (leveltype) {
    case ::game::LevelType::CommonLv:
      // The activeSelf test keeps LightClose from running again when the dark mode object is
      // already off.
      if (EndLessManager && EndLessManager->activeSelf()) closeDark();
      if (SuperManager && SuperManager->activeSelf()) SuperManager->SetActive(false);
      break;
    case ::game::LevelType::Endless:
      if (SuperManager) SuperManager->SetActive(false);
      if (EndLessManager) EndLessManager->SetActive(true);
      break;
    case ::game::LevelType::SuperLevel:
      if (SuperManager && SuperManager->activeSelf() && EndLessManager) closeDark();
      break;
  }
}

void GameManager::Test1() { LevelType(::game::LevelType::CommonLv); }
void GameManager::Test2() { LevelType(::game::LevelType::Endless); }
void GameManager::Test3() { LevelType(::game::LevelType::SuperLevel); }

// ---- the run start -------------------------------------------------------------

UIMenu* GameManager::Menu() const {
  UtilsCtrl* utils = UtilsCtrl::Instance;
  return utils ? On<UIMenu>(utils->uiMenuObj) : nullptr;
}

// Gathers the run's tuning into fields that GameStart then pushes into Test. If either row is
// missing, nothing is written and the earlier values remain, so the fields never mix an old
// selection with a new one.
void GameManager::ManShuXing() {
  const CharacterList* character = SelectedCharacter();
  const AmmoList* ammo = SelectedAmmo();
  if (!character || !ammo) return;
  throwFoce = ammo->bullet_throwforce;
  skill = static_cast<float>(character->chargerate);
  generation = ammo->Bullet_generation;
  const StageModle* stage = CurrentStageRow();
  // Stage type 4 replaces the character's own speed with 30. Other types, or a missing stage row,
  // keep move_speed.
  speed = stage && stage->stage_type == 4 ? 30.0f : character->move_speed;
}

// Range is speed times lifetime: 60 units per second for 1.5 seconds reaches 90. Without a Test
// object the range is 0.
float GameManager::GetShootLen() const {
  // The special model has to be answered before the product, since GameStart gives it speed 500
  // and lifetime 0.05, which would yield just 25.
  if (playerskillMan && playerskillMan->name == kSpecialModel) return 110;
  Test* test = Test::_instance;
  return test ? test->BulletSpeed * test->BulletDestroyTime : 0;
}

void GameManager::ShowMenuModel() {
  DataCtrl& data = DataCtrl::Instance();
  if (UtilsCtrl* utils = UtilsCtrl::Instance) utils->ShowMenuMod(data.SelectedCharacter);
  // The selection is resolved again here, so the position and scale below are applied to the
  // currently selected model rather than to one left from the previous frame.
  FindSelectedModel();
  if (!playerskillMan) return;
  playerskillMan->transform()->SetLocalPosition({0, 0, -1.5f});
  playerskillMan->transform()->SetLocalScale({1, 1, 1});
}

void GameManager::HideSceneNames() {
  Hide(SceneNames);
  if (UIManager* board = UIManager::_instance) {
    Hide(board->SceneNamePos);
    Hide(board->FirestBroad);
  }
}

// Shared setup comes first: health, tuning fields, model, then the Test values built from them.
// The switch then prepares one mode. Endless and super can still stop at the ticket check, by
// which time the shared setup has already been applied.
void GameManager::GameStart() {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList* character = SelectedCharacter();
  const AmmoList* ammo = SelectedAmmo();
  UIManager* board = UIManager::_instance;

  engine::Physics::SetGravity({0, kRunGravity, 0});
  if (HpManager* hp = HpManager::_instance; hp && ammo) {
    hp->totalHP = hp->BloodsStage = static_cast<float>(ammo->character_hp);
    if (hp->PLayerHpImage) {
      // The three health images are found by nesting: the bar itself, its first child, and that
      // child's first child. Changing this hierarchy breaks the lookup, and a missing level yields
      // null.
      engine::Transform* bar = hp->PLayerHpImage->transform();
      hp->hpBg = ImageOf(bar);
      hp->hpCurrent = ImageOf(FirstChild(bar));
      hp->hpGradient = ImageOf(FirstChild(FirstChild(bar)));
    }
    if (hp->Head && character && UIRewads::Instance)
      if (const engine::Sprite* face = UIRewads::At(UIRewads::Instance->CharSelectSprites, character->secondId - 1,
                                                    "CharSelectSprites"))
        hp->Head->sprite = *face;
  }
  if (UserGuideCtrl* guide = UserGuideCtrl::Instance) guide->SetUserGuideStep();
  if (AmmoMod* showcase = AmmoMod::Instance) showcase->HideAmmo();
  // Must precede the Test block, which reads throwFoce, generation and speed. FindSelectedModel
  // has to come before it too, because the special case depends on the model's name.
  ManShuXing();
  FindSelectedModel();
  if (Test* test = Test::_instance; test && ammo) {
    const bool special = playerskillMan && playerskillMan->name == kSpecialModel;
    test->BulletSpeed = special ? 500.0f : throwFoce;
    test->BulletInstance = generation;
    test->PLayerMoveSpeed = speed;
    test->BulletDestroyTime = special ? 0.05f : ammo->Bullet_fadetime;
    test->BulletAttack = static_cast<float>(ammo->ATK);
  }

  UIGuideLevel* levelGuide = gameObject()->GetComponent<UIGuideLevel>();
  // Defers the start to the level guide, which receives the callback. Without a guide the callback
  // runs inside this call, so the run has started before the following ShowGameUI.
  auto handToLevelGuide = [levelGuide](Action start) {
    if (levelGuide) {
      levelGuide->GameStart(std::move(start));
    } else {
      engine::log::Warn("GameManager: no UIGuideLevel beside the run controller; play starts at once");
      start();
    }
  };
  switch (leveltype) {
    case ::game::LevelType::CommonLv: {
      // Needs the Test values written above, because GetShootLen multiplies them. A range of 90
      // gives a cantAttackDistance of 66, while the old one keeps the full 90.
      cantAttackDistance = GetShootLen() - 24;
      OldTuZicantAttackDistance = GetShootLen();
      if (data.PassSkillGuide == 0 && board && board->LevelNum == 2) isGuide = true;
      RandomLeftAndRight();
      HideSceneNames();
      ShowMenuModel();
      if (board && board->PassLVrecord) board->PassLVrecord->text = "得分：" + std::to_string(data.PassLVrecord);
      data.GameState = GameStatus::GAMING;
      FindSelectedModel();
      PlayStart();
      data.CurrentMode = 0;
      // Needs playerskill from FindSelectedModel and the charge rate from ManShuXing, so it cannot
      // move ahead of either.
      GetPLayerSkill();
      if (UIMenu* menu = Menu()) menu->GetDebugLevel();
      if (board) {
        board->Preinit();
        board->HideGameStartBtn();
      }
      handToLevelGuide([this] { NormalStartCallBack(); });
      ShowGameUI();
      break;
    }
    case ::game::LevelType::Endless: {
      data.CurrentMode = 1;
      RandomLeftAndRight();
      // A refusal leaves before GameState becomes GAMING and before the daily task is counted.
      // With no menu object there is no check and the run goes on.
      if (UIMenu* menu = Menu(); menu && !menu->CheckTickets()) {
        ShowGameUI();
        return;
      }
      EndLessLevel* dark = On<EndLessLevel>(EndLessManager);
      if (dark) dark->isStartEndLessGame = true;
      HideSceneNames();
      ShowMenuModel();
      GetPLayerSkill();
      data.GameState = GameStatus::GAMING;
      UtilsCtrl::AddDailyTaskTime(DailyTaskType::SpecialModePlayTime, 1);
      if (board) board->HideGameStartBtn();
      const ::game::DarkModeSceneEnvironment& night = GameDefaultDataManager::Instance().DarkModeSceneEnvironment;
      engine::RenderSettings::SetSkybox(night.SkyBoxMat.shared());
      engine::RenderSettings::SetSun(night.Sun.get());
      engine::RenderSettings::SetFog(false);
      if (dark) {
        dark->ShowUI();
        dark->PreInit();
      }
      // Darkens the colour in force at this moment instead of setting a fixed one: a channel of
      // 0.5 becomes 0.005 and alpha is kept. Because the live value is read, each further pass
      // would divide it again.
      engine::Color sky = engine::RenderSettings::ambientSkyColor();
      engine::RenderSettings::SetAmbientSkyColor({sky.r / 100, sky.g / 100, sky.b / 100, sky.a});
      if (UIGuideEndless* guide = On<UIGuideEndless>(EndLessManager))
        guide->GameStart([this] { EndlessStartCallBack(); });
      else
        EndlessStartCallBack();
      ShowGameUI();
      break;
    }
    case ::game::LevelType::SuperLevel: {
      RandomLeftAndRight();
      data.CurrentMode = 2;
      // Same gate as in endless mode: it has to come before isStartSuperGame is set, so a refused
      // start leaves that flag untouched.
      if (UIMenu* menu = Menu(); menu && !menu->CheckTickets()) {
        ShowGameUI();
        return;
      }
      if (SuperUIMsg* super = On<SuperUIMsg>(SuperManager)) super->isStartSuperGame = true;
      HideSceneNames();
      ShowMenuModel();
      data.GameState = GameStatus::GAMING;
      FindSelectedModel();
      UtilsCtrl::AddDailyTaskTime(DailyTaskType::SpecialModePlayTime, 1);
      PlayStart();
      if (board) board->HideGameStartBtn();
      handToLevelGuide([this] { SuperStartCallBack(); });
      ShowGameUI();
      break;
    }
    default: ShowGameUI(); break;
  }
}

void GameManager::GetPLayerSkill() {
  if (!OpenNewUserContent::CanUseSkill() || !playerskill) return;
  const CharacterList* character = SelectedCharacter();
  if (!character) return;
  // The range is checked before the cast, so a bad skillId from the table cannot become an invalid
  // enum value. The component then keeps the skill it had.
  if (character->skillId >= 0 && character->skillId <= static_cast<int>(SkillType::MoneyUp))
    playerskill->CurrentSkill = static_cast<SkillType>(character->skillId);
  else
    engine::log::Warn("GameManager: skillId " + std::to_string(character->skillId) + " of character " +
                      std::to_string(character->secondId) + " names no skill; the skill stays");
  const SkillType current = playerskill->CurrentSkill;
  // Passive skills do not get the charge highlight switched on and skip ShowSkillUI, so their
  // energy numbers are left as they were.
  const bool passive =
      current == SkillType::EnergyUp || current == SkillType::ScoreUp || current == SkillType::MoneyUp;
  engine::Image* highlight = UIManager::_instance ? UIManager::_instance->SkillChargeBGBlick.get() : nullptr;
  if (highlight && current == SkillType::None) highlight->gameObject()->SetActive(false);
  if (current != SkillType::None && !passive) {
    if (highlight) highlight->gameObject()->SetActive(true);
    ShowSkillUI();
  }
}

void GameManager::ShowSkillUI() {
  if (!playerskill) return;
  const int current = static_cast<int>(playerskill->CurrentSkill);
  // Energy is set up for skill numbers from 1 to SiBaDa; None and anything beyond that range leave
  // both numbers alone.
  if (current < 1 || current > static_cast<int>(SkillType::SiBaDa)) return;
  playerskill->AddEnergyNum = 1;
  // skill holds the character's charge rate, so ManShuXing must have run before this.
  playerskill->SumEnergyNum = skill;
}

void GameManager::ShowGameUI() {
  if (!OpenNewUserContent::CanShowCleanScreen()) return;
  const engine::Ref<engine::GameObject>& button =
      leveltype == ::game::LevelType::Endless ? CleanScreenButtonEndless : CleanScreenButtonNormal;
  if (button) button->SetActive(true);
}

// ---- the start callbacks ---------------------------------------------------------

void GameManager::NormalStartCallBack() {
  // Makes a repeated callback harmless: the timer, the start event and the common tail run once.
  // The flag is set before the work, so a nested call returns here as well.
  if (runStarted_) return;
  runStarted_ = true;
  DataCtrl& data = DataCtrl::Instance();
  UIManager* board = UIManager::_instance;
  const int level = board ? board->LevelNum : 1;
  RecordRunTimer();
  if (board) board->GameStart();
  const CharacterList* character = SelectedCharacter();
  ZilManager::Instance().ZilEventStartPlay(level, "普通模式", level, character ? character->secondId : 0);
  if (board) {
    const engine::Vector3* rest[] = {&board->NoUpLandScapes1, &board->NoUpLandScapes2, &board->NoUpLandScapes3};
    const engine::Vector3* scale[] = {&board->NoUpLandScapesScale1, &board->NoUpLandScapesScale2,
                                      &board->NoUpLandScapesScale3};
    // Bounded by both the three stored poses and the list's real size: with two landscapes just
    // the first two are put back, and empty entries are skipped.
    for (size_t i = 0; i < 3 && i < board->landScapes.size(); ++i)
      if (engine::GameObject* land = board->landScapes[i].get()) {
        land->transform()->SetPosition(*rest[i]);
        land->transform()->SetLocalScale(*scale[i]);
      }
    board->CurrentLvLoseTime = data.LevelLosePass;
    board->PassLVnum = data.First_LevelLosePass;
  }
  CommonTail(true);
}

void GameManager::EndlessStartCallBack() {
  if (runStarted_) return;
  FindSelectedModel();
  // This callback may arrive more than once while the guide is open. The sound, timer and dark
  // mode start belong to the first arrival, so they have their own flag.
  if (!endlessPlayStarted_) {
    endlessPlayStarted_ = true;
    PlayStart();
    if (EndLessManager && EndLessManager->activeInHierarchy()) {
      RecordRunTimer();
      if (EndLessLevel* dark = On<EndLessLevel>(EndLessManager)) dark->GameStart();
    }
  }
  UIManager* board = UIManager::_instance;
  // Leaves without setting runStarted_, so a later call, made once isGuideOver is true, can still
  // finish the start. Setting the flag earlier would block that call and the player would never be
  // set moving.
  if (leveltype == ::game::LevelType::Endless && board && !board->isGuideOver) return;
  runStarted_ = true;
  WireReviveButton();
  CommonTail(true);
}

void GameManager::SuperStartCallBack() {
  if (runStarted_) return;
  runStarted_ = true;
  SuperUIMsg* super = On<SuperUIMsg>(SuperManager);
  if (super && SuperManager->activeInHierarchy()) {
    RecordRunTimer();
    super->GameStart();
    const int level = UIManager::_instance ? UIManager::_instance->LevelNum : 1;
    const CharacterList* character = SelectedCharacter();
    ZilManager::Instance().ZilEventStartPlay(level, "超级模式", level, character ? character->secondId : 0);
  }
  // Not tied to the activity test above: the landscapes return to their places whenever the
  // component exists. Unlike normal mode, their scale is not touched.
  if (super) {
    const engine::Vector3* rest[] = {&super->NoUpLandScapes1, &super->NoUpLandScapes2, &super->NoUpLandScapes3};
    for (size_t i = 0; i < 3 && i < super->landScapes.size(); ++i)
      if (engine::GameObject* land = super->landScapes[i].get()) land->transform()->SetPosition(*rest[i]);
  }
  WireReviveButton();
  CommonTail(false);
}

void GameManager::WireReviveButton() {
  UIManager* board = UIManager::_instance;
  if (!board) return;
  // Decided once, when the button is wired. The listener captures this value, so the action
  // matches the icon shown here even if LifeAmount changes during the run.
  const bool heart = DataCtrl::Instance().LifeAmount >= 1;
  if (heart) {
    if (board->LittleHeart) board->LittleHeart->SetActive(true);
  } else if (board->LookTvUI) {
    board->LookTvUI->SetActive(true);
  }
  if (!board->BtnResurgence) return;
  // The listener can outlive the board, so it holds a reference that it tests before use instead
  // of the raw pointer.
  engine::Ref<UIManager> target = board;
  // Adds to the listeners already present rather than replacing them. The callers' runStarted_
  // guard is what keeps one run from adding it twice.
  board->BtnResurgence->onClick.AddListener([target, heart] {
    if (!target) return;
    if (heart) target->PLayerResurgence();
    else target->LookTVPLayerResurgence();
  });
}

void GameManager::CommonTail(bool withEnergy) {
  UIManager* board = UIManager::_instance;
  if (board) Hide(board->mound);
  // Just the renderer is disabled; the object stays active, so its other components are not
  // switched off.
  if (FirstBoad)
    if (auto* renderer = FirstBoad->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  if (Car* car = Car::_instance) {
    car->CameraStartAnimation();
    car->LightStartAnimation();
  }
  PLayerRun();
  if (board) board->isInputStartGame = true;
  // Comes late on purpose of order: ShowSkillUI sets AddEnergyNum to 1 during GameStart, and this
  // 400 has to overwrite it. Super mode passes false and skips the boost.
  if (withEnergy && SuperMode::Instance && SuperMode::Instance->Infinite == 1 && playerskill)
    playerskill->AddEnergyNum = 400;
}

// ---- wingmen ---------------------------------------------------------------------

void GameManager::RandomLeftAndRight() {
  WingWanManager* roster = WingWanManager::_instance;
  const int count = roster ? static_cast<int>(roster->AllMan.size()) : 0;
  if (count < 1) {
    // Drawn numbers start at 1, so 0 marks an empty roster.
    randomWanManNum_Left = randomWanManNum_Right = 0;
    return;
  }
  // The last template is never drawn; with a single one both are 1.
  randomWanManNum_Left = engine::Random::Range(1, count);
  randomWanManNum_Right = engine::Random::Range(1, count);
}

engine::GameObject* GameManager::SpawnWingman(int number, const engine::Vector3& at, engine::Transform* parent,
                                              int moveType, int leftOrRight) {
  WingWanManager* roster = WingWanManager::_instance;
  // The number counts from 1 and the roster from 0, so number 3 loads the path at index 2. A
  // missing roster, path or resource ends in a null return that callers must handle.
  const std::string* path = roster ? UIRewads::At(roster->AllMan, number - 1, "WingWanManager.AllMan") : nullptr;
  engine::GameObject* original = path ? engine::Resources::Load(*path) : nullptr;
  if (!original) return nullptr;
  engine::GameObject* man = engine::Instantiate(original);
  man->transform()->SetPosition(at);
  WingMan* wing = man->GetComponent<WingMan>();
  if (!wing) wing = man->AddComponent<WingMan>();  // the copy is a wingman whatever its template
  wing->MoveType = static_cast<WingmanMoveType>(moveType);
  wing->isFollowPLayer = true;
  wing->LeftOrRight = leftOrRight;
  if (parent) man->transform()->SetParent(parent, true);
  return man;
}

void GameManager::InstanceWanMan_Lieft() {
  // Wingmen appear 20 units behind their follow point on z: a point at z = 5 gives -15. A missing
  // follow point counts as the origin.
  const engine::Vector3 back{0, 0, -20};
  const engine::Vector3 one = FollowPosOne ? FollowPosOne->transform()->position() : engine::Vector3{};
  const engine::Vector3 two = FollowPosTwo ? FollowPosTwo->transform()->position() : engine::Vector3{};
  engine::Transform* parent = PLayerModle ? PLayerModle->transform() : nullptr;
  const int follow = static_cast<int>(WingmanMoveType::FollowMove);
  engine::GameObject* first = SpawnWingman(randomWanManNum_Left, one + back, parent, follow, 0);
  if (!first) return;
  engine::GameObject* second = SpawnWingman(randomWanManNum_Left, two + back, parent, follow, 1);
  // Recorded after the first spawn succeeds, so a failed one leaves the earlier wingman fields
  // unchanged. The second may still be null, and LJman_Two then takes that null.
  RedSufaceManNum = randomWanManNum_Left;
  LJman_One = first;
  LJman_Two = second;
}

void GameManager::InstanceWanMan_Right() {
  const engine::Vector3 one = FollowPosOne ? FollowPosOne->transform()->position() : engine::Vector3{};
  engine::GameObject* man = SpawnWingman(randomWanManNum_Right, one + engine::Vector3{0, 0, -20},
                                         CarMoveObj ? CarMoveObj->transform() : nullptr,
                                         static_cast<int>(WingmanMoveType::RotateMove), 0);
  if (!man) return;
  RedSufaceManNum = randomWanManNum_Right;
  // This side has a single wingman and shares LJman_One with the left side, replacing whatever was
  // stored there; LJman_Two is left as it is.
  LJman_One = man;
}

// ---- end of a run -------------------------------------------------------------------

void GameManager::ShowPrizeWheelRewardView() {
  GameManager* live = _instance;
  // Either ticket count above zero is enough to open the wheel. The counts are read from the
  // published instance, which may be absent.
  if (!live || (live->JinBiTicket <= 0 && live->ZuanShiTicket <= 0)) return;
  if (Dial* dial = On<Dial>(DialObj)) dial->ShowDial();
}

void GameManager::CheckShowIntersititialAd(Action callback) {
  UIManager* board = UIManager::_instance;
  const int level = board ? board->LevelNum : 1;
  // The caller always goes on: after the interstitial closes, or at once when
  // none is shown. This build shows no interstitials (the ad manager's call
  // is empty and never closes), so the callback runs here, once.
  auto once = std::make_shared<Action>(std::move(callback));
  // Each copy of this closure shares one stored action through the pointer. Whichever copy runs
  // first empties it, so a later call finds nothing to run.
  auto proceed = [once] {
    // Taken out and cleared before it is called, so a callback that leads back into proceed cannot
    // run itself a second time.
    Action run = std::move(*once);
    *once = nullptr;
    if (run) run();
  };
  // Applies from level 7 on, at multiples of 3: levels 9 and 12 qualify, level 6 does not.
  if (level > 6 && level % 3 == 0) ADManager::Instance().ShowNativeIntersititialAd(proceed);
  proceed();
}

void GameManager::ResetVision() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Keeps the camera's first two children and moves the rest to the camera's own parent. Index 2
  // is used each time because the children behind a removed one move up: with 5 children, three
  // passes leave 2.
  engine::Transform* t = camera->transform();
  while (t->childCount() > 2) t->GetChild(2)->SetParent(t->parent(), true);
}

void GameManager::CostHPUpdateUI(float hurtValue) {
  engine::Camera* camera = engine::Camera::main();
  BulletManager* pool = BulletManager::_Instance;
  if (!camera || !pool) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  engine::GameObject* number = pool->GetGameObjectInDic(pool->CubeHp);
  // The pool may have nothing to give, in which case the hit shows no number.
  if (!number) return;
  if (!SpownText) SpownText = engine::Find("Canvas/AllUIspecial/SpownText");
  if (SpownText) number->transform()->SetParent(SpownText->transform(), false);
  if (auto* text = number->GetComponentInChildren<engine::Text>()) text->text = UtilsCtrl::GetLocalizeData("-@", hurtValue);
  // Set after the number has its parent, since an anchored position is relative to it. A screen
  // point of (540, 960) becomes (350, 610).
  if (auto* rt = number->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({screen.x - 190, screen.y - 350});
  // Started last, so the movement begins with the text and position already in place.
  if (auto* effect = number->GetComponent<EffectPool>()) effect->Move();
}

}  // namespace game
