// A scripted walk for headless runs: the joystick deflection to hold from a moment of game
// time on. One step a line, `t=SECONDS joystick=X,Y` (X right, Y forward, each in -1..1),
// and/or `key=NAME` (a key pressed once at that moment: the debug keys of a --debug run; a
// step with a key only keeps the joystick as it was) and/or `tap=X,Y` (a press and release
// at that point of the screen, fractions 0..1 from the top-left: a button of a panel), times
// in order; `#` starts a comment; blank lines are skipped. For example
//   t=0 joystick=0,1     # walk forward
//   t=1 key=o            # open every pad (--debug)
//   t=2 joystick=1,0     # then right
//   t=3 joystick=0,0     # and stop
//   t=4 tap=0.5,0.5      # press what lies in the middle of the screen
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace app {

class WalkScript;

// Plays a walk script into the input each frame: holds the gamepad's left stick (which the
// joystick reads as a player's pad) and presses the steps' keys and taps, down on their frame
// and up on the next.
class WalkPlayer {
 public:
  // Where a tap goes instead of the input: the window pushes it as real mouse events.
  // `fraction` is from the screen's top-left; `down` false is the release.
  using TapOutput = std::function<void(glm::vec2 fraction, bool down)>;

  explicit WalkPlayer(const WalkScript& script, TapOutput tapOutput = {})
      : _script(&script), _tapOutput(std::move(tapOutput)) {}
  // `now`: seconds of game time since the run began.
  void Apply(float now, engine::InputState& input);

  // The pointer position of a tap at `fraction` on a screen of `screenSize` pixels (origin
  // bottom-left, as the input counts).
  static glm::vec2 TapPoint(glm::vec2 fraction, glm::vec2 screenSize);

 private:
  void Tap(glm::vec2 fraction, bool down, engine::InputState& input) const;

  const WalkScript* _script;
  TapOutput _tapOutput;
  std::vector<engine::Key> _keysDown;
  std::vector<glm::vec2> _tapsDown;
  float _keysUpTo = -1.0f;
};

class WalkScript {
 public:
  struct Step {
    float time = 0.0f;  // seconds of game time since the run began
    glm::vec2 joystick{0.0f};
    // The key pressed at `time`, if any.
    std::optional<engine::Key> key;
    // The point tapped at `time`, if any (fractions from the top-left).
    std::optional<glm::vec2> tap;
  };

  // Parses `text`; errors read "<file>:<line>: <why>".
  static std::optional<WalkScript> Parse(const std::string& text, const std::string& file,
                                         std::string& error);
  static std::optional<WalkScript> Load(const std::string& path, std::string& error);

  // The deflection held at `time`: the last step at or before it (none before the first).
  glm::vec2 JoystickAt(float time) const;
  // The keys of the steps after `after` and up to `upTo` (after < t <= upTo), in order.
  std::vector<engine::Key> KeysBetween(float after, float upTo) const;
  // The taps of the steps after `after` and up to `upTo`, in order.
  std::vector<glm::vec2> TapsBetween(float after, float upTo) const;
  const std::vector<Step>& Steps() const { return _steps; }

 private:
  std::vector<Step> _steps;
};

}  // namespace app
