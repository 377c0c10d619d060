// An object that may open its timed offer when the avatar walks into it (a sewing
// machine does, when its brand offer is on).
#pragma once

namespace game {

class OfferShowable {
 public:
  virtual ~OfferShowable() = default;
  virtual void CanShowOffer() = 0;
};

}  // namespace game
