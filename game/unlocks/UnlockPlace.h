// An unlock place: a pad on the floor in front of something not bought yet (a model, a sewing
// machine, a roller, the stats room or the HR room). The avatar pays into it by standing on it
// (PlayerMoneyController); a rewarded pad is paid by watching a rewarded video once its ring
// has run down. Child 0 of the pad's object is what it opens (hidden until then), child 1 the
// pad's own visuals. The remaining price and the unlocked status are saved per pad, keyed by
// (unlockType, objectName), and restored when the level loads.
//
//   start ............ price from the balance tables, restore, ring, text, the ad check
//   paying ........... ChangeValue, CanGiveMoney, GetCost
//   rewarded pads .... AdCheck, FillAd, ResetFill, ShowAd
//   opening .......... Unlock(isLevelLoad): scale-in, events, names, analytics
#pragma once

#include <optional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class WorldText;
}  // namespace engine

namespace game {

struct UnlockPlaceDef {
  // What the pad opens.
  Enums::UnlockType unlockType = Enums::UnlockType::Model;
  // The name the unlocked object gets and the key of the pad's saved progress.
  Enums::ObjectName objectName = Enums::ObjectName::Model1;
  // Paid by watching a rewarded video instead of money.
  bool isRewarded = false;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("unlockType", self.unlockType, kRequired, FieldNoun{"UnlockType"});
    visit("objectName", self.objectName, kRequired, FieldNoun{"ObjectName"});
    visit("isRewarded", self.isRewarded);
  }
};

class UnlockPlace : public engine::Component, public UnlockPlaceDef {
 public:
  // The ring's material float: its arc in degrees (360 = full).
  static constexpr const char* kArcProperty = "_Arc1";
  // Seconds between two questions for a rewarded video while none is ready.
  static constexpr float kAdCheckInterval = 10.0f;
  static constexpr float kScaleInTime = 0.3f;

  // The full price of a pad from the balance tables of `level` (GameDataManager), or nothing
  // when no table gives it (or no balance is loaded).
  static std::optional<int> PriceOf(Enums::UnlockType type, Enums::ObjectName name, int level);

  // Configured by the pad's prefab.
  engine::ObjectRef<engine::WorldText> valueTxt;
  engine::ObjectRef<engine::MeshRenderer> fillSprite;
  engine::ObjectRef<engine::GameObject> adIcon;
  engine::ObjectRef<engine::GameObject> moneyIcon;
  engine::ObjectRef<engine::GameObject> loadingSprite;
  engine::ObjectRef<engine::MeshRenderer> upgradeAreaMeshRenderer;
  // Played when the pad is paid off (not when a saved pad is restored).
  engine::ObjectRef<engine::ParticleSystem> openBurst;

  void Configure(const UnlockPlaceDef& def) { static_cast<UnlockPlaceDef&>(*this) = def; }

  void Start() override;

  // `money` has been paid in.
  void ChangeValue(int money);
  // The remaining price is above 0.
  bool CanGiveMoney() const { return _cost > 0; }
  int GetCost() const { return _cost; }
  int TotalValue() const { return _totalValue; }
  // The ad-pad fill progress, `ratio` from 5 upward in steps of 5; past 100 the pad asks for
  // its video, once per visit of the avatar.
  void FillAd(float ratio);
  // The avatar left a rewarded pad: the ring is full again, and the next visit may ask again.
  void ResetFill();
  // True once a rewarded video has been found ready.
  bool HasReward() const { return _hasReward; }
  // The pad asked for its video during this visit of the avatar.
  bool ShowedAd() const { return _showedAd; }
  // The ring's arc in degrees, as its material holds it.
  float Arc() const;

  void Unlock(bool isLevelLoad);

 private:
  void SetArc(float degrees);
  void ShowCost();
  engine::Routine AdCheck();
  // The two answers of AdCheck's question (bound to this pad: not called once it is gone).
  void OnRewardedReady();
  void OnRewardedNotReady();
  void ShowAd();
  // The two outcomes of ShowAd.
  void OnRewardedWatched();

  int _cost = 0;
  int _totalValue = 0;
  engine::Tween _adsLoadSpin;
  engine::ObjectRef<engine::Collider> _collider;
  bool _showedAd = false;
  bool _hasReward = false;
};

}  // namespace game
