// The merge economy of the data store: the merge tables and their checks,
// the slot store, prices and the quick-buy level, buffs with their boosts,
// and the incomes (per second, the run rewards' coin unit, offline).
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/DecimalText.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/core/store/StoredValue.h"
#include "game/merge/MergeDataCtrl.h"

namespace game {

namespace {

using D = DataObject;

// A check of one parsed row: the 1-based column of its fault and why, or
// column 0 when the row is sound.
struct RowFault {
  int column = 0;
  std::string reason;
};

// Reads a merge table into a fresh list, then checks every row (with its
// 0-based index) and the row count against the weapon levels (`levels`, 0:
// no count to meet). A fault names the file, the row's line and the column.
template <class Row>
bool ReadMergeTable(DataCtrl& d, const char* path, std::vector<Row>& rows, size_t levels,
                    const std::function<RowFault(const Row&, size_t)>& check = {}) {
  rows.clear();
  TableError err;
  std::string text;
  if (!CsvReader::LoadText(path, text, err) || !CsvReader::ReadRows(path, text, rows, err)) return d.TableFailed(err);
  const std::vector<CsvReader::Line> lines = CsvReader::Lines(text);
  for (size_t i = 0; check && i < rows.size(); ++i) {
    RowFault f = check(rows[i], i);
    if (f.column != 0) return d.TableFailed({path, lines[i + 1].number, f.column, f.reason});
  }
  if (rows.size() < levels) {
    const int after = lines.empty() ? 1 : lines.back().number + 1;
    return d.TableFailed({path, after, 1,
                          "no row for weapon level " + std::to_string(rows.size() + 1) + ": data/AmmoList has " +
                              std::to_string(levels) + " levels"});
  }
  return true;
}

std::string PastLevels(const char* column, int level, size_t levels) {
  return std::string(column) + " " + std::to_string(level) + " is past the " + std::to_string(levels) +
         " weapon levels";
}

// The buff rate of kind `buffId` at bought level `level`: the first row of
// that kind and level, 0 when there is none.
int BuffRate(const std::vector<MergeBuffList>& rows, int buffId, int level) {
  for (const MergeBuffList& row : rows)
    if (row.buffId == buffId && row.buffLevel == level) return row.buffRate;
  return 0;
}

}  // namespace

// ---- the tables ----

bool DataCtrl::ReadMergeBaseList() {
  const size_t levels = AmmoLists.size();
  return ReadMergeTable<MergeBaseList>(
      *this, "data/MergeBase", MergeBaseLists, levels, [levels](const MergeBaseList& row, size_t) {
        if (levels == 0) return RowFault{};
        const struct { int column; const char* name; int value; } unlocks[] = {
            {7, "coinsUnlockLevel", row.coinsUnlockLevel},
            {8, "adUnlockLevel", row.adUnlockLevel},
            {9, "stoneUnlockLevel", row.stoneUnlockLevel},
        };
        for (const auto& u : unlocks)
          if (u.value > static_cast<int>(levels)) return RowFault{u.column, PastLevels(u.name, u.value, levels)};
        return RowFault{};
      });
}

bool DataCtrl::ReadMergeBuffList() {
  MergeBuffIncomeTotalCount = MergeBuffDiscountTotalCount = MergeBuffSpeedTotalCount = 0;
  // A discount of 100 % or more makes every price nothing (or negative), a
  // speed of 100 % or more an income cycle of no time at all.
  auto check = [](const MergeBuffList& row, size_t) {
    if ((row.buffId == 2 || row.buffId == 3) && row.buffRate >= 100)
      return RowFault{3, std::string(row.buffId == 2 ? "a discount" : "a speed") + " rate of " +
                             std::to_string(row.buffRate) + " % (must stay below 100)"};
    return RowFault{};
  };
  if (!ReadMergeTable<MergeBuffList>(*this, "data/MergeBuff", MergeBuffLists, 0, check)) return false;
  for (MergeBuffList& row : MergeBuffLists) {
    row.buffDesc = std::string(DecimalText::Trim(row.buffDesc));
    if (row.buffId == 1) ++MergeBuffIncomeTotalCount;
    if (row.buffId == 2) ++MergeBuffDiscountTotalCount;
    if (row.buffId == 3) ++MergeBuffSpeedTotalCount;
  }
  return true;
}

bool DataCtrl::ReadMergeDropList() {
  const size_t levels = AmmoLists.size();
  return ReadMergeTable<MergeDropList>(
      *this, "data/MergeDrop", MergeDropLists, levels, [levels](const MergeDropList& row, size_t) {
        const int top = static_cast<int>(levels);
        if (levels != 0 && row.randLevel1 > top) return RowFault{2, PastLevels("randLevel1", row.randLevel1, levels)};
        if (levels != 0 && row.randLevel2 > top) return RowFault{4, PastLevels("randLevel2", row.randLevel2, levels)};
        if (row.randLevel1 <= 0) return RowFault{};  // boxes do not drop at this level
        if (row.randRate1 + std::max(row.randRate2, 0) <= 0)
          return RowFault{3, "boxes drop at this level, but the draw is empty (randRate1 + randRate2 <= 0)"};
        if (row.randRate2 > 0 && row.randLevel2 < 1)
          return RowFault{4, "randLevel2 " + std::to_string(row.randLevel2) + " is drawn but is no weapon level"};
        return RowFault{};
      });
}

bool DataCtrl::ReadMergeUFODropList() {
  // Row 0 is the income offer, row 1 the discount offer (prices x a / 10).
  auto check = [](const MergeUFODropList& row, size_t i) {
    int a = 0;
    float b = 0;
    if (!DataCtrl::SplitUFOParm(row.parm, a, b))
      return RowFault{3, "\"" + row.parm + "\" is not \"a|b\" (a whole number, b a number)"};
    if (i == 1 && (a < 1 || a > 9))
      return RowFault{3, "the discount offer's a is " + std::to_string(a) + " (tenths of the price: 1 to 9)"};
    return RowFault{};
  };
  return ReadMergeTable<MergeUFODropList>(*this, "data/MergeUFODropList", MergeUFODropLists, 0, check);
}

bool DataCtrl::ReadMergeUFODropItemList() {
  return ReadMergeTable<MergeUFODropItemList>(*this, "data/MergeUFODropItemList", MergeUFODropItemLists, 0);
}

bool DataCtrl::ReadOfflineList() {
  if (!ReadMergeTable<OfflineList>(*this, "data/OfflineList", OfflineLists, 0)) return false;
  if (OfflineLists.empty()) return TableFailed({"data/OfflineList", 0, 0, "the offline bands have no rows"});
  return true;
}

// ---- the slot store ----

int DataCtrl::GetMergePosObj(int slot) { return StoredValue::Int(ItemKey(D::MERGEPOSOBJ, slot), -1); }

void DataCtrl::SetMergePosObj(int slot, int code) { WriteUserLocalIntData(ItemKey(D::MERGEPOSOBJ, slot), code); }

int DataCtrl::MergeSlotDefault(int slot) { return slot == 1 || slot == 2 || slot == 5 || slot == 6 ? 0 : -1; }

void DataCtrl::ReadMergePosList() {
  MergePosObjLists.clear();
  for (int slot = 0; slot < 12; ++slot) {
    // The four middle slots open on a first start, and are emptied again while
    // the new-user guide has not passed its second step at level 1.
    if (MergeSlotDefault(slot) == 0) {
      bool guideEarly = !UserGuideDone && MergeMaxLevel == 1 && UserGuideStep <= 1;
      if (GetMergePosObj(slot) == -1 || guideEarly) SetMergePosObj(slot, 0);
    }
    int code = GetMergePosObj(slot);
    if (MergeSlotCode::Decode(code, MergeLevelTotalCount).kind == MergeSlotCode::Kind::Unknown) {
      engine::log::Warn("merge slot " + std::to_string(slot) + ": stored code " + std::to_string(code) +
                        " is no slot of the board; read as " + std::to_string(MergeSlotDefault(slot)));
      code = MergeSlotDefault(slot);
    }
    MergePosObjLists.push_back(code);
  }
}

int DataCtrl::GetRandNullMergePos() {
  auto isEmpty = [this](int slot) {
    return slot < static_cast<int>(MergePosObjLists.size()) && MergePosObjLists[slot] == 0;
  };
  if (!UserGuideDone) {
    // The guide's two first quick buys land in the slots it lifts next.
    if (UserGuideStep == 0 && isEmpty(1)) return 1;
    if (UserGuideStep == 1 && isEmpty(2)) return 2;
  }
  int empty[12];
  int count = 0;
  for (int slot = 0; slot < static_cast<int>(MergePosObjLists.size()) && count < 12; ++slot)
    if (MergePosObjLists[slot] == 0) empty[count++] = slot;
  if (count == 0) return -1;
  return empty[engine::Random::Range(0, count)];
}

// ---- prices ----

const MergeBaseList* DataCtrl::MergeBaseRow(int level) const {
  if (level < 1 || level > static_cast<int>(MergeBaseLists.size())) return nullptr;
  return &MergeBaseLists[static_cast<size_t>(level - 1)];
}

int DataCtrl::MergeMaxLevelRow() {
  const int rows = static_cast<int>(MergeBaseLists.size());
  if (MergeMaxLevel <= rows) return std::max(MergeMaxLevel, 1);
  engine::log::Warn("MergeMaxLevel " + std::to_string(MergeMaxLevel) + " is past the " + std::to_string(rows) +
                    " rows of data/MergeBase; the last row is read");
  return std::max(rows, 1);
}

int DataCtrl::GetMergeBuyTimes(int level) { return StoredValue::Int(ItemKey(D::MERGEBUYTIMES, level), 0); }

void DataCtrl::SetMergeBuyTimes(int level) {
  const int times = GetMergeBuyTimes(level);
  WriteUserLocalIntData(ItemKey(D::MERGEBUYTIMES, level), times == INT_MAX ? times : times + 1);
}

mpz_class DataCtrl::GetQuickBuyCost(int level) {
  const MergeBaseList* row = MergeBaseRow(level);
  if (!row) return 0;
  const int n = GetMergeBuyTimes(level);
  const float p = GetBuffDiscount();
  float g = std::pow(row->costRate, static_cast<float>(n));
  if (std::isinf(g)) g = std::copysign(FLT_MAX, g);  // a growth past the float range stays the largest float
  if (std::isnan(g)) g = 0;
  const float share = p / 100.0f;
  // Halves to the even neighbour: the default rounding mode of nearbyint. The
  // result is a whole number, which GMP takes exactly whatever its size.
  const double m = std::nearbyint(static_cast<double>(g) * 100.0 * static_cast<double>(share));
  mpz_class price = row->firstCost / 100;
  price *= mpz_class(m);
  return price;
}

int DataCtrl::GetQuickBuyLevel() {
  const int M = MergeMaxLevel;
  int hi = 1;
  if (M >= 1)
    if (const MergeBaseList* row = MergeBaseRow(MergeMaxLevelRow())) hi = row->coinsUnlockLevel;
  const int lo = M - 6 > 1 ? M - 6 : 1;
  if (MergeBaseLists.empty() || lo > hi) return 1;
  hi = std::min(hi, static_cast<int>(MergeBaseLists.size()));
  mpz_class best = MergeBaseLists[0].firstCost * 1000000;
  int choice = 1;
  for (int L = lo; L <= hi; ++L) {
    mpz_class v = GetQuickBuyCost(L);
    mpz_fdiv_q_2exp(v.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(L - 1));
    if (v <= best) {
      best = v;
      choice = L;
    }
  }
  return choice;
}

bool DataCtrl::SplitUFOParm(const std::string& parm, int& a, float& b) {
  const size_t bar = parm.find('|');
  if (bar == std::string::npos || parm.find('|', bar + 1) != std::string::npos) return false;
  return CsvReader::ParseInt(std::string_view(parm).substr(0, bar), a) &&
         CsvReader::ParseFloat(std::string_view(parm).substr(bar + 1), b);
}

// ---- buffs ----

int DataCtrl::GetBuffIncome() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  const int boost = boosts ? boosts->incomeSpeedUpBuff : 1;
  return (100 + BuffRate(MergeBuffLists, 1, MergeBuffIncomeLevel)) * boost;
}

float DataCtrl::GetBuffSpeedUp() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  const int boost = boosts ? boosts->speedUpBuff : 1;
  return static_cast<float>(100 + BuffRate(MergeBuffLists, 3, MergeBuffSpeedLevel)) * static_cast<float>(boost);
}

float DataCtrl::GetBuffDiscount() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  const float boost = boosts ? boosts->discountSpeedUpBuff : 1.0f;
  return boost * static_cast<float>(100 - BuffRate(MergeBuffLists, 2, MergeBuffDiscountLevel));
}

// ---- incomes ----

mpz_class DataCtrl::GetIncomePerSecond() {
  mpz_class sum = 0;
  for (int code : MergePosObjLists) {
    MergeSlotCode c = MergeSlotCode::Decode(code);
    if (c.kind != MergeSlotCode::Kind::Weapon) continue;
    const MergeBaseList* row = MergeBaseRow(c.level);
    if (!row) {
      engine::log::Warn("merge slot holds level " + std::to_string(c.level) + " beyond data/MergeBase");
      continue;
    }
    sum += row->exactIncome;
  }
  return sum;
}

mpz_class DataCtrl::GetTotalIncomePerSecond() {
  mpz_class sum = 0;
  const int top = std::min(MergeMaxLevel, static_cast<int>(MergeBaseLists.size()));
  for (int level = 1; level <= top; ++level) sum += MergeBaseLists[static_cast<size_t>(level - 1)].exactIncome;
  return sum;
}

mpz_class DataCtrl::GetMergeCoinIncome() {
  mpz_class unit = GetIncomePerSecond();
  mpz_fdiv_q_ui(unit.get_mpz_t(), unit.get_mpz_t(), 8);
  return unit;
}

mpz_class DataCtrl::GetOfflineCoins(int minutes) {
  if (minutes < 0 || OfflineLists.empty()) return 0;
  // ((t x total x 60) div 100) x q, q = rate x 100 in single precision, cut to a whole number.
  auto coinsAt = [this, minutes](float rate) {
    mpz_class coins = GetTotalIncomePerSecond() * minutes * 60;
    mpz_fdiv_q_ui(coins.get_mpz_t(), coins.get_mpz_t(), 100);
    const float q = rate * 100.0f;
    coins *= mpz_class(static_cast<double>(std::trunc(q)));
    return coins;
  };
  for (const OfflineList& band : OfflineLists) {
    if (band.leftTime <= minutes && minutes < band.rightTime) {
      mpz_class coins = coinsAt(band.rate);
      if (coins != 0) return coins;
      break;
    }
  }
  return coinsAt(OfflineLists.back().rate);
}

int DataCtrl::GetCharSecondIdByMergeLevel(int level) {
  if (level < 1 || level > static_cast<int>(CharacterLists.size())) return 0;
  return CharacterLists[static_cast<size_t>(level - 1)].secondId;
}

}  // namespace game
