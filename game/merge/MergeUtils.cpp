/*
 * Holds the scene's slot timers and turns big integers into short labels, where GetUnit picks the
 * power of ten and ConvertBigIntToString cuts the number at it.
 */
#include "game/merge/MergeUtils.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"

namespace game {

engine::Instance<MergeUtils> MergeUtils::Instance;

ENGINE_REGISTER(MergeUtils)

int MergeUtils::GetNextLevel(int L) { return L < DataCtrl::Instance().MergeLevelTotalCount ? L + 1 : L; }

void MergeUtils::ResetTimePass(int slot) {
  if (slot >= 0 && slot < static_cast<int>(timePassLists.size())) timePassLists[static_cast<size_t>(slot)] = 0;
}

MergeUnit MergeUtils::GetUnit(const mpz_class& n) {
  static const char* const kUnits[] = {"", "K", "M", "B", "T", "P", "E", "Z", "Y", "S"};
  mpz_class a = abs(n);
  const size_t digits = a.get_str().size();
  // Seven digits give (7 - 1) / 3 = 2, hence "M" and a power of 6.
  size_t step = (digits - 1) / 3;
  if (step > 9) step = 9;
  return MergeUnit{static_cast<int>(step * 3), kUnits[step]};
}

std::string MergeUtils::ConvertBigIntToString(const mpz_class& n) {
  MergeUnit u = GetUnit(n);
  // Must return early, as the power minus 3 below would be negative for small numbers.
  if (u.pow == 0) return n.get_str();
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(u.pow));
  mpz_class q = n / scale;
  mpz_class r = n % scale;
  mpz_class thousandth;
  mpz_ui_pow_ui(thousandth.get_mpz_t(), 10, static_cast<unsigned long>(u.pow - 3));
  mpz_class f = abs(r) / thousandth;
  // Leading zeros are put back: 1005000 leaves a remainder of 5000 and a fraction of 5, written
  // "1.005M".
  std::string frac = f.get_str();
  while (frac.size() < 3) frac.insert(frac.begin(), '0');
  return q.get_str() + "." + frac + u.unit;
}

}  // namespace game
