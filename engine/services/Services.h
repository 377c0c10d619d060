// The outside services of one world, in one place: key-value store, remote configuration,
// analytics, haptics, advertising. A run installs its set once, before the boot scene is built (the
// app its local implementations, a test its in-memory and recording ones); every slot left empty
// answers a stand-in that does nothing harmful, so game code never asks whether a service exists
// and never reaches one through a static setter.
//
// A new service is an interface beside this file with its stand-in, one member of
// ServiceSet and one accessor here.
#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/Attribution.h"
#include "engine/services/DebugPanel.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/EventAnalytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/InAppReview.h"
#include "engine/services/RemoteConfig.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

class World;

// What a run hands to its world.
struct ServiceSet {
  // Each slot may be left out (`{.analytics = sink}`): the stand-in said beside it serves.
  std::shared_ptr<KeyValueStore> keyValueStore = nullptr;      // in memory for this run
  std::shared_ptr<RemoteConfigSource> remoteConfig = nullptr;  // every getter: its default
  std::shared_ptr<AnalyticsSink> analytics = nullptr;          // reports are dropped
  std::shared_ptr<engine::Haptics> haptics = nullptr;          // nothing vibrates
  std::shared_ptr<AdMediation> adMediation = nullptr;          // initialises; never an ad
  std::shared_ptr<EventAnalytics> eventAnalytics = nullptr;    // events are dropped
  std::shared_ptr<engine::Attribution> attribution = nullptr;  // events are dropped
  std::shared_ptr<InAppReview> review = nullptr;               // a request fails at once
  std::shared_ptr<DeviceInfo> deviceInfo = nullptr;            // a fixed mid-range machine
  std::shared_ptr<DebugPanel> debugPanel = nullptr;            // kept, never drawn
};

class Services : public WorldSystem {
 public:
  // The services of the current world.
  static Services& Current();
  static Services& Of(World& world);

  // Replaces every service with the ones in `set` (stand-ins for the empty slots).
  void Install(ServiceSet set);

  // Shared, since its users (the save writer's thread) may hold it while the world goes.
  const std::shared_ptr<KeyValueStore>& Store();
  const engine::RemoteConfig& Remote() const { return _remote; }
  AnalyticsSink& Analytics() { return *_analytics; }
  engine::Haptics& Haptic() { return *_haptics; }
  AdMediation& AdNetwork() { return *_adMediation; }
  EventAnalytics& EventAnalyticsService() { return *_eventAnalytics; }
  engine::Attribution& AttributionService() { return *_attribution; }
  InAppReview& Review() { return *_review; }
  DeviceInfo& Device() { return *_deviceInfo; }
  DebugPanel& Debug() { return *_debugPanel; }

 private:
  std::shared_ptr<KeyValueStore> _store;
  engine::RemoteConfig _remote;
  std::shared_ptr<AnalyticsSink> _analytics = std::make_shared<NullAnalyticsSink>();
  std::shared_ptr<engine::Haptics> _haptics = std::make_shared<NullHaptics>();
  std::shared_ptr<AdMediation> _adMediation = std::make_shared<NullAdMediation>();
  std::shared_ptr<EventAnalytics> _eventAnalytics = std::make_shared<NullEventAnalytics>();
  std::shared_ptr<engine::Attribution> _attribution = std::make_shared<NullAttribution>();
  std::shared_ptr<InAppReview> _review = std::make_shared<NullInAppReview>();
  std::shared_ptr<DeviceInfo> _deviceInfo = std::make_shared<FixedDeviceInfo>();
  std::shared_ptr<DebugPanel> _debugPanel = std::make_shared<DebugPanel>();
};

}  // namespace engine
