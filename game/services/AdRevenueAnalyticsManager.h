// Reports every paid advertisement impression to the event analytics service, twice: as
// "ad_impression" and as "custom_ad_impression", with the same parameters (platform,
// network, ad unit, format, revenue in USD).
//
// Lifecycle: the first manager becomes Instance and survives scene loads; a later copy
// destroys its own object. At creation it starts the analytics service's dependency check
// (the answer may come on another thread; the continuation only talks to that service) and
// subscribes to the ad network's three revenue notifications, which it leaves when it goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/services/AdMediation.h"
#include "engine/services/EventAnalytics.h"

namespace game {

class AdRevenueAnalyticsManager : public engine::Component {
 public:
  static AdRevenueAnalyticsManager* Instance() { return _instance.Get(); }

  // The "ad_format" texts of the three formats.
  static constexpr const char* kInterstitialFormat = "Fullscreen";
  static constexpr const char* kRewardedFormat = "Rewarded Video";
  static constexpr const char* kBannerFormat = "Banner";

  void Awake() override;
  void OnDestroy() override;

  // The parameters of one impression's report, in the order they are sent.
  static std::vector<engine::EventParameter> ImpressionParameters(const engine::AdInfo& info,
                                                                  std::string_view adFormat);

 private:
  static void OnAdRevenuePaidEvent(const engine::AdInfo& info, const char* adFormat);

  // The network subscribed to and the tokens of the three handlers (0: none).
  engine::AdMediation* _network = nullptr;
  int _interstitialHandler = 0;
  int _rewardedHandler = 0;
  int _bannerHandler = 0;

  static inline engine::SingleInstance<AdRevenueAnalyticsManager> _instance;
};

}  // namespace game
