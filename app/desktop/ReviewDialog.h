// The desktop's in-app review: the request step answers at once with a token; the launch
// step opens a small dialog over the game, "Enjoying Threadline?" with five stars to tap
// and "Rate" / "Later". The answer is logged, and the launch completes (NoError, as the
// platform's review does whatever the player chose) when the dialog closes.
//
// While the dialog is open the game is paused like under the pause overlay, and the input
// is the dialog's: the mouse, or the keys (arrows choose stars, Enter rates, Escape is
// Later) and a gamepad (d-pad, A rates, B is Later).
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/InAppReview.h"

struct ImFont;

namespace engine {
class InputState;
}

namespace app {

class ReviewDialog final : public engine::InAppReview {
 public:
  static constexpr const char* kTokenId = "desktop-review";
  static constexpr int kMaxStars = 5;

  void RequestReviewFlow(
      std::function<void(engine::ReviewErrorCode, std::shared_ptr<engine::ReviewToken>)> done)
      override;
  // Opens the dialog. Without a token, or while the dialog is already open, the launch
  // fails at once with ErrorLaunch.
  void LaunchReviewFlow(std::shared_ptr<engine::ReviewToken> token,
                        std::function<void(engine::ReviewErrorCode)> done) override;

  bool IsOpen() const { return _open; }
  int Stars() const { return _stars; }

  // With the bot at the stick no one answers: the dialog shows this long (real seconds) and
  // then closes as "Later" by itself. None: it waits for the player.
  std::optional<float> closeByItselfAfter;
  // Real time passing while the dialog is open (for closeByItselfAfter).
  void Advance(float realSeconds);

  // The player's choices (the buttons and keys end here).
  void ChooseStars(int stars);
  // Sends the chosen stars and closes; nothing before a star is chosen.
  void Rate();
  void Later();

  // The dialog's keys and gamepad buttons, while it is open.
  void HandleKeys(const engine::InputState& input);
  // Draws the dimmed screen and the dialog (ImGui, within a frame) while it is open.
  void Draw(ImFont* font, glm::vec2 displaySize);

 private:
  void Close(const std::string& answer);

  bool _open = false;
  int _stars = 0;
  float _openSeconds = 0.0f;
  std::function<void(engine::ReviewErrorCode)> _done;
};

}  // namespace app
