// The advertisement mediation service, as the publisher's wrapper offers it: one start-up
// call with the account values, three ad formats (rewarded video, interstitial, banner),
// readiness queries, show commands, and events for what happened. Local runs play a
// simulated network (fill rate, load delay, every kind of failure); tests script the
// events by hand, in any order.
//
// Events are delivered on the main thread, inside a frame (Tick), never from within a
// command: a caller that shows an ad sees the outcome on a later call.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How a rewarded video ended (the wrapper's values).
enum class RewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

// What a paid impression or a confirmed reward carries.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;  // USD
};

struct AdReward {
  std::string label = "reward";
  int amount = 1;
};

// The ad formats, as revenue reports name them.
enum class AdFormat { Interstitial, Rewarded, Banner };

// What covers the screen now, for the front-end to draw: a full-screen ad, the banner, or
// nothing. While a full-screen ad shows the game stands still (the frame loop pauses the
// world) and input belongs to the ad.
struct AdPresentation {
  enum class Kind { None, Interstitial, Rewarded };
  Kind kind = Kind::None;
  float secondsLeft = 0.0f;   // the countdown (0: the video is over)
  float secondsTotal = 0.0f;  // the video's whole length
  bool closable = false;      // the close button is offered now
  bool rewardEarned = false;  // rewarded: watched to the end
  bool bannerShown = false;   // the banner strip carries an ad
  std::string networkName;    // the network that filled the ad on screen
};

// A list of handlers for one event. Handlers added while the event runs wait for the next.
template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  // Returns a token for Remove.
  int Add(Handler handler) {
    _handlers.push_back({++_lastToken, std::move(handler)});
    return _lastToken;
  }
  void Remove(int token) {
    std::erase_if(_handlers, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { _handlers.clear(); }
  bool Empty() const { return _handlers.empty(); }
  void Invoke(Args... args) const {
    const std::vector<Entry> copy = _handlers;
    for (const Entry& e : copy)
      if (e.handler) e.handler(args...);
  }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  std::vector<Entry> _handlers;
  int _lastToken = 0;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // --- the wrapper's operations ---
  // Once, at start. The wrapper answers with SdkInitialized (later).
  virtual void Init(const std::string& appKey, const std::vector<std::string>& rewardedVideoAdUnits,
                    const std::vector<std::string>& bannerAdUnits,
                    const std::vector<std::string>& interstitialAdUnits, bool isDebugEnabled) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void DestroyBanner() = 0;

  // Called once when a rewarded video ends (a settable callback, as the wrapper has it).
  std::function<void(RewardedAdResult)> rewardedAdResultCallback;

  // --- the wrapper's events ---
  AdEvent<const std::string&> SdkInitialized;  // sdkConfiguration
  AdEvent<const std::string&, const AdReward&, const AdInfo&> RewardedVideoReceivedReward;
  AdEvent<const std::string&> AdLoaded;  // adUnitId: the banner has loaded
  AdEvent<const std::string&> InterstitialShown;
  AdEvent<const std::string&, const std::string&> InterstitialFailed;  // adUnitId, error
  AdEvent<const std::string&> InterstitialDismissed;
  AdEvent<> InterstitialAdClosed;
  // Revenue of each paid impression (ad unit id, the impression's record).
  AdEvent<const std::string&, const AdInfo&> InterstitialRevenuePaid;
  AdEvent<const std::string&, const AdInfo&> RewardedRevenuePaid;
  AdEvent<const std::string&, const AdInfo&> BannerRevenuePaid;

  // --- for the frame loop and the front-end ---
  // Advances the network by real (unscaled) time and delivers what happened meanwhile.
  virtual void Tick(float realSeconds) {}
  virtual AdPresentation Presentation() const { return {}; }
  // The player's close button (or the back key) on a full-screen ad: closes it when
  // allowed; a rewarded video closed before its end ends Skipped, without a reward.
  virtual void Close() {}
  // True while a full-screen ad covers the game.
  bool IsShowingFullScreen() const { return Presentation().kind != AdPresentation::Kind::None; }
};

// The stand-in when no network is installed: initialises, but never has an ad. A show
// command fails on the next Tick.
class NullAdMediation final : public AdMediation {
 public:
  void Init(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
            const std::vector<std::string>&, bool) override {
    _initPending = true;
  }
  bool IsInterstitialReady() override { return false; }
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowInterstitial() override { ++_interstitialFailsPending; }
  void ShowRewardedVideo() override { ++_rewardedFailsPending; }
  void LoadBanner() override {}
  void ShowBanner() override {}
  void DestroyBanner() override {}
  void Tick(float) override {
    if (_initPending) {
      _initPending = false;
      SdkInitialized.Invoke("none");
    }
    for (; _interstitialFailsPending > 0; --_interstitialFailsPending)
      InterstitialFailed.Invoke("", "no advertising network");
    for (; _rewardedFailsPending > 0; --_rewardedFailsPending)
      if (rewardedAdResultCallback) rewardedAdResultCallback(RewardedAdResult::Failed);
  }

 private:
  bool _initPending = false;
  int _interstitialFailsPending = 0;
  int _rewardedFailsPending = 0;
};

}  // namespace engine
