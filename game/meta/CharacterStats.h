#pragma once
// A character's four stats at an upgrade level, as the character shop and the
// trial offer show them, and their bars:
//   power   (bullet_throwforce + bullet_force_ex x L) x Bullet_fadetime
//   charge  chargerate - chargerate_ex x L (whole numbers, then a real)
//   rate    Bullet_generation (no level term; the text shows it x 100)
//   speed   move_speed + move_speed_ex x L
// Each bar's fill is tweened over 0.5 s to the value over the data store's
// scale of that stat; a scale of 0 (no rows) empties the bar.
#include <string>

#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/core/tables/CharacterList.h"

namespace game {

struct CharacterStats {
  static float Power(const CharacterList& r, int level);
  static float Charge(const CharacterList& r, int level);
  static float Rate(const CharacterList& r) { return r.Bullet_generation; }
  static float Speed(const CharacterList& r, int level);

  // A value with two decimals ("12.50").
  static std::string Fixed2(float v);
  static constexpr float kBarSeconds = 0.5f;
  static void ShowBar(const engine::Ref<engine::Image>& bar, float value, float scale);

  // The skill line: the localized "skill" label, ": " and the skill's name.
  static std::string SkillLine(const CharacterList& r);
  // The row's Chinese text on a Simplified Chinese system, else the English one.
  static const std::string& Localized(const std::string& cn, const std::string& en);

  // The texts and bars of one level's stats (any of them may be empty).
  struct Panel {
    const engine::Ref<engine::Text>* labels[4];  // power, charge, rate, speed
    const engine::Ref<engine::Text>* values[4];
    const engine::Ref<engine::Image>* bars[4];
  };
  // Labels, the values at `level` with two decimals and the bars at `level`.
  static void Show(const Panel& panel, const CharacterList& r, int level);
  // The four bars alone, at `level`.
  static void ShowBars(const engine::Ref<engine::Image>* const bars[4], const CharacterList& r, int level);
};

}  // namespace game
