// The ad pacing settings: one shared data asset that the advertising manager reads and
// the balance data writes its remote values into before play starts.
#pragma once

namespace game {

struct GameAdvertisementManagerSettings {
  bool showIdleInterstitial = true;
  // Seconds between two interstitials.
  float ınterstitialAdShowingGap = 30;
  // Seconds after a rewarded video before an interstitial may follow.
  float rewardedAdShowingGap = 20;
  // Seconds of play between two timed interstitials.
  float ıdleInterstitialAdShowingGap = 120;
  // First level counter at which timed interstitials run.
  int showInterstitialAdAfterLevel = 0;

  // Field list for reading and writing the settings as JSON (see game/content/JsonReader.h).
  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("showIdleInterstitial", self.showIdleInterstitial);
    visit("ınterstitialAdShowingGap", self.ınterstitialAdShowingGap);
    visit("rewardedAdShowingGap", self.rewardedAdShowingGap);
    visit("ıdleInterstitialAdShowingGap", self.ıdleInterstitialAdShowingGap);
    visit("showInterstitialAdAfterLevel", self.showInterstitialAdAfterLevel);
  }
  bool operator==(const GameAdvertisementManagerSettings&) const = default;
};

}  // namespace game
