// The game's debug options: one container of operations that the debug options panel lists
// as buttons (the desktop's ImGui window; tests call them directly). Started at boot when the
// balance switches the panel on ("debug_panel_on") or the run is a --debug run.
//
//   DisableAds / EnableAds ... advertising switched off / back on
//   ToggleBannerPanel ........ the banner strip hidden or shown again
//   ClearStoredPreferences ... every key of the store deleted (the panel asks first)
//   GameSpeed05 … 16 ......... the game time scale 0.5, 1, 2, 4, 8, 16
//   CompleteQuests ........... every saved boss mission of the level completed, the floor opened
//   AddMoney ................. 500000 more money, saved and shown
//
// The slow-motion switch (SlowmoToggler) is offered beside them as a check box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/services/DebugPanel.h"

namespace game {

class DebugOptions final : public engine::DebugOptionsContainer {
 public:
  // A list of handlers as a multicast delegate: adding appends, removing takes out the last
  // occurrence, a raise calls the list as it was when the raise began.
  template <typename... Args>
  class Notification {
   public:
    using Handler = engine::Delegate<Args...>;
    void Add(const Handler& handler) { _handlers.push_back(handler); }
    void Remove(const Handler& handler);
    void Raise(Args... args) const;
    std::size_t Count() const { return _handlers.size(); }

   private:
    std::vector<Handler> _handlers;
  };

  static constexpr int kAddMoneyAmount = 500000;

  // The current world's container, which its debug options panel holds: none before
  // OnStartup, and none once that world has gone.
  static DebugOptions* Current();
  // Creates Current and registers it with the current world's debug options panel, which is
  // asked to show. Once per world: a later call changes nothing.
  static void OnStartup();

  // Raises PropertyChanged with (this, propertyName), then StandardPropertyChanged.
  void OnPropertyChanged(const std::string& propertyName);
  Notification<DebugOptions&, const std::string&> PropertyChanged;
  // The standard property-changed notification, which a panel subscribes to.
  Notification<const std::string&> StandardPropertyChanged;

  // The options.
  void DisableAds();
  void EnableAds();
  void ToggleBannerPanel();
  void ClearStoredPreferences();
  void GameSpeed05();
  void GameSpeed1();
  void GameSpeed2();
  void GameSpeed4();
  void GameSpeed8();
  void GameSpeed16();
  void CompleteQuests();
  void AddMoney();

  // Gives money as the wallet takes a pile, or straight into the saved amount when there is no
  // avatar; false with neither.
  static bool GiveMoney(int amount);

  // engine::DebugOptionsContainer
  std::string Title() const override { return "Debug options"; }
  std::vector<engine::DebugOption> Options() override;
  std::vector<engine::DebugToggle> Toggles() override;

 private:
  static void SetGameSpeed(float scale);
};

template <typename... Args>
void DebugOptions::Notification<Args...>::Remove(const Handler& handler) {
  for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
    if (*it == handler) {
      _handlers.erase(std::next(it).base());
      return;
    }
}

template <typename... Args>
void DebugOptions::Notification<Args...>::Raise(Args... args) const {
  const std::vector<Handler> handlers = _handlers;  // a handler may add or remove
  for (const Handler& handler : handlers) handler(args...);
}

}  // namespace game
