// The advertisement mediation service: whether a rewarded video is ready, and showing one.
// A request takes two actions, on success (the video was watched to the end) and on failure
// (none ready, or closed early); at most one of them is called, once, possibly later.
#pragma once

#include <functional>

namespace engine {

class Advertising {
 public:
  using Action = std::function<void()>;

  virtual ~Advertising() = default;
  virtual bool HasRewarded() = 0;
  virtual void ShowRewarded(Action onSuccess, Action onFailure) = 0;
  // True while a rewarded video plays (the desktop covers the game with it meanwhile).
  virtual bool IsShowingRewarded() const = 0;
};

// The stand-in when no network is installed: nothing is ever ready, a request fails at once.
class NullAdvertising final : public Advertising {
 public:
  bool HasRewarded() override { return false; }
  void ShowRewarded(Action, Action onFailure) override {
    if (onFailure) onFailure();
  }
  bool IsShowingRewarded() const override { return false; }
};

}  // namespace engine
