#pragma once
// Easing curves (after Robert Penner's equations), shared by the tweens and the
// camera blends. Evaluate maps a normalised time t in [0, 1] to the eased
// progress: 0 at t <= 0 and exactly 1 at t >= 1 for every curve; Back and
// Elastic overshoot in between.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

// The enumerator's name ("OutQuad"); ParseEase reads it back (false for an unknown name).
const char* EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
