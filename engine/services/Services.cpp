/*
 * Holds a world's services so that their accessors can hand out references without null checks.
 * Install swaps the whole set at once and fills each empty slot, except the store, which Store()
 * creates on first use.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

Services& Services::Current() {
  return Of(World::Current());
}

Services& Services::Of(World& world) {
  return world.GetSystem<Services>();
}

void Services::Install(ServiceSet set) {
  // May stay null: the error about a missing store is then logged only when something asks for it.
  _store = std::move(set.keyValueStore);
  _remote = engine::RemoteConfig(std::move(set.remoteConfig));
  _analytics = set.analytics ? std::move(set.analytics) : std::make_shared<NullAnalyticsSink>();
  _haptics = set.haptics ? std::move(set.haptics) : std::make_shared<NullHaptics>();
  _adMediation = set.adMediation ? std::move(set.adMediation) : std::make_shared<NullAdMediation>();
  _eventAnalytics =
      set.eventAnalytics ? std::move(set.eventAnalytics) : std::make_shared<NullEventAnalytics>();
  _attribution = set.attribution ? std::move(set.attribution) : std::make_shared<NullAttribution>();
  _review = set.review ? std::move(set.review) : std::make_shared<NullInAppReview>();
  _deviceInfo = set.deviceInfo ? std::move(set.deviceInfo) : std::make_shared<FixedDeviceInfo>();
  _debugPanel = set.debugPanel ? std::move(set.debugPanel) : std::make_shared<DebugPanel>();
}

const std::shared_ptr<KeyValueStore>& Services::Store() {
  // The fallback is kept, so later callers share the same values and the error appears once per
  // Install.
  if (!_store) {
    Log::Error("no key-value store was set up; stored values live in memory for this run only");
    _store = std::make_shared<MemoryKeyValueStore>();
  }
  return _store;
}

}  // namespace engine
