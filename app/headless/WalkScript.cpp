/*
 * Reads a walk script, one step a line, and plays it into the game's input. Parse turns the text
 * into steps in time order and stops at the first mistake with the file and line in the message;
 * Load feeds it from a file. JoystickAt gives the stick position held at a moment, while
 * KeysBetween and TapsBetween give the presses that fall within a span of time. WalkPlayer::Apply
 * uses them once a frame, passing on the span since its last call.
 */
#include "app/headless/WalkScript.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// A whole token as a finite number, or nothing.
std::optional<float> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtof sets errno only on an error and leaves it alone on success, so an old value has to be
  // cleared first.
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  // The end test refuses trailing text such as 1.5x, errno catches values out of range, and
  // isfinite refuses "inf" and "nan", which strtof accepts.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WalkScript> WalkScript::Parse(const std::string& text, const std::string& file,
                                            std::string& error) {
  WalkScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Captures by reference, so the message carries the number of the line being read at the time of
  // the call.
  const auto fail = [&](const std::string& why) {
    error = fmt::format("{}:{}: {}", file, number, why);
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Everything from the hash on is dropped, but the line has already been counted, so later
    // messages keep the right number. A line left without words is skipped below.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    std::optional<float> time;
    std::optional<glm::vec2> joystick;
    std::optional<engine::Key> key;
    std::optional<glm::vec2> tap;
    bool any = false;
    while (words >> word) {
      any = true;
      if (word.rfind("t=", 0) == 0) {
        if (time) return fail("\"t=\" given twice");
        time = Number(word.substr(2));
        if (!time) return fail("expected t=SECONDS, not \"" + word + "\"");
        if (*time < 0.0f) return fail("a time cannot be negative");
      } else if (word.rfind("joystick=", 0) == 0) {
        if (joystick) return fail("\"joystick=\" given twice");
        const std::string value = word.substr(9);
        const auto comma = value.find(',');
        // Without a comma both halves are empty and one check refuses them. A second comma stays
        // in the Y part, so 0.5,1,2 fails because "1,2" is not a number.
        const auto x = comma == std::string::npos ? std::nullopt : Number(value.substr(0, comma));
        const auto y = comma == std::string::npos ? std::nullopt : Number(value.substr(comma + 1));
        if (!x || !y) return fail("expected joystick=X,Y, not \"" + word + "\"");
        // Each axis is limited on its own, so 1,1 passes although its length is about 1.41.
        if (std::abs(*x) > 1.0f || std::abs(*y) > 1.0f)
          return fail("a joystick deflection is within -1..1 on each axis");
        joystick = glm::vec2(*x, *y);
      } else if (word.rfind("key=", 0) == 0) {
        if (key) return fail("\"key=\" given twice");
        key = engine::InputState::KeyFromName(word.substr(4));
        if (!key) return fail("no key is named \"" + word.substr(4) + "\"");
      } else if (word.rfind("tap=", 0) == 0) {
        if (tap) return fail("\"tap=\" given twice");
        const std::string value = word.substr(4);
        const auto comma = value.find(',');
        const auto x = comma == std::string::npos ? std::nullopt : Number(value.substr(0, comma));
        const auto y = comma == std::string::npos ? std::nullopt : Number(value.substr(comma + 1));
        if (!x || !y) return fail("expected tap=X,Y, not \"" + word + "\"");
        if (*x < 0.0f || *x > 1.0f || *y < 0.0f || *y > 1.0f)
          return fail("a tap is a point of the screen: X and Y within 0..1");
        tap = glm::vec2(*x, *y);
      } else {
        return fail("expected \"t=SECONDS joystick=X,Y\", not \"" + word + "\"");
      }
    }
    if (!any) continue;
    if (!time) return fail("missing t=SECONDS");
    if (!joystick && !key && !tap) return fail("missing joystick=X,Y");
    // Equal times are allowed, and the later line then decides the joystick. JoystickAt relies on
    // this order to stop at the first step that lies ahead.
    if (!script._steps.empty() && *time < script._steps.back().time)
      return fail(fmt::format("t={} comes before the previous step's t={}", *time,
                              script._steps.back().time));
    // A key or a tap alone keeps the joystick held as it was.
    const glm::vec2 held = script._steps.empty() ? glm::vec2(0.0f) : script._steps.back().joystick;
    // After "t=1 joystick=1,0", a step at t=2 with only a tap stores 1,0 again, so each step
    // carries a complete stick position.
    script._steps.push_back({*time, joystick.value_or(held), key, tap});
  }
  return script;
}

std::optional<WalkScript> WalkScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot open the walk script", path);
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file gives an empty text and so a script without steps, which counts as valid.
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

// The stick rests at 0,0 before the first step and keeps the last step's position after the end.
// With steps at t=1 and t=3, a time of 2.5 gives the position set at t=1.
glm::vec2 WalkScript::JoystickAt(float time) const {
  glm::vec2 held{0.0f};
  for (const Step& s : _steps) {
    if (s.time > time) break;
    held = s.joystick;
  }
  return held;
}

// The span leaves out `after` and includes `upTo`, so back-to-back calls neither miss nor repeat a
// step: one at t=2 belongs to the call from 1.9 to 2, not to the one from 2 to 2.1.
std::vector<engine::Key> WalkScript::KeysBetween(float after, float upTo) const {
  std::vector<engine::Key> keys;
  for (const Step& s : _steps)
    if (s.key && s.time > after && s.time <= upTo) keys.push_back(*s.key);
  return keys;
}

std::vector<glm::vec2> WalkScript::TapsBetween(float after, float upTo) const {
  std::vector<glm::vec2> taps;
  for (const Step& s : _steps)
    if (s.tap && s.time > after && s.time <= upTo) taps.push_back(*s.tap);
  return taps;
}

// Y is flipped: a script counts it from the top, the result from the bottom. On a 1920 by 1080
// screen 0.25,0.1 becomes 480,972.
glm::vec2 WalkPlayer::TapPoint(glm::vec2 fraction, glm::vec2 screenSize) {
  return {fraction.x * screenSize.x, (1.0f - fraction.y) * screenSize.y};
}

// A tap output, when set, takes the tap in place of the input state and gets the plain fraction,
// not pixels.
void WalkPlayer::Tap(glm::vec2 fraction, bool down, engine::InputState& input) const {
  if (_tapOutput) {
    _tapOutput(fraction, down);
    return;
  }
  const glm::vec2 at = TapPoint(fraction, input.ScreenSize());
  if (down)
    input.PointerDown(engine::InputState::kMousePointerId, at);
  else
    input.PointerUp(engine::InputState::kMousePointerId, at);
}

// Releases what the previous call pressed before pressing anything new, so each press lasts from
// one call to the next, and a key due in two calls running goes up before it goes down again.
void WalkPlayer::Apply(float now, engine::InputState& input) {
  input.SetGamepadConnected(true);
  input.SetGamepadLeftStick(_script->JoystickAt(now));
  for (engine::Key key : _keysDown) input.KeyUp(key);
  for (glm::vec2 tap : _tapsDown) Tap(tap, false, input);
  // Both queries must see the old _keysUpTo; moving it forward between them would leave the taps
  // an empty span.
  _keysDown = _script->KeysBetween(_keysUpTo, now);
  _tapsDown = _script->TapsBetween(_keysUpTo, now);
  _keysUpTo = now;
  for (engine::Key key : _keysDown) input.KeyDown(key);
  // Two taps in one frame would be one press: the first of them is played.
  if (_tapsDown.size() > 1) _tapsDown.resize(1);
  // The list was cut before this loop, so the next call releases exactly the tap that is pressed
  // here.
  for (glm::vec2 tap : _tapsDown) Tap(tap, true, input);
}

}  // namespace app
