// The account of the timed offers of a run, kept per kind of offer: how often each was
// offered (an icon shown, a visitor sent, a first offer opened on the spot), taken (its
// power-up started), declined, withdrawn unused, the game seconds its power-ups ran and the
// money the avatar collected meanwhile. It lives beside the boot scene's managers (it outlasts
// the levels whose schedulers write it) and is read by the run report.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class OfferLedger : public engine::Component {
 public:
  enum class Kind : std::uint8_t {
    Model,             // the model's discount: fire and rushing customers
    RopeValue,         // a roller's value boost
    InfiniteRope,      // a roller made endless
    MachineBrand,      // one machine's brand stamp
    Sale,              // a seasonal sale: every model burns
    AllMachinesBrand,  // the brand visitor: every machine stamps
  };
  static constexpr int kKinds = 6;
  static const char* KindName(Kind kind);

  struct Counts {
    int offered = 0;
    int taken = 0;
    int declined = 0;
    int withdrawn = 0;
    double powerUpSeconds = 0.0;
    long moneyDuringPowerUps = 0;
    int running = 0;  // power-ups of this kind running now
  };

  // The current world's ledger (made on first use, kept across level loads).
  static OfferLedger& Current();
  // The current world's ledger if one was made, else null (readers that must not make one).
  static OfferLedger* Find();

  static void Offered(Kind kind) { ++Current().At(kind).offered; }
  static void Declined(Kind kind) { ++Current().At(kind).declined; }
  static void Withdrawn(Kind kind) { ++Current().At(kind).withdrawn; }
  // Taken with no timed power-up (a roller made endless for good).
  static void Taken(Kind kind) { ++Current().At(kind).taken; }
  // A running power-up, counted as taken when it begins; held by the power-up's routine, so
  // that a routine cut short (its object gone with the level) ends it too.
  class PowerUp {
   public:
    explicit PowerUp(Kind kind);
    ~PowerUp();
    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;

   private:
    Kind _kind;
  };

  const Counts& Of(Kind kind) const { return _counts[static_cast<std::size_t>(kind)]; }

  void Update() override;
  void OnDestroy() override;

 private:
  Counts& At(Kind kind) { return _counts[static_cast<std::size_t>(kind)]; }

  std::array<Counts, kKinds> _counts{};
  int _moneySeen = -1;  // the saved money at the last frame (< 0: not read yet)
};

}  // namespace game
