/*
 * Turns a level's reward file into a road. RewardLevel reads and filters the rows, adds up the
 * level's totals, then places rows in order; when there are more than StartNum, dynamicCreateLib
 * places the rest in the same call. PlaceRow does the work for one row, from making the segment to
 * its gold box and road joint. Position, totals and the row cursor live in UIManager, and the rows
 * in InitData::RewardData, so the order of calls matters.
 */
#include "game/run/RewardManager.h"

#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/bosses/BossFight.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/HaveHpEnemy.h"
#include "game/run/InitData.h"
#include "game/run/LevelFiles.h"
#include "game/run/LibContorl.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<RewardManager> RewardManager::_instance;

ENGINE_REGISTER(RewardManager)

namespace {

constexpr float kFirstGap = 30;
constexpr float kArenaFirstGap = 100;
constexpr float kGoldBoxAhead = 25;  // a boss level's gold box lies further beyond its segment
constexpr float kEndAheadBuilt = 70;
constexpr float kEndAheadStreamed = 50;
constexpr float kBlockSetLength = 3;  // a block set's share of the level length

// Null until a table has been read. Callers fetch it anew because RewardLevel can replace the
// table.
const std::vector<RewardModle>* Rows() {
  const RewardData* data = InitData::RewardData.get();
  return data ? &data->RewardList : nullptr;
}

// Part k of a "-"-joined cell; false (the part missing) when the cell is shorter.
bool Part(const std::vector<int>& parts, size_t k, int& out) {
  if (k >= parts.size()) return false;
  out = parts[k];
  return true;
}

}  // namespace

const std::vector<engine::MaterialRef>* RewardManager::Palette(int k) const {
  switch (k) {
    case 1: return &levelcolor1;
    case 2: return &levelcolor2;
    case 3: return &levelcolor3;
    case 4: return &levelcolor4;
    case 5: return &levelcolor5;
    case 6: return &levelcolor6;
    default: return nullptr;
  }
}

void RewardManager::RewardLevel() {
  UIManager* ui = UIManager::_instance;
  if (!ui) return;
  // Set before the first possible failure; dynamicCreateLib compares it to decide whether the
  // level is its own to stream.
  ui->BuiltLevelKind = UIManager::LevelKind::Reward;
  const StageModle* stage = InitData::StageRow(ui->LevelNum);
  if (!stage) {
    ui->GeneratedFallback("level " + std::to_string(ui->LevelNum) + " has no stage row");
    return;
  }
  const std::string path = LevelFiles::LevelFilePath(DataCtrl::Instance().StageListVersion, stage->level_id);
  if (!LevelFiles::ReadRewardFile(stage->level_id)) {
    ui->GeneratedFallback("the boss level file " + path + " is missing or unreadable");
    return;
  }
  // Rows naming no segment (and not the block set) are left out, logged.
  auto kept = std::make_shared<RewardData>();
  // This refers into the table InitData holds, so it must not be used after the filtered table
  // replaces that one.
  const std::vector<RewardModle>& read = *Rows();
  for (size_t i = 0; i < read.size(); ++i) {
    if (read[i].number == 0 || UIManager::IsLibId(read[i].number)) {
      kept->RewardList.push_back(read[i]);
      continue;
    }
    engine::log::Error("boss level file " + path + ": row " + std::to_string(i + 1) + " names segment " +
                       std::to_string(read[i].number) + ", which is not a segment id; the row is left out");
  }
  // The table is swapped only when a row was dropped. From here on row indices count the kept
  // rows, and the rows are fetched again because the old reference may no longer be valid.
  if (kept->RewardList.size() != read.size()) InitData::RewardData = std::move(kept);
  const std::vector<RewardModle>& rows = *Rows();
  if (rows.empty()) {
    ui->GeneratedFallback("the boss level file " + path + " has no rows");
    return;
  }

  const int n = static_cast<int>(rows.size());
  const int listed = ui->ListedLibLengths();
  // Only the first `listed` rows count towards the length: a block set and a segment of length 40
  // add 3 + 40 = 43.
  for (int i = 0; i < n && i < listed; ++i) {
    const int id = rows[static_cast<size_t>(i)].number;
    ui->CurrentLevelAllLibPrefabLength += id == 0 ? kBlockSetLength : ui->LevelLibLength(id);
  }
  // Unlike the lengths, the gaps of all rows are summed. Both totals must be complete before
  // SetLevelDistances.
  for (const RewardModle& row : rows) ui->LastOBJ_Dic += static_cast<float>(row.distance);
  ui->SetLevelDistances();
  ui->CanStatistics = true;

  // With 10 rows and StartNum 4, rows 0 to 3 are placed here and 4 to 9 by dynamicCreateLib, which
  // also lays the end. With 4 rows or fewer the end is laid here, so it is laid once either way.
  if (n > ui->StartNum) {
    for (int i = 0; i < ui->StartNum; ++i) PlaceRow(i);
    engine::log::Debug("RewardManager: " + std::to_string(ui->StartNum) + " rows placed; the rest follow");
    dynamicCreateLib();
    return;
  }
  for (int i = 0; i < n; ++i) PlaceRow(i);
  ui->LayEnd(ui->LastPlacedSegment(), kEndAheadBuilt);
}

void RewardManager::dynamicCreateLib() {
  UIManager* ui = UIManager::_instance;
  if (!ui) return;
  if (ui->BuiltLevelKind != UIManager::LevelKind::Reward) {
    ui->dynamicCreateLib();  // the level was built by another builder: it streams it
    return;
  }
  const std::vector<RewardModle>* rows = Rows();
  const int n = rows ? static_cast<int>(rows->size()) : 0;
  // StartNum doubles as the cursor of the next row. It ends at n, so a repeated call places
  // nothing and lays no second end.
  while (ui->StartNum < n) {
    PlaceRow(ui->StartNum);
    // Tested before the cursor moves on, and against the last segment placed, so the end is still
    // laid when the final row gave no segment.
    if (ui->StartNum == n - 1) ui->LayEnd(ui->LastPlacedSegment(), kEndAheadStreamed);
    ++ui->StartNum;
  }
}

// Callers have already checked the UIManager and the table; neither is tested again here. A null
// result means the row was skipped, before any position was set.
engine::GameObject* RewardManager::PlaceRow(int i) {
  UIManager* ui = UIManager::_instance;
  const RewardModle& row = (*Rows())[static_cast<size_t>(i)];
  const bool blockSet = row.number == 0;
  engine::GameObject* lib = blockSet ? MakeBlockSet(row, i) : ui->TakeSegment(row.number);
  if (!lib) return nullptr;
  ui->CountBlocks(lib, /*shadowsOff=*/true);
  if (!blockSet && !lib->GetComponent<LibContorl>()) lib->AddComponent<LibContorl>();
  const float d = static_cast<float>(row.distance);
  // With the last position 200, half length 20 and a gap of 15 the segment stands at 235. The
  // first segment has no predecessor: the same numbers give 20 + 15 + 30 = 65, or 135 for an
  // arena.
  float z = ui->lastLibPosZ + ui->libHalfLength + d;
  if (!ui->PlacedAnySegment()) {
    const bool arena = !blockSet && UIManager::KindOf(lib) == PrefabLibType::ArenaForm;
    z = ui->libHalfLength + d + (arena ? kArenaFirstGap : kFirstGap);
  }
  lib->transform()->SetPosition({0, 0, z});
  if (!blockSet) bossfight::OpenBossArena(lib);
  CreatGoldBox(lib, i);
  Roadjoint(lib, i);
  // Comes last, once the segment stands at z and has its gold box and road joint.
  ui->FinishPlacement(lib, z, /*underLibParents=*/!blockSet);
  return lib;
}

engine::GameObject* RewardManager::MakeBlockSet(const RewardModle& row, int i) {
  engine::GameObject* tpl = ValueObj.empty() ? nullptr : engine::Resources::Load(ValueObj);
  if (!tpl) {
    engine::log::Warn("RewardManager: no block-set template \"" + ValueObj + "\"; row " + std::to_string(i) +
                      " is skipped");
    return nullptr;
  }
  engine::GameObject* set = engine::Instantiate(tpl);
  // The results of Bands are ignored on purpose of the loop below: "40-x-25" yields only 40, so
  // the second and third blocks count as missing and are hidden.
  std::vector<int> hp, gold, one, two, three, four;
  RewardModle::Bands(row.hp, hp);
  RewardModle::Bands(row.reward_gold, gold);
  RewardModle::Bands(row.colorone, one);
  RewardModle::Bands(row.colortwo, two);
  RewardModle::Bands(row.colorthree, three);
  RewardModle::Bands(row.colorfour, four);
  engine::Transform* t = set->transform();
  bool shortCell = false;
  for (int k = 0; k < t->childCount(); ++k) {
    engine::GameObject* child = t->GetChild(k)->gameObject();
    int h = 0;
    // A block the row gives no hit points is hidden, like one given 0.
    if (!Part(hp, static_cast<size_t>(k), h)) shortCell = true;
    if (h == 0) {
      child->SetActive(false);
      continue;
    }
    HaveHpEnemy* block = child->GetComponent<HaveHpEnemy>();
    // A child without the component stays visible when its hit points are not 0, but takes no
    // values.
    if (!block) continue;
    block->HP = static_cast<float>(h);
    int v = 0;
    if (Part(gold, static_cast<size_t>(k), v)) block->reward_gold = static_cast<float>(v);
    else shortCell = true;
    // The colour cells are not per child: "10-50" gives every block of the set the minimum 10 and
    // maximum 50. Both numbers must be present, or that band keeps its defaults.
    const std::vector<int>* bands[] = {&one, &two, &three, &four};
    float* mins[] = {&block->colorOneMin, &block->colorTwoMin, &block->colorThreeMin, &block->colorFourMin};
    float* maxs[] = {&block->colorOneMax, &block->colorTwoMax, &block->colorThreeMax, &block->colorFourMax};
    for (int b = 0; b < 4; ++b) {
      int lo = 0, hi = 0;
      if (Part(*bands[b], 0, lo) && Part(*bands[b], 1, hi)) {
        *mins[b] = static_cast<float>(lo);
        *maxs[b] = static_cast<float>(hi);
      } else {
        shortCell = true;
      }
    }
  }
  if (shortCell)
    engine::log::Warn("RewardManager: row " + std::to_string(i) + " gives fewer values than its block set has blocks;"
                      " the blocks without hit points are hidden and the others keep their defaults");
  return set;
}

void RewardManager::CreatGoldBox(engine::GameObject* lib, int i) {
  if (UIManager* ui = UIManager::_instance) {
    // Without a table the row count is passed as 0.
    const std::vector<RewardModle>* rows = Rows();
    ui->PlaceGoldBox(lib, i, rows ? static_cast<float>(rows->size()) : 0.0f, kGoldBoxAhead);
  }
}

void RewardManager::Roadjoint(engine::GameObject* lib, int nums) {
  UIManager* ui = UIManager::_instance;
  const std::vector<RewardModle>* rows = Rows();
  if (!ui) return;
  // The index comes from a public call, so one outside the table is accepted and joined with gap 0
  // as an ordinary segment.
  const bool inRows = rows && nums >= 0 && nums < static_cast<int>(rows->size());
  const float g = inRows ? static_cast<float>((*rows)[static_cast<size_t>(nums)].distance) : 0.0f;
  ui->JoinRoad(lib, nums, g, /*blockSet=*/inRows && (*rows)[static_cast<size_t>(nums)].number == 0);
}

}  // namespace game
