/*
 * Computes a character's stats for a level and puts them on a panel as texts and animated bars.
 * Show writes captions and values and then hands the bars to ShowBars, which can also be called
 * alone. All the arrays follow one order, power, charge, rate and speed, so a change to one has to
 * be made in each.
 */
#include "game/meta/CharacterStats.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/ui_tween.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"

namespace game {

float CharacterStats::Power(const CharacterList& r, int level) {
  // With a base force of 20, 2 more per level, level 5 and a fade time of 1.5, the power is (20 +
  // 10) x 1.5 = 45.
  return (r.bullet_throwforce + r.bullet_force_ex * static_cast<float>(level)) * r.Bullet_fadetime;
}

float CharacterStats::Charge(const CharacterList& r, int level) {
  // Computed in 64 bits so that the per-level product cannot overflow an int. A rate of 100 losing
  // 5 a level is 80 at level 4.
  return static_cast<float>(static_cast<int64_t>(r.chargerate) - static_cast<int64_t>(r.chargerate_ex) * level);
}

float CharacterStats::Speed(const CharacterList& r, int level) {
  return r.move_speed + r.move_speed_ex * static_cast<float>(level);
}

std::string CharacterStats::Fixed2(float v) {
  // The largest float has 39 digits before the point, so 64 characters are enough.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

void CharacterStats::ShowBar(const engine::Ref<engine::Image>& bar, float value, float scale) {
  engine::Image* image = bar.get();
  if (!image) return;
  // Dividing by zero would give an infinite or undefined fill, so a zero scale or a non-finite
  // result becomes 0.
  const float fill = scale != 0 && std::isfinite(scale) ? value / scale : 0.0f;
  engine::UITween::FillAmount(image, std::isfinite(fill) ? fill : 0.0f, kBarSeconds);
}

std::string CharacterStats::SkillLine(const CharacterList& r) {
  return DataCtrl::Instance().LocalizationData.BulletSkill + ": " + UtilsCtrl::GetSkillName(r.skillId);
}

const std::string& CharacterStats::Localized(const std::string& cn, const std::string& en) {
  // Returns a reference to one of the arguments, so neither may be a temporary that the result
  // outlives.
  return DataCtrl::Instance().currentLanguage == SystemLanguage::ChineseSimplified ? cn : en;
}

void CharacterStats::ShowBars(const engine::Ref<engine::Image>* const bars[4], const CharacterList& r, int level) {
  const DataCtrl& data = DataCtrl::Instance();
  const float values[4] = {Power(r, level), Charge(r, level), Rate(r), Speed(r, level)};
  const float scales[4] = {data.ThrowForceMax, data.SkillMax, data.GenerationMax, data.SpeedMax};
  for (int i = 0; i < 4; ++i)
    if (bars[i]) ShowBar(*bars[i], values[i], scales[i]);
}

void CharacterStats::Show(const Panel& panel, const CharacterList& r, int level) {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  const std::string* captions[4] = {&texts.BulletThrowFoce, &texts.BulletSkill, &texts.BulletGeneration,
                                    &texts.BulletMoveSpeed};
  // Only the text scales the rate by 100, so 0.25 reads "25.00" while its bar uses 0.25.
  const float values[4] = {Power(r, level), Charge(r, level), Rate(r) * 100, Speed(r, level)};
  for (int i = 0; i < 4; ++i) {
    // Two checks are needed: the slot may hold no pointer, and the reference it points to may be
    // empty.
    if (panel.labels[i])
      if (engine::Text* t = panel.labels[i]->get()) t->text = *captions[i];
    if (panel.values[i])
      if (engine::Text* t = panel.values[i]->get()) t->text = Fixed2(values[i]);
  }
  ShowBars(panel.bars, r, level);
}

}  // namespace game
