// The outside services of one world, in one place: key-value store, remote configuration,
// analytics, haptics, advertising. A run installs its set once, before the boot scene is built (the
// app its local implementations, a test its in-memory and recording ones); every slot left empty
// answers a stand-in that does nothing harmful, so game code never asks whether a service exists
// and never reaches one through a static setter.
//
// A new service (in-app review, device information, the debug options panel)
// is an interface beside this file with its stand-in, one member of ServiceSet and one
// accessor here.
#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/Advertising.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/Haptics.h"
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
  std::shared_ptr<Advertising> advertising = nullptr;          // no video is ever ready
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
  Advertising& Ads() { return *_advertising; }

 private:
  std::shared_ptr<KeyValueStore> _store;
  engine::RemoteConfig _remote;
  std::shared_ptr<AnalyticsSink> _analytics = std::make_shared<NullAnalyticsSink>();
  std::shared_ptr<engine::Haptics> _haptics = std::make_shared<NullHaptics>();
  std::shared_ptr<Advertising> _advertising = std::make_shared<NullAdvertising>();
};

}  // namespace engine
