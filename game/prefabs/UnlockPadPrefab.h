// An unlock place: a pad in front of something not bought yet, showing its price. The root
// holds the `UnlockPlace`, is tagged "UnlockBox" (a rewarded pad, paid by watching an ad,
// "UnlockBoxRewarded") and carries the trigger the avatar pays by standing in. Child 0 is what the
// pad opens, built hidden; child 1 the pad's visuals: the floor square, the ring (FillSprite, its
// material float
// "_Arc1" the arc in degrees), the money or ad sign, the price (ValueTxt), the spinner and a
// faint preview of the locked model, machine or roller where it will stand.
//
// Fields: unlockType (required, an UnlockType name), objectName (required; for a model,
// machine or roller pad one of that kind's names), isRewarded (default false), size ([w, d],
// default [2, 2]), opens (optional: a placement like those of "objects", world position; a
// model, machine or roller inside gets the pad's objectName).
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/unlocks/UnlockPlace.h"

namespace game {

struct UnlockPadPrefab {
  static constexpr const char* kName = "UnlockPad";

  struct Config {
    UnlockPlaceDef place;
    glm::vec2 size{2.0f, 2.0f};
    engine::Prefab opens;  // builds child 0; none: an empty child
    std::string opensName = "Unlocks";
    // Where what it opens stands (world), and its yarn colour for a roller: a faint preview
    // of the locked object stands there among the pad's visuals.
    std::optional<Placed> opensAt;
    std::optional<Pools::RopeColorType> opensColor;

    // `opens` is read apart, as a placement of its own.
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size);
    }
  };

  static engine::Prefab Reader(const PrefabContext& context, FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
