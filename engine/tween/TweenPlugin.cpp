/*
 * Turns a tween's progress into values written through a setter. Startup, or StartupFrom for
 * tweens that run towards the current value, reads the getter and fixes the start and the change.
 * Evaluate relies on that state, so one of the two has to come first. It receives the share of the
 * loop, the ease and a cycle count, which the alpha, rotation and path plugins use to carry on
 * past the end.
 */
#include "engine/tween/TweenPlugin.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

// ---- AlphaPlugin ----

AlphaPlugin::AlphaPlugin(Getter getter, Setter setter, float endAlpha)
    : _getter(std::move(getter)), _setter(std::move(setter)), _configuredEnd(endAlpha) {}

void AlphaPlugin::Startup(bool relative) {
  _start = _getter().w;
  const float end = relative ? _start + _configuredEnd : _configuredEnd;
  _change = end - _start;
}

// The current value becomes the end and the configured one the start: with alpha 1 and a relative
// −1, the tween runs from 0 to 1. The start is written at once, without waiting for the first
// Evaluate.
void AlphaPlugin::StartupFrom(bool relative) {
  const float end = _getter().w;
  _start = relative ? end + _configuredEnd : _configuredEnd;
  _change = end - _start;
  Write(_start);
}

void AlphaPlugin::Evaluate(float position, Ease ease, int cycles) {
  // Whole cycles add whole changes: start 0, change 0.25, 2 cycles and an eased 0.5 give 0.625.
  Write(_start + _change * (static_cast<float>(cycles) + EvaluateEase(ease, position)));
}

void AlphaPlugin::Write(float alpha) {
  // The colour is read afresh on each write, so changes made to the other channels meanwhile are
  // kept.
  glm::vec4 c = _getter();
  c.w = alpha;
  _setter(c);
}

// ---- RotationPlugin ----

RotationPlugin::RotationPlugin(Getter getter, Setter setter, glm::vec3 endEuler, RotateMode mode)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _configuredEnd(endEuler),
      _mode(mode) {}

void RotationPlugin::Prepare(glm::quat current, bool relative, bool from) {
  // Euler angles are kept as they are in this mode, because a quaternion cannot tell two full
  // turns from none.
  if (_mode == RotateMode::FastBeyond360) {
    const glm::vec3 now = EulerFromQuat(current);
    const glm::vec3 other = relative ? now + _configuredEnd : _configuredEnd;
    _startEuler = from ? other : now;
    _changeEuler = from ? now - other : other - now;
    return;
  }
  // The offset is multiplied on the right, so a relative rotation turns about the object's own
  // axes.
  const glm::quat other =
      relative ? current * QuatFromEuler(_configuredEnd) : QuatFromEuler(_configuredEnd);
  _start = from ? other : current;
  _end = from ? current : other;
  glm::quat delta = glm::normalize(glm::inverse(_start) * _end);
  // A quaternion and its negative are the same rotation. A 270° turn has w = −0.707; negated, it
  // becomes 90° the other way.
  if (delta.w < 0.0f) delta = -delta;  // the short way round
  // Rounding can push w slightly above 1, where acos would return NaN.
  const float half = std::acos(std::clamp(delta.w, -1.0f, 1.0f));
  const float s = std::sin(half);
  _angle = 2.0f * half;
  // With almost no rotation the sine is too small to divide by, and as the angle is then close to
  // 0, any unit axis will do.
  _axis = s > 1e-6f ? glm::vec3(delta.x, delta.y, delta.z) / s : glm::vec3(0.0f, 1.0f, 0.0f);
}

void RotationPlugin::Startup(bool relative) {
  Prepare(_getter(), relative, false);
}

void RotationPlugin::StartupFrom(bool relative) {
  Prepare(_getter(), relative, true);
  _setter(_mode == RotateMode::FastBeyond360 ? QuatFromEuler(_startEuler) : _start);
}

void RotationPlugin::Evaluate(float position, Ease ease, int cycles) {
  const float k = static_cast<float>(cycles) + EvaluateEase(ease, position);
  if (_mode == RotateMode::FastBeyond360) {
    _setter(QuatFromEuler(_startEuler + _changeEuler * k));
  } else if (cycles == 0 && position >= 1.0f) {
    // Writes the stored end itself, free of rounding. Later cycles must turn on past it, so they
    // take the branch below.
    _setter(_end);
  } else {
    _setter(_start * glm::angleAxis(_angle * k, _axis));
  }
}

// ---- KeyframePlugin ----

KeyframePlugin::KeyframePlugin(Getter getter, Setter setter, std::vector<glm::vec3> offsets,
                               const std::vector<float>& durations)
    : _getter(std::move(getter)), _setter(std::move(setter)), _offsets(std::move(offsets)) {
  float total = 0.0f;
  for (std::size_t i = 0; i < _offsets.size(); ++i)
    total += i < durations.size() ? durations[i] : 1.0f;
  // _ends holds the share of the total time at which each keyframe is reached: durations 1, 1 and
  // 2 give 0.25, 0.5 and 1. An offset without a duration counts as 1.
  float sum = 0.0f;
  _ends.reserve(_offsets.size());
  for (std::size_t i = 0; i < _offsets.size(); ++i) {
    sum += i < durations.size() ? durations[i] : 1.0f;
    _ends.push_back(total > 0.0f ? sum / total : 1.0f);
  }
  // Rounding in the sum could leave the last share just under 1.
  if (!_ends.empty()) _ends.back() = 1.0f;
}

void KeyframePlugin::Startup(bool) {
  _start = _getter();
}

// Keyframes are offsets from wherever the value is; there is no "from" form of them.
void KeyframePlugin::StartupFrom(bool) {
  _start = _getter();
}

void KeyframePlugin::Evaluate(float position, Ease ease, int) {
  if (_offsets.empty()) return;
  if (position >= 1.0f) {
    _setter(_start + _offsets.back());
    return;
  }
  // With ends 0.25, 0.5 and 1, position 0.4 falls in keyframe 1 at a local share of 0.6. The ease
  // is applied within each keyframe, not over the whole. Keyframes of zero length are stepped
  // over.
  const auto it = std::upper_bound(_ends.begin(), _ends.end(), position);
  const std::size_t i = std::min<std::size_t>(it - _ends.begin(), _ends.size() - 1);
  const float begin = i == 0 ? 0.0f : _ends[i - 1];
  const glm::vec3 from = i == 0 ? glm::vec3(0.0f) : _offsets[i - 1];
  const float span = _ends[i] - begin;
  const float local = span > 0.0f ? (position - begin) / span : 1.0f;
  _setter(_start + from + (_offsets[i] - from) * EvaluateEase(ease, local));
}

// ---- PathPlugin ----

PathPlugin::PathPlugin(Getter getter, Setter setter, std::vector<glm::vec3> waypoints)
    : _getter(std::move(getter)), _setter(std::move(setter)), _waypoints(std::move(waypoints)) {}

// Fills two parallel lists: the points and the distance travelled up to each. Relative waypoints
// are offsets from the start, not from one another.
void PathPlugin::Build(glm::vec3 start, bool relative) {
  _points.clear();
  _lengths.clear();
  _points.reserve(_waypoints.size() + 1);
  _lengths.reserve(_waypoints.size() + 1);
  _points.push_back(start);
  _lengths.push_back(0.0f);
  for (const glm::vec3& w : _waypoints) {
    const glm::vec3 p = relative ? start + w : w;
    _lengths.push_back(_lengths.back() + glm::distance(_points.back(), p));
    _points.push_back(p);
  }
}

void PathPlugin::Startup(bool relative) {
  Build(_getter(), relative);
}

// A path run backwards: it starts at its last waypoint and ends where the value is now.
void PathPlugin::StartupFrom(bool relative) {
  Build(_getter(), relative);
  std::reverse(_points.begin(), _points.end());
  const float total = _lengths.back();
  std::reverse(_lengths.begin(), _lengths.end());
  // PointAt searches for ascending distances, so they are measured again from the new start: 0, 3,
  // 7 reversed is 7, 3, 0 and becomes 0, 4, 7.
  for (float& l : _lengths) l = total - l;
  _setter(_points.front());
}

glm::vec3 PathPlugin::PointAt(float share) const {
  const float total = _lengths.back();
  if (share >= 1.0f) return _points.back();
  if (_points.size() == 1 || total <= 0.0f) return _points.front();
  // The share is one of distance, so speed does not depend on how the waypoints are spaced. With
  // distances 0, 3 and 7, share 0.5 is 3.5, an eighth of the way along the second segment.
  const float at = std::clamp(share, 0.0f, 1.0f) * total;
  const auto it = std::upper_bound(_lengths.begin(), _lengths.end(), at);
  const std::size_t i = std::clamp<std::size_t>(it - _lengths.begin(), 1, _points.size() - 1);
  const float span = _lengths[i] - _lengths[i - 1];
  const float local = span > 0.0f ? (at - _lengths[i - 1]) / span : 1.0f;
  return glm::mix(_points[i - 1], _points[i], local);
}

void PathPlugin::Evaluate(float position, Ease ease, int cycles) {
  if (_points.empty()) return;
  // Incremental loops carry the whole path on by its start-to-end offset each cycle.
  const glm::vec3 shift = (_points.back() - _points.front()) * static_cast<float>(cycles);
  // At the end the ease is bypassed, so the last point is hit exactly. Elsewhere PointAt limits an
  // overshooting ease to the ends of the path.
  _setter(PointAt(position >= 1.0f ? 1.0f : EvaluateEase(ease, position)) + shift);
}

}  // namespace engine
