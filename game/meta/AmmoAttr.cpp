/*
 * Turns one row of the weapon table into the texts and bars of the stats panel. Start writes the
 * fixed captions, and ShowAmmoAttr fills in the numbers each time a level is chosen. The value and
 * bar lists share one order, health, power, rate and range, and missing entries are skipped.
 */
#include "game/meta/AmmoAttr.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(AmmoAttr)

namespace {

// A whole number of a float that may be too large or not finite (0 then).
int Floor(float v) {
  const double f = std::floor(static_cast<double>(v));
  // Converting a float outside the int range is undefined in C++, so such values are caught before
  // the cast.
  if (!std::isfinite(f) || f < INT32_MIN || f > INT32_MAX) return 0;
  return static_cast<int>(f);
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void AmmoAttr::Start() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(attrText, texts.ammoFight);
  const std::string* labels[4] = {&texts.ammoHp, &texts.ammoPower, &texts.ammoSpeed, &texts.ammoDistance};
  for (size_t i = 0; i < 4; ++i)
    if (engine::Text* t = At(attrDescs, i)) t->text = *labels[i];
}

// An interval of 0.3 gives 3.33, shown as 3 shots.
int AmmoAttr::Rate(const AmmoList& r) { return r.Bullet_generation > 0 ? Floor(1.0f / r.Bullet_generation) : 0; }

int AmmoAttr::Range(const AmmoList& r) { return Floor(r.bullet_throwforce * r.Bullet_fadetime); }

int64_t AmmoAttr::CombatPower(const AmmoList& r) {
  // The cast comes first so that the whole product is computed in 64 bits, and the division comes
  // last to lose the least: 10 x 150 x 200 x 40 / 1000 = 12000.
  return static_cast<int64_t>(Rate(r)) * Range(r) * r.character_hp * r.ATK / 1000;
}

void AmmoAttr::ShowAmmoAttr(int level) {
  const DataCtrl& data = DataCtrl::Instance();
  if (level < 1 || level > static_cast<int>(data.AmmoLists.size())) {
    engine::log::Warn("AmmoAttr: no weapon of level " + std::to_string(level));
    return;
  }
  // Set only after the range check, so a rejected level leaves the last valid one here.
  shownLevel = level;
  const AmmoList& r = data.AmmoLists[static_cast<size_t>(level - 1)];
  const int rate = Rate(r), range = Range(r);
  MergeUI::SetText(attrValue, std::to_string(CombatPower(r)));
  const int values[4] = {r.character_hp, r.ATK, rate, range};
  constexpr float kScales[4] = {600, 120, 20, 150};
  for (size_t i = 0; i < 4; ++i) {
    if (engine::Text* t = At(attrValues, i)) t->text = std::to_string(values[i]);
    if (engine::Image* bar = At(attrBars, i)) bar->SetFillAmount(static_cast<float>(values[i]) / kScales[i]);
  }
}

}  // namespace game
