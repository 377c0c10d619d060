// What the player is doing with the pointer, the keyboard and a gamepad this frame.
// Plain data: the desktop front-end (or a test) writes it, game code reads it. Nothing
// here knows about SDL.
//
// Coordinates are pixels with the origin at the bottom-left of the screen and y up, the
// way the UI layout and the original game's pointer positions count them.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

// The keys the game and the front-end care about.
enum class Key : std::uint8_t {
  A,
  D,
  F,
  S,
  W,
  Up,
  Down,
  Left,
  Right,
  Space,
  Enter,
  Escape,
  F11,
  O,
  Count
};

enum class GamepadButton : std::uint8_t {
  South,  // A on an Xbox pad, cross on a PlayStation pad
  East,
  West,
  North,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

// The world's input: one per World (World::GetSystem<InputState>()), reached by game code
// through Current().
class InputState : public WorldSystem {
 public:
  // The current world's input.
  static InputState& Current();

  // The pointer id the front-end uses for the mouse; touches use their finger ids.
  static constexpr std::int64_t kMousePointerId = -1;

  // --- Frame ---------------------------------------------------------------------
  // Clears what happened "this frame" (presses, releases); held state stays.
  void BeginFrame();

  // --- Screen --------------------------------------------------------------------
  void SetScreenSize(glm::vec2 sizePixels);
  glm::vec2 ScreenSize() const { return _screenSize; }
  // Safe area (x, y, width, height) in pixels; the whole screen unless set.
  void SetSafeArea(glm::vec4 area);
  glm::vec4 SafeArea() const;

  // --- Pointer: writers ------------------------------------------------------------
  // A pointer (mouse button or finger) goes down, moves, goes up. The first pointer to go
  // down while no pointer is primary becomes the primary pointer; it stays primary until
  // it goes up.
  void PointerDown(std::int64_t id, glm::vec2 position);
  void PointerMove(std::int64_t id, glm::vec2 position);
  void PointerUp(std::int64_t id, glm::vec2 position);
  // Lifts every pointer (window lost focus, touch cancelled).
  void CancelPointers();

  // --- Pointer: readers (the primary pointer) ---------------------------------------
  // Last known position of the primary pointer (or of the last one that was primary).
  glm::vec2 PointerPosition() const { return _pointerPosition; }
  bool PointerHeld() const { return _primary.has_value(); }
  bool PointerPressed() const { return _pointerPressed; }
  bool PointerReleased() const { return _pointerReleased; }
  // The id of the primary pointer while one is held.
  std::optional<std::int64_t> PrimaryPointerId() const { return _primary; }
  // Number of pointers currently down (primary included).
  std::size_t PointerCount() const { return _down.size(); }

  // --- Keys ------------------------------------------------------------------------
  void KeyDown(Key key);
  void KeyUp(Key key);
  bool KeyHeld(Key key) const;
  // Went down during this frame.
  bool KeyPressed(Key key) const;
  bool KeyReleased(Key key) const;
  // The same by name ("a", "s", "w", "up", "f11", ...); an unknown name is never held.
  bool KeyHeld(std::string_view name) const;
  bool KeyPressed(std::string_view name) const;
  static std::optional<Key> KeyFromName(std::string_view name);
  static std::string_view KeyName(Key key);
  // Whether WASD steer like the arrows (a debug run gives the letters other jobs). A setting
  // of the run, kept across frames.
  void SetLetterKeysMove(bool move) { _letterKeysMove = move; }
  bool LetterKeysMove() const { return _letterKeysMove; }

  // --- Gamepad ---------------------------------------------------------------------
  void SetGamepadConnected(bool connected);
  bool GamepadConnected() const { return _gamepadConnected; }
  // Left stick, each axis in [-1, 1], y up (pushing the stick away is +1).
  void SetGamepadLeftStick(glm::vec2 axes);
  glm::vec2 GamepadLeftStick() const { return _leftStick; }
  void GamepadButtonDown(GamepadButton button);
  void GamepadButtonUp(GamepadButton button);
  bool GamepadButtonHeld(GamepadButton button) const;
  bool GamepadButtonPressed(GamepadButton button) const;

 private:
  struct PointerDownInfo {
    std::int64_t id;
    glm::vec2 position;
  };

  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t kButtonCount = static_cast<std::size_t>(GamepadButton::Count);

  glm::vec2 _screenSize{0.0f, 0.0f};
  std::optional<glm::vec4> _safeArea;

  std::vector<PointerDownInfo> _down;
  std::optional<std::int64_t> _primary;
  glm::vec2 _pointerPosition{0.0f, 0.0f};
  bool _pointerPressed = false;
  bool _pointerReleased = false;

  std::array<bool, kKeyCount> _keyHeld{};
  std::array<bool, kKeyCount> _keyPressed{};
  std::array<bool, kKeyCount> _keyReleased{};
  bool _letterKeysMove = true;

  bool _gamepadConnected = false;
  glm::vec2 _leftStick{0.0f, 0.0f};
  std::array<bool, kButtonCount> _buttonHeld{};
  std::array<bool, kButtonCount> _buttonPressed{};
};

}  // namespace engine
