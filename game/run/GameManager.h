#pragma once
// The run controller of the game scene (the scene holds both the menu and the
// run). It owns the current mode, kept equal to the data store's CurrentMode
// every frame: a change of mode tweens the scene to the mode's look and
// switches the dark-mode and super-mode managers. GameStart, bound to the
// menu's start button, starts a run in the current mode: gravity, the
// player's hit points, the run's shot values, the wingman draw, the mode's
// preparation, and a start callback handed to the pre-run overlay, which runs
// it when play may begin. It is also the hub the run reads: the selected
// character's model and skill component, the base shot values, the run's
// ticket counters and the scene references used as aim points, wingman slots
// and fly-to targets.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/run/LevelType.h"
#include "game/run/SceneEnvironment.h"
#include "game/run/StageModle.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

struct AmmoList;
struct CharacterList;
class UIMenu;

class GameManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  static engine::Instance<GameManager> _instance;

  // --- game/run/GameManager.cpp: the run controller ---
  engine::Ref<engine::GameObject> SuperManager;    // root of the super-mode controller (SuperUIMsg)
  engine::Ref<engine::GameObject> EndLessManager;  // root of the dark-mode controller and its guide
  engine::Ref<engine::Camera> cameras;             // whose background the look sets
  engine::MaterialRef SuperRoad;                   // the first board in super mode
  engine::MaterialRef NightBoad;                   // the first board in dark mode
  engine::Ref<engine::GameObject> FirstBoad;       // the first road board; its renderer goes off when play begins
  engine::MaterialRef SkyBoxDefaultMat;            // sky of normal and super mode
  engine::Ref<engine::Light> LightDefault;         // the directional light
  engine::Ref<engine::Light> EndlessLigthSpot;     // the dark mode's lights
  engine::Ref<engine::Light> EndlessLigthPoint1;
  engine::Ref<engine::Light> EndlessLigthPoint2;
  ::game::LevelType leveltype = ::game::LevelType::CommonLv;  // the current mode (written through LevelType)
  engine::Ref<PlayerSkill> playerskill;            // the selected character model's skill component
  engine::Ref<engine::GameObject> playerskillMan;  // the selected character model ("body_mod_21"...)
  bool isStartGames = false;                       // the camera's start move is done: full steering
  engine::Ref<engine::GameObject> DialObj;         // holder of the prize wheel
  engine::Ref<engine::GameObject> PLayerModle;     // the player's model root: parent of the wingman pair
  engine::Ref<engine::GameObject> SceneNames;      // the level-name display, hidden when a run starts
  engine::Ref<engine::GameObject> CarMoveObj;      // the player's moving rig: parent of the circling wingman
  engine::Ref<engine::GameObject> BossAttackTarghet;  // aim points, parents and effects of the boss
  engine::Ref<engine::GameObject> BossNorMalAttackTarghet;  // fights, gold box, coin levels and skills
  engine::Ref<engine::GameObject> BossTarget;
  engine::Ref<engine::GameObject> GoldBoxTarget;
  engine::Ref<engine::GameObject> PigParent;       // parent of every money pile; hidden when a boss arrives
  engine::Ref<engine::GameObject> BossEndPig;
  engine::Ref<engine::GameObject> QiangXiBoom;
  int ZhuanPanTicket = 0;      // tickets picked up in this run: prize wheel, coins, diamonds,
  int JinBiTicket = 0;         // five-fold and ten-fold settlement
  int ZuanShiTicket = 0;
  int FiveMustipleTicket = 0;
  int TenMustipleTicket = 0;
  engine::Ref<engine::GameObject> DropBoxTicket;   // the mode-ticket pop-up
  engine::Ref<engine::GameObject> FollowPosOne;    // the wingman slots
  engine::Ref<engine::GameObject> FollowPosTwo;
  engine::Ref<engine::GameObject> BoxTarget;       // fly-to targets of dropped gold-box items
  engine::Ref<engine::GameObject> BoxTarget_Two;
  bool isGuide = false;       // the level-2 skill tutorial is pending in this run
  bool isSecondImg = false;   // its second hint has been shown
  engine::Ref<engine::GameObject> SpownText;       // parent of floating damage numbers
  engine::Ref<engine::Transform> player;           // the rig, found when play begins
  engine::Ref<engine::GameObject> AllMan;          // parent of the character models: child secondId - 1
  float throwFoce = 0;   // base shot values of the run: bullet speed, skill charge total,
  float skill = 0;       // fire interval, run speed; skills and boss phases restore Test from them
  float generation = 0;
  float speed = 0;
  float cantAttackDistance = 60;         // keep-away distances of the boss fights
  float OldTuZicantAttackDistance = 80;
  engine::Ref<engine::GameObject> CleanScreenButtonNormal;   // the clean-screen button of normal and super runs
  engine::Ref<engine::GameObject> CleanScreenButtonEndless;  // ... and of dark runs
  engine::Ref<engine::GameObject> LJman_One;  // the spawned wingmen
  engine::Ref<engine::GameObject> LJman_Two;
  int randomWanManNum_Left = 0;   // the drawn wingman numbers (1-based into the roster; 0 none)
  int randomWanManNum_Right = 0;
  int RedSufaceManNum = 0;        // the number of the one spawned

  template <class V> void Fields(V& v) {
    v("SuperManager", SuperManager);
    v("EndLessManager", EndLessManager);
    v("cameras", cameras);
    v("SuperRoad", SuperRoad);
    v("NightBoad", NightBoad);
    v("FirstBoad", FirstBoad);
    v("SkyBoxDefaultMat", SkyBoxDefaultMat);
    v("LightDefault", LightDefault);
    v("EndlessLigthSpot", EndlessLigthSpot);
    v("EndlessLigthPoint1", EndlessLigthPoint1);
    v("EndlessLigthPoint2", EndlessLigthPoint2);
    v("playerskill", playerskill);
    v("DialObj", DialObj);
    v("PLayerModle", PLayerModle);
    v("SceneNames", SceneNames);
    v("CarMoveObj", CarMoveObj);
    v("BossAttackTarghet", BossAttackTarghet);
    v("BossNorMalAttackTarghet", BossNorMalAttackTarghet);
    v("BossTarget", BossTarget);
    v("GoldBoxTarget", GoldBoxTarget);
    v("PigParent", PigParent);
    v("BossEndPig", BossEndPig);
    v("QiangXiBoom", QiangXiBoom);
    v("DropBoxTicket", DropBoxTicket);
    v("FollowPosOne", FollowPosOne);
    v("FollowPosTwo", FollowPosTwo);
    v("BoxTarget", BoxTarget);
    v("BoxTarget_Two", BoxTarget_Two);
    v("AllMan", AllMan);
    v("CleanScreenButtonNormal", CleanScreenButtonNormal);
    v("CleanScreenButtonEndless", CleanScreenButtonEndless);
  }
  template <class V> static void Methods(V& v) {
    v("GameStart", &GameManager::GameStart);
    v("Test1", &GameManager::Test1);
    v("Test2", &GameManager::Test2);
    v("Test3", &GameManager::Test3);
  }

  // Creation: the mode-ticket pop-up when a ticket waits; normal mode.
  void Awake() override;
  // First update: the damage numbers' parent, the distance leaderboard, the
  // current mode's look and managers.
  void Start() override;
  // The boss-fight override of body_mod_21's shots, the selected model, and
  // the mode followed from the data store.
  void Update() override;

  // The current mode; setting another one swaps the look and the managers.
  ::game::LevelType LevelType() const { return leveltype; }
  void LevelType(::game::LevelType value);
  void SwitchGameMode();

  // Starts a run in the current mode.
  void GameStart();
  // The steps of the run start, each callable by itself.
  void ManShuXing();
  float GetShootLen() const;
  void RandomLeftAndRight();
  void GetPLayerSkill();
  void ShowSkillUI();
  void ShowGameUI();
  // Spawn the drawn left (pair) or right (circling) wingman.
  void InstanceWanMan_Lieft();
  void InstanceWanMan_Right();
  // Every end of a run: the prize wheel when a coin or diamond ticket was picked up.
  void ShowPrizeWheelRewardView();
  // The interstitial check at the end of a level; `callback` always runs.
  void CheckShowIntersititialAd(Action callback);
  // Scenery carried by the camera (its children from the third on) stays behind.
  void ResetVision();
  // A floating damage number at the controller's position.
  void CostHPUpdateUI(float hurtValue);
  // Debug buttons: normal, dark and super mode.
  void Test1();
  void Test2();
  void Test3();

  // The start callbacks handed to the pre-run overlays. Each starts play
  // once per run; a later call does nothing (the dark one waits while its
  // guide is not over).
  void NormalStartCallBack();
  void EndlessStartCallBack();
  void SuperStartCallBack();

  // The selected rows and the current stage row (LevelNum - 1 of the run
  // blackboard). A level number outside the stage list reads its nearest
  // row, with a warning; null only without a stage list.
  static const CharacterList* SelectedCharacter();
  static const AmmoList* SelectedAmmo();
  static const StageModle* CurrentStageRow();
  static const StageModle* ClampedStageRow(int levelNum);
  static constexpr const char* kSpecialModel = "body_mod_21";  // shots of its own
  static constexpr float kRunGravity = -60.0f;
  // --- end game/run/GameManager.cpp ---

  // --- game/run/GameManager_environment.cpp: the scene looks ---
  engine::TweenHandle tweenLight;
  engine::TweenHandle tweenAmbient;
  engine::TweenHandle FogTweenC;
  engine::TweenHandle FogTweenS;
  engine::TweenHandle FogTweenE;
  engine::TweenHandle FogTweenCa;

  // The look of a mode (fog, camera, light and first board, in each mode's
  // order, then its landscapes and manager).
  void UpdateNormalLevelSceneEnvironment();
  void UpdateNightLevelSceneEnvironment();
  void UpdateSuperLevelSceneEnvironment();
  // The four parts of a look, by the current mode.
  void UpdateSceneFog();
  void UpdateCamaera();
  void UpdateLigt();
  void UpdateFirstBoardMat();
  // One-second tweens from the values reached so far.
  void FogAnimation(const engine::Color& toColor, float start, float end, Action callBack);
  void CameraAnimation(const engine::Color& toColor);
  // The current stage's look (after LevelNum is read again from storage).
  const SceneEnvironment& CurrentStagePreset();
  static constexpr float kLookSeconds = 1.0f;
  // --- end game/run/GameManager_environment.cpp ---

  // --- game/run/GameManager_skillguide.cpp: the level-2 skill tutorial (least) ---
  // So far the routine waits its second and, on level 2, only logs that the
  // tutorial would show; the skill tutorial completes the class.
  engine::Routine ShowSkillGuide();
  static constexpr int kSkillGuideLevel = 2;
  // The tutorial's full-bar hint and its close at the release. So far they do
  // nothing; the skill tutorial completes them.
  void ShowGuideTwo() {}
  void CloseGuideTwoEnd() {}
  // --- end game/run/GameManager_skillguide.cpp ---

  // --- game/bosses/GameManager_bosses.cpp: the bosses' damage and presentation services ---
  // The damage of one player bullet on a boss now: BulletAttack of Test,
  // times the BossAttack factor of the running skill's row while a skill's
  // shot effect is on, truncated toward zero.
  int UseSkillReduceBossHp();
  // The skill-value row of a skill kind (-1: the kind has none).
  static int BossAttackRow(SkillType skill);
  // The floating number "-<hurtValue>" at `CurrentObj`'s screen position
  // (a pooled "CubeHp" under SpownText); nothing while the pool has none.
  void BiaoXue(int hurtValue, engine::Transform* CurrentObj);
  // The boss-end reward object, rising out of the road 130 ahead of the player.
  void ShowBossEnd_PigOrDiamed();
  // 2 s after the player runs again, the camera is put 25 behind the player model.
  engine::Routine HFDistance();
  void PLayCmaeraDis();
  // --- end game/bosses/GameManager_bosses.cpp ---

  // --- game/player/GameManager_models.cpp: the character model's run pose and firing parts ---
  // The run pose at the start of a run (the rig found by name into `player`).
  void PLayerRun();
  // The selected model's running animation.
  void AllPLayerModleRun();
  // Shows (true) or hides (false) the selected model's firing parts.
  void AllModMan(bool TrueOrFalse);
  // The selected model's number: NN for "body_mod_NN", kQVRModel for "QVR",
  // 0 for any other name or no model. Read every frame; the name is parsed
  // once per model.
  int ModelNumber() const;
  static constexpr int kQVRModel = -1;
  static int ParseModelNumber(const std::string& name);
  // --- end game/player/GameManager_models.cpp ---

  // --- game/modes/GameManager_modes.cpp: the dark mode's panel light ---
  // After the reward pop-up's last collect.
  void CloseDropUI();
  // A menu screen opens over the board, and closes again.
  void OpenUI();
  void CloseUI();
  // The prize wheel after a dark run: the scene's lights back to daylight.
  void EndlessGameOverUILightChangeToDirecLight();
  // --- end game/modes/GameManager_modes.cpp ---

 private:
  // The current mode's look, then its managers.
  void ApplyModeLook();
  // The component T on a scene object, null without either.
  template <class T> static T* On(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<T>() : nullptr;
  }
  void ShowMenuModel();        // the selected model shown, at its run place
  void FindSelectedModel();    // playerskillMan and playerskill of the selected character
  void HideSceneNames();
  void WireReviveButton();
  void CommonTail(bool withEnergy);
  UIMenu* Menu() const;
  engine::GameObject* SpawnWingman(int number, const engine::Vector3& at, engine::Transform* parent,
                                   int moveType, int leftOrRight);

  mutable engine::Ref<engine::GameObject> numberedModel_;  // the model ModelNumber parsed last
  mutable int modelNumber_ = 0;
  bool runStarted_ = false;        // a start callback has started play in this scene
  bool endlessPlayStarted_ = false;  // the dark start's timer and controller start ran
  int warnedMode_ = 0;             // the stored mode outside 0..2 last warned about (0: none)
  int warnedModelId_ = INT_MIN;    // the secondId without a model last warned about
};

}  // namespace game
