// The one-machine brand offer's clock and the list of brands every brand offer uses. Machines
// register when they first run; once the first brand offer was made (the saved flag), the
// clock counts game time while enough machines are open, no one-machine brand power-up runs
// and no brand visitor is out (unless a machine offer already is): after
// durationNeedForNextOffer it shows the offer icon over a random machine, and after
// offerWithdrawnDuration more it takes an unused offer away. One per level scene.
//
// The brands are this game's own: made-up labels whose logos the front-end draws in code by
// their picture names, and whose colours the stamps on machines and garments wear.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/BalanceRecords.h"
#include "game/core/MonoSingleton.h"

namespace game {

class SewingMachine;

class BrandOfferManager : public MonoSingleton<BrandOfferManager> {
 public:
  struct BrandStruct {
    std::string brandTextures;  // the logo's picture
    std::string brandAlphas;    // the logo's mask
    std::string brand_name;     // shown in the offer popup
    std::string stampSprite;    // the press's picture
    std::string popupSprite;    // the popup's icon
    // The logo's colours, for the stamps drawn in the world.
    glm::vec4 color{1.0f};
    glm::vec4 accent{1.0f};
  };
  // The game's five labels.
  static std::vector<BrandStruct> DefaultBrands();
  // The brand whose logo picture is `texture`, or null.
  const BrandStruct* BrandOfTexture(const std::string& texture) const;

  std::vector<engine::ObjectRef<SewingMachine>> _activeSewingMachinesList;
  int unlockedMachines = 0;
  bool startTimer = false;
  // A one-machine brand power-up is running; holds this clock and the brand visitor's.
  bool _isOfferTime = false;
  // The brand now on the machines' stamps (chosen by the brand visitor's popup).
  std::string currentSprite;
  std::string currentAlpha;
  std::string currentStampSprite;
  std::string currentPopupSprite;
  std::vector<BrandStruct> brandStructList = DefaultBrands();
  OneMachineBrandOfferDataEntry OneMachineBrandOfferData;

  void AddToMachineList(SewingMachine* machine);
  // A uniformly random index into brandStructList (0 when it is empty).
  int RandomBrandTexture() const;
  // Makes brand `index` the current one (nothing for an index out of the list).
  void SetCurrentBrand(int index);

  bool IsOfferGived() const { return _isOfferGived; }
  void SetIsOfferGived(bool value);

  float Clock() const { return _time; }
  SewingMachine* CurrentMachine() const { return _currentMachine.Get(); }

  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitForFlag();
  void GiveOffer();
  int Needed() const;

  float _time = 0.0f;
  bool _isOfferGived = false;
  engine::ObjectRef<SewingMachine> _currentMachine;
};

}  // namespace game
