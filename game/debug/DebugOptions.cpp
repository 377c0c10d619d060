/*
 * Lets a tester change the running game from the debug panel, through the managers and events the
 * game already has. OnStartup hands one container to the current world's panel and Current looks
 * it up there again, so no pointer to it is kept here. The panel gets its buttons from Options and
 * its check box from Toggles, and a press calls back into that container. The speed buttons and
 * the check box work on one shared value, the engine's time scale, so the last one used wins.
 */
#include "game/debug/DebugOptions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/boss/BossClothBox.h"
#include "game/core/EventBus.h"
#include "game/core/SaturatingInt.h"
#include "game/debug/SlowmoToggler.h"
#include "game/persistence/SaveManager.h"
#include "game/services/GameAdvertisementManager.h"

namespace game {

DebugOptions* DebugOptions::Current() {
  engine::World* world = engine::World::TryCurrent();
  engine::Services* services = world ? world->FindSystem<engine::Services>() : nullptr;
  if (!services) return nullptr;
  // The panel holds containers of the base type, so the cast picks out this one; the first match
  // is returned.
  for (const auto& container : services->Debug().Containers())
    if (auto* options = dynamic_cast<DebugOptions*>(container.get())) return options;
  return nullptr;
}

void DebugOptions::OnStartup() {
  // The lookup is the once-per-world guard: after Register below, Current finds the container and
  // a second call stops here.
  if (Current()) {
    engine::Log::Info("Debug options are already started");
    return;
  }
  engine::Log::Info("Debug options panel requested");
  auto options = std::make_shared<DebugOptions>();
  engine::DebugPanel& panel = engine::Services::Current().Debug();
  panel.Register(std::move(options));
  panel.requested = true;
}

// The second raise copies its list only after the first has finished, so a handler that a
// PropertyChanged handler adds to StandardPropertyChanged is still called for this same change.
void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged.Raise(*this, propertyName);
  StandardPropertyChanged.Raise(propertyName);
}

namespace {

// Null when the scene has no manager; the warning is logged here, so both callers only need to
// test the pointer.
GameAdvertisementManager* AdManager() {
  GameAdvertisementManager* ads = GameAdvertisementManager::Instance();
  if (!ads) engine::Log::Warn("No GameAdvertisementManager: advertising is not switched");
  return ads;
}

}  // namespace

void DebugOptions::DisableAds() {
  if (GameAdvertisementManager* ads = AdManager()) ads->SetCanShowAdvertisement(false);
  engine::Log::Info("Advertising switched off");
}

void DebugOptions::EnableAds() {
  // Switches advertising back on, so a tester can go back and forth in one session.
  if (GameAdvertisementManager* ads = AdManager()) ads->SetCanShowAdvertisement(true);
}

void DebugOptions::ToggleBannerPanel() {
  // Shows or hides the strip kept for the banner and its advertisement (a tester checks the
  // layout both ways); the panel manager holds the strip.
  auto& toggle = EventManager::Get<ToggleBannerStrip>();
  // Counted first so that a press with nobody listening leaves a line in the log.
  if (toggle.HandlerCount() == 0)
    engine::Log::Info("No banner panel to toggle");
  else
    toggle.Execute();
}

void DebugOptions::ClearStoredPreferences() {
  engine::Log::Info("Clearing the stored preferences: every key of the store is deleted");
  // What was saved before is stored first and wiped with the rest, rather than stored after
  // the wipe at the end of the frame (or by the writer thread).
  if (SaveManager* saves = SaveManager::Instance()) saves->Flush();
  const std::shared_ptr<engine::KeyValueStore>& store = engine::Services::Current().Store();
  engine::Status status = store->DeleteAll();
  // Flushed only after a successful delete, so the status tested below is that of the first step
  // that failed.
  if (status) status = store->Flush();
  if (!status)
    engine::Log::Error("Could not clear the stored preferences: {}", status.ErrorMessage());
}

bool DebugOptions::GiveMoney(int amount) {
  auto& gift = EventManager::Get<MoneyGift>();
  // The wallet is asked first and the function returns at once, so the amount is added in one
  // place, never in both.
  if (gift.HandlerCount1() > 0) {
    gift.Execute(amount);  // the avatar's wallet
    return true;
  }
  // Between levels there is no avatar: the saved amount takes it as the wallet would.
  SaveManager* saves = SaveManager::Instance();
  if (!saves) return false;
  // The addition saturates: near the top of the int range the amount stays at the maximum instead
  // of wrapping to a negative one.
  saves->SaveMoney(SaturatingAdd(saves->state.currentCurrencyAmount, amount));
  return true;
}

// Replaces the scale rather than multiplying it: 2 after 8 gives 2. It also ends slow motion, and
// the check box then reads as off, since none of the buttons sets 0.25.
void DebugOptions::SetGameSpeed(float scale) {
  engine::Time::SetTimeScale(scale);
  engine::Log::Info("Game speed {}", scale);
}

void DebugOptions::GameSpeed05() {
  SetGameSpeed(0.5f);
}
void DebugOptions::GameSpeed1() {
  SetGameSpeed(1.0f);
}
void DebugOptions::GameSpeed2() {
  SetGameSpeed(2.0f);
}
void DebugOptions::GameSpeed4() {
  SetGameSpeed(4.0f);
}
void DebugOptions::GameSpeed8() {
  SetGameSpeed(8.0f);
}
void DebugOptions::GameSpeed16() {
  SetGameSpeed(16.0f);
}

void DebugOptions::CompleteQuests() {
  // The check needs a box of the level: without one there is nothing to open.
  const auto boxes = engine::FindObjectsOfType<BossClothBox>(true);
  SaveManager* saves = SaveManager::Instance();
  // Tested before anything is changed, so a level without a box keeps its saved missions as they
  // were.
  if (boxes.empty() || !saves) {
    engine::Log::Info("CompleteQuests: no boss missions on this level");
    return;
  }
  // The flags are set and saved before the box is asked, so its check comes after the missions are
  // marked; one box is enough to run it.
  for (BossMission& mission : saves->state.inLevelSaves.bossMissions) mission.isCompleted = true;
  saves->Save();
  boxes.front()->CheckIfCompleted();
  engine::Log::Info("CompleteQuests: {} boss missions completed",
                    saves->state.inLevelSaves.bossMissions.size());
}

void DebugOptions::AddMoney() {
  if (GiveMoney(kAddMoneyAmount))
    engine::Log::Info("Added {} money", kAddMoneyAmount);
  else
    engine::Log::Warn("AddMoney: no saved progress to add money to");
}

std::vector<engine::DebugOption> DebugOptions::Options() {
  // The container lives as long as the panel that calls these.
  auto option = [this](std::string name, void (DebugOptions::*operation)(),
                       bool needsConfirmation = false) {
    // The name and the member pointer are held by value, as both parameters are gone by the time
    // the button is pressed.
    return engine::DebugOption{std::move(name), [this, operation] { (this->*operation)(); },
                               needsConfirmation};
  };
  return {
      option("DisableAds", &DebugOptions::DisableAds),
      option("EnableAds", &DebugOptions::EnableAds),
      option("ToggleBannerPanel", &DebugOptions::ToggleBannerPanel),
      option("ClearStoredPreferences", &DebugOptions::ClearStoredPreferences, true),
      option("GameSpeed05", &DebugOptions::GameSpeed05),
      option("GameSpeed1", &DebugOptions::GameSpeed1),
      option("GameSpeed2", &DebugOptions::GameSpeed2),
      option("GameSpeed4", &DebugOptions::GameSpeed4),
      option("GameSpeed8", &DebugOptions::GameSpeed8),
      option("GameSpeed16", &DebugOptions::GameSpeed16),
      option("CompleteQuests", &DebugOptions::CompleteQuests),
      option("AddMoney", &DebugOptions::AddMoney),
  };
}

std::vector<engine::DebugToggle> DebugOptions::Toggles() {
  return {engine::DebugToggle{"Slowmo",
                              [] {
                                // Read from the time scale at each call, so the box also follows a
                                // speed button; without a toggler it shows as off.
                                const SlowmoToggler* toggler = SlowmoToggler::Instance();
                                return toggler && toggler->IsSlowmo();
                              },
                              [](bool slowmo) {
                                // Switching off sets the scale to 1, not to the speed before: 4,
                                // then slow motion on and off, ends at 1.
                                if (SlowmoToggler* toggler = SlowmoToggler::Instance())
                                  toggler->Slowmo(slowmo);
                                else
                                  engine::Log::Warn("No SlowmoToggler in the scene");
                              }}};
}

}  // namespace game
