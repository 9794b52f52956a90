#pragma once
// The run's blackboard: the flags, counters and templates that the road, the
// player and the run screens share during a run, besides the run screens
// themselves. The component sits on the game scene's "GameManager" object.
// Its members are defined where the subsystem that specifies them lives; the
// header has one block per defining file.
#include <gmpxx.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/event.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/core/services/PooledCopies.h"
#include "game/core/store/DoubleType.h"
#include "game/run/LevelType.h"
#include "game/run/PrefabLibType.h"
#include "game/run/StageModle.h"

namespace game {

class UIManager : public engine::Behaviour {
 public:
  static engine::Instance<UIManager> _instance;

  // --- game/ui/UIManager.cpp: the run screen and the run's blackboard ---
  // Run identity and state. Every run ends with a reload of the game scene,
  // so every run starts with these initial values.
  LevelType leveltype = LevelType::CommonLv;  // the run's mode, copied from the run controller
  int LevelNum = 1;               // the run's level number: stage row LevelNum - 1
  bool isStartGame = false;       // play has begun (SetGameStartState)
  bool isGameStart = false;       // GameStart has run in this scene
  bool isInputStartGame = false;  // the run controller's start tail has run
  bool CanPLay = false;           // the run is live while set (and neither isSuccess nor isGameOver)
  bool isGameOver = false;        // dead, or the run is over
  bool isSuccess = false;         // won, or closed by a give-up
  bool isFireBullet = false;      // pauses the player's firing and steering
  bool isGuideOver = false;          // the dark-mode pre-run guide is finished
  bool isCommonLvGuideOver = false;  // the level guide is finished
  bool isWinShow = false;         // the win camera has been started
  bool isSuccessDrial = false;    // won: the prize wheel's skip goes back to the settlement
  bool isDongDie = false;         // the death was a hole's: the revive puts the player past it
  bool isReadSeconds = false;     // the countdown of this death is running
  bool isShowFHtoGameOver = false;  // the give-up has run in this scene
  bool isAddPassLV = false;       // the give-up's failure count is stored
  bool isRewrad = false;          // the revive video was shown or rewarded

  // Counters and values.
  float DropCubeNum = 0;           // coins picked up in this run
  float DropEnemyCount = 0;        // blocks knocked off outside a released skill
  float UseSkillDropEnemyCount = 0;
  float CurrentLVEnemyCount = 0;   // blocks placed in the level
  float BreakCount = 0;            // hits on proliferation barriers
  int CurrentLvLoseTime = 0;       // failures at the current level
  int PassLVnum = 0;
  int NoNomrlModleFHnums = 0;      // revives used in this run (dark and super modes)
  int ResurgenceCount = 0;         // a scene value: 0 offers a revive, 1 ends the run at once
  int multipleNums = 3;            // the settlement video's multiplier (3, 5 or 10)
  float CurrentDistances = 0;      // still to go to the goal
  int MoveDicZ = 0;                // the super run's distance
  float SkillCDTimeNums = 6;
  int ReadSecondNum = 5;           // seconds left on the revive countdown
  float ReadTime = 1;              // the countdown ring's fill

  // Handles and events.
  engine::Event<> ReliveEvent;     // invoked once per revival
  engine::TweenHandle DieReadSecond;  // the running countdown tween
  engine::RoutineHandle Cor_0;     // the running hit feedback
  engine::Ref<engine::GameObject> Destination;  // the goal ("End(Clone)"), found every frame
  engine::Ref<engine::GameObject> AllRoad;  // parent of every road piece, found by name at creation
  float Bumo_roadSize = 0;         // z length of the road piece, measured at the first update

  // Scene references.
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<engine::GameObject> ParentObj;   // the rig: child 0 the player body
  engine::Ref<engine::Transform> ResidueBoom;  // parent of the death's break-apart copies
  engine::Ref<engine::Canvas> CanvasPLaneDistance;
  engine::Ref<engine::GameObject> MenuUI;            // the menu overlay with the start button
  engine::Ref<engine::GameObject> CommonUIManager;   // the run display of normal runs
  engine::Ref<engine::GameObject> gameover;          // the revive panel
  engine::Ref<engine::GameObject> GameSuccess;       // the settlement panel
  engine::Ref<engine::GameObject> GameOverLosePassBG;  // the skip-level panel
  engine::Ref<engine::GameObject> EndLessGameOverUI;   // the dark-mode result panel
  engine::Ref<engine::GameObject> endlessLevelManager; // carries the dark-mode controller
  engine::Ref<engine::GameObject> NoMalLVLOST;
  engine::Ref<engine::GameObject> ShowUIModle;
  engine::Ref<engine::Text> DropMoneyText;           // the run display's coin count
  engine::Ref<engine::Text> GameSuccessTipsText;
  engine::Ref<engine::Text> GameOver2TipsText;
  engine::Ref<engine::GameObject> TryUseManText;
  engine::Ref<engine::Text> ReadSecondText;
  engine::Ref<engine::GameObject> BtnNoThank;
  engine::Ref<engine::Image> DoubleGetBtn;           // the video claim's face
  engine::Ref<engine::Text> DoubleBtnGetMoney;       // the video claim's multiplier
  // What each claim pays, as the settlement shows it (our own labels).
  engine::Ref<engine::Text> GetMoneyAmountText;
  engine::Ref<engine::Text> DoubleGetMoneyAmountText;
  engine::Ref<engine::Image> progress_bar;
  engine::Ref<engine::Image> Rotateimage;            // the countdown ring
  engine::Ref<engine::GameObject> PLayerInvincibleEff;
  engine::Ref<engine::GameObject> BtnStartEffect;
  engine::Ref<engine::GameObject> SceneNameParent;    // holds the scene name's caption (SceneName hides it)
  engine::Ref<engine::GameObject> SceneNamePos;      // hidden when a run starts
  engine::Ref<engine::GameObject> FirestBroad;       // hidden when a run starts
  engine::Ref<engine::GameObject> mound;             // beside the start, hidden when play begins
  engine::Ref<engine::Text> PassLVrecord;            // the streak score line
  std::string FHboom;                 // the revive blast template
  std::string GameOverCamera;         // the win camera templates
  std::string PerfectGameOverCamera;
  std::string CutSceneText;           // the scene name's template
  engine::MaterialRef PBox_02_A;      // the proliferation barriers' material
  // The skill display.
  engine::Ref<engine::Image> Skill_bar;        // its fill is the skill bar
  engine::Ref<engine::Image> SkillChargeBGBlick;
  engine::Ref<engine::GameObject> SkillIcone;
  engine::Ref<engine::GameObject> SkillShanShuo;
  engine::Ref<engine::GameObject> SkillFlicker;
  engine::Ref<engine::GameObject> UISkillIcon;
  std::vector<engine::Ref<engine::GameObject>> SkillSkillFlicker;
  // --- game/weapons (the skill controller's display: icon, banner, cooldown) ---
  engine::Ref<engine::Image> SkillCharge;        // the skill icon and its blinking copy
  engine::Ref<engine::Image> SkillChargeBlick;
  std::vector<engine::Sprite> AllSkillSprite;    // icons by ShowAllUIsprites index
  std::vector<engine::Sprite> AllSkilSpriteBlick;
  engine::Ref<engine::GameObject> SkillPassiveEff;  // shown from release to the banner's event
  engine::Ref<engine::Text> SkillDes;            // the released skill's description
  engine::Ref<engine::Transform> SkillPropParent;  // the banner's parent
  std::string PropHintPrefabs;                   // the banner template
  std::vector<engine::Sprite> PropBG;            // banner backgrounds
  std::vector<engine::Sprite> PropNameImg;       // banner names, Simplified Chinese
  std::vector<engine::Sprite> EnglishPropNameImg;  // banner names, other languages
  engine::Ref<engine::Image> CoolingCD;          // the cooldown overlay
  // --- end game/weapons ---

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  // The display: the goal distance and progress bar, the countdown ring, the
  // scenery rings, the countdown's start and end.
  void Update() override;

  // Prepares a normal run: the level build, then the run display.
  void Preinit();
  // Hides the menu overlay.
  void HideGameStartBtn();
  // Starts play, once per load of the scene.
  void GameStart();
  void SetGameStartState();
  // Play may begin, in the normal state.
  void BtnStartGame();
  void EndLessStartState() {}
  // "超级模式", "黑夜模式" or "普通模式" by the current mode.
  static std::string GetMode();
  // The current skill kind and the selected character's skill value.
  DoubleType IsSpecialModle() const;
  // Ends a temporary invincibility early.
  void CloseInv();
  // Hit feedback at most once per 0.05 s; the barrier's flash; a block's hit flash.
  engine::Routine ShowCollisonVoice_0();
  engine::Routine ShowGreen();
  engine::Routine HaveHpEnemy(engine::Ref<engine::GameObject> obj);
  void ShowSceneAni(const std::string& name);
  // Back to the game scene (the dark-mode result; the scene's buttons).
  void BtnAgainGame();
  void DirectToLastLevel();
  void DestroyResidueBoom();
  // Reloads the game scene, once (every way out of a run).
  void ReloadGameScene();
  // The progress bar's fill for `left` still to go (0 while the road has no length).
  float ProgressFill(float left) const;
  // The stage row of the run's level, clamped into the stage list (null without one).
  const StageModle* LevelRow() const;
  // The stage row after the run's level (the next level), clamped likewise.
  const StageModle* NextLevelRow() const;
  // The canvas to camera space (at plane distance 0.5 when `nearPlane`).
  void CanvasToCameraSpace(bool nearPlane);
  static constexpr int kGameScene = 2;
  // --- end game/ui/UIManager.cpp ---

  // --- game/ui/UIManager_death.cpp: the revive offer, its countdown and the revival ---
  engine::Routine OneDied();  // the revive panel, 1 s after the death
  // The countdown (once per death, while isReadSeconds is clear) and its tick.
  void StartCountdown();
  void TimeReduce();
  // The countdown's tween and tick stopped.
  void StopCountdown();
  void PLayerResurgence();       // the heart revive
  void LookTVPLayerResurgence(); // the video revive
  void Rsurgnce();               // the granted video revive
  void LookTVerror();            // the video revive that was not granted
  engine::Routine ShowPLayer();
  engine::Routine InstancePlayer();
  engine::Routine RecoverNormal();
  static constexpr float kCountdownSeconds = 5;
  // --- end game/ui/UIManager_death.cpp ---

  // --- game/ui/UIManager_failure.cpp: failure and give-up ---
  void FHtoGameOver();           // the give-up
  engine::Routine TwoDied();     // the final result, 1 s after the death
  void Gameover();               // the failure count and the reload
  void BtnOnclickLookMVPassLevel();
  void BtnToLastLevel();
  void BtnOnClick_No_LookMvPassLevel();
  // The gold-box sequence one step on, stored.
  static void StepGoldBoxSequence();
  // --- end game/ui/UIManager_failure.cpp ---

  // --- game/ui/UIManager_win.cpp: the win camera and the settlement ---
  void GameWinCameraAnimationShow(std::function<void()> callback);
  void ShowSumScore();
  // Shows the settlement and writes each claim's labels from what it pays:
  // the win side calls it once it has filled the panel.
  void ShowSettlement();
  void GetMoney();         // the plain claim
  void DoubleGetMoney();   // the video claim
  void DoubleMoneyLV();    // its grant
  // What the claims pay: diamonds of the plain and the video claim, and
  // the coins (the same for both).
  int PlainClaimStones() const;
  int VideoClaimStones() const;
  mpz_class ClaimCoins() const;
  // The video claim's multiplier of the plain claim's diamonds: 2 after a
  // boss fight, else multipleNums.
  int VideoMultiplier() const;
  // Pays a claim (diamonds, the run's coins, the level reached: one flush),
  // then reloads the game scene.
  void PayClaim(int stones, const std::string& stoneMethod, int reportedStones);
  bool claimed = false;    // a claim of this settlement has paid
  // --- end game/ui/UIManager_win.cpp ---

  // --- game/run/UIManager_levels.cpp: the level choice and the hand-made builder ---
  // Which builder laid the road of this run (our own record: the streaming
  // entry points send a request to the builder that built the level, so a
  // level that fell back to a generated road keeps streaming it).
  enum class LevelKind : int { None = 0, HandMade, Prepared, Generated, Coin, Reward };
  LevelKind BuiltLevelKind = LevelKind::None;

  int StartNum = 7;                // segments placed at the build; then the next row to stream
  float libHalfLength = 0;         // carried length of the segment placed last (its whole length)
  float lastLibPosZ = 0;           // z of the segment placed last
  float CurrentLevelAllLibPrefabLength = 0;  // sum of the level's segment lengths
  float LastOBJ_Dic = 0;           // sum of the level's gaps
  float distances = 0;             // start to goal, for the progress bar
  bool isCalculateDic = false;
  bool CanStatistics = false;
  bool isRanWanZun = false;        // the give-up road was built for this level
  std::string EndOBJ;              // the goal template; its copy is "End(Clone)"
  std::vector<engine::Ref<engine::GameObject>> RoadList;  // road surfaces laid at run start
  engine::Ref<engine::GameObject> CarPos;   // the player object the level length is measured from
  int ReadLevelNum = 0;            // scene look of the current stage row: combination_id - 1
  engine::Ref<engine::GameObject> CommonLessStage;  // hidden by the player controller when a boss arrives
  // The run display's level badges and revive button.
  engine::Ref<engine::Text> Left;
  engine::Ref<engine::Text> right;
  engine::Ref<engine::GameObject> LeftImg, LeftMoneyImg, CommonLeftImg;
  engine::Ref<engine::GameObject> RightImg, RightMoneyImg, CommonRightImg, MoneyText;
  engine::Ref<engine::GameObject> LookTvUI;     // the revive button's video mark
  engine::Ref<engine::GameObject> LittleHeart;  // its heart mark
  engine::Ref<engine::Button> BtnResurgence;    // the revive button

  // Prepares the road of a normal run: first road surface, level number,
  // revive button, badges, scene look, then the level.
  void InitLib();
  void InitNewBoard();
  // Chooses the level's kind and builds it; `num` is the last level number
  // that may be hand-made.
  void CreatLibLevel(int num);
  // The next segment of a hand-made or prepared level (a coin level hands
  // over to DynamicCreateLibMin).
  void dynamicCreateLib();
  void CreatInstanceBossObj(engine::GameObject* lib, int i);
  void CreatGoldBox(engine::GameObject* lib, int i);
  void Roadjoint(engine::GameObject* lib, int nums);
  // The boss rotation of a given-up boss level.
  void BossPutOff();
  void initStageGroup();

  // Shared by every builder of normal mode.
  // Segment `id` from the pool (asked twice); null, logged, when none comes.
  engine::GameObject* TakeSegment(int id);
  // Children tagged as blocks stop receiving shadows (when asked) and the
  // counted ones raise CurrentLVEnemyCount.
  void CountBlocks(engine::GameObject* lib, bool shadowsOff);
  // After a segment's decorations: libHalfLength, the parent, lastLibPosZ.
  void FinishPlacement(engine::GameObject* lib, float z, bool underLibParents);
  // The goal `ahead` beyond the last segment plus half its carried length,
  // and the long road piece after it.
  void LayEnd(engine::GameObject* last, float ahead);
  // Length of segment `id` in a level's sum (arena, dropper, or the list).
  float LevelLibLength(int id);
  // distances from the goal when it exists, else from the sums.
  void SetLevelDistances();
  // The gold box of a level of `rowCount` segments, on segment `i`,
  // `ahead` beyond its end (the target index drawn once per run).
  void PlaceGoldBox(engine::GameObject* lib, int i, float rowCount, float ahead);
  // A segment id the pool can hand out (1 to the registry's segment count).
  static bool IsLibId(int id);
  // Drops the rows of the level file just read (InitData::levelData) whose
  // segment id is not one, each with a log line naming `path`.
  static void KeepSegmentRows(const std::string& path);
  // Segment ids of the pull list: placed right behind the segment before them.
  static bool InPullList(int id);
  // The give-up road's length, stored with a flush (none when the store holds it already).
  static void StoreSaveFaceNum(int value);

  static constexpr int kDropperLib = 181;
  static constexpr int kArenaLib = 180;
  // --- end game/run/UIManager_levels.cpp ---

  // --- game/run/UIManager_random.cpp: the generated and prepared levels ---
  std::vector<int> RandomLibOne, RandomLibTwo, RandomLibThree;  // pools by difficulty class
  std::vector<int> AllRandomLibPrefabs;  // the level's segment ids in road order
  int lastRandom123 = 1;                 // pool of the id drawn last
  int CurrentSurfaceIndex = 0;           // table row whose gap range applies

  // A generated level from the random table at `Path`.
  void Random0r130Lv(const std::string& Path);
  void Normail130lv();
  void ABtest130NewLv();
  // A prepared random level, "LevelJson10001".."LevelJson10019".
  void NomailLVList();
  // The next segment of a generated level.
  void dynamicRandomCreateLib();
  void DynamicRandom130();
  void DynamicRandom130ABTEST();
  // Our fallback when a level cannot be built from its files: the weighted
  // rule on the generated-level table, else a short road of plain segments;
  // `why` names what was missing.
  void GeneratedFallback(const std::string& why);
  // --- end game/run/UIManager_random.cpp ---

  // --- game/run/UIManager_coin.cpp: coin levels ---
  int easyModeLevelIndex = 0;      // grid number of the coin level
  float boardWidth = 16;
  float boardHObsNum = 11;
  int leftCells = 4, middleCells = 5, rightCells = 6;
  int currentLibMinIndex = -1;
  int LibMinStartShowNum = 20;
  std::vector<engine::Ref<engine::GameObject>> LibsMinList;  // the placed block groups
  float BigLibLength = 0;          // length taken by the whole segments placed so far
  std::vector<engine::Ref<engine::GameObject>> boards;       // the board ring
  int firstBoardIndex = 0, lastBoardIndex = 0;
  float boardLength = 0, boardHalfLength = 0, boardLengthOneDotTwo = 0;
  int StartInitBoardNums = 7;
  std::string OldBumo_road;        // the board template
  engine::MaterialRef RigibodyMaterial;  // immovable blocks
  engine::MaterialRef metialNormal;      // the last material loaded for an obstacle type
  engine::MaterialRef metialsSpecial;
  std::string HaveHpEnemyEff;      // the hit-point effect template

  void InitBoard();
  void CreateLibMin();
  void DynamicCreateLibMin();
  // Lengths of the segment templates 12, 13 and 53, summed.
  float ArenaAndPlane();
  void AddHaveHpEnemyEff(engine::GameObject* lib, int d);
  void AddHaveHpEnemyEff_2(engine::GameObject* lib, int d);
  void ManualCreatGoldBox(engine::GameObject* lib, int StartNum);
  // --- end game/run/UIManager_coin.cpp ---

  // --- game/run/UIManager_scenery.cpp: landscape and road rings ---
  std::vector<engine::Ref<engine::GameObject>> landScapes;  // landscape copies in ring order
  int StartInitLandScapeNums = 2;
  int firstLandScapeIndex = 0, lastLandScapeIndex = 0;
  float LandScapeLength = 0, LandScapeHalfLength = 0;
  engine::Vector3 NoUpLandScapes1{0, 0, 0}, NoUpLandScapes2{0, 0, 0}, NoUpLandScapes3{0, 0, 0};
  engine::Vector3 NoUpLandScapesScale1{1, 1, 1}, NoUpLandScapesScale2{1, 1, 1}, NoUpLandScapesScale3{1, 1, 1};
  bool lockChangeLandScapePos = false;
  bool lockChangeBoardPos = false;

  void InitLandScape();
  void DesotryLandScape();
  void ChangeScene();
  void dynamicChangelandScape();
  void dynamicChangeBoard();
  void dynamicChangePLaneBossBoard();
  void CreatPlanebossRoad();
  // The per-frame ring triggers of a normal run.
  void MoveRings();
  // --- end game/run/UIManager_scenery.cpp ---

  // --- game/run/UIManager_road.cpp: segment length and decorations ---
  std::vector<std::string> MoneyLV;  // the three money-pile templates
  std::string RoadSurface;           // the gold box of generated levels (carries a GoldBox)
  std::string BossEnchantment;       // the boss-enchantment object
  std::string Bumo_road;             // one road piece: origin at its start, extends along +z
  engine::Ref<engine::GameObject> AllGameobject;  // carries AllLibraryNum
  std::vector<int> AllRandomLibPrefabsDistance;   // gap before each segment of a generated level
  bool isInstanceBox = false;   // the level's gold box is placed
  bool isRandom = false;        // GoldNum is chosen
  int GoldNum = 0;              // index of the segment that gets the gold box
  bool IsInstanceBoss = false;  // the boss-enchantment object is placed
  float LengthSelf = 0;         // carried length of the segment being joined, by kind
  float ArenaSize = 0;
  float FlyPlaneSize = 0;
  engine::Ref<engine::GameObject> LastEnemy;  // the segment joined last
  float LastEnemySize = 0;                    // the length that counted for it

  // Spread of the direct children along world z, plus 3.
  // (Static: the rising platform measures the segments it builds by it.)
  static float getLibLength(const engine::GameObject* lib);
  // The length the builders advance by: an arena's floor, the dropper's
  // flight, or getLibLength for every other kind.
  float CarriedLength(engine::GameObject* lib) const;
  void CreateMoney(engine::GameObject* lib);
  void CreatInstanceRandomBossObj(engine::GameObject* lib, int StartNum);
  void CreatRandomGoldBox(engine::GameObject* lib, int StartNum);
  void RoadRandomjoint(engine::GameObject* lib, int nums);
  // Shared with the other builders' road pieces and lengths.
  // Sets ArenaSize, FlyPlaneSize or LengthSelf by the segment's kind and
  // returns the value set (the carried length).
  float MeasureJoined(engine::GameObject* lib);
  // A road piece under AllRoad from z `start`, stretched to cover `covered`.
  engine::GameObject* LayRoadPiece(float start, float covered);
  // The dropper's flight from the registry's template of segment 181; false without one.
  bool DropperFlyDistance(float& out) const;
  static PrefabLibType KindOf(const engine::GameObject* lib);

  // The fixed length of a segment without children.
  static constexpr float kEmptyLibLength = 3.0f;
  // --- end game/run/UIManager_road.cpp ---

  // --- game/run (the road objects): what they use of the run display ---
  // The coin display's animators and the lifter template (the coin counter
  // DropCubeNum and its label DropMoneyText are the run screen's, above).
  engine::Ref<engine::Animator> MoneyAni;        // coin display animators ("IsPLayer", "Move")
  engine::Ref<engine::Animator> MoneyLVTextAni;
  std::string BlowFly;                           // the lifter template the projectiles place

  template <class V> void RoadObjectFields(V& v) {
    v("MoneyAni", MoneyAni);
    v("MoneyLVTextAni", MoneyLVTextAni);
    v("BlowFly", BlowFly);
  }
  // --- end game/run (the road objects) ---

  // --- game/bosses (the boss fights' objects of the run display) ---
  // The boss shield bars that every boss death hides (the layered bosses
  // fill them) and the rabbits' pipe template.
  engine::Ref<engine::GameObject> BossShield;       // the rabbits' shield bar (fill on child 0)
  engine::Ref<engine::GameObject> PlaneBossShield;  // the planes' shield bar
  std::string BossPipeline;                         // the pipe the rabbits jump out of

  template <class V> void BossFields(V& v) {
    v("BossShield", BossShield);
    v("PlaneBossShield", PlaneBossShield);
    v("BossPipeline", BossPipeline);
  }
  // --- end game/bosses ---

  // --- game/weapons (the projectiles): the shots' looks ---
  // The materials the shots wear with and without a skill's effect
  // (PBox_02_A, the proliferation blocks', is the run screen's, above).
  engine::MaterialRef ThreeBulletMaterial;
  engine::MaterialRef ThreeBulletMaterialSelf;  // the plain look
  engine::MaterialRef RapidBulletMaterialSelf;
  engine::MaterialRef ScatteringBullt;

  template <class V> void ShotFields(V& v) {
    v("ThreeBulletMaterial", ThreeBulletMaterial);
    v("ThreeBulletMaterialSelf", ThreeBulletMaterialSelf);
    v("RapidBulletMaterialSelf", RapidBulletMaterialSelf);
    v("ScatteringBullt", ScatteringBullt);
  }
  // --- end game/weapons (the projectiles) ---

  template <class V> void Fields(V& v) {
    RoadObjectFields(v);
    v("LevelNum", LevelNum);
    v("MoneyLV", MoneyLV);
    v("RoadSurface", RoadSurface);
    v("BossEnchantment", BossEnchantment);
    v("Bumo_road", Bumo_road);
    v("AllGameobject", AllGameobject);
    v("StartNum", StartNum);
    v("libHalfLength", libHalfLength);
    v("EndOBJ", EndOBJ);
    v("CarPos", CarPos);
    v("Left", Left);
    v("right", right);
    v("LeftImg", LeftImg);
    v("LeftMoneyImg", LeftMoneyImg);
    v("CommonLeftImg", CommonLeftImg);
    v("RightImg", RightImg);
    v("RightMoneyImg", RightMoneyImg);
    v("CommonRightImg", CommonRightImg);
    v("MoneyText", MoneyText);
    v("LookTvUI", LookTvUI);
    v("LittleHeart", LittleHeart);
    v("BtnResurgence", BtnResurgence);
    v("boardWidth", boardWidth);
    v("boardHObsNum", boardHObsNum);
    v("StartInitBoardNums", StartInitBoardNums);
    v("OldBumo_road", OldBumo_road);
    v("RigibodyMaterial", RigibodyMaterial);
    v("HaveHpEnemyEff", HaveHpEnemyEff);
    v("StartInitLandScapeNums", StartInitLandScapeNums);
    ScreenFields(v);
    ShotFields(v);
    BossFields(v);
  }
  // The buttons' scene bindings.
  template <class V> static void Methods(V& v) {
    v("FHtoGameOver", &UIManager::FHtoGameOver);
    v("GetMoney", &UIManager::GetMoney);
    v("DoubleGetMoney", &UIManager::DoubleGetMoney);
    v("BtnOnclickLookMVPassLevel", &UIManager::BtnOnclickLookMVPassLevel);
    v("BtnOnClick_No_LookMvPassLevel", &UIManager::BtnOnClick_No_LookMvPassLevel);
    v("BtnAgainGame", &UIManager::BtnAgainGame);
    v("DirectToLastLevel", &UIManager::DirectToLastLevel);
  }
  template <class V> void ScreenFields(V& v) {
    v("leveltype", leveltype);
    v("ResurgenceCount", ResurgenceCount);
    v("MainCamera", MainCamera);
    v("ParentObj", ParentObj);
    v("ResidueBoom", ResidueBoom);
    v("CanvasPLaneDistance", CanvasPLaneDistance);
    v("MenuUI", MenuUI);
    v("CommonUIManager", CommonUIManager);
    v("gameover", gameover);
    v("GameSuccess", GameSuccess);
    v("GameOverLosePassBG", GameOverLosePassBG);
    v("EndLessGameOverUI", EndLessGameOverUI);
    v("endlessLevelManager", endlessLevelManager);
    v("NoMalLVLOST", NoMalLVLOST);
    v("ShowUIModle", ShowUIModle);
    v("DropMoneyText", DropMoneyText);
    v("GameSuccessTipsText", GameSuccessTipsText);
    v("GameOver2TipsText", GameOver2TipsText);
    v("TryUseManText", TryUseManText);
    v("ReadSecondText", ReadSecondText);
    v("BtnNoThank", BtnNoThank);
    v("DoubleGetBtn", DoubleGetBtn);
    v("DoubleBtnGetMoney", DoubleBtnGetMoney);
    v("GetMoneyAmountText", GetMoneyAmountText);
    v("DoubleGetMoneyAmountText", DoubleGetMoneyAmountText);
    v("progress_bar", progress_bar);
    v("Rotateimage", Rotateimage);
    v("PLayerInvincibleEff", PLayerInvincibleEff);
    v("BtnStartEffect", BtnStartEffect);
    v("SceneNameParent", SceneNameParent);
    v("SceneNamePos", SceneNamePos);
    v("FirestBroad", FirestBroad);
    v("mound", mound);
    v("PassLVrecord", PassLVrecord);
    v("FHboom", FHboom);
    v("GameOverCamera", GameOverCamera);
    v("PerfectGameOverCamera", PerfectGameOverCamera);
    v("CutSceneText", CutSceneText);
    v("PBox_02_A", PBox_02_A);
    v("Skill_bar", Skill_bar);
    v("SkillChargeBGBlick", SkillChargeBGBlick);
    v("SkillIcone", SkillIcone);
    v("SkillShanShuo", SkillShanShuo);
    v("SkillFlicker", SkillFlicker);
    v("UISkillIcon", UISkillIcon);
    v("SkillSkillFlicker", SkillSkillFlicker);
    v("SkillCharge", SkillCharge);
    v("SkillChargeBlick", SkillChargeBlick);
    v("AllSkillSprite", AllSkillSprite);
    v("AllSkilSpriteBlick", AllSkilSpriteBlick);
    v("SkillPassiveEff", SkillPassiveEff);
    v("SkillDes", SkillDes);
    v("SkillPropParent", SkillPropParent);
    v("PropHintPrefabs", PropHintPrefabs);
    v("PropBG", PropBG);
    v("PropNameImg", PropNameImg);
    v("EnglishPropNameImg", EnglishPropNameImg);
    v("CoolingCD", CoolingCD);
  }


 private:
  bool reloading_ = false;  // the game scene's reload is asked for
  bool reviving_ = false;   // a revive runs: until play resumes, no second one
  // Money piles made so far, by template: a pile hidden after its pass is
  // placed again instead of a new copy.
  PooledCopies moneyPiles_[3];

  // The level builders' own state (game/run/UIManager_levels.cpp,
  // UIManager_random.cpp, UIManager_coin.cpp, UIManager_scenery.cpp).
  bool placedAny_ = false;       // a segment of this level has been placed
  engine::Ref<engine::GameObject> lastPlaced_;  // the segment placed last
  bool filterLevelRows_ = false;  // a hand-made level places only rows of its level id
  int handLevelId_ = 0;
  int randomCount_ = 0;           // segments of the generated level (N)
  bool fallingBack_ = false;      // the weighted fallback is being built
  engine::Ref<engine::GameObject> vision_;  // the camera scenery of the current look

  engine::GameObject* PlaceLevelRow(int i);
  void BuildLevelRows(bool prepared);
  void StreamLevelRows();
  bool RowWanted(int i) const;
  bool AnyRowWantedFrom(int i) const;
  void SkipUnwantedRows();
  void BuildHandMade(int levelId);
  engine::GameObject* PlaceRandom(int i);
  void PlaceGenerated();
  void StreamRandom();
  bool BuildWeighted(int n);
  bool BuildPlan();
  void BuiltInRoad();

 public:
  // Whether a segment of this level has been placed yet (the first one
  // follows its own spacing rule).
  bool PlacedAnySegment() const { return placedAny_; }
  engine::GameObject* LastPlacedSegment() const { return lastPlaced_.get(); }
  // Entries of the segment-length list (AllLibraryNum.num).
  int ListedLibLengths() const;
  // The road piece of a hand-made or boss-level segment with gap `g`;
  // `blockSet` for a boss level's own block set.
  void JoinRoad(engine::GameObject* lib, int nums, float g, bool blockSet);
  // The boss-enchantment object on segment `i` of a level of `rowCount` segments.
  void PlaceBossEnchantment(engine::GameObject* lib, int i, float rowCount);
};

}  // namespace game
