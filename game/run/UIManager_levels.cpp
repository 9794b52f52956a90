// The level choice of a normal run and the hand-made level builder: the run
// preparation (first road surface, level number, revive button, badges,
// scene look), the choice among boss or reward, coin, hand-made, prepared
// and generated levels, the placement of a level file's rows with their
// decorations (money pile, boss-enchantment object, gold box, road piece),
// the streaming of the rest, the goal, and the boss rotation of a given-up
// boss level. Every builder of normal mode shares the placement helpers here.
//
// No run starts without a goal: a level that cannot be built from its files
// (a missing or empty file, no row of the level's id) is generated instead,
// with a log line naming what was missing.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/UserDataManager.h"
#include "game/player/CarMove.h"
#include "game/run/AllLibraryNum.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/InitData.h"
#include "game/run/LevelFiles.h"
#include "game/run/LibContorl.h"
#include "game/run/LibsManager.h"
#include "game/run/RewardManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float kFirstGap = 30;        // the first segment lies this far beyond its own gap
constexpr float kArenaFirstGap = 100;  // an arena opening the level leaves a larger gap
constexpr float kGoldBoxAhead = 15;
constexpr float kEndAheadBuilt = 70;      // the goal beyond a level placed whole when it is built
constexpr float kEndAheadStreamed = 50;   // and beyond a level whose last segment was streamed
constexpr float kLongRoadScale = 50;      // the road piece after the last segment
constexpr float kMoveRoadOverlap = 3;
constexpr int kSaveFaceDefault = 15;
constexpr int kPullList[] = {49, 50, 55, 56, 57, 59, 60, 108, 109, 110};

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

const std::vector<LevelModle>* LevelRows() {
  const LevelData* data = InitData::levelData.get();
  return data ? &data->bumpgostagelist : nullptr;
}

engine::GameObject* SpawnAt(const std::string& path, const char* what, const engine::Vector3& at) {
  engine::GameObject* tpl = path.empty() ? nullptr : engine::Resources::Load(path);
  if (!tpl) {
    engine::log::Warn(std::string("level: no ") + what + " template \"" + path + "\"; nothing placed");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(tpl);
  go->transform()->SetPosition(at);
  return go;
}

// The boss numbers of the player controller (its defaults without a rig).
struct BossNumbers {
  int tank = 0, pig = 1, tuzi = 2, plane = 3, bluePlane = 4, superTuzi = 5, monkey = 6;
};

BossNumbers Bosses() {
  BossNumbers b;
  if (const CarMove* car = CarMove::_instance) {
    b = {car->TankNum, car->GoldPigNum, car->TuZiNum, car->PLBPLaneNum, car->BluePLaneNum, car->TuZiSuperNum,
         car->MonkeyBossNum};
  }
  return b;
}

}  // namespace

// --- shared by every builder ------------------------------------------------

void UIManager::KeepSegmentRows(const std::string& path) {
  const LevelData* data = InitData::levelData.get();
  if (!data) return;
  auto kept = std::make_shared<LevelData>();
  for (size_t i = 0; i < data->bumpgostagelist.size(); ++i) {
    const LevelModle& row = data->bumpgostagelist[i];
    if (IsLibId(row.library_id)) {
      kept->bumpgostagelist.push_back(row);
      continue;
    }
    engine::log::Error("level file " + path + ": row " + std::to_string(i + 1) + " names segment " +
                       std::to_string(row.library_id) + ", which is not a segment id; the row is left out");
  }
  if (kept->bumpgostagelist.size() != data->bumpgostagelist.size()) InitData::levelData = std::move(kept);
}

bool UIManager::IsLibId(int id) {
  const UIRewads* registry = UIRewads::Instance;
  return registry && id >= 1 && id <= static_cast<int>(registry->Libs.size());
}

void UIManager::StoreSaveFaceNum(int value) {
  DataCtrl& data = DataCtrl::Instance();
  data.SaveFaceNum = value;
  if (engine::Prefs::HasKey(DataObject::SaveFaceNum) && engine::Prefs::GetInt(DataObject::SaveFaceNum) == value) return;
  data.WriteUserLocalIntData(DataObject::SaveFaceNum, value);
}

bool UIManager::InPullList(int id) { return std::find(std::begin(kPullList), std::end(kPullList), id) != std::end(kPullList); }

engine::GameObject* UIManager::TakeSegment(int id) {
  LibsManager* pool = LibsManager::_instance;
  if (!pool || !IsLibId(id)) {
    engine::log::Warn("level: segment " + std::to_string(id) + " cannot be taken from the pool; it is skipped");
    return nullptr;
  }
  const std::string key = LibsManager::Key(id);
  engine::GameObject* lib = pool->GetGameObjectInDic(key);
  if (!lib) lib = pool->GetGameObjectInDic(key);
  if (!lib) engine::log::Warn("level: the pool has no copy of segment " + key + "; it is skipped");
  return lib;
}

void UIManager::CountBlocks(engine::GameObject* lib, bool shadowsOff) {
  engine::Transform* t = lib->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    const bool block = child->CompareTag("Enemy") || child->CompareTag("CubeBarrier");
    if (shadowsOff && (block || child->CompareTag("FlyCubeBarrier")))
      if (auto* r = child->GetComponent<engine::Renderer>()) r->receiveShadows = false;
    if (block || child->CompareTag("Player") || child->CompareTag("SpecialGlass")) CurrentLVEnemyCount += 1;
  }
}

void UIManager::FinishPlacement(engine::GameObject* lib, float z, bool underLibParents) {
  libHalfLength = MeasureJoined(lib);
  if (underLibParents)
    if (engine::GameObject* parents = engine::Find("LibParents"))
      lib->transform()->SetParent(parents->transform(), /*worldPositionStays=*/true);
  lastLibPosZ = z;
  lastPlaced_ = lib;
  placedAny_ = true;
}

void UIManager::LayEnd(engine::GameObject* last, float ahead) {
  const float z = lastLibPosZ;
  SpawnAt(EndOBJ, "goal", {0, 0, z + ahead + 0.5f * libHalfLength});
  const float roadAt = z + (last ? getLibLength(last) : 0.0f);
  if (engine::GameObject* piece = LayRoadPiece(roadAt, 1)) piece->transform()->SetLocalScale({1, 1, kLongRoadScale});
}

float UIManager::LevelLibLength(int id) {
  if (id == kArenaLib) return ArenaAndPlane();
  if (id == kDropperLib) {
    float fly = 0;
    return DropperFlyDistance(fly) ? fly : 0.0f;
  }
  const AllLibraryNum* lengths = AllGameobject ? AllGameobject->GetComponent<AllLibraryNum>() : nullptr;
  if (lengths && id >= 1 && id <= static_cast<int>(lengths->num.size())) return lengths->num[static_cast<size_t>(id - 1)];
  return 0;
}

int UIManager::ListedLibLengths() const {
  const AllLibraryNum* lengths = AllGameobject ? AllGameobject->GetComponent<AllLibraryNum>() : nullptr;
  return lengths ? static_cast<int>(lengths->num.size()) : 0;
}

void UIManager::SetLevelDistances() {
  engine::GameObject* goal = engine::Find("End(Clone)");
  if (goal && CarPos)
    distances = engine::Distance(CarPos->transform()->position(), goal->transform()->position());
  else
    distances = CurrentLevelAllLibPrefabLength + LastOBJ_Dic + 60;
  isCalculateDic = true;
}

void UIManager::PlaceBossEnchantment(engine::GameObject* lib, int i, float rowCount) {
  if (IsInstanceBoss || i != static_cast<int>(0.4f * rowCount)) return;
  if (!SpawnAt(BossEnchantment, "boss-enchantment", {0, 0, lib->transform()->position().z + getLibLength(lib)})) return;
  IsInstanceBoss = true;
}

void UIManager::JoinRoad(engine::GameObject* lib, int nums, float g, bool blockSet) {
  const PrefabLibType kind = blockSet ? PrefabLibType::Normal : KindOf(lib);
  const float s = MeasureJoined(lib);
  const float prevEnd = LastEnemy ? LastEnemy->transform()->position().z + LastEnemySize : 0;
  const bool afterMoveRoad = !blockSet && KindOf(LastEnemy.get()) == PrefabLibType::MoveRoad;
  float start = 0, covered = 0;
  if (nums == 0 || (!placedAny_ && !LastEnemy)) {
    if (kind == PrefabLibType::MoveRoad) covered = g + kFirstGap;
    else if (kind == PrefabLibType::ArenaForm) covered = g + kArenaFirstGap;
    else covered = s + g + kFirstGap;
  } else if (kind == PrefabLibType::MoveRoad || kind == PrefabLibType::ArenaForm) {
    // A moving road and an arena carry their own surface: the piece covers the gap.
    start = prevEnd;
    covered = g;
  } else if (kind != PrefabLibType::FlyPLane && afterMoveRoad) {
    start = prevEnd - kMoveRoadOverlap;
    covered = s + g + kMoveRoadOverlap;
  } else {
    start = prevEnd;
    covered = s + g;
  }
  LayRoadPiece(start, covered);
  LastEnemy = lib;
  LastEnemySize = s;
}

// --- run preparation ----------------------------------------------------------

void UIManager::InitLib() {
  // The level number first: the first road surface and the badges read its row.
  LevelNum = engine::Prefs::GetInt(DataObject::LevelNum_Key, 1);
  if (const int debug = UserDataManager::Instance().DebugLevel; debug != 0) LevelNum = debug;
  if (LevelNum < 1) {
    engine::log::Warn("level: the stored level number " + std::to_string(LevelNum) + " is below 1; level 1 is played");
    LevelNum = 1;
  }
  const StageModle* row = InitData::StageRow(LevelNum);
  ReadLevelNum = GameDefaultDataManager::PresetIndex(row ? row->combination_id : 1);
  InitNewBoard();

  DataCtrl& data = DataCtrl::Instance();
  if (BtnResurgence) {
    engine::Ref<UIManager> self(this);
    BtnResurgence->onClick.RemoveAllListeners();
    if (data.CurrentMode != 0 || data.LifeAmount < 1) {
      Show(LookTvUI, true);
      BtnResurgence->onClick.AddListener([self] { if (self) self->LookTVPLayerResurgence(); });
    } else {
      BtnResurgence->onClick.AddListener([self] { if (self) self->PLayerResurgence(); });
      Show(LittleHeart, true);
    }
  }

  // The level badges: this level's number (or the coin badge) on the left,
  // the next one's (or the coin badge, or "coming soon") on the right.
  const int rows = InitData::stageData ? static_cast<int>(InitData::stageData->StageList.size()) : 0;
  const StageModle* next = LevelNum < rows ? InitData::StageRow(LevelNum + 1) : nullptr;
  const bool coin = row && row->type == 2;
  if (row) {
    if (coin) {
      Show(MoneyText, true);
      Show(LeftMoneyImg, true);
      Show(CommonLeftImg, false);
    } else {
      Show(LeftImg, true);
      Show(LeftMoneyImg, false);
      Show(CommonLeftImg, true);
      if (Left) Left->text = std::to_string(row->stage_id);
    }
    const bool rightNumber = next ? (coin || next->type != 2) : coin;
    if (rightNumber) {
      if (right) right->text = next ? std::to_string(next->stage_id) : data.LocalizationData.comingSoon;
      Show(RightImg, true);
      Show(RightMoneyImg, false);
      Show(CommonRightImg, true);
    } else {
      Show(RightMoneyImg, true);
      Show(CommonRightImg, false);
    }
    if (coin && next && next->type != 2)
      if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlayBgm(AudioBGMType::BGMNORMALGOLD);
  }

  // The scene look of the current row.
  const SceneEnvironment& look = GameDefaultDataManager::Instance().SceneEnvData[static_cast<size_t>(ReadLevelNum)];
  if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = look.BackGroundColor;
  engine::RenderSettings::SetFogColor(look.FogColor);
  engine::RenderSettings::SetFogStartDistance(static_cast<float>(look.FogStart));
  engine::RenderSettings::SetFogEndDistance(static_cast<float>(look.FogEnd));

  int variant = static_cast<int>(data.EndlessListVersion);
  if (variant < -1 || variant > 2) {
    // An unknown variant would leave the run without a road: it plays as the default one.
    engine::log::Warn("level: EndlessListVersion " + std::to_string(variant) +
                      " is not one of -1, 0, 1, 2; the level is chosen as for -1");
    variant = -1;
  }
  CreatLibLevel(variant == 0 ? 75 : 133);

  if (row && row->stage_type == 2 && BuiltLevelKind == LevelKind::Coin) InitBoard();
}

void UIManager::InitNewBoard() {
  engine::GameObject* board = SpawnAt(Bumo_road, "road piece", {0, 0, 0});
  if (!board) return;
  if (AllRoad) board->transform()->SetParent(AllRoad->transform(), /*worldPositionStays=*/false);
  board->transform()->SetPosition({0, 0, 0});
  const StageModle* row = InitData::StageRow(LevelNum);
  const int look = GameDefaultDataManager::PresetIndex(row ? row->combination_id : 1);
  const std::string b = std::to_string(GameDefaultDataManager::Instance().SceneEnvData[static_cast<size_t>(look)].BoardMatID_One);
  if (auto* r = board->GetComponentInChildren<engine::Renderer>(true))
    r->SetSharedMaterials({engine::Material::Load("RoadMaterials/Scenario_" + b + "_road_1"),
                           engine::Material::Load("RoadMaterials/Scenario_" + b + "_road_2")});
  RoadList.emplace_back(board);
}

void UIManager::initStageGroup() {
  engine::GameObject* group = engine::CreateGameObject("CommonLessStage");
  group->transform()->SetPosition({0, 0, 0});
  CommonLessStage = group;
}

// --- level choice -----------------------------------------------------------

void UIManager::CreatLibLevel(int num) {
  const DataCtrl& data = DataCtrl::Instance();
  const bool fewDeaths = data.PLayerDiedCount <= 2 && data.CurrentLVPLayerDiedCount <= 1;
  const StageModle* row = InitData::StageRow(LevelNum);
  if (!row) {
    GeneratedFallback("level " + std::to_string(LevelNum) + " has no stage row");
    return;
  }
  if (row->stage_type == 4) {
    if (fewDeaths) {
      if (RewardManager* reward = RewardManager::_instance) reward->RewardLevel();
      else GeneratedFallback("the scene has no boss and reward builder");
      return;
    }
  } else if (row->stage_type == 2) {
    CreateLibMin();
    return;
  } else if (fewDeaths) {
    // The row after the last level counts as a normal one.
    const StageModle* next = InitData::StageRow(LevelNum + 1);
    if (LevelNum <= num && (next ? next->stage_type : 0) != 3) BuildHandMade(row->level_id);
    else if (LevelNum % 5 == 0) NomailLVList();
    else Random0r130Lv("130RandomSurface/130RandomSurface");
    return;
  } else if (LevelNum > num && LevelNum % 5 == 0) {
    NomailLVList();
    return;
  }
  // The give-up road.
  BossPutOff();
  isRanWanZun = true;
  Random0r130Lv("RandomLevel/RandomLevel");
}

void UIManager::BossPutOff() {
  const StageModle* row = InitData::StageRow(LevelNum);
  if (!row || row->type != 4) return;
  DataCtrl& data = DataCtrl::Instance();
  // The boss number and the give-up counter reach the disk together.
  DataCtrl::OneFlush flush;
  if (data.IsBossLvPLayDie > 0) {
    const BossNumbers b = Bosses();
    const int boss = data.BossTypeNum;
    int next = boss;
    if (boss == b.tuzi) next = 2;
    else if (boss == b.plane) next = 4;
    else if (boss == b.tank) next = 3;
    else if (boss == b.pig) next = 1;
    else if (boss == b.superTuzi) next = 5;
    else if (boss == b.monkey) next = 6;
    else if (boss == b.bluePlane) next = 0;
    else next = -1;  // the YuJing boss stays, and nothing is stored
    if (next >= 0) {
      data.BossTypeNum = next;
      data.WriteUserLocalIntData(DataObject::BossTypeNum, next);
    }
  }
  if (data.IsBossLvPLayDie != 0) {
    data.IsBossLvPLayDie = 0;
    data.WriteUserLocalIntData(DataObject::IsBossLvPLayDie, 0);
  }
}

// --- the hand-made and prepared levels ----------------------------------------

void UIManager::BuildHandMade(int levelId) {
  BuiltLevelKind = LevelKind::HandMade;
  const std::string path = LevelFiles::LevelFilePath(DataCtrl::Instance().StageListVersion, levelId);
  if (!LevelFiles::ReadLevelFile(levelId)) {
    GeneratedFallback("the level file " + path + " is missing or unreadable");
    return;
  }
  KeepSegmentRows(path);
  filterLevelRows_ = true;
  handLevelId_ = levelId;
  if (!AnyRowWantedFrom(0)) {
    GeneratedFallback("the level file " + path + " holds no segment of level " + std::to_string(levelId));
    return;
  }
  BuildLevelRows(/*prepared=*/false);
}

bool UIManager::RowWanted(int i) const {
  const std::vector<LevelModle>* rows = LevelRows();
  return rows && i >= 0 && i < static_cast<int>(rows->size()) &&
         (!filterLevelRows_ || (*rows)[static_cast<size_t>(i)].level_id == handLevelId_);
}

bool UIManager::AnyRowWantedFrom(int i) const {
  const std::vector<LevelModle>* rows = LevelRows();
  for (int k = std::max(i, 0); rows && k < static_cast<int>(rows->size()); ++k)
    if (RowWanted(k)) return true;
  return false;
}

void UIManager::SkipUnwantedRows() {
  const std::vector<LevelModle>* rows = LevelRows();
  while (rows && StartNum < static_cast<int>(rows->size()) && !RowWanted(StartNum)) ++StartNum;
}

void UIManager::BuildLevelRows(bool prepared) {
  const std::vector<LevelModle>& rows = *LevelRows();
  const int n = static_cast<int>(rows.size());
  if (!prepared) {
    StoreSaveFaceNum(n > 25 ? n - 10 : kSaveFaceDefault);
  }
  const int listed = ListedLibLengths();
  for (int i = 0; i < n && i < listed; ++i) CurrentLevelAllLibPrefabLength += LevelLibLength(rows[static_cast<size_t>(i)].library_id);
  for (const LevelModle& row : rows) LastOBJ_Dic += static_cast<float>(row.distance);
  SetLevelDistances();
  if (!prepared) CanStatistics = true;

  const bool whole = n <= StartNum;
  const int batch = whole ? n : StartNum;
  for (int i = 0; i < batch; ++i) {
    if (!RowWanted(i)) continue;
    // A prepared level's first segment stands at its gap plus 30, whatever came before.
    if (prepared && !placedAny_) libHalfLength = 0;
    PlaceLevelRow(i);
  }
  if (whole) {
    // Every row is placed: the goal follows, unless the level ends in an arena.
    if (KindOf(lastPlaced_.get()) != PrefabLibType::ArenaForm) LayEnd(lastPlaced_.get(), kEndAheadBuilt);
    return;
  }
  if (!AnyRowWantedFrom(batch)) {
    // The rows after the first batch are all of other levels: the goal follows now.
    LayEnd(lastPlaced_.get(), kEndAheadBuilt);
    StartNum = n;
    return;
  }
  SkipUnwantedRows();
  if (StartNum < n && InPullList(rows[static_cast<size_t>(StartNum)].library_id)) dynamicCreateLib();
}

engine::GameObject* UIManager::PlaceLevelRow(int i) {
  const LevelModle& row = (*LevelRows())[static_cast<size_t>(i)];
  engine::GameObject* lib = TakeSegment(row.library_id);
  if (!lib) return nullptr;
  CountBlocks(lib, /*shadowsOff=*/true);
  if (!lib->GetComponent<LibContorl>()) lib->AddComponent<LibContorl>();
  const float d = static_cast<float>(row.distance);
  const float z = placedAny_ ? lastLibPosZ + libHalfLength + d
                             : d + (KindOf(lib) == PrefabLibType::ArenaForm ? kArenaFirstGap : kFirstGap) + libHalfLength;
  lib->transform()->SetPosition({0, 0, z});
  CreateMoney(lib);
  const StageModle* stage = InitData::StageRow(LevelNum);
  if (!isRanWanZun && stage && stage->type == 4) CreatInstanceBossObj(lib, i);
  CreatGoldBox(lib, i);
  Roadjoint(lib, i);
  FinishPlacement(lib, z, /*underLibParents=*/true);
  return lib;
}

void UIManager::dynamicCreateLib() {
  switch (BuiltLevelKind) {
    case LevelKind::Coin: DynamicCreateLibMin(); return;
    case LevelKind::Generated: StreamRandom(); return;
    case LevelKind::Reward:
      if (RewardManager* reward = RewardManager::_instance) reward->dynamicCreateLib();
      return;
    case LevelKind::HandMade:
    case LevelKind::Prepared: StreamLevelRows(); return;
    case LevelKind::None: {
      const StageModle* row = InitData::StageRow(LevelNum);
      if (row && row->stage_type == 2) DynamicCreateLibMin();
      return;
    }
  }
}

void UIManager::StreamLevelRows() {
  const std::vector<LevelModle>* rows = LevelRows();
  if (!rows) return;
  const int n = static_cast<int>(rows->size());
  SkipUnwantedRows();
  while (StartNum < n) {
    engine::GameObject* lib = PlaceLevelRow(StartNum);
    ++StartNum;
    SkipUnwantedRows();
    if (StartNum >= n) {
      LayEnd(lastPlaced_.get(), kEndAheadStreamed);
      return;
    }
    // A pull-list segment follows at once; so does the next row when this
    // one could not be placed, so that the road still reaches its goal.
    if (lib && !InPullList((*rows)[static_cast<size_t>(StartNum)].library_id)) return;
  }
}

void UIManager::CreatInstanceBossObj(engine::GameObject* lib, int i) {
  const std::vector<LevelModle>* rows = LevelRows();
  PlaceBossEnchantment(lib, i, rows ? static_cast<float>(rows->size()) : 0.0f);
}

void UIManager::CreatGoldBox(engine::GameObject* lib, int i) {
  const std::vector<LevelModle>* rows = LevelRows();
  PlaceGoldBox(lib, i, rows ? static_cast<float>(rows->size()) : 0.0f, kGoldBoxAhead);
}

void UIManager::Roadjoint(engine::GameObject* lib, int nums) {
  const std::vector<LevelModle>* rows = LevelRows();
  const float g = rows && nums >= 0 && nums < static_cast<int>(rows->size())
                      ? static_cast<float>((*rows)[static_cast<size_t>(nums)].distance)
                      : 0.0f;
  JoinRoad(lib, nums, g, /*blockSet=*/false);
}

}  // namespace game
