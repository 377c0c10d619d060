// Easing curves for tweens: the usual closed forms (Penner's set), evaluated on a normalized
// time. OutQuad is the tween default, as in the tweening library the game's timings were
// tuned with.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease every tweener starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 and exactly 1 at t >= 1; in between the
// Back and Elastic curves overshoot outside [0, 1].
float EvaluateEase(Ease ease, float t);

// The curve's name as written in content files ("Linear", "InOutSine", ...).
std::string_view EaseName(Ease ease);
// Parses a curve name; false (and `out` untouched) when the name is unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
