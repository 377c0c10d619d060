/*
 * Turns paid-impression notifications into analytics events. Awake claims the shared instance,
 * starts the dependency check and subscribes three handlers that differ only in their format text.
 * Each notification then passes through OnAdRevenuePaidEvent, which builds one parameter list and
 * logs it. OnDestroy relies on the network pointer and tokens stored by Awake to undo the
 * subscriptions.
 */
#include "game/services/AdRevenueAnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"

namespace game {

namespace {

const char* StatusName(engine::DependencyStatus status) {
  using S = engine::DependencyStatus;
  // There is no default label, so a compiler can warn when an enumerator is added without a name.
  // A value outside the list drops to the final return.
  switch (status) {
    case S::Available:
      return "Available";
    case S::UnavailableDisabled:
      return "UnavailableDisabled";
    case S::UnavailableInvalid:
      return "UnavailableInvalid";
    case S::UnavailableMissing:
      return "UnavailableMissing";
    case S::UnavailablePermission:
      return "UnavailablePermission";
    case S::UnavailableUpdating:
      return "UnavailableUpdating";
    case S::UnavailableOther:
      return "UnavailableOther";
  }
  return "Unknown";
}

}  // namespace

void AdRevenueAnalyticsManager::Awake() {
  // A duplicate leaves before it subscribes; otherwise its handlers would report each impression a
  // second time. Its _network stays null, so its OnDestroy removes nothing.
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());

  engine::Services& services = engine::Services::Current();
  // The continuation may run on the service's own thread: it touches that service only,
  // which outlives its checks.
  engine::EventAnalytics& analytics = services.EventAnalyticsService();
  analytics.CheckAndFixDependenciesAsync([&analytics](engine::DependencyStatus status) {
    // Collection is enabled whatever the status; only obtaining the default instance depends on
    // Available.
    analytics.SetAnalyticsCollectionEnabled(true);
    if (status == engine::DependencyStatus::Available)
      analytics.ObtainDefaultInstance();
    else
      engine::Log::Error("Could not resolve all analytics dependencies: {}", StatusName(status));
  });

  // The handlers hold nothing of this object: the manager has no state to reach.
  _network = &services.AdNetwork();
  _interstitialHandler =
      _network->InterstitialRevenuePaid.Add([](const std::string&, const engine::AdInfo& info) {
        OnAdRevenuePaidEvent(info, kInterstitialFormat);
      });
  _rewardedHandler =
      _network->RewardedRevenuePaid.Add([](const std::string&, const engine::AdInfo& info) {
        OnAdRevenuePaidEvent(info, kRewardedFormat);
      });
  _bannerHandler =
      _network->BannerRevenuePaid.Add([](const std::string&, const engine::AdInfo& info) {
        OnAdRevenuePaidEvent(info, kBannerFormat);
      });
}

void AdRevenueAnalyticsManager::OnDestroy() {
  // The check keeps a dying duplicate from clearing the reference to the surviving manager.
  if (_instance.Get() == this) _instance.Reset();
  // Only from the network subscribed to: one installed since is not ours to edit.
  if (!_network || &engine::Services::Current().AdNetwork() != _network) return;
  _network->InterstitialRevenuePaid.Remove(_interstitialHandler);
  _network->RewardedRevenuePaid.Remove(_rewardedHandler);
  _network->BannerRevenuePaid.Remove(_bannerHandler);
  // Forgetting the network makes a repeated call return early instead of removing the same tokens
  // again.
  _network = nullptr;
}

std::vector<engine::EventParameter> AdRevenueAnalyticsManager::ImpressionParameters(
    const engine::AdInfo& info, std::string_view adFormat) {
  // The revenue is passed on as received: "USD" is a fixed label, and no conversion happens here.
  return {
      {"ad_platform", std::string("ad_mediation")},
      {"ad_source", info.networkName},
      {"ad_unit_name", info.adUnitIdentifier},
      {"ad_format", std::string(adFormat)},
      {"value", info.revenue},
      {"currency", std::string("USD")},
  };
}

void AdRevenueAnalyticsManager::OnAdRevenuePaidEvent(const engine::AdInfo& info,
                                                     const char* adFormat) {
  const std::vector<engine::EventParameter> parameters = ImpressionParameters(info, adFormat);
  // Looked up for each impression, so the report goes to the service current at that moment, not
  // the one seen in Awake.
  engine::EventAnalytics& analytics = engine::Services::Current().EventAnalyticsService();
  analytics.LogEvent("ad_impression", parameters);
  analytics.LogEvent("custom_ad_impression", parameters);
}

}  // namespace game
