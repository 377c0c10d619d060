// The pause screen: Escape (or a gamepad's Start) opens it over the frozen game, with
// "Resume" and "Quit", and the sound settings (master, music, effects, mute): heard at once
// while they move, stored when the overlay closes. While it is open the game is not stepped; the
// front-end asks IsOpen() before stepping, and ends its loop normally when the player quits, so the
// world is torn down (and the save flushed) as on any other way out.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "game/services/SoundSettings.h"

struct ImFont;

namespace engine {
class AudioMixer;
class InputState;
class KeyValueStore;
}  // namespace engine

namespace app {

class PauseOverlay {
 public:
  enum class Choice { None, Resume, Quit };

  bool IsOpen() const { return _open; }
  // Opening lets go of whatever the player held, so nothing walks on under the overlay.
  void Open(engine::InputState& input);
  // Stores the sound settings when they changed while open.
  void Close();
  // Where the sound settings act and live; no mixer (no device, --mute): the overlay says
  // the sound is off.
  void UseSound(engine::AudioMixer* mixer, std::shared_ptr<engine::KeyValueStore> store);
  // Escape or Start: opens when closed, closes when open.
  void HandleKeys(engine::InputState& input);

  // Draws the dimmed screen and the two buttons (ImGui, within a frame) when open, and
  // returns what the player chose this frame (Resume also closes it).
  Choice Draw(ImFont* font, glm::vec2 displaySize);

 private:
  void DrawSound(float width);

  bool _open = false;
  engine::AudioMixer* _mixer = nullptr;
  std::shared_ptr<engine::KeyValueStore> _store;
  game::SoundSettings _sound;
  bool _soundChanged = false;
};

}  // namespace app
