// STAND-IN for the HUD's warning text until it lands: shows a message on its text element and
// clears it after `showSeconds` of real time. Same name and ShowText signature as the real one.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Text.h"

namespace game {

class WarningText : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> text;
  float showSeconds = 1.5f;

  void ShowText(const std::string& message);
  // The message last shown (kept after it faded).
  const std::string& LastText() const { return _lastText; }

 private:
  std::string _lastText;
};

}  // namespace game
