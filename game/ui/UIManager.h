#pragma once
// The run's blackboard: the flags, counters and templates that the road, the
// player and the run screens share during a run, besides the run screens
// themselves. The component sits on the game scene's "GameManager" object.
// Its members are defined where the subsystem that specifies them lives; the
// header has one block per defining file.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/core/services/PooledCopies.h"
#include "game/run/LevelType.h"

namespace game {

class UIManager : public engine::Behaviour {
 public:
  static engine::Instance<UIManager> _instance;

  // --- game/ui/UIManager.cpp: the blackboard ---
  // So far the fields the road reads and the creation steps it needs (the
  // road pieces' parent, the road piece's length); the run screens complete
  // the class.
  LevelType leveltype = LevelType::CommonLv;  // the run's mode, copied from the run controller
  bool isGameOver = false;
  bool isSuccess = false;
  int LevelNum = 1;               // the run's level number: stage row LevelNum - 1
  float CurrentLVEnemyCount = 0;  // blocks placed in the level
  engine::Event<> ReliveEvent;    // invoked once per revival
  engine::Ref<engine::GameObject> AllRoad;  // parent of every road piece, found by name at creation
  float Bumo_roadSize = 0;        // z length of the road piece, measured at the first update

  void Awake() override;
  void Start() override;
  // --- end game/ui/UIManager.cpp ---

  // --- game/run/UIManager_levels.cpp: the level builders ---
  bool isRanWanZun = false;  // the give-up road was built for this level

  // The next segment of a hand-made level, and of a generated one.
  void dynamicCreateLib();
  void dynamicRandomCreateLib();
  // --- end game/run/UIManager_levels.cpp ---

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
  float getLibLength(engine::GameObject* lib) const;
  // The length the builders advance by: an arena's floor, the dropper's
  // flight, or getLibLength for every other kind.
  float CarriedLength(engine::GameObject* lib) const;
  void CreateMoney(engine::GameObject* lib);
  void CreatInstanceRandomBossObj(engine::GameObject* lib, int StartNum);
  void CreatRandomGoldBox(engine::GameObject* lib, int StartNum);
  void RoadRandomjoint(engine::GameObject* lib, int nums);

  // The fixed length of a segment without children.
  static constexpr float kEmptyLibLength = 3.0f;
  // --- end game/run/UIManager_road.cpp ---

  // --- game/run/UIManager_runctl.cpp: what the run start needs of the run screens (least) ---
  // So far the objects and flags that the run controller's start and its
  // start callbacks touch, with the least behaviour they need; the run
  // screens, the revival and the scenery complete them.
  engine::Ref<engine::GameObject> MenuUI;            // the menu overlay with the start button
  engine::Ref<engine::GameObject> CommonUIManager;   // the in-run interface of normal runs
  engine::Ref<engine::Image> SkillChargeBGBlick;     // the skill-charge highlight
  engine::Ref<engine::GameObject> SceneNamePos;      // hidden when a run starts
  engine::Ref<engine::GameObject> FirestBroad;       // hidden when a run starts
  engine::Ref<engine::Text> PassLVrecord;            // the score line
  engine::Ref<engine::GameObject> mound;             // the mound beside the start, hidden when play begins
  std::vector<engine::Ref<engine::GameObject>> landScapes;  // the normal landscape objects
  engine::Vector3 NoUpLandScapes1{0, 0, 0};          // resting position and scale of the first three
  engine::Vector3 NoUpLandScapes2{0, 0, 0};
  engine::Vector3 NoUpLandScapes3{0, 0, 0};
  engine::Vector3 NoUpLandScapesScale1{1, 1, 1};
  engine::Vector3 NoUpLandScapesScale2{1, 1, 1};
  engine::Vector3 NoUpLandScapesScale3{1, 1, 1};
  engine::Ref<engine::Button> BtnResurgence;         // the revive button
  engine::Ref<engine::GameObject> LittleHeart;       // its heart mark
  engine::Ref<engine::GameObject> LookTvUI;          // its video mark
  bool isInputStartGame = false;     // play has begun
  bool isGuideOver = false;          // the dark-mode pre-run guide is finished
  bool isCommonLvGuideOver = false;  // the level guide is finished
  int CurrentLvLoseTime = 0;         // failures at the current level
  int PassLVnum = 0;
  bool isGameStart = false;        // GameStart has run in this scene

  // Prepares a normal run: the level build, then the in-run interface.
  void Preinit();
  // Starts play, once per load of the scene.
  void GameStart();
  // Hides the menu overlay.
  void HideGameStartBtn();
  // The revive handlers: a heart, or a rewarded video.
  void PLayerResurgence();
  void LookTVPLayerResurgence();
  // The level builder's preparation of a normal level.
  void InitLib();
  // The normal landscapes: rebuilt for the current stage's look, or destroyed.
  void ChangeScene();
  void DesotryLandScape();

  template <class V> void RunctlFields(V& v) {
    v("MenuUI", MenuUI);
    v("CommonUIManager", CommonUIManager);
    v("SkillChargeBGBlick", SkillChargeBGBlick);
    v("SceneNamePos", SceneNamePos);
    v("FirestBroad", FirestBroad);
    v("PassLVrecord", PassLVrecord);
    v("mound", mound);
    v("landScapes", landScapes);
    v("BtnResurgence", BtnResurgence);
    v("LittleHeart", LittleHeart);
    v("LookTvUI", LookTvUI);
  }
  // --- end game/run/UIManager_runctl.cpp ---

  template <class V> void Fields(V& v) {
    v("LevelNum", LevelNum);
    v("MoneyLV", MoneyLV);
    v("RoadSurface", RoadSurface);
    v("BossEnchantment", BossEnchantment);
    v("Bumo_road", Bumo_road);
    v("AllGameobject", AllGameobject);
    RunctlFields(v);
  }

 private:
  // Money piles made so far, by template: a pile hidden after its pass is
  // placed again instead of a new copy.
  PooledCopies moneyPiles_[3];
};

}  // namespace game
