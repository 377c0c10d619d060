// STAND-IN for the rating prompt until it is built: the advertising manager's play-time
// timer calls ShowRateUs once per run.
#pragma once

namespace game {

class RateUsManager {
 public:
  static void ShowRateUs();
};

}  // namespace game
