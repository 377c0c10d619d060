// How a tweener reads and writes the value it animates. A plugin knows the value's type and
// shape (a plain value, an alpha channel, keyframed offsets, a path); the manager owns the
// timing — delay, loops, yoyo, sequences — and hands the plugin a position along one loop.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  // Reads the start value; runs once, when the tween first plays. With `relative` the configured
  // end is an offset from that start.
  virtual void Startup(bool relative) = 0;
  // From(): the configured end (an offset from the current value when `relative`) becomes the
  // start, the current value the end, and the start is written at once.
  virtual void StartupFrom(bool relative) = 0;
  // Writes the value at `position` (linear time along one loop, 0..1) shaped by `ease`, moved on
  // by `cycles` whole changes (incremental loops).
  virtual void Evaluate(float position, Ease ease, int cycles) = 0;
};

// A float, 2-, 3- or 4-vector (colours are 4-vectors) interpolated component-wise.
template <typename T>
class ValuePlugin final : public TweenPlugin {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValuePlugin(Getter getter, Setter setter, T end)
      : _setter(std::move(setter)), _configuredEnd(end), _getter(std::move(getter)) {}

  void Startup(bool relative) override {
    _start = _getter();
    _end = relative ? _start + _configuredEnd : _configuredEnd;
    _change = _end - _start;
  }
  void StartupFrom(bool relative) override {
    _end = _getter();
    _start = relative ? _end + _configuredEnd : _configuredEnd;
    _change = _end - _start;
    _setter(_start);
  }
  void Evaluate(float position, Ease ease, int cycles) override {
    const float c = static_cast<float>(cycles);
    // The exact end at the end of a loop: start + change would carry a rounding error.
    if (position >= 1.0f) {
      _setter(cycles == 0 ? _end : _end + _change * c);
      return;
    }
    _setter(_start + _change * (c + EvaluateEase(ease, position)));
  }

 private:
  // What every step reads first; the getter is needed only at the start.
  Setter _setter;
  T _start{};
  T _change{};
  T _end{};
  T _configuredEnd;
  Getter _getter;
};

// Only the alpha of a colour; red, green and blue are read back each step so that another
// tween may change them meanwhile.
class AlphaPlugin final : public TweenPlugin {
 public:
  using Getter = std::function<glm::vec4()>;
  using Setter = std::function<void(glm::vec4)>;

  AlphaPlugin(Getter getter, Setter setter, float endAlpha);
  void Startup(bool relative) override;
  void StartupFrom(bool relative) override;
  void Evaluate(float position, Ease ease, int cycles) override;

 private:
  void Write(float alpha);

  Getter _getter;
  Setter _setter;
  float _configuredEnd;
  float _start = 0.0f;
  float _change = 0.0f;
};

// A rotation to Euler angles (degrees, the engine's z-x-y order). Fast turns along the shortest
// arc (a relative end turns about the object's own axes); FastBeyond360 runs through the Euler
// angles themselves, from the start's angles in [0, 360), so it can turn several times.
class RotationPlugin final : public TweenPlugin {
 public:
  using Getter = std::function<glm::quat()>;
  using Setter = std::function<void(glm::quat)>;

  RotationPlugin(Getter getter, Setter setter, glm::vec3 endEuler, RotateMode mode);
  void Startup(bool relative) override;
  void StartupFrom(bool relative) override;
  void Evaluate(float position, Ease ease, int cycles) override;

 private:
  void Prepare(glm::quat current, bool relative, bool from);

  Getter _getter;
  Setter _setter;
  glm::vec3 _configuredEnd;
  RotateMode _mode;
  // Fast: start, end and the arc between them (angle in radians about a unit axis).
  glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _end{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _axis{0.0f, 1.0f, 0.0f};
  float _angle = 0.0f;
  // FastBeyond360: Euler start and change.
  glm::vec3 _startEuler{0.0f};
  glm::vec3 _changeEuler{0.0f};
};

// Offsets from the start value reached one after another, each over its share of the
// duration and each eased on its own (punch and shake). The last offset brings the value back.
class KeyframePlugin final : public TweenPlugin {
 public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(glm::vec3)>;

  // `durations` are relative weights, one per offset.
  KeyframePlugin(Getter getter, Setter setter, std::vector<glm::vec3> offsets,
                 const std::vector<float>& durations);
  void Startup(bool relative) override;
  void StartupFrom(bool relative) override;
  void Evaluate(float position, Ease ease, int cycles) override;

  const std::vector<glm::vec3>& Offsets() const { return _offsets; }
  // End of each keyframe as a share of the whole duration; the last is 1.
  const std::vector<float>& Ends() const { return _ends; }

 private:
  Getter _getter;
  Setter _setter;
  std::vector<glm::vec3> _offsets;
  std::vector<float> _ends;
  glm::vec3 _start{0.0f};
};

// Straight segments through waypoints at constant speed; the ease shapes the progress along
// the whole length. The path starts where the value is when the tween first plays.
class PathPlugin final : public TweenPlugin {
 public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(glm::vec3)>;

  PathPlugin(Getter getter, Setter setter, std::vector<glm::vec3> waypoints);
  void Startup(bool relative) override;
  void StartupFrom(bool relative) override;
  void Evaluate(float position, Ease ease, int cycles) override;

 private:
  glm::vec3 PointAt(float share) const;
  void Build(glm::vec3 start, bool relative);

  Getter _getter;
  Setter _setter;
  std::vector<glm::vec3> _waypoints;
  // The start followed by the waypoints, and the length of the path up to each of them.
  std::vector<glm::vec3> _points;
  std::vector<float> _lengths;
};

}  // namespace engine
