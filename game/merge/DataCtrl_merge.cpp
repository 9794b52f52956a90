// The merge tables of the data store, the slot store and the coin unit.
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/DecimalText.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/core/store/StoredValue.h"

namespace game {

namespace {

using D = DataObject;

template <class Row>
bool ReadMergeTable(DataCtrl& d, const char* path, std::vector<Row>& rows) {
  rows.clear();
  TableError err;
  return CsvReader::Load(path, rows, err) || d.TableFailed(err);
}

}  // namespace

bool DataCtrl::ReadMergeBaseList() { return ReadMergeTable(*this, "data/MergeBase", MergeBaseLists); }

bool DataCtrl::ReadMergeBuffList() {
  MergeBuffIncomeTotalCount = MergeBuffDiscountTotalCount = MergeBuffSpeedTotalCount = 0;
  if (!ReadMergeTable(*this, "data/MergeBuff", MergeBuffLists)) return false;
  for (MergeBuffList& row : MergeBuffLists) {
    row.buffDesc = std::string(DecimalText::Trim(row.buffDesc));
    if (row.buffId == 1) ++MergeBuffIncomeTotalCount;
    if (row.buffId == 2) ++MergeBuffDiscountTotalCount;
    if (row.buffId == 3) ++MergeBuffSpeedTotalCount;
  }
  return true;
}

bool DataCtrl::ReadMergeDropList() { return ReadMergeTable(*this, "data/MergeDrop", MergeDropLists); }

bool DataCtrl::ReadMergeUFODropList() {
  return ReadMergeTable(*this, "data/MergeUFODropList", MergeUFODropLists);
}

bool DataCtrl::ReadMergeUFODropItemList() {
  return ReadMergeTable(*this, "data/MergeUFODropItemList", MergeUFODropItemLists);
}

bool DataCtrl::ReadOfflineList() {
  if (!ReadMergeTable(*this, "data/OfflineList", OfflineLists)) return false;
  if (OfflineLists.empty()) return TableFailed({"data/OfflineList", 0, 0, "the offline bands have no rows"});
  return true;
}

int DataCtrl::GetMergePosObj(int slot) { return StoredValue::Int(ItemKey(D::MERGEPOSOBJ, slot), -1); }

void DataCtrl::SetMergePosObj(int slot, int code) { WriteUserLocalIntData(ItemKey(D::MERGEPOSOBJ, slot), code); }

void DataCtrl::ReadMergePosList() {
  MergePosObjLists.clear();
  for (int slot = 0; slot < 12; ++slot) {
    // The four middle slots open on a first start, and are emptied again while
    // the new-user guide has not passed its second step at level 1.
    if (slot == 1 || slot == 2 || slot == 5 || slot == 6) {
      bool guideEarly = !UserGuideDone && MergeMaxLevel == 1 && UserGuideStep <= 1;
      if (GetMergePosObj(slot) == -1 || guideEarly) SetMergePosObj(slot, 0);
    }
    MergePosObjLists.push_back(GetMergePosObj(slot));
  }
}

mpz_class DataCtrl::GetIncomePerSecond() {
  mpz_class sum = 0;
  for (int code : MergePosObjLists) {
    MergeSlotCode c = MergeSlotCode::Decode(code);
    if (c.kind != MergeSlotCode::Kind::Weapon) continue;
    if (c.level > static_cast<int>(MergeBaseLists.size())) {
      engine::log::Warn("merge slot holds level " + std::to_string(c.level) + " beyond data/MergeBase");
      continue;
    }
    sum += MergeBaseLists[c.level - 1].exactIncome;
  }
  return sum;
}

mpz_class DataCtrl::GetMergeCoinIncome() {
  mpz_class unit = GetIncomePerSecond();
  mpz_fdiv_q_ui(unit.get_mpz_t(), unit.get_mpz_t(), 8);
  return unit;
}

}  // namespace game
