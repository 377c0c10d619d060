// The vocabulary every subsystem shares. The numbers are stored and transmitted and
// are fixed, gaps included (there is no ObjectName 49; UpgradeType is grouped by tens
// per owner; Pools::Types starts at 5 with Money between the garments).
#pragma once

#include <string>

#include "game/core/EnumNames.h"

namespace game {

namespace Enums {

// The kind of garment a machine sews, a model wears and a customer asks for.
enum class ClothType : int {
  Tshirt = 0,
  Pant = 1,
  Dress = 2,
  Short = 3,
  Tank = 4,
  Skirt = 5,
  Bikini = 6,
  Hoodie = 7,
  Bra = 8,
  Panties = 9,
  Stocking = 10,
  Bodysuit = 11,
  Hat = 12,
  Tie = 13,
  Bag = 14,
  Scarf = 15,
};

// Identity of one upgradable or unlockable floor object: the key of its saved progress.
enum class ObjectName : int {
  Model1 = 0,
  Model2 = 1,
  Model3 = 2,
  Model4 = 3,
  Model5 = 4,
  Model6 = 5,
  Model7 = 6,
  Model8 = 7,
  Model9 = 8,
  Model10 = 9,
  Roller1 = 10,
  Roller2 = 11,
  Roller3 = 12,
  Roller4 = 13,
  Roller5 = 14,
  Roller6 = 15,
  Roller7 = 16,
  Roller8 = 17,
  Roller9 = 18,
  Roller10 = 19,
  Roller11 = 20,
  Roller12 = 21,
  Roller13 = 22,
  Roller14 = 23,
  Roller15 = 24,
  Roller16 = 25,
  Roller17 = 26,
  Roller18 = 27,
  Roller19 = 28,
  Roller20 = 29,
  SewingMachine1 = 30,
  SewingMachine2 = 31,
  SewingMachine3 = 32,
  SewingMachine4 = 33,
  SewingMachine5 = 34,
  SewingMachine6 = 35,
  SewingMachine7 = 36,
  SewingMachine8 = 37,
  SewingMachine9 = 38,
  SewingMachine10 = 39,
  SewingMachine11 = 40,
  SewingMachine12 = 41,
  SewingMachine13 = 42,
  SewingMachine14 = 43,
  SewingMachine15 = 44,
  SewingMachine16 = 45,
  SewingMachine17 = 46,
  SewingMachine18 = 47,
  Player = 48,
  Worker = 50,
};

// Which family of unlock record an unlock status belongs to.
enum class UnlockType : int {
  Model = 0,
  SewingMachine = 1,
  Rope = 2,
  PlayerUpgrade = 3,
  WorkerUpgrade = 4,
};

}  // namespace Enums

namespace Pools {

// The object pools. No arithmetic maps these to Enums::ClothType: spawners carry both.
enum class Types : int {
  Example = 5,
  Tshirt = 6,
  Pant = 7,
  Dress = 8,
  Short = 9,
  Tank = 10,
  Skirt = 11,
  Bikini = 12,
  Money = 13,
  Hoodie = 14,
  Bra = 15,
  Panties = 16,
  Stocking = 17,
  Bodysuit = 18,
  Hat = 19,
  Tie = 20,
  Bag = 21,
  Scarf = 22,
  Customer = 23,
};

// Colour or pattern of a yarn rope, of its roller and of the cloth sewn from it.
enum class RopeColorType : int {
  Blue = 0,
  Green = 1,
  Orange = 2,
  Striped = 3,
  DarkGray = 4,
  LightGray = 5,
  Red = 6,
  Yellow = 7,
  Pink = 8,
  Point = 9,
  Beige = 10,
  Flowers = 11,
  RoseGold = 12,
  Leopard = 13,
  Turquoise = 14,
};

// The pool type's name ("Money" for 13); empty for a number that is not a pool type.
std::string GetTypeStr(Types poolType);

}  // namespace Pools

// The kind of an upgrade or timed power-up.
enum class UpgradeType : int {
  PlayerCapacity = 1,
  PlayerCollectSpeed = 2,
  RollerCapacity = 11,
  RollerInfiniteRope = 12,
  SewingMachineRopeCapacity = 21,
  SewingMachineSpeed = 22,
  WorkerHire = 31,
  WorkerCapacity = 32,
  WorkerSpeed = 33,
  ModelOffer = 41,
  ModelCost = 42,
  RopeOffer = 44,
  RopeOfferInfinite = 45,
  BlackFriday = 46,
  SummerSale = 48,
  OfferBrand = 50,
  WinterSale = 52,
  PrideMonthSale = 54,
};

// Worker capacity and worker speed are asked about together.
constexpr bool IsWorkerCapacityOrSpeed(UpgradeType t) {
  return t == UpgradeType::WorkerCapacity || t == UpgradeType::WorkerSpeed;
}

// Position of a floor object inside its kind (Roller3 -> 2, SewingMachine1 -> 0, Model4 -> 3):
// the index into the per-level balance tables.
constexpr int ObjectIndexInKind(Enums::ObjectName name) {
  const int n = static_cast<int>(name);
  if (n >= static_cast<int>(Enums::ObjectName::SewingMachine1))
    return n - static_cast<int>(Enums::ObjectName::SewingMachine1);
  if (n >= static_cast<int>(Enums::ObjectName::Roller1))
    return n - static_cast<int>(Enums::ObjectName::Roller1);
  return n;
}

template <>
struct EnumTraits<Enums::ClothType> {
  using E = Enums::ClothType;
  static constexpr std::array<EnumEntry<E>, 16> entries{{
      {E::Tshirt, "Tshirt"},
      {E::Pant, "Pant"},
      {E::Dress, "Dress"},
      {E::Short, "Short"},
      {E::Tank, "Tank"},
      {E::Skirt, "Skirt"},
      {E::Bikini, "Bikini"},
      {E::Hoodie, "Hoodie"},
      {E::Bra, "Bra"},
      {E::Panties, "Panties"},
      {E::Stocking, "Stocking"},
      {E::Bodysuit, "Bodysuit"},
      {E::Hat, "Hat"},
      {E::Tie, "Tie"},
      {E::Bag, "Bag"},
      {E::Scarf, "Scarf"},
  }};
};

template <>
struct EnumTraits<Enums::ObjectName> {
  using E = Enums::ObjectName;
  static constexpr std::array<EnumEntry<E>, 50> entries{{
      {E::Model1, "Model1"},
      {E::Model2, "Model2"},
      {E::Model3, "Model3"},
      {E::Model4, "Model4"},
      {E::Model5, "Model5"},
      {E::Model6, "Model6"},
      {E::Model7, "Model7"},
      {E::Model8, "Model8"},
      {E::Model9, "Model9"},
      {E::Model10, "Model10"},
      {E::Roller1, "Roller1"},
      {E::Roller2, "Roller2"},
      {E::Roller3, "Roller3"},
      {E::Roller4, "Roller4"},
      {E::Roller5, "Roller5"},
      {E::Roller6, "Roller6"},
      {E::Roller7, "Roller7"},
      {E::Roller8, "Roller8"},
      {E::Roller9, "Roller9"},
      {E::Roller10, "Roller10"},
      {E::Roller11, "Roller11"},
      {E::Roller12, "Roller12"},
      {E::Roller13, "Roller13"},
      {E::Roller14, "Roller14"},
      {E::Roller15, "Roller15"},
      {E::Roller16, "Roller16"},
      {E::Roller17, "Roller17"},
      {E::Roller18, "Roller18"},
      {E::Roller19, "Roller19"},
      {E::Roller20, "Roller20"},
      {E::SewingMachine1, "SewingMachine1"},
      {E::SewingMachine2, "SewingMachine2"},
      {E::SewingMachine3, "SewingMachine3"},
      {E::SewingMachine4, "SewingMachine4"},
      {E::SewingMachine5, "SewingMachine5"},
      {E::SewingMachine6, "SewingMachine6"},
      {E::SewingMachine7, "SewingMachine7"},
      {E::SewingMachine8, "SewingMachine8"},
      {E::SewingMachine9, "SewingMachine9"},
      {E::SewingMachine10, "SewingMachine10"},
      {E::SewingMachine11, "SewingMachine11"},
      {E::SewingMachine12, "SewingMachine12"},
      {E::SewingMachine13, "SewingMachine13"},
      {E::SewingMachine14, "SewingMachine14"},
      {E::SewingMachine15, "SewingMachine15"},
      {E::SewingMachine16, "SewingMachine16"},
      {E::SewingMachine17, "SewingMachine17"},
      {E::SewingMachine18, "SewingMachine18"},
      {E::Player, "Player"},
      {E::Worker, "Worker"},
  }};
};

template <>
struct EnumTraits<Enums::UnlockType> {
  using E = Enums::UnlockType;
  static constexpr std::array<EnumEntry<E>, 5> entries{{
      {E::Model, "Model"},
      {E::SewingMachine, "SewingMachine"},
      {E::Rope, "Rope"},
      {E::PlayerUpgrade, "PlayerUpgrade"},
      {E::WorkerUpgrade, "WorkerUpgrade"},
  }};
};

template <>
struct EnumTraits<Pools::Types> {
  using E = Pools::Types;
  static constexpr std::array<EnumEntry<E>, 19> entries{{
      {E::Example, "Example"},   {E::Tshirt, "Tshirt"},     {E::Pant, "Pant"},
      {E::Dress, "Dress"},       {E::Short, "Short"},       {E::Tank, "Tank"},
      {E::Skirt, "Skirt"},       {E::Bikini, "Bikini"},     {E::Money, "Money"},
      {E::Hoodie, "Hoodie"},     {E::Bra, "Bra"},           {E::Panties, "Panties"},
      {E::Stocking, "Stocking"}, {E::Bodysuit, "Bodysuit"}, {E::Hat, "Hat"},
      {E::Tie, "Tie"},           {E::Bag, "Bag"},           {E::Scarf, "Scarf"},
      {E::Customer, "Customer"},
  }};
};

template <>
struct EnumTraits<Pools::RopeColorType> {
  using E = Pools::RopeColorType;
  static constexpr std::array<EnumEntry<E>, 15> entries{{
      {E::Blue, "Blue"},
      {E::Green, "Green"},
      {E::Orange, "Orange"},
      {E::Striped, "Striped"},
      {E::DarkGray, "DarkGray"},
      {E::LightGray, "LightGray"},
      {E::Red, "Red"},
      {E::Yellow, "Yellow"},
      {E::Pink, "Pink"},
      {E::Point, "Point"},
      {E::Beige, "Beige"},
      {E::Flowers, "Flowers"},
      {E::RoseGold, "RoseGold"},
      {E::Leopard, "Leopard"},
      {E::Turquoise, "Turquoise"},
  }};
};

template <>
struct EnumTraits<UpgradeType> {
  using E = UpgradeType;
  static constexpr std::array<EnumEntry<E>, 18> entries{{
      {E::PlayerCapacity, "PlayerCapacity"},
      {E::PlayerCollectSpeed, "PlayerCollectSpeed"},
      {E::RollerCapacity, "RollerCapacity"},
      {E::RollerInfiniteRope, "RollerInfiniteRope"},
      {E::SewingMachineRopeCapacity, "SewingMachineRopeCapacity"},
      {E::SewingMachineSpeed, "SewingMachineSpeed"},
      {E::WorkerHire, "WorkerHire"},
      {E::WorkerCapacity, "WorkerCapacity"},
      {E::WorkerSpeed, "WorkerSpeed"},
      {E::ModelOffer, "ModelOffer"},
      {E::ModelCost, "ModelCost"},
      {E::RopeOffer, "RopeOffer"},
      {E::RopeOfferInfinite, "RopeOfferInfinite"},
      {E::BlackFriday, "BlackFriday"},
      {E::SummerSale, "SummerSale"},
      {E::OfferBrand, "OfferBrand"},
      {E::WinterSale, "WinterSale"},
      {E::PrideMonthSale, "PrideMonthSale"},
  }};
};

}  // namespace game
