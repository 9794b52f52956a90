// The generated levels of normal mode and the prepared random levels: the
// weighted rule (pools of segment ids by difficulty class, two or three ids a
// turn), the A/B plan rule (one id a plan row), the give-up road, the level
// length, the opening placement and the next-segment operation; and the
// nineteen prepared layouts, which stream through the hand-made builder.
//
// A table, plan or pool the rule needs that is missing or empty does not
// leave the run without a road: the weighted rule on the generated-level
// table builds it, and failing that a short road of plain segments.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/InitData.h"
#include "game/run/LevelFiles.h"
#include "game/run/LibContorl.h"
#include "game/run/RewardManager.h"
#include "game/run/RewardModle.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

const std::string kSurfaceTable = "130RandomSurface/130RandomSurface";
constexpr float kOpeningZ = 110;        // a generated level's first segment
constexpr float kEndAheadBuilt = 70;
constexpr float kEndAheadStreamed = 50;
constexpr int kPreparedFirst = 10001;   // "LevelJson10001" .. "LevelJson10019"
constexpr int kPreparedEnd = 10020;
constexpr int kPlanCount = 5;           // "AB/EndLessList/130LvListJson1" .. 5
constexpr int kSaveFaceDefault = 15;
// The short road of plain segments that stands in when no table can build a level.
constexpr int kBuiltInRoad[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
constexpr int kBuiltInGap = 20;

const std::vector<RandomLevelModle>* TableRows() {
  const RandomLevelData* t = InitData::RandomLevelData.get();
  return t && !t->RandomLevelList.empty() ? &t->RandomLevelList : nullptr;
}

int Variant() {
  const int v = static_cast<int>(DataCtrl::Instance().EndlessListVersion);
  return v < -1 || v > 2 ? -1 : v;  // an unknown variant generates as the default one
}

// Rows of a generated-level table whose segment id the pool cannot hand out
// are dropped with a log line.
void DropBadTableRows(const std::string& path) {
  const RandomLevelData* t = InitData::RandomLevelData.get();
  if (!t) return;
  auto kept = std::make_shared<RandomLevelData>();
  for (size_t i = 0; i < t->RandomLevelList.size(); ++i) {
    const RandomLevelModle& row = t->RandomLevelList[i];
    if (UIManager::IsLibId(row.library_id)) {
      kept->RandomLevelList.push_back(row);
      continue;
    }
    engine::log::Error("generated-level table " + path + ": row " + std::to_string(i + 1) + " names segment " +
                       std::to_string(row.library_id) + ", which is not a segment id; the row is left out");
  }
  if (kept->RandomLevelList.size() != t->RandomLevelList.size()) InitData::RandomLevelData = std::move(kept);
}

std::vector<int>* Pool(UIManager& ui, int hard) {
  switch (hard) {
    case 1: return &ui.RandomLibOne;
    case 2: return &ui.RandomLibTwo;
    case 3: return &ui.RandomLibThree;
    default: return nullptr;
  }
}

int Pick(const std::vector<int>& pool) { return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]; }

}  // namespace

void UIManager::Random0r130Lv(const std::string& Path) {
  BuiltLevelKind = LevelKind::Generated;
  if (!LevelFiles::ReadRandomLevel(Path)) {
    GeneratedFallback("the generated-level table " + Path + " is missing or unreadable");
    return;
  }
  DropBadTableRows(Path);
  if (!TableRows()) {
    GeneratedFallback("the generated-level table " + Path + " has no rows");
    return;
  }
  const int n = engine::Random::Range(1, kPlanCount + 1);
  const std::string plan = "AB/EndLessList/130LvListJson" + std::to_string(n);
  const bool planRead = LevelFiles::ReadRandomPlan(n);
  DataCtrl& data = DataCtrl::Instance();
  if (isRanWanZun) {
    if (!BuildWeighted(data.SaveFaceNum)) GeneratedFallback("the generated-level table " + Path + " has an empty pool");
    return;
  }
  const int l0 = TableRows()->front().length;
  const int variant = Variant();
  if (variant == 1) StoreSaveFaceNum(l0 > 25 ? l0 - 10 : kSaveFaceDefault);
  if (variant == 0 || variant == 1) {
    if (planRead) {
      ABtest130NewLv();
      return;
    }
    engine::log::Warn("level: the plan file " + plan + " is missing or unreadable; the level follows the weighted rule");
  }
  Normail130lv();
}

void UIManager::Normail130lv() {
  const std::vector<RandomLevelModle>* rows = TableRows();
  if (!rows || !BuildWeighted(rows->front().length)) GeneratedFallback("the generated-level table has an empty pool");
}

void UIManager::ABtest130NewLv() {
  if (!BuildPlan()) GeneratedFallback("the generated-level plan cannot be followed (an empty plan or pool)");
}

bool UIManager::BuildWeighted(int n) {
  const std::vector<RandomLevelModle>* rows = TableRows();
  if (!rows) return false;
  if (n < 1) {
    engine::log::Warn("level: a generated level of " + std::to_string(n) + " segments is made of " +
                      std::to_string(kSaveFaceDefault));
    n = kSaveFaceDefault;
  }
  RandomLibOne.clear();
  RandomLibTwo.clear();
  RandomLibThree.clear();
  for (const RandomLevelModle& row : *rows)
    if (std::vector<int>* pool = Pool(*this, row.hard))
      for (int k = 0; k < row.weight; ++k) pool->push_back(row.library_id);
  // Every turn may draw from any of the three pools.
  if (RandomLibOne.empty() || RandomLibTwo.empty() || RandomLibThree.empty()) return false;

  AllRandomLibPrefabs.clear();
  AllRandomLibPrefabsDistance.clear();
  for (int turn = 0; turn < n; ++turn) {  // two or three ids a turn; the level uses the first n
    const int r = engine::Random::Range(1, 4);
    if (r == 1) {
      AllRandomLibPrefabs.push_back(Pick(RandomLibOne));
      lastRandom123 = 1;
    }
    if (r == 2 && lastRandom123 != 2) {
      AllRandomLibPrefabs.push_back(Pick(RandomLibTwo));
      lastRandom123 = 2;
    } else if (engine::Random::Range(0, 2) == 1) {
      AllRandomLibPrefabs.push_back(Pick(RandomLibThree));
      lastRandom123 = 3;
    } else {
      AllRandomLibPrefabs.push_back(Pick(RandomLibOne));
      lastRandom123 = 1;
    }
    if (r == 3 && lastRandom123 != 3) {
      AllRandomLibPrefabs.push_back(Pick(RandomLibThree));
      lastRandom123 = 3;
    } else if (engine::Random::Range(0, 2) == 1) {
      AllRandomLibPrefabs.push_back(Pick(RandomLibTwo));
      lastRandom123 = 2;
    } else {
      AllRandomLibPrefabs.push_back(Pick(RandomLibOne));
      lastRandom123 = 1;
    }
  }
  for (int i = 0; i < n; ++i) {
    const int id = AllRandomLibPrefabs[static_cast<size_t>(i)];
    for (int k = static_cast<int>(rows->size()) - 1; k >= 0; --k)
      if ((*rows)[static_cast<size_t>(k)].library_id == id) {
        CurrentSurfaceIndex = k;
        break;
      }
    const RandomLevelModle& range = (*rows)[static_cast<size_t>(CurrentSurfaceIndex)];
    AllRandomLibPrefabsDistance.push_back(engine::Random::Range(range.MinDistance, range.MaxDistance));
  }
  randomCount_ = n;
  PlaceGenerated();
  return true;
}

bool UIManager::BuildPlan() {
  const std::vector<RandomLevelModle>* rows = TableRows();
  const RandomLvABtestData* plan = InitData::RandomLvABtestData.get();
  if (!rows || !plan) return false;
  RandomLibOne.clear();
  RandomLibTwo.clear();
  RandomLibThree.clear();
  for (const RandomLevelModle& row : *rows)
    if (std::vector<int>* pool = Pool(*this, row.hard)) pool->push_back(row.library_id);
  std::vector<int> ids, gaps;
  for (const RandomLvABtestModle& step : plan->RandomLvABtestList) {
    const std::vector<int>* pool = Pool(*this, step.LibHard);
    if (!pool) continue;  // a position of no class places nothing
    if (pool->empty()) {
      engine::log::Warn("level: plan position " + std::to_string(step.ID) + " asks for a segment of class " +
                        std::to_string(step.LibHard) + ", which the table has none of");
      return false;
    }
    ids.push_back(Pick(*pool));
  }
  for (const RandomLvABtestModle& step : plan->RandomLvABtestList) {
    if (step.LibHard < 1 || step.LibHard > 3) continue;
    const std::string& cell = step.LibHard == 1 ? step.Distance_1 : step.LibHard == 2 ? step.Distance_2 : step.Distance_3;
    std::vector<int> range;
    if (!RewardModle::Bands(cell, range) || range.size() != 2) {
      engine::log::Warn("level: plan position " + std::to_string(step.ID) + " has no gap range \"" + cell + "\"");
      return false;
    }
    gaps.push_back(engine::Random::Range(range[0], range[1]));
  }
  if (ids.empty()) return false;
  AllRandomLibPrefabs = std::move(ids);
  AllRandomLibPrefabsDistance = std::move(gaps);
  randomCount_ = static_cast<int>(AllRandomLibPrefabs.size());
  PlaceGenerated();
  return true;
}

void UIManager::PlaceGenerated() {
  const int n = randomCount_;
  for (int i = 0; i < n; ++i) CurrentLevelAllLibPrefabLength += LevelLibLength(AllRandomLibPrefabs[static_cast<size_t>(i)]);
  for (int gap : AllRandomLibPrefabsDistance) LastOBJ_Dic += static_cast<float>(gap);
  SetLevelDistances();
  if (n > StartNum) {
    for (int i = 0; i < StartNum; ++i) PlaceRandom(i);
    if (InPullList(AllRandomLibPrefabs[static_cast<size_t>(StartNum)])) dynamicRandomCreateLib();
    return;
  }
  for (int i = 0; i < n; ++i) PlaceRandom(i);
  if (KindOf(lastPlaced_.get()) != PrefabLibType::ArenaForm) LayEnd(lastPlaced_.get(), kEndAheadBuilt);
}

engine::GameObject* UIManager::PlaceRandom(int i) {
  engine::GameObject* lib = TakeSegment(AllRandomLibPrefabs[static_cast<size_t>(i)]);
  if (!lib) return nullptr;
  CountBlocks(lib, /*shadowsOff=*/false);
  if (!lib->GetComponent<LibContorl>()) lib->AddComponent<LibContorl>();
  const float gap = static_cast<float>(AllRandomLibPrefabsDistance[static_cast<size_t>(i)]);
  const float z = placedAny_ ? lastLibPosZ + libHalfLength + gap : kOpeningZ;
  lib->transform()->SetPosition({0, 0, z});
  CreateMoney(lib);
  const StageModle* stage = InitData::StageRow(LevelNum);
  if (!isRanWanZun && stage && stage->type == 4) CreatInstanceRandomBossObj(lib, i);
  CreatRandomGoldBox(lib, i);
  RoadRandomjoint(lib, i);
  FinishPlacement(lib, z, /*underLibParents=*/true);
  return lib;
}

void UIManager::dynamicRandomCreateLib() {
  switch (BuiltLevelKind) {
    case LevelKind::Generated:
      if (isRanWanZun) StreamRandom();
      else if (Variant() == 0 || Variant() == 1) DynamicRandom130ABTEST();
      else DynamicRandom130();
      return;
    case LevelKind::None: return;
    default: dynamicCreateLib(); return;  // the level's own builder streams it
  }
}

// Both variants stream the sequence drawn at the build; N is its length (the
// first row's `length`, or the plan's positions).
void UIManager::DynamicRandom130() { StreamRandom(); }
void UIManager::DynamicRandom130ABTEST() { StreamRandom(); }

void UIManager::StreamRandom() {
  const int n = std::min(randomCount_, static_cast<int>(AllRandomLibPrefabs.size()));
  while (StartNum < n) {
    engine::GameObject* lib = PlaceRandom(StartNum);
    if (StartNum + 1 == n) LayEnd(lastPlaced_.get(), kEndAheadStreamed);
    ++StartNum;
    if (StartNum >= n) return;
    // A pull-list segment follows at once; so does the next one when this
    // one could not be placed, so that the road still reaches its goal.
    if (lib && !InPullList(AllRandomLibPrefabs[static_cast<size_t>(StartNum)])) return;
  }
}

void UIManager::NomailLVList() {
  BuiltLevelKind = LevelKind::Prepared;
  const int n = engine::Random::Range(kPreparedFirst, kPreparedEnd);
  const std::string path = "LevelJson" + std::to_string(n);
  engine::log::Info("level: prepared level " + path);
  if (!LevelFiles::ReadPreparedLevel(n)) {
    GeneratedFallback("the prepared level " + path + " is missing or unreadable");
    return;
  }
  KeepSegmentRows(path);
  filterLevelRows_ = false;
  if (InitData::levelData->bumpgostagelist.empty()) {
    GeneratedFallback("the prepared level " + path + " has no rows");
    return;
  }
  BuildLevelRows(/*prepared=*/true);
}

void UIManager::GeneratedFallback(const std::string& why) {
  engine::log::Warn("level " + std::to_string(LevelNum) + ": " + why + "; the road is generated instead");
  BuiltLevelKind = LevelKind::Generated;
  if (!fallingBack_) {
    fallingBack_ = true;
    if (LevelFiles::ReadRandomLevel(kSurfaceTable)) {
      DropBadTableRows(kSurfaceTable);
      const std::vector<RandomLevelModle>* rows = TableRows();
      if (rows && BuildWeighted(isRanWanZun ? DataCtrl::Instance().SaveFaceNum : rows->front().length)) return;
    }
    engine::log::Warn("level " + std::to_string(LevelNum) + ": " + kSurfaceTable +
                      " cannot build a level either; a short road of plain segments is laid");
  }
  BuiltInRoad();
}

void UIManager::BuiltInRoad() {
  AllRandomLibPrefabs.assign(std::begin(kBuiltInRoad), std::end(kBuiltInRoad));
  AllRandomLibPrefabsDistance.assign(AllRandomLibPrefabs.size(), kBuiltInGap);
  randomCount_ = static_cast<int>(AllRandomLibPrefabs.size());
  PlaceGenerated();
}

}  // namespace game
